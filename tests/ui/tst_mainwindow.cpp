// The main window as the program opens it: start-up on a first run, the dealt table painted where
// the layout puts the piles, resizing and scrolling, the time box, and the shut-down.

#include "MainWindowHarness.h"

#include "cards/Card.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <filesystem>

using namespace kst;
namespace fs = std::filesystem;

// Each slot opens its own window on data reset by init, so no slot depends on what another one
// wrote.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aFirstRunStartsWithTheDefaultsAndThreePlayers();
    void theFirstActivationDealsTheSavedGameOntoTheTable();
    void theDealGlidesWithoutTouchingTheGame();
    void aLowWindowScrollsTheTable();
    void theWindowKeepsEveryPileOfTheGameInReach_data();
    void theWindowKeepsEveryPileOfTheGameInReach();
    void theTimeBoxCountsPastMidnight();
    void shutDownRecordsThePlacement();
    void closes_data();
    void closes();
    void inputFiltersTakeKeysAndPresses();
    void theAutoplaySwitchAndItsButtonsAgree();
    void aRandomGameIsRecordedAndNoGameLeavesTheBackground();

private:
    // A null pump leaves the harness's default event handling in place;
    // theDealGlidesWithoutTouchingTheGame passes its own.
    std::unique_ptr<MainWindow> openWindow(EventPump* events = nullptr) { return m_harness.openWindow(events); }
    // Compares the full text, mnemonic ampersand included, and returns the first match or null.
    static QAction* findAction(const QList<QAction*>& actions, const QString& text);

    test::MainWindowHarness m_harness;
    // Members are initialized in declaration order, so this reference binds to the ports of the
    // already constructed m_harness.
    test::TestPorts& m_test = m_harness.ports;
};

void TstMainWindow::initTestCase()
{
    QVERIFY(m_harness.prepare());
}

void TstMainWindow::init()
{
    m_harness.reset();
}

QAction* TstMainWindow::findAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

void TstMainWindow::aFirstRunStartsWithTheDefaultsAndThreePlayers()
{
    const auto window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Kestrane 2000"));
    QCOMPARE(window->store().text(Fld::Back_Card), std::string("011"));
    QCOMPARE(window->store().text(Fld::GameId), std::string("0001"));
    QCOMPARE(window->store().text(Fld::UserDefault), std::string("Player 1"));
    QCOMPARE(window->config().readText("Users", "User003", ""), std::string("Player 3"));
    QCOMPARE(window->timeText(), QStringLiteral("0:00:00"));
    // Opening the window on a first run is enough to create this file in the program folder.
    QVERIFY(fs::exists(fs::path(m_harness.programDir()) / "KSTV0430.DAT"));
    // The game is dealt only by firstActivation, not by construction.
    QVERIFY2(!window->gameInProgress(), "no game before the first activation");
    // A first run finishes its set-up without showing any message.
    QVERIFY(m_test.messages.shown().empty());
}

void TstMainWindow::theFirstActivationDealsTheSavedGameOntoTheTable()
{
    const auto window = openWindow();
    window->show();
    window->activateWindow();
    // Activation is what deals the game, so the slot waits for an active window; QTRY then polls
    // until the deal has finished.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->gameInProgress());
    // The caption to the letter, on the window system's window too: the toolkit adds nothing.
    const QString caption = QStringLiteral("Kestrane 2000 [Freecell]  [Player 1]  [")
        + QString::fromStdString(window->store().text(Fld::GameNumber)) + QStringLiteral("]");
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->windowHandle()->title(), caption);
    // The display name equals the application name, so the toolkit adds no suffix and the
    // window-system title matches the caption exactly.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

    TableView& table = window->table();
    const QImage shown = window->tableWidget().picture().image();
    // The Freecell table has eight tableau columns, numbered 0 to 7.
    for (int i = 0; i < 8; ++i) {
        const Pile& pile = table.cards().piles.tableau[std::size_t(i)];
        const Point at = table.positions().at(tableauPile(i));
        const Bitmap* face = table.pictures().face(pile.at(0));
        QVERIFY(face);
        // The first card of each column shows its top strip, 30 pixels in and 8 down.
        QCOMPARE(shown.pixel(at.x + 30, at.y + 8) & 0xffffffu, QRgb(face->pixel(30, 8)));
        const Bitmap* top = table.pictures().face(pile.top());
        const int last = pile.size() - 1;
        // Cards in a column sit 18 pixels apart; for a column of 7 cards, last is 6, so the probe
        // lands at at.y + 108 + 50, inside the top card.
        QCOMPARE(shown.pixel(at.x + 30, at.y + 18 * last + 50) & 0xffffffu, QRgb(top->pixel(30, 50)));
    }
}

namespace {

// Sees the deal from inside its pauses, which take the clock's time as a real pause would but
// handle no window messages: whatever is painted meanwhile is painted at once.
class WatchingPump : public EventPump
{
public:
    WatchingPump(test::FakeClock& clock, std::function<void()> watch) : m_clock(clock), m_watch(std::move(watch)) {}
    void processPendingEvents(int maxWaitMs) override
    {
        // The watch runs before the clock advances, so it sees each frame as the deal left it.
        m_watch();
        // Advancing by at least 1 makes a zero-wait call still move the fake clock, so a deal that
        // waits on time cannot stall.
        m_clock.advance(std::uint64_t(std::max(maxWaitMs, 1)));
    }

private:
    test::FakeClock& m_clock;
    std::function<void()> m_watch;
};

// Counts paint events that reach the widget; it only observes them.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false lets every event go on to the widget as usual.
        return false;
    }
};

} // namespace

void TstMainWindow::theDealGlidesWithoutTouchingTheGame()
{
    MainWindow* watched = nullptr;
    int gameIncomplete = 0, cardsOnTheirWay = 0;
    WatchingPump pump(m_test.clock, [&] {
        // Calls made while the window is being opened and first activated are ignored until
        // watched is set.
        if (!watched)
            return;
        TableView& table = watched->table();
        // A non-empty result from tableIsOk means some of the 52 cards are missing or out of place
        // at that moment.
        if (!tableIsOk(table.cards().piles, firstCards(52)).empty())
            ++gameIncomplete;
        // A card on its way is on the window's picture but not yet in the table buffer.
        const QImage& shown = watched->tableWidget().picture().image();
        bool differs = false;
        // Sampling every sixth pixel in both directions keeps each watch cheap, and the loops stop
        // at the first difference.
        for (int y = 0; y < shown.height() && !differs; y += 6)
            for (int x = 0; x < shown.width() && !differs; x += 6)
                differs = (shown.pixel(x, y) & 0xffffffu) != table.tableBuffer().pixel(x, y);
        cardsOnTheirWay += differs ? 1 : 0;
    });
    const auto window = openWindow(&pump);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->firstActivation();
    QVERIFY(window->gameInProgress());
    // The next deal is watched, without automatic play after it and without the quit question.
    if (window->autoPlay())
        window->toggleAutoPlay();
    window->store().setText(Fld::ConfirmQuitGame, "N");
    // Pending paints are flushed before the counter is installed, so it counts only paints caused
    // by the new deal.
    QCoreApplication::processEvents();
    watched = window.get();
    const PaintCounter counter(window->tableWidget());
    const auto start = m_test.clock.ticks();

    window->newDeal();
    QVERIFY(window->gameInProgress());
    QCOMPARE(gameIncomplete, 0);
    QVERIFY(cardsOnTheirWay > 0);
    // The pump handles no window messages, so no paint event reaches the widget while newDeal
    // runs; frames go straight into its picture.
    QVERIFY2(counter.paints == 0, "the screen follows with its frames, never at once");
    const auto lasted = m_test.clock.ticks() - start;
    // The span is in fake-clock milliseconds, which only the pump's advances move.
    QVERIFY2(lasted >= 400 && lasted <= 1500, qPrintable(QString::number(lasted) + " ms for the deal"));
    // Once control is back in the event loop, the widget gets its paint events normally.
    QTRY_VERIFY(counter.paints > 0);
}

void TstMainWindow::aLowWindowScrollsTheTable()
{
    const auto window = openWindow();
    // A maximized window would ignore the resize below.
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->firstActivation();
    QVERIFY(window->gameInProgress());
    // Being 260 pixels high leaves too little room for the table, so the vertical bar must appear.
    window->resize(700, 260);
    auto* bar = window->findChild<QScrollBar*>(QStringLiteral("tableScrollBar"));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    bar->setValue(40);
    QCOMPARE(window->table().scrollOffset().y, 40);
    const QImage shown = window->tableWidget().picture().image();
    // With the offset at 40, window pixel (200, 100) shows table-buffer pixel (200, 140).
    QCOMPARE(shown.pixel(200, 100) & 0xffffffu, QRgb(window->table().tableBuffer().pixel(200, 140)));

    window->resize(900, 700);
    // At 900 by 700 the whole table fits, so the bar hides and the offset returns to 0.
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(window->table().scrollOffset().y, 0);
}

void TstMainWindow::theWindowKeepsEveryPileOfTheGameInReach_data()
{
    QTest::addColumn<int>("gameId");
    QTest::addColumn<QString>("name");
    QTest::newRow("Spider") << 6 << QStringLiteral("Spider");
    QTest::newRow("Double Klondike") << 18 << QStringLiteral("Double Klondike");
    QTest::newRow("Napoleon's Square") << 81 << QStringLiteral("Napoleon's Square");
    QTest::newRow("Freecell") << 1 << QStringLiteral("Freecell");
}

// Made as small as it goes, the window still holds the game's table with the smallest cards; where
// the screen is too narrow for that, the bar across brings the last column into reach.
void TstMainWindow::theWindowKeepsEveryPileOfTheGameInReach()
{
    QFETCH(int, gameId);
    QFETCH(QString, name);
    const auto window = m_harness.playFreecell();
    QVERIFY(window);
    // FitCardSize asks for cards fitted to the window, which this slot expects to shrink to
    // FitWidthMinimum.
    window->store().setText(Fld::Card_Size, std::string(1, FitCardSize));
    window->store().setText(Fld::Deal_Animation, "N");
    // Freecell is already on the table, so only the other games need startGame, and the queued Ok
    // answers the question about leaving the deal.
    if (gameId != window->session().game().gameId) {
        m_test.messages.queueAnswer(Answer::Ok); // leave the Freecell deal
        QVERIFY(window->startGame(gameId, name.toStdString(), true));
    }
    const Size table = window->table().minimumTableArea();
    QVERIFY(table.width > 0 && table.height > 0);
    const QSize screen = window->screen()->availableGeometry().size();
    // The space taken by everything in the window other than the table widget, such as menus and
    // toolbars.
    const QSize around = window->size() - window->tableWidget().size();
    const bool screenTooNarrow = table.width + around.width() > screen.width();

    // Asking for 100 by 100 is below the minimum, so the window settles at its minimum size.
    window->resize(100, 100);
    QTRY_COMPARE(window->size(), window->minimumSize());
    const TableWidget& widget = window->tableWidget();
    // The widget must be as tall as the table or as tall as the screen allows, whichever is less.
    QVERIFY(widget.height() >= std::min(table.height, screen.height() - around.height()));
    const TableView& view = window->table();
    const int tableaus = view.rules()[Rule::TableauCount];
    const PileRef last = tableauPile(tableaus - 1);
    const CardSize card = view.pictures().size();
    if (!screenTooNarrow) {
        QVERIFY(widget.width() >= table.width);
        QVERIFY(!view.acrossBar().visible);
        QCOMPARE(card.width, FitWidthMinimum);
        for (int i = 0; i < tableaus; ++i)
            QVERIFY(view.positions().at(tableauPile(i)).x + card.width <= widget.width());
        return;
    }
    // The screen's width and no more: the table is wider than the window and scrolls across to
    // its last column.
    QVERIFY(window->frameGeometry().width() <= screen.width());
    auto* across = window->findChild<QScrollBar*>(QStringLiteral("tableAcrossBar"));
    QVERIFY(across && view.acrossBar().visible);
    QTRY_VERIFY(across->isVisible());
    QVERIFY(across->maximum() > 0);
    across->setValue(across->maximum());
    QCOMPARE(view.scrollOffset().x, across->maximum());
    const Point onWindow = view.positions().at(last) - view.scrollOffset();
    QVERIFY(onWindow.x >= 0 && onWindow.x + card.width <= widget.width());
    // The hit test 10 pixels into the middle of the last card must report that column, so the
    // scrolled picture and hit testing agree.
    QCOMPARE(view.hitAt(onWindow + Point{card.width / 2, 10}).place.pile, last);
}

void TstMainWindow::theTimeBoxCountsPastMidnight()
{
    // The clock starts 30 seconds before midnight and later jumps to 30 seconds after it, so
    // exactly one minute passes across the day boundary.
    m_test.clock.setNow({2026, 12, 10, 23, 59, 30, 0});
    const auto window = openWindow();
    window->show();
    window->firstActivation();
    QVERIFY(window->gameInProgress());
    m_test.clock.setNow({2026, 12, 11, 0, 0, 30, 0});
    window->timerTick();
    // The time box must show one minute of elapsed time rather than a difference of times of day.
    QCOMPARE(window->timeText(), QStringLiteral("0:01:00"));
}

void TstMainWindow::shutDownRecordsThePlacement()
{
    {
        // The inner scope destroys the first window, so the second reads what the first wrote when
        // it closed.
        const auto window = openWindow();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(60, 70, 640, 480);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // close returns true only if the window accepted the close event, which happens here
        // without any question.
        QVERIFY(window->close());
        QCOMPARE(window->config().readText("Preference", "MainWindowState_Maximized", ""), std::string("N"));
        QCOMPARE(window->config().readNumber("Preference", "MainWindowState_Width", 0), 640L);
        QCOMPARE(window->config().readNumber("Preference", "MainWindowState_Height", 0), 480L);
        // Closing writes AutoPlay too, here the default "Y".
        QCOMPARE(window->config().readText("Preference", "AutoPlay", ""), std::string("Y"));
    }
    const auto again = openWindow();
    QCOMPARE(again->geometry().size(), QSize(640, 480));
    QVERIFY(!again->isMaximized());
    QVERIFY2(m_test.messages.shown().empty(), "no confirmation unless asked for");
}

void TstMainWindow::closes_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Exit in the File menu") << false;
    QTest::newRow("Alt+F4") << true;
}

void TstMainWindow::closes()
{
    QFETCH(bool, byKey);
    const auto window = openWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (byKey) {
        // Alt+F4 is sent to the widget itself, so the window's own key handling has to close it.
        QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
    } else {
        QAction* file = findAction(window->menuBar()->actions(), QStringLiteral("&File"));
        QVERIFY(file && file->menu());
        findAction(file->menu()->actions(), QStringLiteral("E&xit"))->trigger();
    }
    // Polled, because the window may hide only after the close event has been processed.
    QTRY_VERIFY(!window->isVisible());
}

void TstMainWindow::inputFiltersTakeKeysAndPresses()
{
    const auto window = openWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    int taken = 0;
    // The Pause filter counts each key press and mouse press it takes.
    window->installInputFilter(InputFilter::Kind::Pause, [&] { ++taken; });
    QTest::keyClick(window.get(), Qt::Key_Space);
    // A right click on the table counts as a press, just as Space does.
    QTest::mouseClick(&window->tableWidget(), Qt::RightButton);
    QCOMPARE(taken, 2);
    QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
    QCOMPARE(taken, 2); // Alt combinations pass a pause
    window->removeInputFilter(InputFilter::Kind::Pause);
    QTest::keyClick(window.get(), Qt::Key_Space);
    // Once the filter is removed, Space no longer reaches the callback.
    QCOMPARE(taken, 2);
}

void TstMainWindow::theAutoplaySwitchAndItsButtonsAgree()
{
    const auto window = openWindow();
    auto* large = window->findChild<QToolButton*>(QStringLiteral("autoplayToolButton"));
    auto* small = window->findChild<QToolButton*>(QStringLiteral("autoplaySmallToolButton"));
    QVERIFY(large && small);
    QVERIFY(window->autoPlay()); // AutoPlay defaults to "Y"
    QVERIFY(large->isChecked() && small->isChecked());
    // The buttons are clicked only after firstActivation, once the window is fully started.
    window->firstActivation();
    // Clicking one button changes the shared switch, which clears the other button too.
    small->click();
    QVERIFY(!window->autoPlay());
    QVERIFY(!large->isChecked());
    window->toggleAutoPlay();
    QVERIFY(large->isChecked() && small->isChecked());
}

void TstMainWindow::aRandomGameIsRecordedAndNoGameLeavesTheBackground()
{
    const auto window = openWindow();
    window->show();
    window->firstActivation();
    m_test.random.queue(6); // a draw from 0 .. N-2: game 6
    m_test.messages.queueAnswer(Answer::Ok); // leave the running game
    window->randomGame();
    QVERIFY(window->gameInProgress());
    QCOMPARE(window->store().text(Fld::GameId), std::string("0006"));
    QCOMPARE(window->config().readNumber("Preference", "Game", 0), 6L);
    QCOMPARE(window->config().readNumber("Preference", "Game_TreeNum", 0), -30L);
    QVERIFY(window->windowTitle().contains(QStringLiteral("[Spider]")));

    window->enterNoGameState();
    QVERIFY(!window->gameInProgress());
    // The no-game state stores "-1" as the game id and disables starting a new deal.
    QCOMPARE(window->store().text(Fld::GameId), std::string("-1"));
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("newAction"))->isEnabled());
    const QImage shown = window->tableWidget().picture().image();
    // Both points show the background buffer, so no card is left painted on the table.
    for (const QPoint at : {QPoint(300, 200), QPoint(100, 400)})
        QCOMPARE(shown.pixel(at) & 0xffffffu, QRgb(window->table().backgroundBuffer().pixel(at.x(), at.y())));
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
