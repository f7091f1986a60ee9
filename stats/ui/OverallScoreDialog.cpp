/*
 * Shows the ranking read by readOverall and, for a chosen entry, a modal dialog of that player's
 * per-game best results. The ranking grid always has at least LeastRankingRows rows, the extra
 * ones blank, and Details is enabled only while the current row holds an entry. When the details
 * dialog starts a game through the context's playGame callback, it accepts. The ranking dialog
 * then records gameStarted and accepts too, so both close.
 */
#include "stats/ui/OverallScoreDialog.h"

#include "platform/qt/QtText.h"
#include "stats/ui/StatsTable.h"
#include "storage/TextUtils.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kst {

namespace {

constexpr int LeastRankingRows = 10;
const StatsColumn RankingColumns[] = {{"N.", 17}, {"Player", 165}, {"Score", 54}, {"Time", 52}};
const StatsColumn DetailColumns[] = {{"Game", 148}, {"Score", 46}, {"Max", 33}, {"Time", 47}};
constexpr int DetailRowsShown = 16;

// Formats seconds with the file layer's time separator. The ranking and the player's totals pass
// two hour digits, the per-game detail rows one.
QString timeOf(const AppContext& context, long long seconds, int hourDigits)
{
    return fromProgramText(secondsToText(long(seconds), hourDigits, std::string(1, context.files.timeSeparator())));
}

} // namespace

OverallScoreDialog::OverallScoreDialog(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("overallScoreDialog"));
    setWindowTitle(QStringLiteral("Overall score"));
    m_grid = makeStatsTable(this, QStringLiteral("grdOverall"), RankingColumns, LeastRankingRows);
    // The table is fitted to LeastRankingRows rows at the end of the constructor, while fill may
    // add more rows than that, so the scroll bar stays available.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_details = new QPushButton(QStringLiteral("&Details..."), this);
    m_details->setObjectName(QStringLiteral("detailsButton"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_details, &QPushButton::clicked, this, &OverallScoreDialog::showDetails);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &OverallScoreDialog::showDetails);
    // Padding rows disable Details: with 3 entries, selecting row 5 gives 5 >= 3, so the button
    // greys out.
    connect(m_grid, &QTableWidget::itemSelectionChanged, this,
            [this] { m_details->setEnabled(m_grid->currentRow() >= 0 && m_grid->currentRow() < int(m_ranking.size())); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_details);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    fill();
    fitStatsTable(m_grid, LeastRankingRows);
}

void OverallScoreDialog::fill()
{
    m_ranking = readOverall(m_context.files);
    // Example: 3 entries give 10 rows, with rows 3 to 9 blank; 14 entries give 14 rows.
    m_grid->setRowCount(std::max(LeastRankingRows, int(m_ranking.size())));
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const bool used = row < int(m_ranking.size());
        const OverallEntry* e = used ? &m_ranking[std::size_t(row)] : nullptr;
        setStatsCell(m_grid, row, 0, used ? QString::number(row + 1) : QString());
        setStatsCell(m_grid, row, 1, used ? fromProgramText(e->player) : QString());
        setStatsCell(m_grid, row, 2, used ? QString::number(e->score) : QString());
        setStatsCell(m_grid, row, 3, used ? timeOf(m_context, e->seconds, 2) : QString());
    }
    m_grid->selectRow(0);
    // Set after selectRow, so right after filling Details depends only on whether the ranking is
    // empty.
    m_details->setEnabled(!m_ranking.empty());
}

void OverallScoreDialog::showDetails()
{
    const int row = m_grid->currentRow();
    // A double-click on any cell reaches here, including blank padding rows, which are ignored.
    if (row < 0 || row >= int(m_ranking.size()))
        return;
    PlayerBestResultsDialog details(m_context, m_ranking[std::size_t(row)], this);
    details.exec();
    // The details dialog runs modally, so its result is known here; only a started game closes
    // this dialog.
    if (details.gameStarted()) {
        m_gameStarted = true;
        accept();
    }
}

PlayerBestResultsDialog::PlayerBestResultsDialog(AppContext& context, const OverallEntry& player, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("playerBestResultsDialog"));
    setWindowTitle(QStringLiteral("Overall score details [") + fromProgramText(player.player) + QStringLiteral("]"));
    auto* score = new QLineEdit(QString::number(player.score), this);
    score->setObjectName(QStringLiteral("scoreEdit"));
    auto* time = new QLineEdit(timeOf(context, player.seconds, 2), this);
    time->setObjectName(QStringLiteral("timeEdit"));
    for (QLineEdit* field : {score, time})
        field->setReadOnly(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Overall score:"), score);
    fields->addRow(QStringLiteral("Overall time:"), time);

    {
        BusyPointer busy(context.files.pointer());
        // The details are kept as a member because playSelected maps the current grid row back to
        // a game name through them.
        m_details = readOverallDetails(context.files, context.catalogue, player.player);
    }
    // The grid has one row per detail with no padding, so any current row other than -1 lies
    // within m_details. An empty list gives an empty grid with Play disabled.
    m_grid = makeStatsTable(this, QStringLiteral("grdDetails"), DetailColumns, int(m_details.size()));
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int row = 0; row < int(m_details.size()); ++row) {
        const OverallDetail& d = m_details[std::size_t(row)];
        setStatsCell(m_grid, row, 0, fromProgramText(d.gameName));
        // A zero score or time is shown as a blank cell rather than as 0.
        setStatsCell(m_grid, row, 1, d.score != 0 ? QString::number(d.score) : QString());
        setStatsCell(m_grid, row, 2, d.maximum ? QStringLiteral("Yes") : QString());
        setStatsCell(m_grid, row, 3, d.seconds != 0 ? timeOf(context, d.seconds, 1) : QString());
    }
    if (!m_details.empty())
        m_grid->selectRow(0);
    fitStatsTable(m_grid, DetailRowsShown);
    auto* note = new QLabel(QStringLiteral("'Max = Yes'\nMax score for the Game"), this);

    auto* play = new QPushButton(QStringLiteral("&Play this game"), this);
    play->setObjectName(QStringLiteral("playButton"));
    play->setEnabled(!m_details.empty());
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    connect(play, &QPushButton::clicked, this, &PlayerBestResultsDialog::playSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(play);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

void PlayerBestResultsDialog::playSelected()
{
    const int row = m_grid->currentRow();
    // Nothing happens without a row in range or a playGame callback.
    if (row < 0 || row >= int(m_details.size()) || !m_context.playGame)
        return;
    const std::string& name = m_details[std::size_t(row)].gameName;
    // playGame reports whether a game started. If it did not, the dialog stays open so another
    // game can be tried.
    m_gameStarted = m_context.playGame(m_context.catalogue.gameIdByName(name), name);
    if (m_gameStarted)
        accept();
}

} // namespace kst
