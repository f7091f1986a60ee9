/*
 * Charts, for the game selected in the list, each given player's won per cent or average score as
 * bars. rebuild reads every player's statistics record for that game and keeps one value per
 * player, in m_players order. It then lets chartedPlayers pick which indices to draw and colours
 * the bars in the order they are pushed. It runs on each show, list row change, radio click and
 * showValues call.
 */
#include "stats/ui/PlayersChartDialog.h"

#include "platform/qt/QtText.h"
#include "stats/Statistics.h"
#include "stats/StatsSummary.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/StatsCharts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kst {

namespace {

constexpr int PlayersCharted = 5;
constexpr int ChartNameLength = 10; // the first characters of a player's name label a bar
constexpr QSize PlayersChartSize{420, 300};
// The bars' colours, the highest first: blue, yellow, red, lime, white.
const QColor BarColours[PlayersCharted] = {QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 0),
                                           QColor(0, 255, 0), QColor(255, 255, 255)};

} // namespace

PlayersChartDialog::PlayersChartDialog(AppContext& context, const std::vector<std::string>& games, int selectedGame,
                                   std::vector<std::string> players, QWidget* parent)
    : QDialog(parent), m_context(context), m_players(std::move(players))
{
    setObjectName(QStringLiteral("playersChartDialog"));
    setWindowTitle(QStringLiteral("Players statistics"));
    m_games = new QListWidget(this);
    m_games->setObjectName(QStringLiteral("gamesList"));
    for (const std::string& name : games)
        m_games->addItem(fromProgramText(name));
    // The row is set before rebuild is connected, because rebuild needs m_values and m_chart,
    // which are created further down.
    m_games->setCurrentRow(selectedGame);
    auto* gameLabel = new QLabel(QStringLiteral("&Game:"), this);
    gameLabel->setBuddy(m_games);
    connect(m_games, &QListWidget::currentRowChanged, this, &PlayersChartDialog::rebuild);

    auto* valuesGroup = new QGroupBox(QStringLiteral("Series values "), this);
    m_values = addChoices(valuesGroup,
                          {{"% Games &won", int(Values::WonPerCent)}, {"&Average score", int(Values::AverageScore)}});
    connect(m_values, &QButtonGroup::idClicked, this, &PlayersChartDialog::rebuild);

    auto* chartGroup = new QGroupBox(this);
    m_chart = makeBarChart(chartGroup, QStringLiteral("grafPlayer"));
    m_chart->setMinimumSize(PlayersChartSize);
    (new QVBoxLayout(chartGroup))->addWidget(m_chart);

    auto* side = new QVBoxLayout;
    side->addWidget(gameLabel);
    side->addWidget(m_games, 1);
    side->addWidget(valuesGroup);
    addDialogButton(this, side, "OK", "okButton", [this] { accept(); }, true);
    addHelpButton(context, this, side, HelpTopic::PlayersStatistics);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(chartGroup, 1);
    layout->addLayout(side);
}

void PlayersChartDialog::showEvent(QShowEvent* event)
{
    // Rebuilt before the base class shows the dialog, so the first frame already holds the current
    // game's bars.
    rebuild();
    QDialog::showEvent(event);
}

void PlayersChartDialog::showValues(Values values)
{
    // Checking a button from code emits no idClicked, so rebuild is called directly.
    m_values->button(int(values))->setChecked(true);
    rebuild();
}

void PlayersChartDialog::rebuild()
{
    BusyPointer busy(m_context.files.pointer());
    const QListWidgetItem* item = m_games->currentItem();
    // No current item gives game id -1; a name that cannot be converted is looked up as an empty
    // string.
    const int gameId =
        item ? m_context.catalogue.gameIdByName(toProgramText(item->text()).value_or(std::string())) : -1;
    const bool perCent = Values(m_values->checkedId()) == Values::WonPerCent;
    std::vector<long long> values;
    for (const std::string& player : m_players) {
        const StatRecord r = readStatistics(m_context.files, m_context.store, gameId, player).record;
        values.push_back(perCent ? wonPerCent(r.won, r.lost) : averageScore(r));
    }
    std::vector<ChartBar> bars;
    for (const int i : chartedPlayers(values, PlayersCharted)) {
        const QString name = fromProgramText(m_players[std::size_t(i)].substr(0, ChartNameLength));
        const long long value = values[std::size_t(i)];
        // The colour follows the number of bars already pushed, so the first charted player gets
        // blue. A name such as ABCDEFGHIJKL is cut to ABCDEFGHIJ and, with a value of 75, labels
        // its bar ABCDEFGHIJ: 75.
        bars.push_back({name + QStringLiteral(": ") + QString::number(value), double(value), BarColours[bars.size()]});
    }
    setBars(m_chart, bars, true);
}

} // namespace kst
