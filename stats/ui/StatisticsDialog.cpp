/*
 * Shows one player's statistics in one game, picked in two combo boxes that start on the stored
 * default player and the current game. Every change of either box, and each showing of the dialog,
 * runs refresh, which reads the statistics again and redraws the totals, the session, the series
 * and the history chart. The game log's lines behind the history chart are read once when the
 * dialog is built, and again only after values are cleared. The buttons open the other statistics
 * dialogs. When the overall score or log dialog starts a game, m_gameStarted records it and this
 * dialog closes.
 */
#include "stats/ui/StatisticsDialog.h"

#include "platform/qt/QtText.h"
#include "stats/GameLog.h"
#include "stats/HiScores.h"
#include "stats/Players.h"
#include "stats/Statistics.h"
#include "stats/StatsSummary.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/StatsCharts.h"
#include "stats/ui/ClearAllValuesDialog.h"
#include "stats/ui/GameWonDialog.h"
#include "stats/ui/HiScoresDialog.h"
#include "stats/ui/AllGamesStatsDialog.h"
#include "stats/ui/GameLogDialog.h"
#include "stats/ui/PlayersChartDialog.h"
#include "stats/ui/OverallScoreDialog.h"
#include "storage/Preferences.h"
#include "storage/SectionFile.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <QChartView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace kst {

namespace {

constexpr int StringWon = 1905, StringLost = 1906;
// How many games the game box lists before it scrolls.
constexpr int GamesShownInList = 18;
// The chart over time shows this many weeks, or as many months when the games span longer.
constexpr int HistoryPeriods = 12;
constexpr QSize SeriesChartSize{150, 110};
constexpr QSize HistoryChartSize{420, 200};
const QColor WonColour(0, 255, 0), LostColour(255, 0, 0);

// Looks up a string of the language by number and reads its bytes as Latin-1.
QString text(int language, int n) { return QString::fromLatin1(languageString(language, n).c_str()); }

// The combo box of the names with the one equal to `selected` chosen.
QComboBox* nameList(QWidget* parent, const char* name, const std::vector<std::string>& names, const std::string& selected)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (const std::string& n : names)
        box->addItem(fromProgramText(n));
    // Only the selected name loses its trailing blanks; the listed names are compared exactly as
    // held.
    const auto at = std::find(names.begin(), names.end(), trimRight(selected));
    // With no match the index is -1, so nothing is chosen and selectedGame or selectedPlayer then
    // gives an empty name.
    box->setCurrentIndex(at == names.end() ? -1 : int(at - names.begin()));
    return box;
}

} // namespace

// The player and game lists are read once here and stay fixed while the dialog lives; the dialogs
// opened from here receive these same lists.
StatisticsDialog::StatisticsDialog(AppContext& context, QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_language(languageCode(context.store)),
      m_players(playerList(context.config)),
      m_games(allGameNames(context.catalogue, context.customGamesPath))
{
    setObjectName(QStringLiteral("statisticsDialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_playersCombo = nameList(this, "playersCombo", m_players, context.store.text(Fld::UserDefault));
    const int currentGame = currentGameId(context.store);
    m_gamesCombo = nameList(this, "gamesCombo", m_games, context.catalogue.gameName(currentGame));
    m_gamesCombo->setMaxVisibleItems(GamesShownInList);
    auto* playerLabel = new QLabel(QStringLiteral("&Player:"), this);
    playerLabel->setBuddy(m_playersCombo);
    auto* gameLabel = new QLabel(QStringLiteral("&Game:"), this);
    gameLabel->setBuddy(m_gamesCombo);
    // Connected only after both boxes are preset, so presetting fires no refresh before the groups
    // and charts below exist. selectGame and selectPlayer later reach refresh through these
    // signals, but only when the index actually changes.
    connect(m_playersCombo, &QComboBox::currentIndexChanged, this, &StatisticsDialog::refresh);
    // Only a game change retitles the window, because the caption names the game and not the
    // player.
    connect(m_gamesCombo, &QComboBox::currentIndexChanged, this, [this] {
        setCaption();
        refresh();
    });

    m_total = new ResultsGroup(QStringLiteral("Total "), QStringLiteral("totalChartPicture"), true, m_language, this);
    m_total->setObjectName(QStringLiteral("totalGroup"));
    m_session =
        new ResultsGroup(QStringLiteral("Current session "), QStringLiteral("sessionChartPicture"), false, m_language, this);
    m_session->setObjectName(QStringLiteral("sessionGroup"));

    auto* series = new QGroupBox(QStringLiteral("Series "), this);
    series->setObjectName(QStringLiteral("seriesGroup"));
    m_series = makeBarChart(series, QStringLiteral("GraphSer"));
    m_series->setFixedSize(SeriesChartSize);
    m_seriesWon = new QLabel(series);
    m_seriesWon->setObjectName(QStringLiteral("seriesWonLabel"));
    m_seriesLost = new QLabel(series);
    m_seriesLost->setObjectName(QStringLiteral("seriesLostLabel"));
    m_current = new QLabel(series);
    m_current->setObjectName(QStringLiteral("currentLabel"));
    auto* seriesLabels = new QVBoxLayout;
    seriesLabels->addWidget(m_seriesWon);
    seriesLabels->addWidget(m_seriesLost);
    seriesLabels->addWidget(m_current);
    seriesLabels->addStretch();
    auto* seriesLayout = new QHBoxLayout(series);
    seriesLayout->addLayout(seriesLabels);
    seriesLayout->addWidget(m_series);

    auto* history = new QGroupBox(QStringLiteral("Results over time "), this);
    m_history = makeBarChart(history, QStringLiteral("GraphHistory"));
    m_history->setMinimumSize(HistoryChartSize);
    (new QVBoxLayout(history))->addWidget(m_history);

    auto* buttons = new QVBoxLayout;
    addDialogButton(this, buttons, "OK", "okButton", [this] { accept(); }, true);
    addHelpButton(context, this, buttons, HelpTopic::Statistics);
    addDialogButton(this, buttons, "O&verall score...", "overallButton", [this] { showOverallScore(); });
    addDialogButton(this, buttons, "A&ll games...", "allGamesButton", [this] { showAllGames(); });
    addDialogButton(this, buttons, "Pla&yers statistics...", "playersButton", [this] { showPlayersStatistics(); });
    // Unlike the other buttons, the log dialog can start a game, and then this dialog closes with
    // it.
    addDialogButton(this, buttons, "Log s&tatistics", "logButton", [this] {
        if (showLogStatistics(nullptr))
            accept();
    });
    addDialogButton(this, buttons, "  &Hi-Scores...", "hiScoresButton", [this] { showHiScores(); });
    buttons->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(playerLabel, 0, 0);
    lists->addWidget(m_playersCombo, 0, 1);
    lists->addWidget(gameLabel, 1, 0);
    lists->addWidget(m_gamesCombo, 1, 1);
    lists->setColumnStretch(1, 1);
    auto* groups = new QGridLayout;
    groups->addWidget(m_total, 0, 0);
    groups->addWidget(m_session, 0, 1);
    groups->addWidget(series, 1, 0);
    groups->addWidget(history, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(lists);
    left->addLayout(groups);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The log is read here once; the chart over time uses these lines until clearValues reads them
    // again.
    loadLog();
}

// A name that is not listed gives index -1 and clears the choice rather than keeping the old one.
void StatisticsDialog::selectGame(const QString& name) { m_gamesCombo->setCurrentIndex(m_gamesCombo->findText(name)); }

void StatisticsDialog::selectPlayer(const QString& name)
{
    m_playersCombo->setCurrentIndex(m_playersCombo->findText(name));
}

// Statistics are drawn only when the dialog is shown, so a dialog built just to run one of its
// buttons from the main menu never reads them.
void StatisticsDialog::showEvent(QShowEvent* event)
{
    refresh();
    setCaption();
    QDialog::showEvent(event);
}

void StatisticsDialog::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click anywhere in the dialog offers only the clearing of values.
    QMenu menu(this);
    menu.addAction(QStringLiteral("Clear values..."), this, &StatisticsDialog::clearValues);
    menu.exec(event->globalPos());
}

std::string StatisticsDialog::selectedGame() const
{
    const int at = m_gamesCombo->currentIndex();
    // The range check turns index -1, meaning nothing chosen, into an empty name.
    return at >= 0 && at < int(m_games.size()) ? m_games[std::size_t(at)] : std::string();
}

std::string StatisticsDialog::selectedPlayer() const
{
    const int at = m_playersCombo->currentIndex();
    return at >= 0 && at < int(m_players.size()) ? m_players[std::size_t(at)] : std::string();
}

int StatisticsDialog::selectedGameId() const { return m_context.catalogue.gameIdByName(selectedGame()); }

void StatisticsDialog::setCaption()
{
    // Padded names lose their trailing blanks here, so "Pasha" stored with 45 blanks after it
    // gives "Statistics [Pasha]".
    setWindowTitle(QStringLiteral("Statistics [") + fromProgramText(trimRight(selectedGame())) + QStringLiteral("]"));
}

void StatisticsDialog::loadLog()
{
    // Only the lines are kept; whether the file was missing or unreadable is not looked at.
    const LinesRead read = loadLines(m_context.files.logPath());
    m_log = read.lines;
}

void StatisticsDialog::refresh()
{
    // The busy pointer lasts until refresh returns and covers all the reading and drawing below.
    BusyPointer busy(m_context.files.pointer());
    const std::string game = selectedGame(), player = selectedPlayer();
    const PlayerStatistics stats = readStatistics(m_context.files, m_context.store, selectedGameId(), player);
    const StatRecord& r = stats.record;
    showTotals(m_context, game, player, *m_total);
    m_session->showResults(stats.sessionWon, stats.sessionLost);

    const QString won = text(m_language, StringWon), lost = text(m_language, StringLost);
    // Two bars, the longest winning and the longest losing series, with no legend because the
    // labels beside the chart name them. For example, 5 and 3 give a hidden count axis from 0 to
    // 5.
    setBars(m_series, {{won, double(r.longestWon), WonColour}, {lost, double(r.longestLost), LostColour}}, false);
    m_seriesWon->setText(won + QStringLiteral(": ") + QString::number(r.longestWon));
    m_seriesLost->setText(lost + QStringLiteral(": ") + QString::number(r.longestLost));
    m_current->setText(fromProgramText(currentStreakText(r, m_language)));
    // The streak line is hidden when it has no text, so no blank line is left among the labels.
    m_current->setVisible(!m_current->text().isEmpty());
    setHistory(m_history, resultsOverTime(m_log, game, player, HistoryPeriods));
}

void StatisticsDialog::showOverallScore()
{
    OverallScoreDialog dialog(m_context, this);
    dialog.exec();
    // Once a game has been started the flag stays set, even if a later dialog starts none.
    m_gameStarted = m_gameStarted || dialog.gameStarted();
    if (dialog.gameStarted())
        accept();
}

void StatisticsDialog::showAllGames()
{
    // The player box's index is handed on as it is, -1 when no player is chosen.
    AllGamesStatsDialog dialog(m_context, m_players, m_playersCombo->currentIndex(), this);
    dialog.exec();
}

void StatisticsDialog::showPlayersStatistics()
{
    PlayersChartDialog dialog(m_context, m_games, m_gamesCombo->currentIndex(), m_players, this);
    dialog.exec();
}

bool StatisticsDialog::showLogStatistics(QWidget* owner)
{
    std::unique_ptr<GameLogDialog> dialog;
    {
        BusyPointer busy(m_context.files.pointer());
        // From the main menu this dialog is never shown, so the caller's window is used as parent
        // instead.
        dialog = std::make_unique<GameLogDialog>(m_context, m_players, m_games, owner ? owner : this);
    }
    const bool started = dialog->run();
    m_gameStarted = m_gameStarted || started;
    return started;
}

void StatisticsDialog::showHiScores()
{
    HiScoresDialog dialog(m_context, HiScoresDialog::Mode::Menu, selectedGameId(), 0, {}, this);
    dialog.exec();
}

void StatisticsDialog::clearValues()
{
    // The log is read again before refresh, so the chart over time matches the cleared data.
    clearValuesDialog(m_context, this);
    loadLog();
    refresh();
}

} // namespace kst
