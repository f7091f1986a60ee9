/*
 * Runs a real GameSession on the shipped catalogue, with a StatsRecorder writing into a temporary
 * DATA folder. Each test then reads the statistics, log, hi-score and overall files back to check
 * what a closed, restarted or refused game left there. SetUp fills the store, fixes the clock,
 * attaches the recorder to the session, collects every congratulation in m_congratulated, and
 * starts game 1 for "Player 1". Members are built in declaration order, so the ports, folder and
 * store exist before the session, files and recorder that take them.
 */
#include "stats/StatsRecorder.h"

#include "stats/HiScores.h"
#include "stats/OverallScore.h"
#include "stats/Statistics.h"
#include "storage/SectionFile.h"
#include "tests/support/ShippedGames.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

constexpr int Freecell = 1;

// A session on the shipped catalogue recording into a DATA folder of its own.
class StatsRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_store.setText(Fld::UserDefault, "Player 1");
        m_store.setText(Fld::ConfirmQuitGame, "N");
        m_store.setText(Fld::ScoringSystem, "01");
        // This game number appears in the log line zero-padded to thirteen digits.
        m_store.setText(Fld::GameNumber, "1234567");
        m_ports.clock.setNow({2026, 12, 11, 9, 30, 0, 0});
        m_session.setRecorder(&m_recorder);
        // Each callback is stored, so tests can count the congratulations and read their rank and
        // caption.
        m_recorder.setNewHiScore([this](int gameId, int rank, const std::string& caption) {
            m_congratulated.push_back({gameId, rank, caption});
        });
        ASSERT_TRUE(m_session.startGame(Freecell, test::shippedCatalogue().gameName(Freecell), "Player 1",
                                        KeepNumber, false));
    }

    void firstMove()
    {
        // Making the first legal move is enough for the game to be recorded when it is closed.
        const std::vector<Move> moves = legalMoves(m_session.game());
        ASSERT_FALSE(moves.empty());
        ASSERT_TRUE(m_session.play(moves.front(), MoveOrigin::Dragged));
    }

    struct Congratulation {
        int gameId;
        int rank;
        std::string caption;
    };

    test::TestPorts m_ports;
    test::TempDir m_data{"recorder"};
    SessionStore m_store{KST_PROGRAM_DIR};
    GameSession m_session{m_store, test::shippedCatalogue(),
                          SessionPorts{m_ports.messages, m_ports.clock, m_ports.random, m_ports.sound}};
    StatsFiles m_files{m_data.path().string(),
                       StatsPorts{m_ports.messages, m_ports.pointer, m_ports.clock, m_ports.random, LocaleFormat{}}};
    StatsRecorder m_recorder{m_files, m_store, test::shippedCatalogue()};
    std::vector<Congratulation> m_congratulated;
};

TEST_F(StatsRecorderTest, GameAbandonedAfterItsFirstMoveIsRecordedLostEverywhere)
{
    firstMove();
    const int score = m_session.game().score;
    m_session.closeGame();

    const StatRecord r = readStatistics(m_files, m_store, Freecell, "Player 1").record;
    EXPECT_EQ(r.lost, 1);
    EXPECT_EQ(r.currentLost, 1);
    EXPECT_EQ(r.totalScore, score);
    const std::vector<std::string> log = loadLines(m_files.logPath()).lines;
    ASSERT_EQ(log.size(), 1u);
    // A log line starts with the fixed clock time in a 17-character date and time field.
    EXPECT_EQ(log[0].substr(0, 17), "20261211 09:30:00");
    EXPECT_EQ(logLineGame(log[0]), Freecell);
    // The log columns are fixed: the result is a five-wide field at 112, and the game number is
    // thirteen digits padded to fifteen at 127.
    EXPECT_EQ(log[0].substr(112, 5), "Lost ");
    EXPECT_EQ(log[0].substr(127, 15), "0000001234567  ");
    // A negative score enters none of the placeholders and counts for no overall score.
    EXPECT_LT(score, 0);
    EXPECT_TRUE(m_congratulated.empty());
    EXPECT_FALSE(hiScoreLineEmpty(readHiScores(m_files, test::shippedCatalogue(), Freecell, 1, false)[0]));
    EXPECT_TRUE(readOverall(m_files).empty());
    EXPECT_TRUE(m_ports.messages.shown().empty());
}

TEST_F(StatsRecorderTest, RestartRecordsTheGameAndTheRestartedOneCountsAgain)
{
    firstMove();
    // Restarting records the first game as lost. Closing then records the restarted one as well,
    // which gives two losses, two log lines and a session counter of "0002".
    ASSERT_TRUE(m_session.restart());
    m_session.closeGame();
    EXPECT_EQ(readStatistics(m_files, m_store, Freecell, "Player 1").record.lost, 2);
    EXPECT_EQ(loadLines(m_files.logPath()).lines.size(), 2u);
    EXPECT_EQ(m_store.text(Fld::SessionLost), "0002");
}

TEST_F(StatsRecorderTest, ResultThatMakesTheTableIsCongratulatedUnlessSwitchedOff)
{
    clearHiScores(m_files, false); // empty tables: any result makes them
    m_session.closeGame();
    ASSERT_EQ(m_congratulated.size(), 1u);
    // The result takes the first table row, index 0, and the caption names the game.
    EXPECT_EQ(m_congratulated[0].rank, 0);
    EXPECT_EQ(m_congratulated[0].caption,
              "Congratulations! Your score has made the " + test::shippedCatalogue().gameName(Freecell)
                  + " Hi-Scores list!");

    // Turning off ConfirmEnterHiScores stops only the congratulation: the second game is still
    // entered, and row 1 is filled.
    m_store.setText(Fld::ConfirmEnterHiScores, "N");
    ASSERT_TRUE(m_session.startGame(Freecell, test::shippedCatalogue().gameName(Freecell), "Player 1", KeepNumber, false));
    m_session.closeGame();
    EXPECT_EQ(m_congratulated.size(), 1u);
    EXPECT_FALSE(hiScoreLineEmpty(readHiScores(m_files, test::shippedCatalogue(), Freecell, 1)[1]));
}

TEST_F(StatsRecorderTest, PlayerNameThatWouldBreakTheFilesIsNotRecorded)
{
    // The name looks like a section header. After both closes, neither the statistics file nor the
    // log exists, and exactly one message box was shown.
    m_store.setText(Fld::UserDefault, "[0001]");
    m_session.closeGame();
    ASSERT_TRUE(m_session.startGame(Freecell, test::shippedCatalogue().gameName(Freecell), "[0001]", KeepNumber, false));
    m_session.closeGame();
    EXPECT_FALSE(std::filesystem::exists(m_files.statPath()));
    EXPECT_FALSE(std::filesystem::exists(m_files.logPath()));
    EXPECT_EQ(m_ports.messages.shown().size(), 1u);
}

} // namespace
} // namespace kst
