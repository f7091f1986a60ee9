/*
 * Implements the Customize rules dialog and its two helpers. NumberBox is a spin box that accepts
 * any typed text and whose arrows step a number within a range. CustomGameNameDialog asks for the
 * new game's name and stays open until the caller's check passes. CustomRulesDialog loads the
 * running game's values into its controls, disables what the game does not offer, and enables OK
 * only while the values differ from those first shown. OK checks the boxes for digits, asks for a
 * name, and passes name and values to the save command; Delete runs the delete command and closes
 * the dialog marked as deleted.
 */
#include "shell/CustomRulesDialog.h"

#include "platform/qt/QtText.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "ui/AppContext.h"
#include "storage/Preferences.h"
#include "storage/CustomGames.h"
#include "storage/TextUtils.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kst {

namespace {

// The most redeals the arrows reach; the boxes take three digits.
constexpr int MostRedeals = 999;
// The number boxes take at most this many characters while typing, and the size hint makes room
// for one digit more.
constexpr int NumberDigits = 3;
// Page indexes of m_pages, in the order the constructor adds the tabs.
enum StockPage { Stock, Tableau };

// What a number box holds: its number, or nothing when it holds anything but digits.
std::optional<int> digitsOf(const QString& text)
{
    // Surrounding spaces are ignored; an empty text, a sign or any other character gives no
    // number. For example " 12 " gives 12, while "-1" and "1a" give nothing.
    const QString t = text.trimmed();
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return t.toInt();
}

// A label that checks its radio button when clicked, as the button's own caption does.
class LabelOfRadio : public QObject
{
public:
    // The filter object is a child of the label, so it is destroyed with it and needs no other
    // owner.
    LabelOfRadio(QLabel* label, QRadioButton* radio) : QObject(label), m_radio(radio)
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the release counts, and a disabled radio is left alone, as a click on its own
        // caption would be.
        if (event->type() == QEvent::MouseButtonRelease && m_radio->isEnabled())
            m_radio->click();
        // The event is not consumed, so the label still handles the click as usual.
        return false;
    }

private:
    QRadioButton* m_radio;
};

QRadioButton* radio(const char* caption, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// ---- the number box ---------------------------------------------------------------------------

NumberBox::NumberBox(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), m_minimum(minimum), m_maximum(maximum)
{
    // The character limit is the only rule applied while typing, since validate accepts everything
    // else.
    lineEdit()->setMaxLength(NumberDigits);
    // Every text change, whether typed or set by code, is passed on as textEdited so the dialog
    // can refresh.
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberBox::textEdited);
}

QString NumberBox::text() const { return lineEdit()->text(); }

void NumberBox::setText(const QString& text) { lineEdit()->setText(text); }

// Accepting every input lets the player type anything; non-digits are refused only when OK is
// pressed, through numbersOnly.
QValidator::State NumberBox::validate(QString&, int&) const { return QValidator::Acceptable; }

void NumberBox::stepBy(int steps)
{
    // A box holding a number steps from it and is clamped to the range; a box holding anything
    // else jumps to the minimum. With range 1 to 999, "998" stepped by 5 gives 999, and "ab"
    // stepped either way gives 1.
    const std::optional<int> now = digitsOf(text());
    const int next = now ? std::clamp(*now + steps, m_minimum, m_maximum) : m_minimum;
    setText(QString::number(next));
    // Selecting the new text lets the next typed digits replace it.
    selectAll();
}

QSize NumberBox::sizeHint() const
{
    // Room for the digits the box takes, and the arrows beside them.
    ensurePolished();
    // Four nines measure the widest three-digit text plus one digit of slack; the style then adds
    // the frame and arrow buttons to that content size.
    const QSize text(fontMetrics().horizontalAdvance(QString(NumberDigits + 1, QLatin1Char('9'))),
                     lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const
{
    // A disabled box steps in neither direction.
    if (!isEnabled())
        return StepNone;
    const std::optional<int> now = digitsOf(text());
    StepEnabled enabled = StepNone;
    // A text that is no number enables both arrows, so either arrow can replace it with the
    // minimum through stepBy.
    if (!now || *now < m_maximum)
        enabled |= StepUpEnabled;
    if (!now || *now > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

// ---- the name of the new game ------------------------------------------------------------------

CustomGameNameDialog::CustomGameNameDialog(AppContext& context, const QString& caption, const QString& gameName,
                                         std::function<std::string(const QString&)> check, QWidget* parent)
    : QDialog(parent), m_context(context), m_check(std::move(check))
{
    setObjectName(QStringLiteral("customGameNameDialog"));
    setWindowTitle(caption);
    auto* prompt = new QLabel(QStringLiteral("E&nter a name for the new game:"), this);
    m_nameEdit = new QLineEdit(gameName, this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    // The name is limited to kCustomNameWidth characters, and the box is sized for half of them
    // plus four, in average character widths.
    m_nameEdit->setMaxLength(kCustomNameWidth);
    m_nameEdit->setMinimumWidth(m_nameEdit->fontMetrics().averageCharWidth() * (kCustomNameWidth / 2 + 4));
    // The proposed name starts selected, so typing replaces it.
    m_nameEdit->selectAll();
    prompt->setBuddy(m_nameEdit);
    auto* why = new QLabel(QStringLiteral("It is necessary to create a new game so to maintain statistics for "), this);
    auto* lblGameName = new QLabel(gameName + QStringLiteral("."), this);
    lblGameName->setObjectName(QStringLiteral("gameNameLabel"));
    auto* folder = new QLabel(QStringLiteral("This game will be added to the folder 'Customized games'."), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::CustomGameName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_nameEdit);
    layout->addSpacing(8);
    layout->addWidget(why);
    layout->addWidget(lblGameName);
    layout->addWidget(folder);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

// Spaces around the name are dropped before it is checked or used.
QString CustomGameNameDialog::name() const { return m_nameEdit->text().trimmed(); }

void CustomGameNameDialog::accept()
{
    // The check returns the reason a name is refused, or an empty string. When there is a reason,
    // the player is told, the name is selected again and the dialog stays open.
    const std::string problem = m_check(name());
    if (!problem.empty()) {
        m_context.files.messages().information(problem);
        m_nameEdit->setFocus();
        m_nameEdit->selectAll();
        return;
    }
    QDialog::accept();
}

// ---- the rules dialog ----------------------------------------------------------------------------

CustomRulesDialog::CustomRulesDialog(AppContext& context, CustomizeCommands commands, QWidget* parent)
    : QDialog(parent), m_context(context), m_commands(std::move(commands)),
      m_gameId(currentGameId(context.store)),
      m_gameName(fromProgramText(trimRight(context.store.text(Fld::Game_name)))),
      m_offer(customizeOffer(context.catalogue, m_gameId)), m_running(customizationOf(context.session.game().rules))
{
    // m_offer is computed from m_gameId in the initializer list, which works because m_gameId is
    // declared before m_offer; m_running comes from the rules of the game in the session.
    setObjectName(QStringLiteral("customRulesDialog"));
    setWindowTitle(QStringLiteral("Customize rules [") + m_gameName + QStringLiteral("]"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("rulesTabs"));
    m_pages->addTab(stockPage(), QStringLiteral(" &Stock "));
    m_pages->addTab(tableauPage(), QStringLiteral("&Tableau"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // OK calls the overridden accept, which adds the digit checks and the name dialog before
    // closing.
    m_okButton = addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    m_deleteButton = addDialogButton(this, buttons, "De&lete", "deleteButton", [this] { deleteGame(); });
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::CustomizeRules);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    // Only a customized game, with a code from kFirstCustomCode up, can be deleted; deleteGame
    // checks this again.
    m_deleteButton->setEnabled(m_gameId >= kFirstCustomCode);
    // The controls are loaded before the change signals are connected. Filling them therefore does
    // not call refresh before loadControls has recorded m_shown, and loadControls calls refresh
    // itself at its end.
    loadControls();
    for (NumberBox* box : {m_cardsShuffledEdit, m_redealsNumberEdit})
        connect(box, &NumberBox::textEdited, this, &CustomRulesDialog::refresh);
    for (QRadioButton* button : {m_redealsUnlimitedRadio, m_redealsSpecifiedRadio, m_redealsNoneRadio, m_anyCardRadio,
                                 m_kingOnlyRadio, m_noneRadio})
        connect(button, &QRadioButton::toggled, this, &CustomRulesDialog::refresh);
}

QWidget* CustomRulesDialog::stockPage()
{
    auto* page = new QWidget(this);
    m_cardsShuffledLabel = new QLabel(QStringLiteral("&Cards dealt by clicking on the stock:"), page);
    m_cardsShuffledLabel->setObjectName(QStringLiteral("cardsShuffledLabel"));
    // Cards per click range from 1 to kMostCardsPerClick; the text starts as 1 until loadControls
    // replaces it.
    m_cardsShuffledEdit = new NumberBox(1, kMostCardsPerClick, page);
    m_cardsShuffledEdit->setObjectName(QStringLiteral("cardsShuffledEdit"));
    m_cardsShuffledEdit->setText(QStringLiteral("1"));
    m_cardsShuffledLabel->setBuddy(m_cardsShuffledEdit);
    auto* cards = new QHBoxLayout;
    cards->addWidget(m_cardsShuffledLabel);
    cards->addWidget(m_cardsShuffledEdit);
    cards->addStretch();

    m_redealsGroup = new QGroupBox(QStringLiteral("&Redeals of the stock: "), page);
    m_redealsGroup->setObjectName(QStringLiteral("redealsGroup"));
    m_redealsUnlimitedRadio = radio("&Unlimited", "redealsUnlimitedRadio", m_redealsGroup);
    m_redealsSpecifiedRadio = radio("Specified nu&mber:", "redealsSpecifiedRadio", m_redealsGroup);
    m_redealsNoneRadio = radio("No redeals (&only 1 deal)", "redealsNoneRadio", m_redealsGroup);
    // This box counts redeals, not deals: the total shown beside it is one more.
    m_redealsNumberEdit = new NumberBox(1, MostRedeals, m_redealsGroup);
    m_redealsNumberEdit->setObjectName(QStringLiteral("redealsNumberEdit"));
    m_redealsNumberEdit->setText(QStringLiteral("1"));
    m_totalDealsLabel = new QLabel(m_redealsGroup);
    m_totalDealsLabel->setObjectName(QStringLiteral("totalDealsLabel"));
    auto* redeals = new QGridLayout(m_redealsGroup);
    redeals->addWidget(m_redealsUnlimitedRadio, 0, 0);
    redeals->addWidget(m_redealsSpecifiedRadio, 1, 0);
    redeals->addWidget(m_redealsNumberEdit, 1, 1);
    redeals->addWidget(m_totalDealsLabel, 1, 2);
    // The None radio spans all three columns, and column 2, the total, takes the spare width.
    redeals->addWidget(m_redealsNoneRadio, 2, 0, 1, 3);
    redeals->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(cards);
    layout->addWidget(m_redealsGroup);
    layout->addStretch();
    return page;
}

QWidget* CustomRulesDialog::tableauPage()
{
    auto* page = new QWidget(this);
    m_tableauFirstGroup = new QGroupBox(QStringLiteral("Spaces in empty tableau piles can be filled with: "), page);
    m_tableauFirstGroup->setObjectName(QStringLiteral("tableauFirstGroup"));
    m_anyCardRadio = radio("&Any card (or legal sequence)", "anyCardRadio", m_tableauFirstGroup);
    m_kingOnlyRadio = radio("&King only (or pile with a King at the top);", "kingOnlyRadio", m_tableauFirstGroup);
    auto* lblKingOnly = new QLabel(QStringLiteral("or 1 rank below the base card"), m_tableauFirstGroup);
    lblKingOnly->setObjectName(QStringLiteral("kingOnlyLabel"));
    // The label continues the King-only radio's caption on a second line, and clicking it checks
    // that radio.
    new LabelOfRadio(lblKingOnly, m_kingOnlyRadio);
    m_noneRadio = radio("&None (spaces cannot be filled)", "noneRadio", m_tableauFirstGroup);
    // The group ids are the TableauFill values, so values() converts checkedId straight to a
    // TableauFill.
    m_fill = new QButtonGroup(this);
    m_fill->addButton(m_kingOnlyRadio, int(TableauFill::KingOnly));
    m_fill->addButton(m_anyCardRadio, int(TableauFill::AnyCard));
    m_fill->addButton(m_noneRadio, int(TableauFill::None));

    auto* group = new QVBoxLayout(m_tableauFirstGroup);
    group->addWidget(m_anyCardRadio);
    group->addWidget(m_kingOnlyRadio);
    // Under the radio's caption, where its text starts.
    lblKingOnly->setIndent(m_kingOnlyRadio->sizeHint().width() - m_kingOnlyRadio->fontMetrics().horizontalAdvance(
                                                                    m_kingOnlyRadio->text().remove(QLatin1Char('&'))));
    group->addWidget(lblKingOnly);
    group->addWidget(m_noneRadio);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_tableauFirstGroup);
    layout->addStretch();
    return page;
}

void CustomRulesDialog::loadControls()
{
    m_cardsShuffledEdit->setText(QString::number(m_running.cardsPerClick));
    // deals counts all deals of the stock: -1 means unlimited, 0 shows as No redeals, and any
    // other value n shows as n - 1 redeals. For example, deals 3 selects Specified number with 2
    // in the box.
    if (m_running.deals == -1) {
        m_redealsUnlimitedRadio->setChecked(true);
    } else if (m_running.deals == 0) {
        m_redealsNoneRadio->setChecked(true);
    } else {
        m_redealsSpecifiedRadio->setChecked(true);
        m_redealsNumberEdit->setText(QString::number(m_running.deals - 1));
    }
    // Any fill other than KingOnly and None shows as Any card.
    switch (m_running.tableauFill) {
    case TableauFill::KingOnly: m_kingOnlyRadio->setChecked(true); break;
    case TableauFill::None: m_noneRadio->setChecked(true); break;
    default: m_anyCardRadio->setChecked(true); break;
    }

    // What the game does not offer is shown but cannot be changed.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cardsShuffledLabel, m_cardsShuffledEdit})
        w->setEnabled(m_offer.cardsPerClick);
    for (QWidget* w : std::initializer_list<QWidget*>{m_redealsUnlimitedRadio, m_redealsSpecifiedRadio, m_redealsNoneRadio,
                                                      m_redealsNumberEdit, m_totalDealsLabel})
        w->setEnabled(m_offer.deals);
    // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted while
    // every button is cleared and then restored, so the page shows no choice at all.
    if (!m_offer.tableauFill) {
        m_tableauFirstGroup->setEnabled(false);
        m_fill->setExclusive(false);
        for (QAbstractButton* button : m_fill->buttons())
            button->setChecked(false);
        m_fill->setExclusive(true);
    }
    // m_shown is taken after the disabling, so values() sees the same enabled state now as later,
    // and only the player's own changes make OK available.
    m_shown = values();
    refresh();
}

Customization CustomRulesDialog::values() const
{
    Customization v;
    // A disabled control leaves its field at Customization's default, so what the game does not
    // offer never differs from m_shown.
    if (m_cardsShuffledEdit->isEnabled())
        v.cardsPerClick = digitsOf(m_cardsShuffledEdit->text()).value_or(1);
    // The unlimited radio's enabled state stands for whether the game offers redeals, because
    // loadControls enables all the redeal controls together. A specified count n gives n + 1
    // deals, and an empty box gives 1.
    if (m_redealsUnlimitedRadio->isEnabled()) {
        if (m_redealsUnlimitedRadio->isChecked())
            v.deals = -1;
        else if (m_redealsNoneRadio->isChecked())
            v.deals = 0;
        else
            v.deals = digitsOf(m_redealsNumberEdit->text()).value_or(0) + 1;
    }
    // checkedId is -1 when no button is checked, so with nothing chosen tableauFill keeps its
    // default.
    if (m_tableauFirstGroup->isEnabled() && m_fill->checkedId() > 0)
        v.tableauFill = TableauFill(m_fill->checkedId());
    return v;
}

void CustomRulesDialog::refresh()
{
    // The number box is enabled only while Specified is chosen in a game that offers redeals.
    const bool specified = m_offer.deals && m_redealsSpecifiedRadio->isChecked();
    m_redealsNumberEdit->setEnabled(specified);
    QString deals;
    // Examples of the total: 4 in the box reads "(5 deals in all)", 0 reads "(1 deal in all)", and
    // an empty or non-numeric box hides the label.
    if (m_offer.deals && m_redealsNoneRadio->isChecked()) {
        deals = QStringLiteral("(1 deal in all)");
    } else if (specified) {
        if (const std::optional<int> n = digitsOf(m_redealsNumberEdit->text()))
            deals = *n == 0 ? QStringLiteral("(1 deal in all)")
                            : QStringLiteral("(") + QString::number(*n + 1) + QStringLiteral(" deals in all)");
    }
    m_totalDealsLabel->setText(deals);
    m_totalDealsLabel->setVisible(!deals.isEmpty());
    // Only a change makes a new game.
    m_okButton->setEnabled(values() != m_shown);
}

bool CustomRulesDialog::numbersOnly(NumberBox* box)
{
    // A disabled box and an empty box both pass, leaving an empty box to the defaults in values().
    // Both boxes live on the Stock page, which is brought forward before the box is focused.
    if (!box->isEnabled() || box->text().trimmed().isEmpty() || digitsOf(box->text()))
        return true;
    m_context.files.messages().information("Please type digits only.");
    m_pages->setCurrentIndex(Stock);
    box->setFocus();
    box->selectAll();
    return false;
}

void CustomRulesDialog::accept()
{
    // accept returns early whenever OK is disabled, so no unchanged copy of the game is made. The
    // two boxes are then checked in turn, the cards box first.
    if (!m_okButton->isEnabled() || !numbersOnly(m_cardsShuffledEdit) || !numbersOnly(m_redealsNumberEdit))
        return;
    const GameCatalogue& catalogue = m_context.catalogue;
    // The name dialog reuses this dialog's title and proposes the running game's name. Its check
    // refuses names that cannot be converted to program text and otherwise defers to
    // customGameNameProblem.
    CustomGameNameDialog nameDialog(
        m_context, windowTitle(), m_gameName,
        [&catalogue](const QString& typed) {
            const std::optional<std::string> name = toProgramText(typed);
            return name ? customGameNameProblem(catalogue, *name)
                        : std::string("The name holds characters that cannot be stored.");
        },
        this);
    // Cancelling the name dialog leaves this dialog open with the choices as made.
    if (runNameDialog(nameDialog) != QDialog::Accepted)
        return;
    const std::string name = toProgramText(nameDialog.name()).value_or(std::string());
    // customizationToStore receives the running values and the offer besides the chosen values;
    // the command returns the new game's code, or -1.
    const int code = m_commands.save(name, customizationToStore(values(), m_running, m_offer));
    if (code < 0)
        return; // nothing was stored: the choices stay for another try
    // The code and name are kept for the caller, who reads them through newGameCode and
    // newGameName after the dialog closes.
    m_newGameCode = code;
    m_newGameName = name;
    QDialog::accept();
}

void CustomRulesDialog::deleteGame()
{
    // The window behind is repainted before the delete command runs.
    if (parentWidget())
        parentWidget()->repaint();
    // The game code is checked again. A missing command or a refusal (false) leaves the dialog
    // open with nothing changed.
    if (m_gameId < kFirstCustomCode || !m_commands.deleteGame || !m_commands.deleteGame())
        return;
    // Closing with Accepted and m_deleted set tells the caller that the game is gone rather than
    // that one was made; newGameCode stays -1.
    m_deleted = true;
    QDialog::accept();
}

} // namespace kst
