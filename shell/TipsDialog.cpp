/*
 * Runs the tip dialog: a panel with a heading, a counter such as "3/27" and the wrapped tip text,
 * with a start-up checkbox and Previous, Next, Close and Help buttons below. The constructor reads
 * the index of the tip shown last time from the shared config and opens on the one after it. Next
 * and Previous wrap around the fixed table. done writes the shown index and the checkbox state
 * back to the same config however the dialog closes, so the next opening continues from there.
 */
#include "shell/TipsDialog.h"

#include "storage/Preferences.h"

#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "ui/AppContext.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace kst {

namespace {


// The tips in display order. tipCount is taken from the array's size, so adding or removing an
// entry keeps the counter and the wrapping right.
constexpr std::array<const char*, 27> Tips = {
    "You can open one of the last games you have played by clicking the Open a saved game button in the Open a "
    "game dialog box.",
    "You can restart the current game by pressing Ctrl+F2.",
    "You can undo your last move by pressing Ctrl+Z. To undo more than one move, press the key again.",
    "You can press Ctrl+Z and Ctrl+Y to move to the next and previous move of the current game.",
    "You can press F4 to display the Statistics dialog box.",
    "You can press F9 to display the Hi-Scores dialog box.",
    "You can press F8 to display the Card counter.",
    "Kestrane displays the name of a toolbar button when you point to the button.",
    "You can press Ctrl+U to display the Customize dialog box.",
    "You can choose the Favorite games command from the Tools menu to add, edit or delete your favorite games.",
    "You can double click a face-up card to automatically move it to the first available legal pile.",
    "You can click the Autoplay button on the toolbar to automatically play cards to the foundations when "
    "possible.",
    "There are over nine trillion starting positions for each game! You can press F3 to select a game number. ",
    "You can choose from a dozen different card back designs by using the Customize dialog box.",
    "You can choose from a dozen different background designs by using the Customize dialog box.",
    "You can add, edit or delete a player by choosing the Player dialog box.",
    "You can turn the sounds on and off with the sounds options in the Customize dialog box.",
    "You can include your favorite games in the \"Favorite games\" folder by clicking the right mouse button in "
    "the Open a game dialog box.",
    "You can click the right mouse button on the visible part of a card in order to see it in full.",
    "You can randomly play a game by choosing the Random game command from the File menu.",
    "You can save the current game at any time by pressing Shift+Ctrl+F12.",
    "You can pause the current game at any time by pressing Ctrl+P.",
    "You can quit the current game at any time by pressing Ctrl+Q.",
    "You can speed up choosing one of your favorite games by clicking on the Favorite games command from the Game "
    "menu.",
    "You can customize the rules of the current game by choosing the Customize rules command  from the Tools menu, "
    "or by pressing Ctrl+R.",
    "By clicking on the words \"Similar games\" (if it exists) on the Rules page of each game, you can display a "
    "pop-up window that lists any game(s) which is (are) similar in layout and rules to the game you are playing.",
    "By pressing Ctrl+Right click from any point in the main play area, a shortcut menu appears which provides an "
    "efficient way to access the most important operations of Kestrane 2000.",
};

} // namespace

TipsDialog::TipsDialog(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("tipsDialog"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    // A framed panel with its own filled Base-role background sets the tip area apart from the
    // dialog around it.
    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::StyledPanel);
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Base);
    auto* heading = new QLabel(QStringLiteral("Did you know..."), page);
    QFont big = heading->font();
    big.setBold(true);
    // The heading is 1.4 times the label's default size: 9 pt becomes 12.6 pt.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    m_number = new QLabel(page);
    m_number->setObjectName(QStringLiteral("tipNumberLabel"));
    m_text = new QLabel(page);
    m_text->setObjectName(QStringLiteral("tipLabel"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps at least 360 by 90 pixels for the text, so a short tip does not shrink the panel below
    // that.
    m_text->setMinimumSize(360, 90);
    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    // The stretch pushes the counter to the right edge, across from the heading.
    top->addStretch();
    top->addWidget(m_number);
    auto* inPage = new QVBoxLayout(page);
    inPage->addLayout(top);
    // Stretch factor 1 gives any extra height to the tip text.
    inPage->addWidget(m_text, 1);

    m_startUp = new QCheckBox(QStringLiteral("Show tips at startup"), this);
    m_startUp->setObjectName(QStringLiteral("startUpCheck"));
    // Starts from the stored switch. done writes the box's state back.
    m_startUp->setChecked(isOn(context.config, Switch::TipsStartUp));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_startUp);
    buttons->addStretch();
    addDialogButton(this, buttons, "&Previous Tip", "previousButton", [this] { previousTip(); });
    addDialogButton(this, buttons, "&Next Tip", "nextButton", [this] { nextTip(); });
    addDialogButton(this, buttons, "&Close", "closeButton", [this] { accept(); }, true);
    addHelpButton(context, this, buttons, HelpTopic::TipOfTheDay);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page, 1);
    layout->addLayout(buttons);

    // The tip after the one shown last time.
    const long last = context.config.readNumber("Preference", "Tips_Num", 0);
    // The stored index is used only when the tip after it exists. A stored 5 opens tip 6. A stored
    // 26 would give 27, which is out of range, so it opens tip 0, as a negative or stale value
    // does. With nothing stored, the default 0 opens tip 1.
    showTip(last >= 0 && last + 1 < tipCount() ? int(last) + 1 : 0);
}

int TipsDialog::tipCount() { return int(Tips.size()); }

QString TipsDialog::tipText() const { return m_text->text(); }

void TipsDialog::showTip(int tip)
{
    m_tip = tip;
    // The counter is one-based: index 0 shows "1/27".
    m_number->setText(QStringLiteral("%1/%2").arg(tip + 1).arg(tipCount()));
    // Only the constructor's checked index and the wrapping steps below reach here, so the index
    // stays inside the table. The text is read as Latin-1.
    m_text->setText(QString::fromLatin1(Tips[std::size_t(tip)]));
}

// The last tip wraps to the first: (26 + 1) % 27 = 0.
void TipsDialog::nextTip() { showTip((m_tip + 1) % tipCount()); }

// Adding tipCount before subtracting keeps the left operand non-negative: from 0, (0 + 27 − 1) %
// 27 = 26.
void TipsDialog::previousTip() { showTip((m_tip + tipCount() - 1) % tipCount()); }

void TipsDialog::done(int result)
{
    // The tip shown is stored, not the next one; the constructor adds one when it reads it back.
    m_context.config.writeNumber("Preference", "Tips_Num", m_tip);
    setOn(m_context.config, Switch::TipsStartUp, m_startUp->isChecked());
    // The base class closes the dialog with the result only after both values are saved.
    QDialog::done(result);
}

} // namespace kst
