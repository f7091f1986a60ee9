// The end of a game on the main window. What it shows (the hi-score congratulation, then the
// game-won dialog) opens once the command that ended the game has returned, with no input filter
// in place, and takes the player's click or Enter. A game finished by the solution the program
// plays is no win of the player's: nothing of a win is shown, the window goes on. A dialog that
// opens under an input filter (a message box of a move) takes its input.

#include "MainWindowHarness.h"

#include "platform/qt/QtMessageBoxes.h"
#include "solver/Solver.h"
#include "stats/HiScores.h"
#include "stats/OverallScore.h"
#include "stats/Statistics.h"
#include "ui/AppContext.h"
#include "storage/ProfileFile.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kst;

namespace {

constexpr int Freecell = 1;
constexpr InputFilter::Kind EveryFilter[] = {InputFilter::Kind::Pause, InputFilter::Kind::Animation,
                                             InputFilter::Kind::AutomaticMoves, InputFilter::Kind::Solution};

// How the player closes a dialog: a click on its default button, or Enter.
enum class Closing { Click, Enter };

void closeAsPlayer(QDialog& dialog, Closing closing)
{
    if (closing == Closing::Enter) {
        QTest::keyClick(&dialog, Qt::Key_Return);
        return;
    }
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    const auto button = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
    if (button != buttons.end())
        QTest::mouseClick(*button, Qt::LeftButton);
}

// Every modal dialog that opens while it watches, with the window as it stood then; each is
// closed by `close`, and one that stays open all the same is taken away so that the test goes on.
class ModalWatch : public QObject {
public:
    struct Seen {
        QString name;
        bool filterInPlace;   // one of the main window's input filters
        bool commandReturned; // the command that ended the game had returned
        bool closedByPlayer;
    };

    ModalWatch(const MainWindow& window, std::function<void(QDialog&)> close)
        : m_window(window), m_close(std::move(close))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatch::look);
        m_timer.start(5);
    }

    std::vector<Seen> seen;
    bool commandReturned = true;
    const QDialog* ignored = nullptr; // the test's own

private:
    void look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == ignored)
            return;
        const bool filter = std::any_of(std::begin(EveryFilter), std::end(EveryFilter),
                                        [&](InputFilter::Kind kind) { return m_window.hasInputFilter(kind); });
        seen.push_back({dialog->objectName(), filter, commandReturned, false});
        m_close(*dialog);
        seen.back().closedByPlayer = !dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    }

    const MainWindow& m_window;
    std::function<void(QDialog&)> m_close;
    QTimer m_timer;
};

} // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(kst::InputFilter::Kind)

class TstEndOfGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init();
    void cleanup() { m_window.reset(); }

    void theCongratulationOpensOnceTheMoveHasReturned_data();
    void theCongratulationOpensOnceTheMoveHasReturned();
    void theEndWaitsUntilTheWindowIsIdle_data();
    void theEndWaitsUntilTheWindowIsIdle();
    void aSolutionPlayedToTheEndIsNoWinOfThePlayers();
    void aDialogOpenedUnderAFilterTakesItsInput_data();
    void aDialogOpenedUnderAFilterTakesItsInput();
    void aDialogOpenBeforeTheFilterStaysHeldOff();

private:
    MainWindow& window() { return *m_window; }
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QLatin1String(name)); }
    QString verdict() const { return m_window->findChild<QLabel*>(QStringLiteral("solverVerdictLabel"))->text(); }
    QString notice() const { return m_window->findChild<QLabel*>(QStringLiteral("solverNoticeLabel"))->text(); }
    StatsFiles& files() { return m_window->appContext().files; }
    // Freecell of the deal on a shown window, automatic play off, with empty hi-score tables
    // that any result of the player's makes, and the congratulation switched on.
    void play(const char* number);
    // The solver's line from the table played by the player, all but its last `left` moves.
    void playLineBut(std::size_t left);
    bool anyFilter() const
    {
        return std::any_of(std::begin(EveryFilter), std::end(EveryFilter),
                           [&](InputFilter::Kind kind) { return m_window->hasInputFilter(kind); });
    }

    test::MainWindowHarness m_harness;
    std::unique_ptr<MainWindow> m_window;
};

void TstEndOfGame::init()
{
    m_window.reset();
    m_harness.reset();
}

void TstEndOfGame::play(const char* number)
{
    m_window = m_harness.playFreecell({1016, 740}, number);
    QVERIFY(m_window);
    m_harness.answers.gameWon = false; // the watches close it
    window().store().setText(Fld::ConfirmEnterHiScores, "Y");
    clearHiScores(files(), false);
}

void TstEndOfGame::playLineBut(std::size_t left)
{
    GameSession& session = window().session();
    const solver::Result solved = solver::solve(session.game(), session.automaticPlay(), {});
    QCOMPARE(solved.verdict, solver::Verdict::Won);
    QVERIFY(solved.line.size() > left);
    for (std::size_t i = 0; i + left < solved.line.size(); ++i)
        QVERIFY(session.play(solved.line[i], MoveOrigin::Dragged));
    QVERIFY(session.inProgress());
}

void TstEndOfGame::theCongratulationOpensOnceTheMoveHasReturned_data()
{
    QTest::addColumn<bool>("byHint");
    QTest::addColumn<Closing>("closing");
    QTest::newRow("a hint's move, closed by a click") << true << Closing::Click;
    QTest::newRow("a hint's move, closed by Enter") << true << Closing::Enter;
    QTest::newRow("automatic play, closed by a click") << false << Closing::Click;
    QTest::newRow("automatic play, closed by Enter") << false << Closing::Enter;
}

void TstEndOfGame::theCongratulationOpensOnceTheMoveHasReturned()
{
    QFETCH(bool, byHint);
    QFETCH(Closing, closing);
    play("1234567");
    GameSession& session = window().session();
    ModalWatch watch(window(), [&](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("hiScoresDialog"))
            closeAsPlayer(dialog, closing);
        else
            dialog.reject(); // the game-won dialog: no next game
    });

    if (byHint) {
        // The hints play the last moves of the line the solver finds.
        playLineBut(3);
        for (int hint = 0; hint < 10 && session.inProgress(); ++hint) {
            QTRY_COMPARE_WITH_TIMEOUT(verdict(), QStringLiteral("Winnable"), 60000);
            watch.commandReturned = false;
            action("hintAction")->trigger();
            watch.commandReturned = true;
        }
    } else {
        // The last card goes home once automatic play is switched on.
        playLineBut(1);
        watch.commandReturned = false;
        action("autoPlayAction")->trigger();
        watch.commandReturned = true;
        QVERIFY(window().autoPlay());
    }
    QVERIFY(!session.inProgress());
    QVERIFY(session.game().won);

    QTRY_COMPARE(watch.seen.size(), std::size_t(2));
    for (const ModalWatch::Seen& seen : watch.seen) {
        QVERIFY2(seen.commandReturned, qPrintable(seen.name + QStringLiteral(" opened inside the command")));
        QVERIFY2(!seen.filterInPlace, qPrintable(seen.name + QStringLiteral(" opened under an input filter")));
        QVERIFY2(seen.closedByPlayer, qPrintable(seen.name + QStringLiteral(" did not take the player's input")));
    }
    QCOMPARE(watch.seen[0].name, QStringLiteral("hiScoresDialog"));
    QCOMPARE(watch.seen[1].name, QStringLiteral("gameWonDialog"));
    // The player's win, recorded as such.
    QCOMPARE(readStatistics(files(), window().store(), Freecell, "Player 1").record.won, 1);
    QVERIFY(!hiScoreLineEmpty(readHiScores(files(), window().appContext().catalogue, Freecell, 1)[0]));
    QVERIFY(!anyFilter());
}

void TstEndOfGame::theEndWaitsUntilTheWindowIsIdle_data()
{
    QTest::addColumn<int>("busyWith");
    QTest::newRow("cards moving") << 0;
    QTest::newRow("an input filter") << 1;
    QTest::newRow("a dialog of the player's") << 2;
}

// The game left at once makes the empty table; its congratulation, posted to the event loop,
// comes there while something else is under way (as inside a solution played) and waits for it.
void TstEndOfGame::theEndWaitsUntilTheWindowIsIdle()
{
    QFETCH(int, busyWith);
    play("1234567");
    window().session().endGame();
    QDialog other(&window());
    switch (busyWith) {
    case 0: window().cardsMoving(true); break;
    case 1: window().installInputFilter(InputFilter::Kind::Pause, [] {}); break;
    default:
        other.setWindowModality(Qt::ApplicationModal);
        other.show();
        break;
    }
    ModalWatch watch(window(), [](QDialog& dialog) { closeAsPlayer(dialog, Closing::Click); });
    watch.ignored = &other;
    QTest::qWait(200);
    QCOMPARE(watch.seen.size(), std::size_t(0));
    switch (busyWith) {
    case 0: window().cardsMoving(false); break;
    case 1: window().removeInputFilter(InputFilter::Kind::Pause); break;
    default: other.reject(); break;
    }
    QTRY_COMPARE(watch.seen.size(), std::size_t(1));
    QCOMPARE(watch.seen[0].name, QStringLiteral("hiScoresDialog"));
    QVERIFY(!watch.seen[0].filterInPlace);
    QVERIFY(watch.seen[0].closedByPlayer);
}

void TstEndOfGame::aSolutionPlayedToTheEndIsNoWinOfThePlayers()
{
    {
        // A win of the player's would be celebrated for a good while.
        ProfileFile config(m_harness.dataDir() + "/CFG.DAT");
        config.writeText("Preference", "Winning_Animations", "Open order");
        config.writeNumber("Preference", "Winning_Animations_Time", 30);
    }
    play("1");
    GameSession& session = window().session();
    ModalWatch watch(window(), [](QDialog& dialog) { dialog.reject(); });
    QTRY_COMPARE_WITH_TIMEOUT(verdict(), QStringLiteral("Winnable"), 60000);
    const std::size_t soundsBefore = m_harness.ports.sound.played().size();
    action("playSolutionAction")->trigger();

    QVERIFY(!session.inProgress());
    QVERIFY(session.game().won);
    QTest::qWait(300); // what the end would show has had its turn
    QCOMPARE(watch.seen.size(), std::size_t(0));
    QVERIFY(!window().animating());
    QVERIFY(!anyFilter());
    QVERIFY(!window().solver().playingSolution());
    QCOMPARE(verdict(), QStringLiteral("Solved by the program"));
    QCOMPARE(notice(), QString());
    const std::vector<test::PlayedSound>& sounds = m_harness.ports.sound.played();
    QVERIFY(std::none_of(sounds.begin() + std::ptrdiff_t(soundsBefore), sounds.end(),
                         [](const test::PlayedSound& s) { return s.path.ends_with("Won.wav"); }));
    // Recorded as a game the player left: lost, in no table.
    const StatRecord record = readStatistics(files(), window().store(), Freecell, "Player 1").record;
    QCOMPARE(record.won, 0);
    QCOMPARE(record.lost, 1);
    QVERIFY(hiScoreLineEmpty(readHiScores(files(), window().appContext().catalogue, Freecell, 1)[0]));
    QVERIFY(readOverall(files()).empty());
    // The table stays as the program left it.
    QVERIFY(window().table().gameOnTable());

    // The window goes on: the next game starts, and it is the player's.
    window().newDeal();
    QVERIFY(window().gameInProgress());
    QVERIFY(verdict() != QStringLiteral("Solved by the program"));
    QVERIFY(!session.playedByProgram());
    QCOMPARE(watch.seen.size(), std::size_t(0));
}

void TstEndOfGame::aDialogOpenedUnderAFilterTakesItsInput_data()
{
    QTest::addColumn<InputFilter::Kind>("kind");
    QTest::addColumn<Closing>("closing");
    for (const auto& [kind, name] : {std::pair{InputFilter::Kind::Pause, "pause"},
                                     {InputFilter::Kind::Animation, "animation"},
                                     {InputFilter::Kind::AutomaticMoves, "cards moving"},
                                     {InputFilter::Kind::Solution, "solution"}}) {
        QTest::addRow("%s, a click", name) << kind << Closing::Click;
        QTest::addRow("%s, Enter", name) << kind << Closing::Enter;
    }
}

// The message-box port as a move reaches it, with the filter of the work under way in place.
void TstEndOfGame::aDialogOpenedUnderAFilterTakesItsInput()
{
    QFETCH(InputFilter::Kind, kind);
    QFETCH(Closing, closing);
    play("1234567");
    int taken = 0;
    window().installInputFilter(kind, [&] { ++taken; });
    ModalWatch watch(window(), [&](QDialog& dialog) { closeAsPlayer(dialog, closing); });
    QtMessageBoxes boxes;
    QVERIFY(boxes.questionYesNo("Do you see this?")); // its default answer, Yes; taken away it says No
    QCOMPARE(watch.seen.size(), std::size_t(1));
    QVERIFY(watch.seen[0].closedByPlayer);
    QCOMPARE(taken, 0);
    // Closed, the box leaves the filter to its work.
    QTest::keyClick(&window(), Qt::Key_Space);
    QCOMPARE(taken, 1);
    window().removeInputFilter(kind);
}

// Cards dealt from a dialog (a game started from the statistics): the dialog waits for them.
void TstEndOfGame::aDialogOpenBeforeTheFilterStaysHeldOff()
{
    play("1234567");
    QDialog dialog(&window());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    int taken = 0;
    window().installInputFilter(InputFilter::Kind::AutomaticMoves, [&] { ++taken; });
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(taken, 1);
    QVERIFY(dialog.isVisible());
    window().removeInputFilter(InputFilter::Kind::AutomaticMoves);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

KST_UI_TEST_MAIN(TstEndOfGame)
#include "tst_endofgame.moc"
