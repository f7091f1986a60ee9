// The statistics dialogs opened from their menu items on recorded data: the hi-scores with the
// congratulation after a result that made the table, the overall score with a player's details,
// and the players dialog adding, renaming and selecting players. Then the dialogs opened on the
// main window's statistics context: the statistics of a game, the game-won dialog, the all-games
// table, the players chart, the log viewer with its replay, the clearing dialogs and the
// game-number dialog.

#include "MainWindowHarness.h"

#include "stats/HiScores.h"
#include "stats/OverallScore.h"
#include "stats/Statistics.h"
#include "shell/GameNumberDialog.h"
#include "ui/AppContext.h"
#include "stats/ui/ClearAllValuesDialog.h"
#include "stats/ui/GameWonDialog.h"
#include "stats/ui/PlayersDialog.h"
#include "stats/ui/ClearStatisticsDialog.h"
#include "stats/ui/AllGamesStatsDialog.h"
#include "stats/ui/GameLogDialog.h"
#include "stats/ui/PlayersChartDialog.h"
#include "stats/ui/StatisticsDialog.h"
#include "solver/Solver.h"
#include "storage/SectionFile.h"
#include "platform/qt/QtGraphics.h"

#include <QAbstractItemView>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

using namespace kst;
using kst::test::onModal;

namespace {

// Game id of Freecell in the catalogue, as the stats calls use it; Klondike is passed as the id 2
// throughout, as the log entries and the game id after a Klondike deal show.
constexpr int Freecell = 1;

// A cell never filled has no item, so blank rows of a padded grid read as empty strings instead of
// dereferencing null.
QString cell(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Reads a whole row, blank cells included, so a comparison also checks that trailing columns are
// empty.
QStringList rowOf(QTableWidget* grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << cell(grid, row, c);
    return cells;
}

// The text of a cell of a table shown through a model.
QString cell(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// Looks the label up inside its group box first, because several groups hold labels of the same
// name (totalLabel sits in both totalGroup and sessionGroup).
QString labelText(QWidget& dialog, const char* group, const char* label)
{
    return dialog.findChild<QWidget*>(QLatin1String(group))->findChild<QLabel*>(QLatin1String(label))->text();
}

// How many pixels of the colour a label's picture holds.
int pixelsOf(QWidget& dialog, const char* picture, QColor colour)
{
    // Counts only exact matches of the colour, so smoothed edge pixels of a pie slice count for
    // neither Lime nor Red; the checks only compare the counts or test them against zero.
    const QImage image = dialog.findChild<QLabel*>(QLatin1String(picture))->pixmap().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Pure green and pure red, the slice colours the statistics charts are expected to use for won and
// lost.
const QColor Lime(0, 255, 0), Red(255, 0, 0);

// The picture beside the hi-score table.
QImage shownPicture(QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("hiScorePicture"))->pixmap().toImage();
}

} // namespace

// QtTest runs each private slot as a test in declaration order, calling initTestCase once and init
// before every test, so each test begins on a new Freecell window.
class TstStatsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init();
    void theHiScoresOfTheCurrentGame();
    void aResultThatMakesTheTableIsCongratulated();
    void theOverallRankingAndAPlayersDetails();
    void playersAreAddedRenamedAndSelected();
    void theStatisticsOfAGameForAPlayer();
    void theGameWonDialogShowsTheTotalsAndLeadsOn();
    void theAllGamesTableCountsEachGameAndSorts();
    void thePlayersChartShowsTheFiveBest();
    void theLogShowsTheGamesNewestFirstAndFiltered();
    void aLoggedDealIsReplayedForTheCurrentPlayer();
    void clearingStatisticsClearsExactlyWhatItSays();
    void clearingAllValuesAsksTwice();
    void aTypedGameNumberIsDealtOrRefused();
    void theRecentNumbersAreOfferedButNeverReplaceWhatIsTyped();
    void theLostGamesPageListsDealsNeverWon();
    void damagedFilesShowWhatCanBeRead();
    void eachWindowOpensFromItsMenuItem_data();
    void eachWindowOpensFromItsMenuItem();
    void aWonGameLeadsToTheGameWonDialog();

private:
    // Menu actions are found by object name; the window must already exist, which init guarantees.
    void trigger(const char* name) { m_window->findChild<QAction*>(QLatin1String(name))->trigger(); }
    // Loads a picture from the window's resources so the dialog's picture can be compared pixel
    // for pixel; an unknown name yields a null image, which will not compare equal to a shown
    // picture.
    QImage libraryPicture(const char* name)
    {
        const std::unique_ptr<Bitmap> bitmap = m_window->ports().resources.bitmap(name);
        return bitmap ? pixmapOf(*bitmap).toImage() : QImage();
    }
    StatsFiles& files() { return m_window->appContext().files; }
    AppContext& context() { return m_window->appContext(); }
    SessionStore& store() { return m_window->store(); }
    // Each character of outcomes is one result, 'W' a win and any other character a loss, all with
    // the same score; "WWL" with score 30 gives two wins and one loss of 30 each.
    void record(int gameId, const std::string& player, const std::string& outcomes, int score = 0)
    {
        for (const char c : outcomes)
            recordResult(files(), store(), gameId, player, c == 'W', score);
    }
    // Writes one log line; the second field is the duration in seconds, so 3725 shows as 1:02:05
    // in the log viewer.
    void log(const char* game, int gameId, const char* player, bool won, const char* number, DateTime end,
             int score = 120)
    {
        logGame(files(), LogEntry{end, 3725, gameId, game, player, won, StandardScoring, score, number});
    }

    test::MainWindowHarness m_harness;
    std::unique_ptr<MainWindow> m_window;
};

void TstStatsDialogs::init()
{
    // The old window is destroyed before the harness is reset, then a new Freecell game is opened,
    // so no test sees files or settings left by another.
    m_window.reset();
    m_harness.reset();
    m_window = m_harness.playFreecell();
    QVERIFY(m_window);
}

// A score entered for Freecell must head the table of the current game, above the earlier entry of
// 52 that the test expects at the second place.
void TstStatsDialogs::theHiScoresOfTheCurrentGame()
{
    enterHiScore(files(), m_window->appContext().catalogue, Freecell, StandardScoring,
                   {120, 300, {2026, 12, 11, 10, 0, 0, 0}, "Anna", "0000000001234", true});
    // The first lambda inspects the modal dialog that the second lambda opens.
    onModal(
        [this](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("hiScoresDialog"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Hi-Scores [Freecell]"));
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdHiScore"));
            // The table always shows twenty rows, filled or blank.
            QCOMPARE(grid->rowCount(), 20);
            QCOMPARE(grid->horizontalHeaderItem(6)->text(), QStringLiteral("Game number"));
            const QStringList first = rowOf(grid, 0);
            // Row 0 formats the 300 seconds as 0:05:00 and the rank with two digits; column 5
            // holds the date, only checked for being non-empty.
            QCOMPARE(first.mid(0, 5), (QStringList{"01", "Anna", "120", "0:05:00", "Won "}));
            QCOMPARE(first[6], QStringLiteral("0000000001234"));
            QVERIFY(!first[5].isEmpty());
            QCOMPARE(rowOf(grid, 1).mid(0, 4), (QStringList{"02", "* Alice", "52", "0:04:20"}));
            // The new entry is the selected row, and the plain list picture is shown rather than
            // the congratulation one.
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(!shownPicture(dialog).isNull());
            QCOMPARE(shownPicture(dialog), libraryPicture("HISCORE_LIST"));

            // Another game of the list shows its own table.
            auto* games = dialog.findChild<QListWidget*>(QStringLiteral("gamesList"));
            QCOMPARE(games->currentItem()->text(), QStringLiteral("Freecell"));
            // Choosing another game in the list refreshes both the title and the grid.
            games->setCurrentItem(games->findItems(QStringLiteral("Klondike"), Qt::MatchExactly).front());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Hi-Scores [Klondike]"));
            QCOMPARE(cell(grid, 0, 1), QStringLiteral("* Alice"));
        },
        [&] { trigger("hiScoresAction"); });
}

void TstStatsDialogs::aResultThatMakesTheTableIsCongratulated()
{
    // The confirm-hi-scores setting is on, so ending a game whose score makes the table brings up
    // the congratulation dialog.
    m_window->store().setText(Fld::ConfirmEnterHiScores, "Y");
    // With every table emptied, any score, even the -52 of the game given up, reaches the first
    // place.
    clearHiScores(files(), false); // empty tables: the game left at once makes it
    // Ending the game on the table records it as lost for Player 1.
    m_window->session().endGame();
    // From the event loop, once the end is done.
    onModal(
        [this](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Congratulations! Your score has made the Freecell Hi-Scores list!"));
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdHiScore"));
            QCOMPARE(grid->currentRow(), 0);
            QCOMPARE(cell(grid, 0, 1), QStringLiteral("Player 1"));
            QCOMPARE(cell(grid, 0, 2), QStringLiteral("-52"));
            QCOMPARE(cell(grid, 1, 1), QString());
            QCOMPARE(shownPicture(dialog), libraryPicture("HISCORE_NEW"));
        },
        [] { QCoreApplication::processEvents(); });
}

void TstStatsDialogs::theOverallRankingAndAPlayersDetails()
{
    // Scores and seconds add up per player over games: Bob gets 200 + 30 = 230 points and 100 +
    // 3725 = 3825 seconds, shown as 01:03:45, and so ranks above Anna's 120.
    updateOverall(files(), Freecell, "Anna", 120, 300);
    updateOverall(files(), Freecell, "Bob", 200, 100);
    updateOverall(files(), 2, "Bob", 30, 3725);
    onModal(
        [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Overall score"));
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdOverall"));
            // Ten rows always; rows beyond the ranked players are blank.
            QCOMPARE(grid->rowCount(), 10);
            QCOMPARE(rowOf(grid, 0), (QStringList{"1", "Bob", "230", "01:03:45"}));
            QCOMPARE(rowOf(grid, 1), (QStringList{"2", "Anna", "120", "00:05:00"}));
            QCOMPARE(rowOf(grid, 2), (QStringList{"", "", "", ""}));
            auto* details = dialog.findChild<QPushButton*>(QStringLiteral("detailsButton"));
            QVERIFY(details->isEnabled());
            // A blank row names no player, so Details is disabled there.
            grid->selectRow(5);
            QVERIFY(!details->isEnabled());
            grid->selectRow(0);
            onModal(
                [](QDialog& shown) {
                    QCOMPARE(shown.windowTitle(), QStringLiteral("Overall score details [Bob]"));
                    QCOMPARE(shown.findChild<QLineEdit*>(QStringLiteral("scoreEdit"))->text(), QStringLiteral("230"));
                    auto* rows = shown.findChild<QTableWidget*>(QStringLiteral("grdDetails"));
                    bool freecell = false;
                    for (int r = 0; r < rows->rowCount(); ++r)
                        if (cell(rows, r, 0) == QStringLiteral("Freecell")) {
                            freecell = true;
                            // Bob's Freecell line alone: 200 points and 100 seconds shown as
                            // 0:01:40, the third column empty.
                            QCOMPARE(rowOf(rows, r), (QStringList{"Freecell", "200", "", "0:01:40"}));
                        }
                    QVERIFY(freecell);
                },
                [&] { details->click(); });
        },
        [&] { trigger("overallScoreAction"); });
}

void TstStatsDialogs::playersAreAddedRenamedAndSelected()
{
    // A win recorded for Player 1 before any rename, so the rename must carry it over.
    recordResult(files(), m_window->store(), Freecell, "Player 1", true, 100);
    test::TestPorts& ports = m_harness.ports;
    onModal(
        [&](QDialog& dialog) {
            auto& players = static_cast<PlayersDialog&>(dialog);
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("playersList"));
            // The test expects three players at the start, with the current player preselected.
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Player 1"));

            // Names typed in turn; an empty queue cancels the name dialog.
            QStringList typed;
            // Replaces the name dialog's modal run: each call takes the next queued name and
            // accepts, and an empty queue rejects.
            players.runNameDialog = [&](PlayerNameDialog& name) {
                if (typed.isEmpty())
                    return int(QDialog::Rejected);
                name.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(typed.takeFirst());
                return int(QDialog::Accepted);
            };
            typed = {"Player 2", "Anna=1", "Zoe"};
            // The name dialog is reopened after each refused name: "Player 2" already exists,
            // "Anna=1" holds '=', and "Zoe" is added, so two messages and four players.
            players.addPlayer();
            QCOMPARE(ports.messages.texts(),
                     (std::vector<std::string>{"This player name already exists.",
                                               "A player name cannot hold the characters = [ ] nor line breaks or tabs."}));
            QCOMPARE(list->count(), 4);

            typed = {"Anna"};
            // Renaming the current player keeps it selected under its new name.
            players.editPlayer(); // Player 1, the current player
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Anna"));

            list->setCurrentItem(list->findItems(QStringLiteral("Zoe"), Qt::MatchExactly).front());
            // Switching players asks before leaving the game under way; the queued Ok lets it go.
            ports.messages.queueAnswer(Answer::Ok); // leave the game under way
            players.selectPlayer();
            QVERIFY(!dialog.isVisible());
        },
        [&] { trigger("playersAction"); });

    // The switch is saved as the default user, the rename is kept under Player 1's slot and Zoe
    // gets the fourth slot.
    QCOMPARE(m_window->store().text(Fld::UserDefault), std::string("Zoe"));
    QCOMPARE(m_window->config().readText("Users", "User001", ""), std::string("Anna"));
    QCOMPARE(m_window->config().readText("Users", "User004", ""), std::string("Zoe"));
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("[Zoe]")));
    // A new game has started for Zoe after the old one was left.
    QVERIFY(m_window->gameInProgress());
    // The game left was recorded for the renamed player, beside his earlier win.
    const StatRecord anna = readStatistics(files(), m_window->store(), Freecell, "Anna").record;
    // One win from before the rename plus the game left when switching, counted as a loss.
    QCOMPARE(anna.won, 1LL);
    QCOMPARE(anna.lost, 1LL);
}

void TstStatsDialogs::theStatisticsOfAGameForAPlayer()
{
    record(Freecell, "Player 1", "WWL", 30);
    // Klondike results for the same player must not leak into the Freecell figures.
    record(2, "Player 1", "LLL"); // another game does not count here
    // Session counters are four-digit texts in the store: one won and three lost this session.
    store().setText(Fld::SessionWon, "0001");
    store().setText(Fld::SessionLost, "0003");
    StatisticsDialog dialog(context());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Statistics [Freecell]"));
    const QStringList total{labelText(dialog, "totalGroup", "wonLabel"), labelText(dialog, "totalGroup", "lostLabel"),
                            labelText(dialog, "totalGroup", "totalLabel"), labelText(dialog, "totalGroup", "wonPerCentLabel"),
                            labelText(dialog, "totalGroup", "lostPerCentLabel")};
    // Two won and one lost of three: 2/3 rounds to 67% and 1/3 to 33%.
    QCOMPARE(total, (QStringList{"2", "1", "3", "(67%)", "(33%)"}));
    // More won than lost: the larger slice is lime.
    QVERIFY(pixelsOf(dialog, "totalChartPicture", Lime) > pixelsOf(dialog, "totalChartPicture", Red));
    QVERIFY(pixelsOf(dialog, "totalChartPicture", Red) > 0);
    QCOMPARE(labelText(dialog, "sessionGroup", "totalLabel"), QStringLiteral("4"));
    // Session: 1 + 3 = 4 games, and 3 of 4 lost is 75%.
    QCOMPARE(labelText(dialog, "sessionGroup", "lostPerCentLabel"), QStringLiteral("(75%)"));
    QVERIFY(pixelsOf(dialog, "sessionChartPicture", Red) > pixelsOf(dialog, "sessionChartPicture", Lime));
    // Longest streaks are two wins (WW) and one loss; the last result, L, makes the current streak
    // "1 lost".
    QCOMPARE(labelText(dialog, "seriesGroup", "seriesWonLabel"), QStringLiteral("Won: 2"));
    QCOMPARE(labelText(dialog, "seriesGroup", "seriesLostLabel"), QStringLiteral("Lost: 1"));
    QCOMPARE(labelText(dialog, "seriesGroup", "currentLabel"), QStringLiteral("Current: 1 lost"));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("currentLabel"))->isHidden());

    // A player with no games: no per cents, the no-values picture, no streak.
    auto* players = dialog.findChild<QComboBox*>(QStringLiteral("playersCombo"));
    players->setCurrentIndex(players->findText(QStringLiteral("Player 2")));
    // With no games every per cent label is emptied, not shown as 0%.
    QCOMPARE(labelText(dialog, "totalGroup", "totalLabel"), QStringLiteral("0"));
    QCOMPARE(labelText(dialog, "totalGroup", "wonPerCentLabel"), QString());
    // Session counters belong to the current player only, so another player shows zero.
    QCOMPARE(labelText(dialog, "sessionGroup", "totalLabel"), QStringLiteral("0")); // not the current player
    // The no-values picture draws neither slice colour.
    QCOMPARE(pixelsOf(dialog, "totalChartPicture", Lime) + pixelsOf(dialog, "totalChartPicture", Red), 0);
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("currentLabel"))->isHidden()); // no empty "Current" line

    auto* games = dialog.findChild<QComboBox*>(QStringLiteral("gamesCombo"));
    // Changing the game refreshes the window title as well.
    games->setCurrentIndex(games->findText(QStringLiteral("Klondike")));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Statistics [Klondike]"));
}

void TstStatsDialogs::theGameWonDialogShowsTheTotalsAndLeadsOn()
{
    // One win before the game on the table is ended as a loss: 1 of 2, so 50%.
    record(Freecell, "Player 1", "W");
    m_window->session().endGame(); // the game on the table, lost
    GameWonDialog dialog(context());
    dialog.show();
    auto* totals = dialog.findChild<QGroupBox*>(QStringLiteral("totalGroup"));
    QCOMPARE(totals->title(), QStringLiteral("Total [Freecell]"));
    QCOMPARE(labelText(dialog, "totalGroup", "wonPerCentLabel"), QStringLiteral("(50%)"));

    // Another game chosen elsewhere: the dialog waits hidden and closes once a game is on.
    bool gameOn = false;
    // openGame asks the context to open a game; while it returns false the dialog stays visible,
    // and once it returns true the dialog hides and reports a started game.
    context().openGame = [&] { return gameOn; };
    dialog.openGame();
    QVERIFY(dialog.isVisible());
    gameOn = true;
    dialog.openGame();
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.gameStarted());

    // New game: a new random deal of the game.
    m_window->session().endGame();
    // The game ended above so that New game has a game to replace; it must deal a number different
    // from the one before.
    dialog.show();
    const std::string before = m_window->session().game().number;
    dialog.findChild<QPushButton*>(QStringLiteral("newGameButton"))->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(m_window->session().inProgress());
    QVERIFY(m_window->session().game().number != before);
}

void TstStatsDialogs::theAllGamesTableCountsEachGameAndSorts()
{
    // Freecell for Player 1: four won and one lost, 4/5 = 80%; Klondike: Player 1 lost four,
    // Player 2 won four.
    record(Freecell, "Player 1", "WWLWW");
    record(2, "Player 1", "LLLL");
    record(2, "Player 2", "WWWW");
    store().setText(Fld::SessionWon, "0003");
    store().setText(Fld::SessionLost, "0001");
    // The last argument is taken as index 0 in the player list, Player 1 here.
    AllGamesStatsDialog dialog(context(), playerList(m_window->config()), 0);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("All games statistics"));
    QTableView* table = dialog.table();
    QCOMPARE(table->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Percent"));
    const auto rowOfGame = [&](const QString& name) {
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (cell(table, r, 0) == name)
                return QStringList{cell(table, r, 1), cell(table, r, 2), cell(table, r, 3)};
        return QStringList();
    };
    QCOMPARE(rowOfGame(QStringLiteral("Freecell")), (QStringList{"4", "1", "80 %"}));
    // Klondike shows only Player 1's results, and a zero per cent is written as "0" without the
    // percent sign.
    QCOMPARE(rowOfGame(QStringLiteral("Klondike")), (QStringList{"0", "4", "0"}));
    QVERIFY(table->model()->rowCount() > 2);
    // Rows start sorted by game name, case-insensitively.
    QVERIFY(cell(table, 0, 0).compare(cell(table, 1, 0), Qt::CaseInsensitive) <= 0);

    // By per cent, highest first after a second click.
    table->horizontalHeader()->sectionClicked(3);
    table->horizontalHeader()->sectionClicked(3);
    QCOMPARE(cell(table, 0, 0), QStringLiteral("Freecell"));
    QCOMPARE(cell(table, table->model()->rowCount() - 1, 3), QStringLiteral("0"));

    // Series are the longest streaks: WWLWW gives two won and one lost, 2/3 = 67 %.
    dialog.showValues(AllGamesStatsDialog::Values::Series);
    QCOMPARE(rowOfGame(QStringLiteral("Freecell")), (QStringList{"2", "1", "67 %"}));
    // The current session only covers the current game, hence one row, from the session counters:
    // 3 won and 1 lost is 75 %.
    dialog.showValues(AllGamesStatsDialog::Values::CurrentSession);
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(rowOfGame(QStringLiteral("Freecell")), (QStringList{"3", "1", "75 %"}));
}

void TstStatsDialogs::thePlayersChartShowsTheFiveBest()
{
    std::vector<std::string> players;
    // Every player wins one game and loses one, each with a score of 10, which is 50%.
    for (const char* name : {"Ann", "Ben", "Cid", "Dan", "Eve", "Fay", "Guy"}) {
        players.push_back(name);
        record(Freecell, name, "WL", 10);
    }
    // Ann then wins a third with 70: 2 of 3 won is 67%, and (10 + 10 + 70) / 3 = 30 on average.
    record(Freecell, "Ann", "W", 70); // the best per cent and the best average
    const std::vector<std::string> games = allGameNames(m_window->appContext().catalogue, context().customGamesPath);
    // Index of Freecell in the full game list, the game the chart opens on.
    const int freecell = int(std::find(games.begin(), games.end(), "Freecell") - games.begin());
    PlayersChartDialog dialog(context(), games, freecell, players);
    dialog.show();
    const auto bars = [&] {
        QStringList labels;
        const auto* series = qobject_cast<QStackedBarSeries*>(dialog.chart()->chart()->series().front());
        for (const QBarSet* set : series->barSets())
            labels << set->label();
        return labels;
    };
    // Only five bars: Ann first, then four of the players tied at 50, in the order the test
    // expects.
    QCOMPARE(bars(), (QStringList{"Ann: 67", "Guy: 50", "Fay: 50", "Eve: 50", "Dan: 50"}));
    const auto* series = qobject_cast<QStackedBarSeries*>(dialog.chart()->chart()->series().front());
    QCOMPARE(series->barSets().front()->color(), QColor(0, 0, 255));
    // Each value is written in a colour that stands out on its bar, black on none of the dark ones.
    const auto brightness = [](const QColor& c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
    for (QBarSet* set : series->barSets())
        QVERIFY2(std::abs(brightness(set->labelColor()) - brightness(set->color())) >= 0.4, qPrintable(set->label()));
    dialog.showValues(PlayersChartDialog::Values::AverageScore);
    QCOMPARE(bars().front(), QStringLiteral("Ann: 30"));
}

void TstStatsDialogs::theLogShowsTheGamesNewestFirstAndFiltered()
{
    // The durations are all 3725 seconds and only the scores differ; the deleted game's id names
    // no game of the catalogue.
    log("Freecell", Freecell, "Anna", true, "0000000001111", {2026, 12, 1, 9, 30, 5, 0}, 250);
    log("Klondike", 2, "Bob", false, "0000000002222", {2026, 12, 2, 10, 0, 0, 0}, -40);
    log("Freecell", Freecell, "Bob", false, "0000000003333", {2026, 12, 3, 11, 0, 0, 0}, 30);
    log("My Deleted Game", 8001, "Anna", false, "0000000004444", {2026, 12, 4, 12, 0, 0, 0});
    GameLogDialog dialog(context(), {"Anna", "Bob"}, allGameNames(context().catalogue, context().customGamesPath));
    dialog.show();
    QTableView* table = dialog.table();
    // Newest first: the deleted game, logged last, heads the table and the first entry comes last.
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(cell(table, 0, 3), QStringLiteral("My Deleted Game"));
    const QStringList first{cell(table, 3, 1), cell(table, 3, 2), cell(table, 3, 3), cell(table, 3, 4),
                            cell(table, 3, 5), cell(table, 3, 6), cell(table, 3, 7)};
    // Column 1 shows the end time of day and column 2 the duration; column 0 is checked for being
    // non-empty only.
    QCOMPARE(first, (QStringList{"09:30", "1:02:05", "Freecell", "Won", "250", "Anna", "0000000001111"}));
    QVERIFY(!cell(table, 3, 0).isEmpty());

    // Filtering by player leaves Bob's two games, his later Freecell game on top; filtering by
    // game as well leaves his one Klondike game.
    dialog.players()->setCurrentIndex(dialog.players()->findText(QStringLiteral("Bob")));
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(cell(table, 0, 7), QStringLiteral("0000000003333"));
    dialog.games()->setCurrentIndex(dialog.games()->findText(QStringLiteral("Klondike")));
    QCOMPARE(table->model()->rowCount(), 1);

    // Sorted by score as numbers, not as texts.
    dialog.players()->setCurrentIndex(0);
    dialog.games()->setCurrentIndex(0);
    // As texts "30" would sort after "250"; as numbers the order is -40, 30, 120, 250.
    table->horizontalHeader()->sectionClicked(5);
    QCOMPARE(cell(table, 0, 5), QStringLiteral("-40"));
    QCOMPARE(cell(table, 3, 5), QStringLiteral("250"));

    // The line of a customized game deleted since cannot be played.
    for (int r = 0; r < 4; ++r)
        if (cell(table, r, 3) == QStringLiteral("My Deleted Game"))
            table->selectRow(r);
    // The game name is checked against the existing games: the message is shown and the viewer
    // stays open.
    dialog.playSelected();
    QCOMPARE(m_harness.ports.messages.texts().back(), std::string("The game \"My Deleted Game\" no longer exists."));
    QVERIFY(dialog.isVisible());
}

void TstStatsDialogs::aLoggedDealIsReplayedForTheCurrentPlayer()
{
    // The cards of the deal on the table, kept to compare with the replay.
    const CardTable logged = m_window->session().game().cards;
    // The current player is changed only for the end, so the log line names Player 2.
    store().setText(Fld::UserDefault, "Player 2"); // the game on the table ends as his
    m_window->session().endGame();
    store().setText(Fld::UserDefault, "Player 1");
    // A new random deal replaces the logged one, so the replay below has something to restore.
    m_window->session().newDeal(true, false, RandomNumber, true);
    QVERIFY(m_window->session().game().cards != logged);

    StatisticsDialog statistics(context());
    onModal(
        [&](QDialog& shown) {
            auto& dialog = static_cast<GameLogDialog&>(shown);
            QCOMPARE(cell(dialog.table(), 0, 6), QStringLiteral("Player 2"));
            dialog.table()->selectRow(0);
            m_harness.ports.messages.queueAnswer(Answer::Ok); // leave the running game
            dialog.playSelected();
        },
        [&] { QVERIFY(statistics.showLogStatistics(nullptr)); });
    QVERIFY(statistics.gameStarted());
    // The replay deals the logged number and game with the same cards, keeps Player 1 as the
    // current player and adds the number to the recent game numbers.
    QCOMPARE(m_window->session().game().number, std::string("0000001234567"));
    QCOMPARE(m_window->session().game().gameId, Freecell);
    QCOMPARE(m_window->session().game().cards, logged);
    QCOMPARE(store().text(Fld::UserDefault), std::string("Player 1"));
    QCOMPARE(m_window->config().readText("Game_Numbers", "Game001", ""), std::string("0000001234567"));
}

void TstStatsDialogs::clearingStatisticsClearsExactlyWhatItSays()
{
    record(Freecell, "Player 1", "WW");
    record(2, "Player 1", "L");
    record(2, "Player 2", "W");
    log("Freecell", Freecell, "Player 1", true, "1", {2026, 12, 1, 9, 0, 0, 0});
    log("Klondike", 2, "Player 1", false, "2", {2026, 12, 1, 9, 0, 0, 0});
    log("Klondike", 2, "Player 2", true, "3", {2026, 12, 1, 9, 0, 0, 0});
    // Returns won plus lost, so zero means every result of that player and game has been removed.
    const auto won = [&](int gameId, const char* player) {
        return readStatistics(files(), store(), gameId, player).record.won
            + readStatistics(files(), store(), gameId, player).record.lost;
    };

    ClearStatisticsDialog dialog(context());
    QCOMPARE(dialog.players()->currentText(), QStringLiteral("Player 1"));
    QCOMPARE(dialog.games()->currentText(), QStringLiteral("Freecell"));
    dialog.games()->setCurrentIndex(dialog.games()->findText(QStringLiteral("Klondike")));
    // No answer is queued, so the confirmation is answered No and nothing is cleared.
    dialog.clearChosen(); // No: nothing is cleared
    QCOMPARE(won(2, "Player 1"), 1LL);
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    // Session counters set here must survive clearing a game other than the current one.
    store().setText(Fld::SessionWon, "0005");
    dialog.clearChosen();
    QCOMPARE(m_harness.ports.messages.texts().back(), std::string("Statistics have been cleared."));
    QCOMPARE(won(2, "Player 1"), 0LL);
    QCOMPARE(won(2, "Player 2"), 1LL);
    QCOMPARE(won(Freecell, "Player 1"), 2LL);
    // Of the three log lines only Player 1's Klondike line goes; Player 2's and the Freecell line
    // stay.
    QCOMPARE(loadLines(files().logPath()).lines.size(), std::size_t(2));
    QCOMPARE(store().text(Fld::SessionWon), std::string("0005")); // another game than the current one

    // All players of a game that is not the current one: the session counters start again too.
    ClearStatisticsDialog all(context());
    // Index 0 of the players box is taken as all players.
    all.players()->setCurrentIndex(0);
    all.games()->setCurrentIndex(all.games()->findText(QStringLiteral("Klondike")));
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    all.clearChosen();
    QCOMPARE(won(2, "Player 2"), 0LL);
    QCOMPARE(won(Freecell, "Player 1"), 2LL);
    // Clearing all players of a game resets the session counters, even for a game that is not the
    // current one.
    QCOMPARE(store().text(Fld::SessionWon), std::string("0000"));
}

void TstStatsDialogs::clearingAllValuesAsksTwice()
{
    record(Freecell, "Player 1", "W", 100);
    ClearAllValuesDialog dialog(context());
    dialog.show();
    // Two confirmations are asked in turn; Yes then No cancels, leaves the win in place and keeps
    // the dialog open.
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    m_harness.ports.messages.queueAnswer(Answer::No);
    dialog.clearChosen();
    QCOMPARE(readStatistics(files(), store(), Freecell, "Player 1").record.won, 1LL);
    QVERIFY(dialog.isVisible());
    // Yes twice clears statistics and hi-scores, reports it and closes the dialog.
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    dialog.clearChosen();
    QCOMPARE(readStatistics(files(), store(), Freecell, "Player 1").record.won, 0LL);
    QVERIFY(hiScoresCleared(files().scoresPath()));
    QCOMPARE(m_harness.ports.messages.texts().back(),
             std::string("Statistics, Hi-Scores and Overall Score have been cleared."));
    QVERIFY(!dialog.isVisible());
}

void TstStatsDialogs::aTypedGameNumberIsDealtOrRefused()
{
    // Each case types a number for Klondike and states the message expected and the deal left on
    // the table.
    struct Case {
        const char* typed;
        const char* message; // empty: none
        const char* dealt;   // the deal on the table afterwards
    };
    const Case cases[] = {
        {"0", "", "0000001234567"}, // nothing happens
        {"1 2", "Please type digits only.", "0000001234567"},
        {"12", "", "0000000000012"},
    };
    // A new dialog for each case, so the messages and the recent list are those that the earlier
    // cases left.
    for (const Case& c : cases) {
        m_harness.ports.messages.clear();
        GameNumberDialog dialog(context());
        QCOMPARE(dialog.games()->currentText(), QStringLiteral("Freecell"));
        dialog.show();
        dialog.numbers()->setEditText(QString::fromLatin1(c.typed));
        dialog.games()->setCurrentIndex(dialog.games()->findText(QStringLiteral("Klondike")));
        // Only a case that deals needs the queued Ok for leaving the running game.
        const bool deals = std::string(c.dealt) != "0000001234567";
        if (deals)
            m_harness.ports.messages.queueAnswer(Answer::Ok); // leave the running game
        dialog.dealChosen();
        const std::vector<std::string> texts = m_harness.ports.messages.texts();
        // The "Quit this game?" confirmation does not count as the case's message.
        QCOMPARE(texts.empty() || texts.back() == "Quit this game?" ? std::string() : texts.back(), std::string(c.message));
        QCOMPARE(m_window->session().game().number, std::string(c.dealt));
        // The dialog closes only after a deal; "0" and a refused number leave it open.
        QCOMPARE(dialog.isVisible(), !deals);
    }
    // The last case dealt "12" for Klondike, padded with leading zeros to thirteen digits.
    QCOMPARE(m_window->session().game().gameId, 2);
    QCOMPARE(m_window->config().readText("Game_Numbers", "Game001", ""), std::string("0000000000012"));
    GameNumberDialog again(context());
    // The number dealt is saved first among the recent numbers and offered first, already
    // selected.
    QCOMPARE(again.numbers()->itemText(0), QStringLiteral("0000000000012"));
    QCOMPARE(again.numbers()->currentText(), QStringLiteral("0000000000012"));
}

void TstStatsDialogs::theRecentNumbersAreOfferedButNeverReplaceWhatIsTyped()
{
    // Two of the three recent numbers begin with 1, the digit typed below.
    const char* recent[] = {"1950436844601", "0000000000123", "1000000000000"};
    for (int i = 0; i < 3; ++i)
        m_window->config().writeText("Game_Numbers", "Game00" + std::to_string(i + 1), recent[i]);

    // Typed with the keyboard and dealt with Enter: the deal typed, not a recent one it begins.
    {
        GameNumberDialog dialog(context());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* typing = dialog.numbers()->lineEdit();
        typing->setFocus();
        // Selecting all first, so the key replaces the preselected recent number rather than
        // adding to it.
        typing->selectAll();
        QTest::keyClicks(typing, QStringLiteral("1"));
        // The combo box may complete typed text from its list; the line must still read just "1".
        QCOMPARE(typing->text(), QStringLiteral("1"));
        m_harness.ports.messages.queueAnswer(Answer::Ok); // leave the running game
        QTest::keyClick(typing, Qt::Key_Return);
        // Return deals what was typed, padded to thirteen digits, and not a recent number that
        // begins with 1.
        QCOMPARE(m_window->session().game().number, std::string("0000000000001"));
    }

    // A recent number picked from the drop-down list is dealt.
    GameNumberDialog dialog(context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* numbers = dialog.numbers();
    const int picked = numbers->findText(QStringLiteral("1950436844601"));
    QVERIFY(picked >= 0);
    // The number is chosen through the popup list with the keyboard, as a user would, and the
    // popup must close afterwards.
    numbers->showPopup();
    QTRY_VERIFY(numbers->view()->isVisible());
    numbers->view()->setCurrentIndex(numbers->model()->index(picked, 0));
    QTest::keyClick(numbers->view(), Qt::Key_Return);
    QTRY_VERIFY(!numbers->view()->isVisible());
    QCOMPARE(numbers->currentText(), QStringLiteral("1950436844601"));
    m_harness.ports.messages.queueAnswer(Answer::Ok);
    dialog.dealChosen();
    QCOMPARE(m_window->session().game().number, std::string("1950436844601"));
}

void TstStatsDialogs::theLostGamesPageListsDealsNeverWon()
{
    // Deal 7 is lost by Zoe and then by Anna and never won; deal 5 is lost and then won by Bob, so
    // it is not a lost deal; deal 9 is a Klondike game.
    log("Freecell", Freecell, "Zoe", false, "0000000000007", {2026, 12, 1, 9, 0, 0, 0});
    log("Freecell", Freecell, "Anna", false, "0000000000007", {2026, 12, 2, 9, 0, 0, 0});
    log("Freecell", Freecell, "Bob", false, "0000000000005", {2026, 12, 1, 9, 0, 0, 0});
    log("Freecell", Freecell, "Bob", true, "0000000000005", {2026, 12, 2, 9, 0, 0, 0});
    log("Klondike", 2, "Bob", false, "0000000000009", {2026, 12, 3, 9, 0, 0, 0});
    GameNumberDialog dialog(context());
    dialog.show();
    dialog.pages()->setCurrentIndex(GameNumberDialog::LostPage);
    QTableWidget* lost = dialog.lost();
    // Only deal 7 is listed, once, with Anna, who lost it last; the rows below are blank filler.
    QCOMPARE(rowOf(lost, 0).mid(0, 2), (QStringList{"0000000000007", "Lost"}));
    QCOMPARE(cell(lost, 0, 3), QStringLiteral("Anna"));
    QCOMPARE(cell(lost, 1, 0), QString());
    QCOMPARE(lost->rowCount(), 11);

    // A blank row is no deal.
    lost->setCurrentCell(1, 0);
    dialog.dealChosen();
    QCOMPARE(m_harness.ports.messages.texts().back(), std::string("Select a correct game number."));

    dialog.pages()->setCurrentIndex(GameNumberDialog::PreviousPage);
    // The previous-games page lists all five games newest first, Bob's Klondike loss on top and
    // Zoe's game in the fifth row.
    QCOMPARE(rowOf(dialog.previous(), 0).mid(0, 3), (QStringList{"0000000000009", "Klondike", "Lost"}));
    QCOMPARE(cell(dialog.previous(), 4, 4), QStringLiteral("Zoe"));

    // A lost deal of the page dealt again.
    dialog.pages()->setCurrentIndex(GameNumberDialog::LostPage);
    lost->setCurrentCell(0, 0);
    // The lost deal is dealt again for its own game, Freecell, after leaving the running game.
    m_harness.ports.messages.queueAnswer(Answer::Ok);
    dialog.dealChosen();
    QCOMPARE(m_window->session().game().number, std::string("0000000000007"));
    QCOMPARE(m_window->session().game().gameId, Freecell);
}

void TstStatsDialogs::damagedFilesShowWhatCanBeRead()
{
    log("Freecell", Freecell, "Player 1", true, "0000000000042", {2026, 12, 1, 9, 0, 0, 0});
    // A log cut short, with a stray binary line, an overlong line and an empty one.
    std::string bytes = loadLines(files().logPath()).lines.front() + "\r\n";
    bytes += std::string("\x01\xff\x00garbage", 10) + "\r\n" + std::string(5000, '9') + "\r\n\r\n";
    bytes += bytes.substr(0, 100);
    std::FILE* f = std::fopen(files().logPath().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    GameLogDialog viewer(context(), {"Player 1"}, {"Freecell"});
    viewer.show();
    // Every piece is kept as a row: five rows, each of whose eight cells can be read without
    // failing.
    QCOMPARE(viewer.table()->model()->rowCount(), 5);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 8; ++column)
            cell(viewer.table(), row, column); // every cell can be shown
    // The intact entry is expected on the last row.
    QCOMPARE(cell(viewer.table(), 4, 7), QStringLiteral("0000000000042"));
    // Sorting by column 0 then selecting row 0 reaches a damaged line, which names no game, so
    // nothing is started.
    viewer.table()->horizontalHeader()->sectionClicked(0);
    viewer.table()->selectRow(0);
    viewer.playSelected(); // a damaged line names no game: refused, nothing started
    QVERIFY(viewer.isVisible());

    // Opening the game number pages and the statistics on the damaged log must only read the file.
    GameNumberDialog numbers(context());
    numbers.show();
    numbers.pages()->setCurrentIndex(GameNumberDialog::PreviousPage);
    numbers.pages()->setCurrentIndex(GameNumberDialog::LostPage);
    StatisticsDialog statistics(context());
    statistics.show();
    // The first line still begins with the good entry's end time stamp.
    QCOMPARE(QString::fromStdString(std::string(loadLines(files().logPath()).lines.front().substr(0, 8))),
             QStringLiteral("20261201")); // nothing was written over

    // STAT.DAT that cannot be opened: the all-games table says so and shows nothing new.
    std::filesystem::remove(files().statPath());
    // A directory under the STAT.DAT path cannot be opened as a file.
    std::filesystem::create_directory(files().statPath());
    m_harness.ports.messages.clear();
    AllGamesStatsDialog table(context(), {"Player 1"}, 0);
    table.show();
    // The error is reported once and the table stays empty.
    QCOMPARE(m_harness.ports.messages.texts(), std::vector<std::string>{"Open error: " + files().statPath()});
    QCOMPARE(table.table()->model()->rowCount(), 0);
}

void TstStatsDialogs::eachWindowOpensFromItsMenuItem_data()
{
    // Each row pairs a menu action's object name with the object name of the dialog it must open.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("game statistics") << "gameStatisticsAction" << "statisticsDialog";
    QTest::newRow("players statistics") << "playersStatisticsAction" << "playersChartDialog";
    QTest::newRow("all games statistics") << "allGamesStatisticsAction" << "allGamesStatsDialog";
    QTest::newRow("log statistics") << "logStatisticsAction" << "gameLogDialog";
    QTest::newRow("select a game number") << "selectAction" << "gameNumberDialog";
}

void TstStatsDialogs::eachWindowOpensFromItsMenuItem()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    // One win and one loss, so every dialog has data to show.
    record(Freecell, "Player 1", "WL");
    auto* action = m_window->findChild<QAction*>(item);
    QVERIFY(action && action->isEnabled());
    onModal([&](QDialog& dialog) { QCOMPARE(dialog.objectName(), window); }, [&] { action->trigger(); });
    // Only looking at statistics must not end the game under way.
    QVERIFY(m_window->gameInProgress()); // looked at, nothing changed
}

void TstStatsDialogs::aWonGameLeadsToTheGameWonDialog()
{
    // The harness answer for the won game is set to cancel, so after the dialog the table is left.
    m_harness.answers.gameWon = false;
    GameSession& session = m_window->session();
    // The solver is given the game and the automatic play setting; the deal must be solvable, and
    // its line of moves is then played as if dragged.
    const solver::Result solved = solver::solve(session.game(), session.automaticPlay(), {});
    QCOMPARE(solved.verdict, solver::Verdict::Won);
    for (const Move& move : solved.line)
        QVERIFY(session.play(move, MoveOrigin::Dragged));
    QVERIFY(session.game().won);
    onModal(
        [](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("gameWonDialog"));
            QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("totalGroup"))->title(),
                     QStringLiteral("Total [Freecell]"));
            // Made before any result was known, the dialog still shows the whole of each.
            auto* share = dialog.findChild<QLabel*>(QStringLiteral("wonPerCentLabel"));
            QCOMPARE(share->text(), QStringLiteral("(100%)"));
            // The label must be at least as wide as its text needs, so the per cent is not cut
            // off.
            QVERIFY(share->width() >= share->sizeHint().width());
        },
        [] { QCoreApplication::processEvents(); });
    // Cancelled: the won table gives way to the background.
    QVERIFY(!m_window->table().gameOnTable());
}

// Creates the application and runs every test slot of the class; the moc include provides the
// meta-object code for Q_OBJECT.
QTEST_MAIN(TstStatsDialogs)
#include "tst_statsdialogs.moc"
