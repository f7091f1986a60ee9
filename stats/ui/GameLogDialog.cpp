/*
 * Shows the log file's lines in a sortable table, filtered by a player list and a game list, and
 * replays a logged deal. The constructor loads the log lines once into m_lines. fill() asks
 * logLinesOf for the indices of the matching lines, stores them in m_shown and gives the model two
 * callbacks, cell and sortKey, which split a line only when it is asked for. playSelected maps the
 * selected row through the model to a position in m_shown, checks the game and the number, stores
 * a Request and accepts. run() loops over exec and plays each requested deal. It reopens the
 * dialog whenever the player keeps the current game.
 */
#include "stats/ui/GameLogDialog.h"

#include "engine/GameNumber.h"
#include "platform/qt/QtText.h"
#include "stats/GameLog.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/StatsTableModel.h"
#include "storage/Preferences.h"
#include "storage/SectionFile.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <QComboBox>
#include <QDate>
#include <QItemSelectionModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace kst {

namespace {

// Numbers of texts in the language string table, used for the column headers and the W/L texts.
constexpr int StringDate = 2001, StringStart = 2002, StringTime = 2003, StringGame = 2004, StringResult = 2005,
              StringScore = 2007, StringPlayer = 2008, StringWon = 2009, StringLost = 2010;
// One width for each of the eight columns, in LogColumn order.
const std::vector<int> LogColumnWidths{64, 35, 42, 99, 30, 36, 96, 90};
constexpr int GamesShownInList = 23;
constexpr int RowsShown = 18;
// The model's headers and LogColumnWidths must follow this order; cell and sortKey switch on these
// values.
enum LogColumn { DateColumn, StartColumn, TimeColumn, GameColumn, ResultColumn, ScoreColumn, PlayerColumn, NumberColumn };

} // namespace

GameLogDialog::GameLogDialog(AppContext& context, const std::vector<std::string>& players,
                             const std::vector<std::string>& games, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("gameLogDialog"));
    setWindowTitle(QStringLiteral("Log statistics"));
    const int language = languageCode(context.store);
    const auto text = [language](int n) { return QString::fromLatin1(languageString(language, n).c_str()); };

    // Each list leads with its "all" entry at index 0. The change signal is connected only after
    // the index is set, so building the lists does not call fill before the model and the lines
    // exist.
    const auto list = [this](const char* name, const char* first, const std::vector<std::string>& names) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->addItem(QString::fromLatin1(first));
        for (const std::string& n : names)
            box->addItem(fromProgramText(n));
        box->setCurrentIndex(0);
        connect(box, &QComboBox::currentIndexChanged, this, &GameLogDialog::fill);
        return box;
    };
    m_playersCombo = list("playersCombo", "[All players]", players);
    m_gamesCombo = list("gamesCombo", "[All games]", games);
    m_gamesCombo->setMaxVisibleItems(GamesShownInList);
    auto* playerLabel = new QLabel(QStringLiteral("&Player:"), this);
    playerLabel->setBuddy(m_playersCombo);
    auto* gameLabel = new QLabel(QStringLiteral("&Game:"), this);
    gameLabel->setBuddy(m_gamesCombo);

    m_model = new StatsTableModel({text(StringDate), text(StringStart), text(StringTime), text(StringGame),
                                   text(StringResult), text(StringScore), text(StringPlayer), QStringLiteral("Game number")},
                                  this);
    m_grid = makeStatsView(this, QStringLiteral("logTable"), m_model, LogColumnWidths);
    // Tall enough for RowsShown rows at the default row height.
    m_grid->setMinimumHeight(m_grid->verticalHeader()->defaultSectionSize() * RowsShown);
    // A double-click acts on the selection, as the Play button does; the clicked index itself is
    // not used.
    connect(m_grid, &QTableView::doubleClicked, this, &GameLogDialog::playSelected);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addHelpButton(context, this, buttons, HelpTopic::GameLog);
    addDialogButton(this, buttons, "Play t&his game", "playButton", [this] { playSelected(); });
    addDialogButton(this, buttons, "Close", "closeButton", [this] { reject(); }, true);

    auto* lists = new QGridLayout;
    lists->addWidget(playerLabel, 0, 0);
    lists->addWidget(m_playersCombo, 0, 1);
    lists->addWidget(gameLabel, 0, 2);
    lists->addWidget(m_gamesCombo, 0, 3);
    lists->setColumnStretch(1, 1);
    lists->setColumnStretch(3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // The log is read once: nothing writes it while the dialog is open.
    m_lines = loadLines(context.files.logPath()).lines;
    m_won = text(StringWon);
    m_lost = text(StringLost);
    // Must come after m_lines, m_won and m_lost are set, since cell reads all three.
    fill();
}

QString GameLogDialog::cell(int row, int column) const
{
    // `row` is a position in m_shown, which holds indices into m_lines; the line is split again on
    // every call.
    const LogFields f = splitLogLine(m_lines[std::size_t(m_shown[std::size_t(row)])]);
    switch (column) {
    case DateColumn: return shortDate(f.date);
    case StartColumn: return fromProgramText(f.start);
    case TimeColumn:
        // A line without seconds gives an empty cell.
        return f.seconds ? fromProgramText(secondsToText(*f.seconds, 1, std::string(1, m_context.files.timeSeparator())))
                         : QString();
    case GameColumn: return fromProgramText(f.gameName);
    case ResultColumn: return f.won ? m_won : m_lost;
    case ScoreColumn: return fromProgramText(f.score);
    case PlayerColumn: return fromProgramText(f.player);
    // The default case covers NumberColumn.
    default: return fromProgramText(f.number);
    }
}

SortKey GameLogDialog::sortKey(int row, int column) const
{
    const std::string_view line = m_lines[std::size_t(m_shown[std::size_t(row)])];
    const LogFields f = splitLogLine(line);
    // A field that parses as a number is keyed by its value, and by its text otherwise.
    const auto number = [](std::string_view text) -> SortKey {
        const std::optional<long long> n = fieldNumber(text);
        return n ? SortKey(*n) : SortKey(fromProgramText(std::string(text)));
    };
    switch (column) {
    case DateColumn: return number(f.date);
    // Rows without seconds get an empty text key instead of a number.
    case TimeColumn: return f.seconds ? SortKey((long long)*f.seconds) : SortKey(QString());
    case ScoreColumn: return number(f.score);
    // Every other column sorts by the text it displays.
    default: return cell(row, column);
    }
}

void GameLogDialog::fill()
{
    BusyPointer busy(m_context.files.pointer());
    // Index 0 (the "all" entry) or -1 (no entry) is passed as an empty name.
    const auto chosen = [](QComboBox* box) {
        return box->currentIndex() <= 0 ? std::string() : toProgramText(box->currentText()).value_or(std::string());
    };
    m_shown = logLinesOf(m_lines, chosen(m_gamesCombo), chosen(m_playersCombo));
    m_model->setRows(
        int(m_shown.size()), [this](int row, int column) { return cell(row, column); },
        [this](int row, int column) { return sortKey(row, column); });
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    fitStatsView(m_grid, LogColumnWidths);
    // Selecting the first row lets Play work without a click; with no rows there is no selection,
    // and playSelected returns at once.
    if (!m_shown.empty())
        m_grid->selectRow(0);
}

bool GameLogDialog::run()
{
    // Each pass clears the request and shows the dialog. Closing it without a request ends the
    // loop and returns m_started.
    for (;;) {
        m_request.reset();
        exec();
        if (!m_request)
            return m_started;
        m_started = true;
        // The other-windows callback is optional, so it is tested before each use.
        if (m_context.otherWindows)
            m_context.otherWindows(OtherWindows::Hide);
        const DealStart start = playDeal(m_context, m_request->gameId, m_request->gameName, m_request->number);
        // Any answer other than Declined counts as a started game, and the hidden windows are
        // closed for good.
        if (start != DealStart::Declined) {
            if (m_context.otherWindows)
                m_context.otherWindows(OtherWindows::Close);
            return true;
        }
        // The player kept his game: everything shows again as it was.
        m_started = false;
        if (m_context.otherWindows)
            m_context.otherWindows(OtherWindows::Restore);
    }
}

void GameLogDialog::playSelected()
{
    // With nothing selected (for example an empty filter result) there is nothing to play.
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // rowOf converts the view's row into the row number fill handed the model, which is a position
    // in m_shown.
    const int row = m_model->rowOf(selected.front().row());
    const LogFields f = splitLogLine(m_lines[std::size_t(m_shown[std::size_t(row)])]);
    const int gameId = m_context.catalogue.gameIdByName(f.gameName);
    // A customized game deleted since, or a damaged line, names no game that could be dealt.
    if (gameId < 0) {
        m_context.files.messages().information("The game \"" + f.gameName + "\" no longer exists.");
        return;
    }
    // The number has to pass isGameNumberText before a deal is requested.
    if (!isGameNumberText(f.number)) {
        m_context.files.messages().information("Select a correct game number.");
        return;
    }
    // The name is taken from the catalogue by id, not copied from the log line.
    m_request = Request{gameId, m_context.catalogue.gameName(gameId), f.number};
    accept();
}

} // namespace kst
