/*
 * Checks player names and the player list kept in CFG.DAT: which names are refused, and adding,
 * renaming, removing and saving through PlayerList. It also checks how player and game names are
 * sorted. The fixture fills slots User001 to User003 in reverse, Player 3 to Player 1, so a sorted
 * result cannot come from slot order. Renaming and removing also change the statistics and
 * hi-score files through m_files.
 */
#include "stats/Players.h"

#include "stats/HiScores.h"
#include "stats/Statistics.h"
#include "tests/stats/StatsFixture.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

using test::SmallGame;

class PlayersTest : public test::StatsFixture {
protected:
    PlayersTest()
    {
        for (int slot = 1; slot <= 3; ++slot)
            m_config.writeText("Users", "User00" + std::to_string(slot), "Player " + std::to_string(4 - slot));
    }
    ProfileFile m_config{m_dir.file("CFG.DAT")};
};

TEST_F(PlayersTest, NamesThatWouldBreakAFileAreRefused)
{
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"Anna", true},
        {"Jean-Luc de la Tour d'Auvergne", true}, // 30 characters
        {"", false},
        {"   ", false},
        {"Jean-Luc de la Tour d'Auvergnes", false},
        {"a=b", false},
        {"[0001]", false},
        {"x]", false},
        {"two\r\nlines", false},
        {"tab\there", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playerNameProblem(c.name).empty(), c.accepted) << c.name;
}

TEST_F(PlayersTest, AddingComparesNamesWithoutTrailingBlanksAndWithCase)
{
    PlayerList list(m_config, m_store);
    EXPECT_EQ(list.names(), (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
    // Trailing blanks are dropped before comparing, but case is kept, so "player 1" is a new name.
    EXPECT_EQ(list.add("Player 1  "), "This player name already exists.");
    EXPECT_EQ(list.add("player 1"), "");
    EXPECT_EQ(list.add(""), "Please enter at least 1 character.");
    EXPECT_TRUE(list.changed());
    // The three slot names, "player 1" and sixteen more make twenty, the most the list takes, so a
    // twenty-first name is refused.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(list.add("More " + std::to_string(i)), "");
    EXPECT_NE(list.add("The 21st"), "");
    EXPECT_EQ(list.names().size(), 20u);
}

TEST_F(PlayersTest, RenamingTheCurrentPlayerCarriesHisRecordsAndKeepsHimCurrent)
{
    recordResult(m_files, m_store, SmallGame, "Player 1", true, 30);
    PlayerList list(m_config, m_store);
    // A rename onto an existing name is refused. A successful rename moves the statistics, and
    // because Player 1 was the opening player, Anna becomes the opening player.
    EXPECT_EQ(list.rename("Player 1", "Player 2", m_files), "This player name already exists.");
    EXPECT_EQ(list.rename("Player 1", "Anna", m_files), "");
    EXPECT_EQ(list.openingPlayer(), "Anna");
    EXPECT_EQ(list.names(), (std::vector<std::string>{"Anna", "Player 2", "Player 3"}));
    EXPECT_EQ(readStatistics(m_files, m_store, SmallGame, "Anna").record.won, 1);

    // save writes the chosen player to both the store and CFG.DAT, and playerList reads the list
    // back unchanged.
    list.save(list.openingPlayer(), m_config, m_store);
    EXPECT_EQ(m_store.text(Fld::UserDefault), "Anna");
    EXPECT_EQ(m_config.readText("Preference", "UserDefault", ""), "Anna");
    EXPECT_EQ(playerList(m_config), list.names());
}

TEST_F(PlayersTest, DeletingClearsStatisticsButNotHiScoresAndTheCurrentPlayerStays)
{
    recordResult(m_files, m_store, SmallGame, "Player 2", true, 30);
    enterHiScore(m_files, m_catalogue, SmallGame, 1, {99, 10, {}, "Player 2", "1", true});
    PlayerList list(m_config, m_store);
    EXPECT_EQ(list.remove("Player 1", m_store, m_files), "It is impossible to delete the selected player.");
    EXPECT_EQ(list.remove("Player 2", m_store, m_files), "");
    EXPECT_EQ(readStatistics(m_files, m_store, SmallGame, "Player 2").record.won, 0);
    // Removing a player clears his statistics, but his hi-score line stays.
    EXPECT_EQ(trimRight(splitHiScoreLine(readHiScores(m_files, m_catalogue, SmallGame, 1)[0]).player), "Player 2");

    // Slots beyond the shortened list are written empty.
    list.save("Player 1", m_config, m_store);
    EXPECT_EQ(m_config.readText("Users", "User003", "x"), "");
    EXPECT_EQ(playerList(m_config), (std::vector<std::string>{"Player 1", "Player 3"}));
}

TEST_F(PlayersTest, GameListHoldsCatalogueAndCustomizedGamesSorted)
{
    // The names come from the catalogue and GAM_CUST.DAT together.
    EXPECT_EQ(allGameNames(m_catalogue, m_dir.file("GAM_CUST.DAT")),
              (std::vector<std::string>{"Double", "My Double", "Small"}));
    // A name in small letters sorts among the others, not after every capital.
    put("GAM_CUST.DAT", test::customGamesFile({{8000, "my Small", 1, "       "}, {8001, "a Double", 2, "       "}}));
    EXPECT_EQ(allGameNames(m_catalogue, m_dir.file("GAM_CUST.DAT")),
              (std::vector<std::string>{"a Double", "Double", "my Small", "Small"}));
}

TEST_F(PlayersTest, PlayersSortByNameWithoutRegardToCase)
{
    const std::vector<std::string> sorted = {"Anna", "anna", "bob", "Player 1", "Player 2", "Player 3", "zoe"};
    for (const auto& [slot, name] : {std::pair{4, "zoe"}, {5, "bob"}, {6, "Anna"}, {7, "anna"}})
        m_config.writeText("Users", "User00" + std::to_string(slot), name);
    // Sorting ignores case, so lower-case names fall among the capitals rather than after them.
    EXPECT_EQ(playerList(m_config), sorted);
    PlayerList list(m_config, m_store);
    EXPECT_EQ(list.names(), sorted);
    // Added and renamed names take their places the same way.
    EXPECT_EQ(list.add("carl"), "");
    EXPECT_EQ(list.rename("zoe", "Ben", m_files), "");
    EXPECT_EQ(list.names(),
              (std::vector<std::string>{"Anna", "anna", "Ben", "bob", "carl", "Player 1", "Player 2", "Player 3"}));
}

} // namespace
} // namespace kst
