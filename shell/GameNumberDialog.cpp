/*
 * Three tabs each offer a deal: a number typed or picked from the config's [Game_Numbers] recent
 * numbers with a game, a row of the game log, or a lost-and-never-won deal of a chosen game. The
 * two log pages start empty and are filled by pageShown the first time they open. The lost page is
 * refilled whenever its game combo changes. OK runs dealChosen. chosenDeal reads the number and
 * game name from the page shown. typedGameNumber checks the digits, the name is looked up in the
 * catalogue, and playDeal starts the deal before the dialog accepts.
 */
#include "shell/GameNumberDialog.h"

#include "engine/GameNumber.h"
#include "platform/qt/QtText.h"
#include "stats/GameLog.h"
#include "stats/Players.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/StatsTable.h"
#include "stats/ui/StatisticsDialog.h"
#include "storage/Preferences.h"
#include "storage/SectionFile.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kst {

namespace {

// Ids passed to languageString for the W/L column, so the words follow the language code of the
// store.
constexpr int StringWon = 2009, StringLost = 2010;
constexpr int RecentNumbers = 20;     // Game001 ... Game020 of [Game_Numbers]
constexpr int NumbersShownInList = 18;
// Also the row count the previous table is created with, and the cap on fillPrevious's loop.
constexpr int PreviousRows = 100;     // the newest games of the log
// The lost table is created with only these blank rows; fillLost grows it to the number of deals
// plus these.
constexpr int LostSpareRows = 10;     // blank rows below the lost deals
constexpr int RowsShown = 12;
// The column order must match the enums below, which index these columns in every setStatsCell and
// cellText call.
const StatsColumn PreviousColumns[] = {{"Game number", 83}, {"Game", 108}, {"W/L", 28}, {"Date", 55}, {"Player", 86}};
const StatsColumn LostColumns[] = {{"Game number", 86}, {"W/L", 31}, {"Date", 52}, {"Player", 100}};
enum PreviousColumn { PrevNumber, PrevGame, PrevResult, PrevDate, PrevPlayer };
enum LostColumn { LostNumber, LostResult, LostDate, LostPlayer };

// A negative row, which currentRow() gives when nothing is selected, or a cell never set both
// yield an empty string. The text is trimmed, so a cell of spaces also counts as empty.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, column) : nullptr;
    return item ? item->text().trimmed() : QString();
}

} // namespace

GameNumberDialog::GameNumberDialog(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("gameNumberDialog"));
    setWindowTitle(QStringLiteral("Select a game number"));
    const std::vector<std::string> gameNames = allGameNames(context.catalogue, context.customGamesPath);
    // With no game id stored yet, game 1 is preselected in both game combos.
    const int gameId = context.store.text(Fld::GameId).empty() ? 1 : currentGameId(context.store);
    const QString currentGame = fromProgramText(context.catalogue.gameName(gameId));
    // Both game combos hold the same names and preselect the current game; if findText does not
    // find it, the index is -1 and nothing is selected.
    const auto gameList = [&](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        for (const std::string& n : gameNames)
            box->addItem(fromProgramText(n));
        box->setCurrentIndex(box->findText(currentGame));
        return box;
    };

    // Page 0: a number typed or one of the recent ones, and its game.
    m_numbersCombo = new QComboBox(this);
    m_numbersCombo->setObjectName(QStringLiteral("numbersCombo"));
    m_numbersCombo->setEditable(true);
    // A typed number is never added to the list, so the list only ever holds the recent numbers
    // read below.
    m_numbersCombo->setInsertPolicy(QComboBox::NoInsert);
    // The recent numbers are offered in the drop-down list only: completing what is typed would
    // turn a "1" into the first recent number starting with 1, and deal that one instead.
    m_numbersCombo->setCompleter(nullptr);
    // Limits the length only; whether the text is digits is left to typedGameNumber in dealChosen.
    m_numbersCombo->lineEdit()->setMaxLength(GameNumberDigits);
    m_numbersCombo->setMaxVisibleItems(NumbersShownInList);
    // Empty entries are skipped, so gaps among the numbered keys leave no blank rows in the list.
    for (int i = 1; i <= RecentNumbers; ++i)
        if (const std::string n = context.config.readText("Game_Numbers", "Game0" + zeroPadded(i, 2), ""); !n.empty())
            m_numbersCombo->addItem(fromProgramText(n));
    // Set after the items are added, so the edit shows the stored number even when it is not among
    // the recent ones.
    m_numbersCombo->setEditText(fromProgramText(context.store.text(Fld::GameNumber)));
    m_gamesCombo = gameList("gamesCombo");
    auto* select = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("Select a game and a game number to play:  "), select);
    auto* form = new QFormLayout(group);
    auto* numberLabel = new QLabel(QStringLiteral("Ga&me number:"), group);
    numberLabel->setBuddy(m_numbersCombo);
    auto* gameLabel = new QLabel(QStringLiteral("G&ame:"), group);
    gameLabel->setBuddy(m_gamesCombo);
    form->addRow(numberLabel, m_numbersCombo);
    form->addRow(gameLabel, m_gamesCombo);
    auto* selectLayout = new QVBoxLayout(select);
    selectLayout->addWidget(group);
    selectLayout->addStretch();

    // Page 1: the newest games of the log.
    auto* previous = new QWidget(this);
    // Created blank; its rows are filled only when the page is first opened.
    m_previousTable = makeStatsTable(previous, QStringLiteral("previousTable"), PreviousColumns, PreviousRows);
    fitStatsTable(m_previousTable, RowsShown);
    auto* previousLabel = new QLabel(QStringLiteral("&Select a previous played game:  "), previous);
    previousLabel->setBuddy(m_previousTable);
    auto* previousLayout = new QVBoxLayout(previous);
    previousLayout->addWidget(previousLabel);
    previousLayout->addWidget(m_previousTable);

    // Page 2: the deals of a game lost and never won.
    auto* lost = new QWidget(this);
    m_gamesLostCombo = gameList("gamesLostCombo");
    m_lostGamesTable = makeStatsTable(lost, QStringLiteral("lostGamesTable"), LostColumns, LostSpareRows);
    fitStatsTable(m_lostGamesTable, RowsShown - 2);
    auto* lostLabel = new QLabel(QStringLiteral("&Select a previous lost game: "), lost);
    lostLabel->setBuddy(m_gamesLostCombo);
    auto* lostLayout = new QVBoxLayout(lost);
    lostLayout->addWidget(lostLabel);
    lostLayout->addWidget(m_gamesLostCombo);
    lostLayout->addWidget(m_lostGamesTable);
    // Connected after gameList has set the combo's index, so building the dialog does not read the
    // log.
    connect(m_gamesLostCombo, &QComboBox::currentIndexChanged, this, &GameNumberDialog::fillLost);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("selectTabs"));
    m_pages->addTab(select, QStringLiteral("Select a &game"));
    m_pages->addTab(previous, QStringLiteral("&Previous games"));
    m_pages->addTab(lost, QStringLiteral("&Lost games"));
    // Connected after the tabs are added, so adding them does not call pageShown.
    connect(m_pages, &QTabWidget::currentChanged, this, &GameNumberDialog::pageShown);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // OK does not close the dialog by itself; dealChosen accepts only once a deal has been
    // started.
    addDialogButton(this, buttons, "OK", "okButton", [this] { dealChosen(); }, true);
    addDialogButton(this, buttons, "View &Log...", "viewLogButton", [this] { viewLog(); });
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::SelectGameNumber);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
}

// An empty first row is the only "not filled" mark. The previous page counts as filled if either
// the number or the game of row 0 is set. When the log holds no games the table stays empty, so
// the log is read again on every opening.
void GameNumberDialog::pageShown(int page)
{
    // Each page is filled the first time it is opened.
    if (page == PreviousPage && cellText(m_previousTable, 0, PrevNumber).isEmpty()
        && cellText(m_previousTable, 0, PrevGame).isEmpty())
        fillPrevious();
    else if (page == LostPage && cellText(m_lostGamesTable, 0, LostNumber).isEmpty())
        fillLost();
}

void GameNumberDialog::fillPrevious()
{
    BusyPointer busy(m_context.files.pointer());
    const std::vector<std::string> lines = loadLines(m_context.files.logPath()).lines;
    const int language = languageCode(m_context.store);
    const QString won = QString::fromLatin1(languageString(language, StringWon).c_str());
    const QString lostText = QString::fromLatin1(languageString(language, StringLost).c_str());
    int row = 0;
    for (auto line = lines.rbegin(); line != lines.rend() && row < PreviousRows; ++line, ++row) {
        const LogFields f = splitLogLine(*line);
        setStatsCell(m_previousTable, row, PrevNumber, fromProgramText(f.number));
        setStatsCell(m_previousTable, row, PrevGame, fromProgramText(f.gameName));
        setStatsCell(m_previousTable, row, PrevResult, f.won ? won : lostText);
        setStatsCell(m_previousTable, row, PrevDate, shortDate(f.date));
        setStatsCell(m_previousTable, row, PrevPlayer, fromProgramText(f.player));
    }
    fitStatsTable(m_previousTable, RowsShown);
}

void GameNumberDialog::fillLost()
{
    BusyPointer busy(m_context.files.pointer());
    const std::vector<std::string> lines = loadLines(m_context.files.logPath()).lines;
    const std::vector<LostDeal> deals =
        lostDeals(lines, toProgramText(m_gamesLostCombo->currentText()).value_or(std::string()));
    const int language = languageCode(m_context.store);
    const QString lostText = QString::fromLatin1(languageString(language, StringLost).c_str());
    // For 3 deals the table gets 13 rows. Every cell is blanked first, so rows left from an
    // earlier game with more deals do not linger.
    m_lostGamesTable->setRowCount(int(deals.size()) + LostSpareRows);
    for (int row = 0; row < m_lostGamesTable->rowCount(); ++row)
        for (int column = 0; column < m_lostGamesTable->columnCount(); ++column)
            setStatsCell(m_lostGamesTable, row, column, QString());
    for (int row = 0; row < int(deals.size()); ++row) {
        const LostDeal& deal = deals[std::size_t(row)];
        setStatsCell(m_lostGamesTable, row, LostNumber, fromProgramText(deal.number));
        // Every row says lost, since lostDeals returns only lost deals.
        setStatsCell(m_lostGamesTable, row, LostResult, lostText);
        setStatsCell(m_lostGamesTable, row, LostDate, shortDate(deal.date));
        setStatsCell(m_lostGamesTable, row, LostPlayer, fromProgramText(deal.player));
    }
    fitStatsTable(m_lostGamesTable, RowsShown - 2);
}

bool GameNumberDialog::chosenDeal(std::string& number, std::string& gameName) const
{
    QString typed, game;
    switch (m_pages->currentIndex()) {
    case PreviousPage:
        // With no row selected, currentRow() is -1 and both texts come back empty, which leads to
        // the message below.
        typed = cellText(m_previousTable, m_previousTable->currentRow(), PrevNumber);
        game = cellText(m_previousTable, m_previousTable->currentRow(), PrevGame);
        break;
    case LostPage:
        typed = cellText(m_lostGamesTable, m_lostGamesTable->currentRow(), LostNumber);
        // The lost table has no game column, so the game comes from the page's combo.
        game = m_gamesLostCombo->currentText();
        break;
    default:
        // The select page is not checked here: an empty edit passes on as an empty number, and a
        // text that cannot be converted becomes "?", both judged by typedGameNumber.
        number = toProgramText(m_numbersCombo->currentText()).value_or(std::string(1, '?'));
        gameName = toProgramText(m_gamesCombo->currentText()).value_or(std::string());
        return true;
    }
    // The game is trimmed here because, unlike cellText, the combo text is not.
    if (typed.isEmpty() || game.trimmed().isEmpty()) {
        m_context.files.messages().information("Select a correct game number.");
        return false;
    }
    number = toProgramText(typed).value_or(std::string(1, '?'));
    gameName = toProgramText(game).value_or(std::string());
    return true;
}

void GameNumberDialog::dealChosen()
{
    std::string text, gameName;
    if (!chosenDeal(text, gameName))
        return;
    const TypedGameNumber typed = typedGameNumber(text);
    if (typed.refused) {
        m_context.files.messages().information("Please type digits only.");
        return;
    }
    // An empty number closes nothing and shows no message; a refused one was told above.
    if (typed.number.empty())
        return; // nothing to deal: the dialog stays
    // A negative id means the catalogue has no game of that name.
    const int gameId = m_context.catalogue.gameIdByName(gameName);
    // A game of the log may be a customized game deleted since.
    if (gameId < 0) {
        m_context.files.messages().information("The game \"" + trimRight(gameName) + "\" no longer exists.");
        return;
    }
    // Hidden first, so the dialog is off screen while playDeal runs, and then accepted.
    hide();
    // The name passed on is the catalogue's own name for the id, not the text taken from the page.
    playDeal(m_context, gameId, m_context.catalogue.gameName(gameId), typed.number);
    accept();
}

void GameNumberDialog::viewLog()
{
    // The log dialog lives on this method's stack, so it is gone once this method returns.
    StatisticsDialog statistics(m_context, this);
    if (statistics.showLogStatistics(this))
        accept();
}

} // namespace kst
