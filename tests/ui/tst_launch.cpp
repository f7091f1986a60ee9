// A second launch on the same data folder hands its saved game to the program already running,
// which opens it as the Open command would; launches on other folders stay apart.

#include "MainWindowHarness.h"

#include "app/LaunchChannel.h"
#include "engine/Moves.h"

#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <string>

using namespace kst;

class TstLaunch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init() { m_harness.reset(); }
    void aLaterLaunchHandsItsGameToTheRunningProgram();
    void otherFoldersAndNoProgramTakeNothing();
    void aChannelLeftBehindIsTakenOver();
    void theWindowOpensAHandedOverGame();

private:
    test::MainWindowHarness m_harness;
};

namespace {

// A later launch runs in a process of its own; here, on a thread of its own, so that the running
// program's event loop can answer it.
std::future<bool> handOverLater(const std::string& dataDir, const std::string& savedGame)
{
    return std::async(std::launch::async, [dataDir, savedGame] { return LaunchChannel(dataDir).handOver(savedGame); });
}

} // namespace

void TstLaunch::aLaterLaunchHandsItsGameToTheRunningProgram()
{
    const QTemporaryDir data;
    LaunchChannel running(data.path().toStdString());
    std::vector<std::string> received;
    QVERIFY(running.listen([&](const std::string& path) { received.push_back(path); }));

    // The same folder written another way is the same channel.
    std::future<bool> launch = handOverLater(data.path().toStdString() + "/.", "/home/anna/game one.gam");
    QTRY_COMPARE(launch.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    QVERIFY(launch.get());
    QCOMPARE(received, std::vector<std::string>{"/home/anna/game one.gam"});

    std::future<bool> bare = handOverLater(data.path().toStdString(), "");
    QTRY_COMPARE(bare.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    QVERIFY(bare.get());
    QCOMPARE(received.size(), std::size_t(2));
    QCOMPARE(received.back(), std::string());
}

void TstLaunch::otherFoldersAndNoProgramTakeNothing()
{
    const QTemporaryDir data, other;
    LaunchChannel running(data.path().toStdString());
    QVERIFY(running.listen([](const std::string&) { QFAIL("a launch on another folder reached this one"); }));
    std::future<bool> launch = handOverLater(other.path().toStdString(), "/tmp/x.gam");
    QTRY_COMPARE(launch.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    QVERIFY(!launch.get());
}

void TstLaunch::aChannelLeftBehindIsTakenOver()
{
    // A program that ended without closing its channel leaves the name taken but nobody answers.
    const QTemporaryDir data;
    LaunchChannel first(data.path().toStdString());
    QVERIFY(first.listen([](const std::string&) {}));
    LaunchChannel second(data.path().toStdString());
    std::string received;
    QVERIFY(second.listen([&](const std::string& path) { received = path; }));
    std::future<bool> launch = handOverLater(data.path().toStdString(), "/tmp/y.gam");
    QTRY_COMPARE(launch.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    QVERIFY(launch.get());
    QCOMPARE(received, std::string("/tmp/y.gam"));
}

void TstLaunch::theWindowOpensAHandedOverGame()
{
    std::unique_ptr<MainWindow> window = m_harness.playFreecell();
    QVERIFY(window);
    GameSession& session = window->session();
    QVERIFY(session.play(legalMoves(session.game()).front(), MoveOrigin::Clicked));
    const CardTable saved = session.game().cards;
    const QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/handed.gam";
    std::string error;
    QVERIFY(session.saveGame(file, error));
    QVERIFY(session.play(legalMoves(session.game()).front(), MoveOrigin::Clicked));

    m_harness.ports.messages.queueAnswer(Answer::Ok); // leave the running game
    window->openHandedOver(file);
    QVERIFY(session.game().cards == saved);
    QVERIFY(session.inProgress());
}

QTEST_MAIN(TstLaunch)
#include "tst_launch.moc"
