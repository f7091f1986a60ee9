/*
 * Tests removing a custom game's saved data. The fixture plays results into statistics and the
 * log, enters a hi score, lists favourites and sets a session count. removeCustomGameData then
 * runs a callback while the game is being left. The test checks that every trace of that game is
 * cleared and that other games' data stays. The second test checks that a failed removal changes
 * nothing on disk.
 */
#include "stats/CustomGameRemoval.h"

#include "engine/Game.h"
#include "stats/HiScores.h"
#include "stats/Statistics.h"
#include "storage/CustomGames.h"
#include "storage/Favourites.h"
#include "tests/stats/StatsFixture.h"

namespace kst {
namespace {

using test::CustomGame;
using test::DoubleGame;
using test::SmallGame;

class CustomGameRemovalTest : public test::StatsFixture {
protected:
    // Records a result in the statistics and appends a log line with a fixed time, duration and
    // score of 40, so both stores hold the game.
    void play(int gameId, const char* name, const std::string& player, bool won)
    {
        recordResult(m_files, m_store, gameId, player, won, 40);
        logGame(m_files, LogEntry{{2026, 12, 11, 10, 0, 0, 0}, 300, gameId, name, player, won, StandardScoring, 40,
                                    "1234567890123"});
    }

    // The profile file where favourites are written, inside the fixture's temporary directory.
    ProfileFile m_config{m_dir.file("CFG.DAT")};
};

TEST_F(CustomGameRemovalTest, EverythingKeptOfTheGameGoes)
{
    play(CustomGame, "My Double", "Anna", true);
    play(CustomGame, "My Double", "Bob", false);
    play(DoubleGame, "Double", "Anna", true);
    enterHiScore(m_files, m_catalogue, CustomGame, StandardScoring,
                   HiScoreEntry{40, 300, {2026, 12, 11, 10, 0, 0, 0}, "Anna", "1234567890123", true});
    ASSERT_TRUE(writeFavourites(m_config, {"Small", "Double", "My Double", "Other", "Last"}));
    // Set to a nonzero count so the removal can be seen resetting it to "0000".
    m_store.setText(Fld::SessionWon, "0003");

    // The game left while it is deleted records one more result, cleared with the rest.
    bool left = false;
    // By the time the callback runs, the game's name already reads empty. The result the callback
    // records must still be cleared, so the clearing happens after the callback.
    ASSERT_TRUE(removeCustomGameData(m_files, m_store, m_config, m_dir.file("GAM_CUST.DAT"), CustomGame, [&] {
        left = true;
        EXPECT_EQ(customGameName(m_dir.file("GAM_CUST.DAT"), CustomGame), "");
        play(CustomGame, "My Double", "Cy", false);
    }));
    EXPECT_TRUE(left);

    EXPECT_EQ(customGameName(m_dir.file("GAM_CUST.DAT"), CustomGame), "");
    EXPECT_EQ(readFavourites(m_config), (std::vector<std::string>{"Small", "Double", "Other", "Last"}));
    for (const char* player : {"Anna", "Bob", "Cy"}) {
        const StatRecord record = readStatistics(m_files, m_store, CustomGame, player).record;
        EXPECT_EQ(record.won + record.lost + record.totalScore + record.longestWon + record.longestLost, 0) << player;
    }
    EXPECT_EQ(readStatistics(m_files, m_store, DoubleGame, "Anna").record.won, 1);
    const std::string log = read("STAT_LOG.DAT");
    // This check comes before the next one because "My Double" also contains "Double"; once it
    // passes, any "Double" left must come from the other game.
    EXPECT_EQ(log.find("My Double"), std::string::npos);
    EXPECT_NE(log.find("Double"), std::string::npos);
    for (const std::string& line : readHiScores(m_files, m_catalogue, CustomGame, StandardScoring, false))
        EXPECT_TRUE(splitHiScoreLine(line).blank) << line;
    EXPECT_EQ(m_store.text(Fld::SessionWon), "0000");
}

// A record that cannot be removed keeps everything else as it was.
TEST_F(CustomGameRemovalTest, NothingIsClearedForAGameThatStays)
{
    play(CustomGame, "My Double", "Anna", true);
    const std::string stats = read("STAT.DAT");
    EXPECT_FALSE(removeCustomGameData(m_files, m_store, m_config, m_dir.file("GAM_CUST.DAT"), 8001,
                                      [] { ADD_FAILURE() << "no game to leave"; }));
    // The file is compared byte for byte, so any partial clearing before the failure would show
    // here.
    EXPECT_EQ(read("STAT.DAT"), stats);
    EXPECT_EQ(readStatistics(m_files, m_store, CustomGame, "Anna").record.won, 1);
    EXPECT_EQ(boxTexts().size(), 1u);
}

} // namespace
} // namespace kst
