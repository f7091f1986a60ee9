/*
 * Shows one player's won, lost and per cent for each game in a sortable table, as total counts,
 * the current session, or the longest streaks. fill rebuilds m_rows from a single
 * readPlayerRecords pass whenever the dialog is shown, the player changes or another value set is
 * chosen. The model reads m_rows through the lambdas it is given, so m_rows is refilled before
 * setRows is called.
 */
#include "stats/ui/AllGamesStatsDialog.h"

#include "platform/qt/QtText.h"
#include "stats/Players.h"
#include "stats/Statistics.h"
#include "stats/StatsSummary.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/StatsTableModel.h"
#include "storage/Preferences.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace kst {

namespace {

constexpr int StringGame = 1919, StringWon = 1905, StringLost = 1906, StringPercent = 1908;
const std::vector<int> GamesColumnWidths{144, 40, 39, 44};
constexpr int RowsShown = 16;

// tolower takes each character as unsigned char, so letters above 127 stay valid arguments.
bool lessCaseBlind(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

AllGamesStatsDialog::AllGamesStatsDialog(AppContext& context, std::vector<std::string> players, int selectedPlayer,
                                   QWidget* parent)
    : QDialog(parent), m_context(context), m_players(std::move(players))
{
    setObjectName(QStringLiteral("allGamesStatsDialog"));
    setWindowTitle(QStringLiteral("All games statistics"));
    const int language = languageCode(context.store);
    const auto title = [&](int n) { return QString::fromLatin1(languageString(language, n).c_str()); };

    m_playerCombo = new QComboBox(this);
    m_playerCombo->setObjectName(QStringLiteral("playerCombo"));
    for (const std::string& name : m_players)
        m_playerCombo->addItem(fromProgramText(name));
    m_playerCombo->setCurrentIndex(selectedPlayer);
    auto* playerLabel = new QLabel(QStringLiteral("&Player:"), this);
    playerLabel->setBuddy(m_playerCombo);

    m_model = new StatsTableModel({title(StringGame), title(StringWon), title(StringLost), title(StringPercent)}, this);
    m_grid = makeStatsView(this, QStringLiteral("allGamesTable"), m_model, GamesColumnWidths);
    // Tall enough for 16 rows at the default row height.
    m_grid->setMinimumHeight(m_grid->verticalHeader()->defaultSectionSize() * RowsShown);

    auto* group = new QGroupBox(QStringLiteral("Statistics values: "), this);
    m_values = addChoices(group, {{"&Total", int(Values::Total)},
                                  {"&Current session", int(Values::CurrentSession)},
                                  {"&Series", int(Values::Series)}});
    connect(m_values, &QButtonGroup::idClicked, this, &AllGamesStatsDialog::fill);
    // fill takes no arguments, and the index and id that the signals carry are dropped.
    connect(m_playerCombo, &QComboBox::currentIndexChanged, this, &AllGamesStatsDialog::fill);

    auto* side = new QVBoxLayout;
    side->addWidget(group);
    side->addStretch();
    addDialogButton(this, side, "OK", "okButton", [this] { accept(); }, true);
    addHelpButton(context, this, side, HelpTopic::AllGamesStatistics);

    auto* top = new QHBoxLayout;
    top->addWidget(playerLabel);
    top->addWidget(m_playerCombo, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_grid, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);
}

void AllGamesStatsDialog::showEvent(QShowEvent* event)
{
    // The table is filled before the dialog first appears.
    fill();
    QDialog::showEvent(event);
}

void AllGamesStatsDialog::showValues(Values values)
{
    // setChecked does not emit idClicked, so fill is called here.
    m_values->button(int(values))->setChecked(true);
    fill();
}

void AllGamesStatsDialog::fill()
{
    BusyPointer busy(m_context.files.pointer());
    const int at = m_playerCombo->currentIndex();
    // An empty combo gives index -1 and so an empty player name.
    const std::string player = at >= 0 && at < int(m_players.size()) ? m_players[std::size_t(at)] : std::string();
    const PlayerRecords records = readPlayerRecords(m_context.files, player);
    if (records.unreadable) {
        m_context.files.messages().information("Open error: " + m_context.files.statPath());
        // The table keeps the rows it showed before.
        return; // the table keeps what it showed
    }
    const auto values = Values(m_values->checkedId());
    const int currentGame = currentGameId(m_context.store);
    std::vector<std::string> names;
    if (values == Values::CurrentSession) {
        if (const std::string current = m_context.catalogue.gameName(currentGame); !current.empty())
            names.push_back(current); // no row while no game is chosen
    } else {
        names = allGameNames(m_context.catalogue, m_context.customGamesPath);
    }
    // A stable sort keeps names that differ only in case in the order they came.
    std::stable_sort(names.begin(), names.end(), lessCaseBlind);

    const bool currentPlayer = player == m_context.store.text(Fld::UserDefault);
    m_rows.clear();
    for (const std::string& name : names) {
        const StatRecord r = records.of(m_context.catalogue.gameIdByName(name));
        Row row{name};
        if (values == Values::Total) {
            row.won = r.won;
            row.lost = r.lost;
        } else if (values == Values::Series) {
            row.won = r.longestWon;
            row.lost = r.longestLost;
        } else if (currentPlayer) {
            row.won = sessionWon(m_context.store);
            row.lost = sessionLost(m_context.store);
        }
        m_rows.push_back(row);
    }
    m_model->setRows(
        int(m_rows.size()),
        [this](int row, int column) {
            const Row& r = m_rows[std::size_t(row)];
            switch (column) {
            case 0: return fromProgramText(r.game);
            case 1: return QString::number(r.won);
            case 2: return QString::number(r.lost);
            default: return QString::fromLatin1(perCentCell(r.won, r.lost).c_str());
            }
        },
        [this](int row, int column) -> SortKey {
            const Row& r = m_rows[std::size_t(row)];
            switch (column) {
            case 0: return fromProgramText(r.game);
            case 1: return r.won;
            case 2: return r.lost;
            // The per cent sorts by its number, not by its "67 %" text.
            default: return (long long)wonPerCent(r.won, r.lost);
            }
        });
    // The rows arrive in name order, so no column is marked as sorted.
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    fitStatsView(m_grid, GamesColumnWidths);
    if (!m_rows.empty())
        m_grid->selectRow(0);
}

} // namespace kst
