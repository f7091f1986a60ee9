/*
 * Builds a read-only comparison of a customized game with the game it was made from. It shows a
 * bold line naming the base game, a three-row grid of values side by side, and a Rules button that
 * hands the base game's id to the caller's callback. All values come from compareWithBase on the
 * game catalogue and are read once in the constructor. The dialog keeps no state, and only OK
 * closes it.
 */
#include "shell/CustomGameHelpDialog.h"

#include "platform/qt/QtText.h"
#include "ui/DialogButtons.h"
#include "ui/AppContext.h"
#include "storage/CustomRules.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kst {

namespace {

// A value in its sunken box, as the rows of the comparison show them.
QLabel* valueBox(const std::string& text, const QString& name, QWidget* parent)
{
    // The text is program text and is converted before display; the minimum width gives even short
    // values a box at least 90 pixels wide.
    auto* box = new QLabel(fromProgramText(text), parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumWidth(90);
    return box;
}

} // namespace

CustomGameHelpDialog::CustomGameHelpDialog(AppContext& context, int gameId, std::function<void(int baseGameId)> showBaseRules,
                               QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("customGameHelpDialog"));
    const QString name = fromProgramText(context.catalogue.gameName(gameId));
    // compared holds the base game's id, whether it was found, and a pair of texts for each rule:
    // index 0 for this game, index 1 for its base.
    const CustomComparison compared = compareWithBase(context.catalogue, gameId);
    const QString baseName = fromProgramText(context.catalogue.gameName(compared.baseGameId));
    setWindowTitle(QStringLiteral("Help [") + name + QStringLiteral("]"));

    auto* from = new QHBoxLayout;
    from->addWidget(new QLabel(QStringLiteral("This game comes from:"), this));
    auto* lblGameFrom = new QLabel(baseName, this);
    lblGameFrom->setObjectName(QStringLiteral("gameFromLabel"));
    QFont bold = lblGameFrom->font();
    bold.setBold(true);
    lblGameFrom->setFont(bold);
    from->addWidget(lblGameFrom);
    from->addStretch();

    auto* grid = new QGridLayout;
    // Puts a bold, centred caption in row 0 of the grid; column 0 of that row stays empty above
    // the row captions.
    const auto heading = [&](const QString& text, const char* objectName, int column) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(objectName));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(bold);
        grid->addWidget(label, 0, column);
    };
    heading(name, "nameLabel1", 1);
    heading(baseName, "nameLabel2", 2);
    // values points at the first of two strings. Box names get the column number appended, so the
    // redeals row yields redealsPanel1 and redealsPanel2.
    const struct {
        const char* caption;
        const char* boxName;
        const std::string* values;
    } rows[] = {{"Cards dealt:", "cardShuffledPanel", compared.cardsDealt},
                {"Redeals:", "redealsPanel", compared.redeals},
                {"Tableau spaces:", "tableauFirstCardPanel", compared.tableauSpaces}};
    // Grid rows 1 to 3 hold the rules because row 0 holds the headings; column 0 is the caption,
    // column 1 this game and column 2 its base.
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[r].caption), this), r + 1, 0);
        for (int c = 0; c < 2; ++c)
            grid->addWidget(valueBox(rows[r].values[c], QLatin1String(rows[r].boxName) + QString::number(c + 1), this),
                            r + 1, c + 1);
    }

    auto* more = new QHBoxLayout;
    auto* lblGameFrom2 = new QLabel(QStringLiteral("Click this button to view ") + baseName + QStringLiteral(" rules"),
                                    this);
    lblGameFrom2->setObjectName(QStringLiteral("gameFromLabel2"));
    more->addWidget(lblGameFrom2);
    more->addStretch();
    // The base id is copied into the lambda, so the button does not depend on compared after the
    // constructor returns; pressing it calls the callback and leaves this dialog open.
    QPushButton* rules = addDialogButton(this, more, "&Rules", "rulesButton",
                                         [base = compared.baseGameId, showBaseRules] { showBaseRules(base); });
    // Without a found base or without a callback, the button is shown but disabled.
    rules->setEnabled(compared.found && bool(showBaseRules));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(from);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(more);
    layout->addLayout(buttons);
}

} // namespace kst
