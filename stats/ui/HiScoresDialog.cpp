/*
 * Shows one game's hi-score table beside a list of games and a picture. The constructor fills the
 * list, selects the requested game with signals blocked and calls showGame once. After that, each
 * list row change or item click maps the item's text back to a game id through the catalogue and
 * calls showGame again. The congratulation caption and the preselected row are used only by the
 * first showGame, which clears the caption, so later games appear with the plain caption and row 0
 * selected. showEvent plays the sound that matches the mode.
 */
#include "stats/ui/HiScoresDialog.h"

#include "engine/Sounds.h"
#include "platform/qt/QtGraphics.h"
#include "platform/qt/QtText.h"
#include "stats/HiScores.h"
#include "stats/Players.h"
#include "stats/ui/StatsTable.h"
#include "storage/TextUtils.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kst {

namespace {

// Columns and their widths in pixels; wider where the font needs it.
const StatsColumn HiScoreColumns[] = {{"N.", 17},  {"Player", 105}, {"Score", 39},       {"Time", 43},
                                      {"W/L", 28}, {"Date", 66},    {"Game number", 103}};

} // namespace

HiScoresDialog::HiScoresDialog(AppContext& context, Mode mode, int gameId, int selectedRow, const QString& caption,
                         QWidget* parent)
    : QDialog(parent), m_context(context), m_mode(mode), m_selectedRow(selectedRow), m_congratulation(caption)
{
    setObjectName(QStringLiteral("hiScoresDialog"));
    m_grid = makeStatsTable(this, QStringLiteral("grdHiScore"), HiScoreColumns, HiScoreRanks);
    // The table is made with exactly HiScoreRanks rows and showGame fills each of them, so no
    // scrolling is needed.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_games = new QListWidget(this);
    m_games->setObjectName(QStringLiteral("gamesList"));
    for (const std::string& name : allGameNames(context.catalogue, context.customGamesPath))
        m_games->addItem(fromProgramText(name));
    auto* gameLabel = new QLabel(QStringLiteral("&Game:"), this);
    gameLabel->setBuddy(m_games);
    connect(m_games, &QListWidget::itemClicked, this, &HiScoresDialog::gameChosen);
    // Both signals lead to gameChosen: a row change covers keyboard moves, and a click also
    // reloads the table when the clicked row is already current.
    connect(m_games, &QListWidget::currentRowChanged, this, &HiScoresDialog::gameChosen);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The picture panel: the plain picture, or the new-score one after a result made the table.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("hiScorePicture"));
    if (const std::unique_ptr<Bitmap> bitmap =
            context.resources.bitmap(mode == Mode::NewScore ? "HISCORE_NEW" : "HISCORE_LIST"))
        picture->setPixmap(pixmapOf(*bitmap));

    auto* side = new QVBoxLayout;
    side->addWidget(gameLabel);
    side->addWidget(m_games, 1);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addWidget(m_grid);
    layout->addLayout(side);

    const QList<QListWidgetItem*> found =
        m_games->findItems(fromProgramText(context.catalogue.gameName(gameId)), Qt::MatchExactly);
    {
        // Without the blocker, setting the current item would run gameChosen, and its showGame
        // would use up the congratulation. The explicit showGame below would then show the plain
        // caption with row 0 selected.
        const QSignalBlocker quiet(m_games);
        if (!found.isEmpty()) {
            m_games->setCurrentItem(found.front());
            m_games->scrollToItem(found.front(), QAbstractItemView::PositionAtCenter);
        }
    }
    // Runs even when the game's name is not found in the list, so the table still shows gameId.
    showGame(gameId);
    fitStatsTable(m_grid, HiScoreRanks);
}

void HiScoresDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    playSound(m_context.store, m_context.sound,
              m_mode == Mode::NewScore ? SoundEvent::NewHiScore : SoundEvent::HiScores);
}

void HiScoresDialog::gameChosen()
{
    if (QListWidgetItem* item = m_games->currentItem())
        if (const std::optional<std::string> name = toProgramText(item->text()))
            showGame(m_context.catalogue.gameIdByName(*name));
}

void HiScoresDialog::showGame(int gameId)
{
    BusyPointer busy(m_context.files.pointer());
    const bool congratulating = !m_congratulation.isEmpty();
    setWindowTitle(congratulating ? m_congratulation
                                  : QStringLiteral("Hi-Scores [") + fromProgramText(m_context.catalogue.gameName(gameId))
                                        + QStringLiteral("]"));
    const std::vector<std::string> lines =
        readHiScores(m_context.files, m_context.catalogue, gameId, StandardScoring);
    const QString separator = QString(QChar::fromLatin1(m_context.files.timeSeparator()));
    for (int row = 0; row < HiScoreRanks; ++row) {
        // Rows beyond the lines read get an empty line, so every row is rewritten and none keeps
        // cells of the previously shown game.
        const std::string line = std::size_t(row) < lines.size() ? lines[std::size_t(row)] : std::string();
        const HiScoreFields f = splitHiScoreLine(line);
        const QString date = f.blank ? QString() : shortDate(f.date);
        // Score and time appear only when the line is not blank and its date gives a non-empty
        // short date; the player, result and number cells are filled regardless.
        const bool shown = !f.blank && !date.isEmpty();
        const QString cells[] = {
            QString::fromLatin1(zeroPadded(row + 1, 2).c_str()),
            fromProgramText(trimRight(f.player)),
            shown && f.score ? QString::number(*f.score) : QString(),
            shown && f.seconds ? fromProgramText(secondsToText(long(*f.seconds), 1, separator.toStdString())) : QString(),
            fromProgramText(f.result),
            date,
            fromProgramText(trimRight(f.number)),
        };
        for (int column = 0; column < int(std::size(cells)); ++column)
            setStatsCell(m_grid, row, column, cells[column]);
    }
    // The new-score row is selected only together with the congratulation; any game shown later
    // starts at the first rank.
    m_grid->selectRow(congratulating ? m_selectedRow : 0);
    m_congratulation.clear(); // another game shown later gets the plain caption
}

} // namespace kst
