/*
 * Builds the game-won dialog: the current player's won and lost totals for the current game, with
 * a tilted pie chart, beside buttons for the next action. piePicture asks pieChoice for the slice
 * share and colour swap, then paints the chart with tiltedDisc. drawResultsPie centres the chart
 * on a label. ResultsGroup::showResults fills in the counts, the percentages and the pie, and
 * showTotals reads the record from the statistics. The dialog refills its totals on every show and
 * after the statistics dialog. m_gameStarted records whether a button started a game before the
 * dialog closed.
 */
#include "stats/ui/GameWonDialog.h"

#include "platform/qt/QtText.h"
#include "stats/Statistics.h"
#include "stats/StatsSummary.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "stats/ui/StatisticsDialog.h"
#include "storage/Preferences.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kst {

namespace {

// Numbers of the language texts for the row labels.
constexpr int StringWon = 1905, StringLost = 1906, StringTotal = 1907;
// The stored game name is cut to this many characters before it is trimmed and shown in the title.
constexpr int GameNameWidth = 50;

// The pie pictures' sizes and colours: red for lost games, lime for won ones, each slice with
// its darker rim, on a tilted disc outlined in black.
constexpr QSize PieSize{89, 60};
// The no-values picture is drawn at this size, which is also the pie label's fixed size, so the
// smaller PieSize picture fits inside it.
constexpr QSize NoValuesSize{92, 81};
// Also sets how much shorter than the image the top ellipse is.
constexpr int PieDepth = 10; // the rim's height below the disc's top
const QColor Red(255, 0, 0), Lime(0, 255, 0), Maroon(128, 0, 0), Green(0, 128, 0);
const QColor NoValuesTop(Qt::white), NoValuesRim(128, 128, 128);
constexpr int KeySquare = 10; // the coloured squares beside "Won:" and "Lost:"

QString languageText(int language, int n) { return QString::fromLatin1(languageString(language, n).c_str()); }

QLabel* keySquare(const QColor& colour, QWidget* parent)
{
    auto* square = new QLabel(parent);
    QPixmap pixmap(KeySquare, KeySquare);
    pixmap.fill(colour);
    // The outline is drawn at KeySquare - 1 because the rectangle's 1-pixel pen covers one pixel
    // beyond that size, which keeps the outline inside the 10-pixel square.
    QPainter(&pixmap).drawRect(0, 0, KeySquare - 1, KeySquare - 1);
    square->setPixmap(pixmap);
    return square;
}

// A tilted disc whose top shows the slice `share` (tenths of a per cent, from the top,
// counter-clockwise) in `slice` and the rest in `rest`, standing on a rim of `rim`.
QImage tiltedDisc(QSize size, int share, const QColor& slice, const QColor& rest, const QColor& rim)
{
    // The background starts transparent, so only the disc covers the canvas it is drawn on.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // For PieSize 89x60 the top is 86 by 47 at (1.5, 1.5); the half-pixel offset puts the 1-pixel
    // pen on pixel centres.
    const QRectF top(1.5, 1.5, size.width() - 3, size.height() - 3 - PieDepth);
    const QRectF bottom = top.translated(0, PieDepth);
    // The rim runs from the left middle of the top, along the lower half of the bottom ellipse, up
    // to the right middle, and back along the top's lower half.
    QPainterPath side;
    side.moveTo(top.left(), top.center().y());
    side.arcTo(bottom, 180, 180);
    side.lineTo(top.right(), top.center().y());
    side.arcTo(top, 0, -180);
    side.closeSubpath();
    p.setBrush(rim);
    p.drawPath(side);
    p.setBrush(rest);
    p.drawEllipse(top);
    // A full share fills the whole top.
    if (share >= 1000) {
        p.setBrush(slice); // the whole top: no edge of a slice to draw
        p.drawEllipse(top);
    } else if (share > 0) {
        p.setBrush(slice);
        // Qt counts angles in sixteenths of a degree; tenths of a per cent make 360 * 16 / 1000.
        p.drawPie(top, 90 * 16, share * 360 * 16 / 1000);
    }
    return image;
}

} // namespace

// ---- the pie -----------------------------------------------------------------------------------

QImage piePicture(int lostPerCentOrNone)
{
    const PieChoice choice = pieChoice(lostPerCentOrNone);
    // A share of 0 gives the grey no-values picture.
    if (choice.share == 0)
        return tiltedDisc(NoValuesSize, 0, NoValuesTop, NoValuesTop, NoValuesRim);
    // The larger share's slice: red when more games were lost, lime with a green rim otherwise.
    return choice.swapped ? tiltedDisc(PieSize, choice.share, Lime, Red, Green)
                          : tiltedDisc(PieSize, choice.share, Red, Lime, Maroon);
}

void drawResultsPie(int lostPerCentOrNone, QLabel* area)
{
    const QImage picture = piePicture(lostPerCentOrNone);
    // The canvas is at least as large as both the label and the picture; a 92x81 label with an
    // 89x60 pie places the pie at (1, 10).
    QPixmap canvas(area->size().expandedTo(picture.size()));
    // The canvas is filled with the palette's button colour.
    canvas.fill(area->palette().color(QPalette::Button));
    QPainter(&canvas).drawImage((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2,
                                picture);
    area->setPixmap(canvas);
}

// ---- the group of results ------------------------------------------------------------------------

ResultsGroup::ResultsGroup(const QString& title, const QString& name, bool withKey, int language, QWidget* parent)
    : QGroupBox(title, parent)
{
    const auto value = [this](const char* objectName) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(objectName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    m_won = value("wonLabel");
    m_lost = value("lostLabel");
    m_total = value("totalLabel");
    m_wonPerCent = value("wonPerCentLabel");
    m_lostPerCent = value("lostPerCentLabel");
    // Room for the widest texts from the start: a dialog laid out while they were empty keeps
    // its size when they are filled.
    for (QLabel* count : {m_won, m_lost, m_total})
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    for (QLabel* share : {m_wonPerCent, m_lostPerCent})
        share->setMinimumWidth(share->fontMetrics().horizontalAdvance(QStringLiteral("(100%)")));
    m_pie = new QLabel(this);
    m_pie->setObjectName(name);
    m_pie->setFixedSize(NoValuesSize);
    m_pie->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout(this);
    // The coloured key squares appear only when the caller asks for them; the value columns stay
    // the same either way.
    if (withKey) {
        grid->addWidget(keySquare(Lime, this), 0, 0);
        grid->addWidget(keySquare(Red, this), 1, 0);
    }
    grid->addWidget(new QLabel(languageText(language, StringWon) + ":", this), 0, 1);
    grid->addWidget(new QLabel(languageText(language, StringLost) + ":", this), 1, 1);
    grid->addWidget(new QLabel(languageText(language, StringTotal) + ": ", this), 2, 1);
    grid->addWidget(m_won, 0, 2);
    grid->addWidget(m_lost, 1, 2);
    grid->addWidget(m_total, 2, 2);
    grid->addWidget(m_wonPerCent, 0, 3);
    grid->addWidget(m_lostPerCent, 1, 3);
    // The pie spans all three rows in the last column; column 3 takes the spare width.
    grid->addWidget(m_pie, 0, 4, 3, 1);
    grid->setColumnStretch(3, 1);
}

void ResultsGroup::showResults(long long won, long long lost)
{
    // Percentages and a pie appear only when at least one game was played; with none, NoPie asks
    // for the grey disc.
    const bool played = won + lost > 0;
    m_won->setText(QString::number(won));
    m_lost->setText(QString::number(lost));
    m_total->setText(QString::number(won + lost));
    m_wonPerCent->setText(played ? QStringLiteral("(%1%)").arg(wonPerCent(won, lost)) : QString());
    m_lostPerCent->setText(played ? QStringLiteral("(%1%)").arg(lostPerCent(won, lost)) : QString());
    drawResultsPie(played ? lostPerCent(won, lost) : NoPie, m_pie);
}

int showTotals(AppContext& context, const std::string& gameName, const std::string& player, ResultsGroup& group)
{
    // Returns the won percentage so callers can use it as well as show it.
    const StatRecord r =
        readStatistics(context.files, context.store, context.catalogue.gameIdByName(gameName), player).record;
    group.showResults(r.won, r.lost);
    return wonPerCent(r.won, r.lost);
}

// ---- the dialog ----------------------------------------------------------------------------------

GameWonDialog::GameWonDialog(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("gameWonDialog"));
    setWindowTitle(QStringLiteral("Game won"));
    const int language = languageCode(context.store);
    // The group has its key squares and no title until fillTotals sets one.
    m_totals = new ResultsGroup(QString(), QStringLiteral("totalChartPicture"), true, language, this);
    m_totals->setObjectName(QStringLiteral("totalGroup"));

    auto* buttons = new QVBoxLayout;
    addDialogButton(this, buttons, "New game...", "newGameButton", [this] { newGame(); }, true);
    addDialogButton(this, buttons, "Restart game...", "restartButton", [this] { restartGame(); });
    addDialogButton(this, buttons, " Statistics...     ", "statisticsButton", [this] { statistics(); });
    addDialogButton(this, buttons, "Open a game...", "openGameButton", [this] { openGame(); });
    addDialogButton(this, buttons, "Select game... ", "selectGameButton", [this] { selectGame(); });
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); });
    addHelpButton(context, this, buttons, HelpTopic::GameWon);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_totals, 1, Qt::AlignTop);
    layout->addLayout(buttons);
}

void GameWonDialog::showEvent(QShowEvent* event)
{
    // Cleared on every show, so a game started through an earlier showing does not carry over.
    m_gameStarted = false;
    fillTotals();
    QDialog::showEvent(event);
}

void GameWonDialog::fillTotals()
{
    // Cut to GameNameWidth characters, then stripped of trailing spaces.
    const std::string game = trimRight(m_context.store.text(Fld::Game_name).substr(0, GameNameWidth));
    m_totals->setTitle(QStringLiteral("Total [") + fromProgramText(game) + QStringLiteral("]"));
    showTotals(m_context, game, m_context.store.text(Fld::UserDefault), *m_totals);
}

void GameWonDialog::leaveFor(const std::function<bool()>& run)
{
    // Hidden while `run` works; a true result closes this dialog as started, and false brings it
    // back.
    hide();
    if (run()) {
        m_gameStarted = true;
        accept();
    } else {
        show();
    }
}

void GameWonDialog::newGame()
{
    // A new deal starts only when confirmQuit is true and endGame returns false; the dialog closes
    // either way, with m_gameStarted still false if no deal began.
    hide();
    GameSession& session = m_context.session;
    if (session.confirmQuit() && !session.endGame())
        m_gameStarted = session.newDeal(true, true, RandomNumber, false);
    accept();
}

void GameWonDialog::restartGame()
{
    hide();
    // Closes whatever restartGame reports, recording that result as the started state.
    m_gameStarted = m_context.session.restartGame();
    accept();
}

void GameWonDialog::statistics()
{
    StatisticsDialog dialog(m_context, this);
    dialog.exec();
    // A game started from the statistics (a logged deal) takes this dialog away too.
    m_gameStarted = dialog.gameStarted();
    // When no game was started, the totals are refilled, since the statistics dialog may have
    // changed them.
    if (m_gameStarted)
        accept();
    else
        fillTotals();
}

void GameWonDialog::openGame()
{
    // Both callbacks are optional; when one is absent its button does nothing.
    if (m_context.openGame)
        leaveFor(m_context.openGame);
}

void GameWonDialog::selectGame()
{
    if (m_context.selectGameNumber)
        leaveFor(m_context.selectGameNumber);
}

} // namespace kst
