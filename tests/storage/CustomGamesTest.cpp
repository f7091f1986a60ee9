/*
 * Tests the GAM_CUST.DAT functions on files built by customGamesFile or written by hand in a
 * temporary folder: listing, lookup by name and code, base game and overrides, the first free
 * code, adding and removing records, and the damage report. The file starts with the header line
 * "[R-0301]". Each record takes 30 lines: a four-digit code followed by a name padded to 50 and a
 * four-digit base game, then a seven-character override line, then 28 empty lines. Codes run from
 * 8000 to 9999, and writes that are refused or fail leave the file untouched.
 */
#include "storage/CustomGames.h"

#include "tests/support/CatalogueFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kst {
namespace {

using test::customGamesFile;
using test::TestCustomGame;

class CustomGamesTest : public ::testing::Test {
protected:
    // Returns the path, so a test can write the file and pass its path in one step.
    std::string write(const std::string& content)
    {
        m_dir.write("GAM_CUST.DAT", content);
        return path();
    }
    std::string path() const { return m_dir.file("GAM_CUST.DAT"); }

    test::TempDir m_dir{"custom-games"};
};

TEST_F(CustomGamesTest, MissingFileHasNoGames)
{
    const CustomGameList list = customGames(path());
    EXPECT_FALSE(list.found);
    EXPECT_TRUE(list.names.empty() && list.codes.empty() && list.baseCodes.empty() && list.overrides.empty());
    // With no file, the first free code is 8000, code lookup gives -1, the name is empty and the
    // base is not found.
    EXPECT_EQ(freeCustomCode(path()), 8000);
    EXPECT_FALSE(customGameBase(path(), 8000).found);
    EXPECT_EQ(customGameBase(path(), 8000).baseGameId, -1);
    EXPECT_EQ(customGameCode(path(), "Mine"), -1);
    EXPECT_EQ(customGameName(path(), 8000), "");
}

TEST_F(CustomGamesTest, ListsAreSortedByNameTogether)
{
    // The three lists are sorted by name together, so index i describes one game in every list.
    // Overrides are read as seven characters: "0010-011" becomes "0010-01", and an empty one
    // becomes seven spaces.
    write(customGamesFile({{8000, "zeta", 1, "0030003"}, {8002, "Alpha", 5, "0010-011"}, {8001, "beta", 7, ""}}));
    const CustomGameList list = customGames(path());
    ASSERT_TRUE(list.found);
    ASSERT_EQ(list.names.size(), 3u);
    EXPECT_EQ(list.names[0], padRight("Alpha", 50));
    EXPECT_EQ(list.names[1], padRight("beta", 50));
    EXPECT_EQ(list.names[2], padRight("zeta", 50));
    EXPECT_EQ(list.codes, (std::vector<int>{8002, 8001, 8000}));
    EXPECT_EQ(list.baseCodes, (std::vector<int>{5, 7, 1}));
    EXPECT_EQ(list.overrides, (std::vector<std::string>{"0010-01", "       ", "0030003"}));
}

TEST_F(CustomGamesTest, FreeCodeIsTheFirstGap)
{
    // The gap at 8001 is found. With all 2000 codes from 8000 to 9999 taken, the result is 10000.
    write(customGamesFile({{8000, "a", 1, ""}, {8002, "b", 1, ""}}));
    EXPECT_EQ(freeCustomCode(path()), 8001);

    std::vector<TestCustomGame> all;
    for (int code = 8000; code <= 9999; ++code)
        all.push_back({code, "g", 1, ""});
    write(customGamesFile(all));
    EXPECT_EQ(freeCustomCode(path()), 10000);
}

TEST_F(CustomGamesTest, CodeByNameIsCaseBlindAndTakesTheLast)
{
    // Lookup ignores case, even for the accented byte pair used here, and ignores trailing spaces
    // in the query but not leading ones or a prefix. Of "Mine" and "MINE", the later record, 8003,
    // is returned.
    write(customGamesFile({{8000, "Mine", 1, ""}, {8001, "Other", 1, ""}, {8003, "MINE", 2, ""},
                           {8004, "\xC9t\xE9", 3, ""}}));
    EXPECT_EQ(customGameCode(path(), "mine   "), 8003);
    EXPECT_EQ(customGameCode(path(), "Other"), 8001);
    EXPECT_EQ(customGameCode(path(), "\xE9T\xC9"), 8004);
    EXPECT_EQ(customGameCode(path(), "Min"), -1);
    EXPECT_EQ(customGameCode(path(), " Mine"), -1);
    EXPECT_EQ(customGameName(path(), 8003), "MINE");
    EXPECT_EQ(customGameName(path(), 8002), "");
}

TEST_F(CustomGamesTest, BaseAndOverrides)
{
    // An override line longer than seven characters is cut to seven.
    write(customGamesFile({{8000, "a", 1, "0030003"}, {8001, "b", 12, "0010-011"}}));
    const CustomGameBase b = customGameBase(path(), 8001);
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.baseGameId, 12);
    EXPECT_EQ(b.overrides, "0010-01");
}

// Damaged records: short lines, cut-off records, codes that are no number.
TEST_F(CustomGamesTest, DamagedRecordsAreReadSafely)
{
    // "80x1" is not a number, so that record is skipped. The 28 bare newlines bring it to 30
    // lines, so "8005Cut short" starts where the next record is read. That record is too short to
    // hold a base, so its base is -1 and its overrides are seven spaces. The codes in use are 8000
    // and 8005, so the free code is 8001.
    write(customGamesFile({{8000, "good", 4, "0030003"}}) + "80x1Broken\r\n0030003\r\n"
          + std::string(28, '\n') + "8005Cut short\r\n");
    EXPECT_EQ(customGames(path()).codes, (std::vector<int>{8005, 8000})); // "Cut short" sorts first
    EXPECT_EQ(customGameName(path(), 0), ""); // the broken record never passes for game 0
    EXPECT_EQ(customGameCode(path(), "Broken"), -1);
    const CustomGameBase cut = customGameBase(path(), 8005);
    EXPECT_TRUE(cut.found);
    EXPECT_EQ(cut.baseGameId, -1);
    EXPECT_EQ(cut.overrides, "       ");
    EXPECT_EQ(customGameName(path(), 8005), "Cut short");
    EXPECT_EQ(freeCustomCode(path()), 8001);
}

// The first record makes the file, byte for byte as it is laid out; later ones take the first
// free code, and a deleted game's code is given again.
TEST_F(CustomGamesTest, AddingAndRemovingRecords)
{
    // The first record creates the file with the header, then code 8000, the name padded to 50
    // with base 0002, the override line, and 28 empty lines.
    const CustomGameWrite first = addCustomGameRecord(path(), "Easy Klondike", 2, "001-012");
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_EQ(first.code, 8000);
    std::string expected = "[R-0301]\r\n8000" + padRight("Easy Klondike", 50) + "0002\r\n001-012\r\n";
    for (int i = 0; i < 28; ++i)
        expected += "\r\n";
    EXPECT_EQ(m_dir.read("GAM_CUST.DAT"), expected);

    EXPECT_EQ(addCustomGameRecord(path(), "Second", 1, "0030003").code, 8001);
    EXPECT_EQ(addCustomGameRecord(path(), "Third", 1, "0030003").code, 8002);
    const CustomGameWrite removed = removeCustomGameRecord(path(), 8000);
    ASSERT_TRUE(removed.ok) << removed.message;
    EXPECT_EQ(customGames(path()).codes, (std::vector<int>{8001, 8002}));
    // Two records remain: 10 header bytes + 2 × 30 CRLF pairs (120 bytes) + 2 × 65 characters (130
    // bytes) = 260 bytes.
    EXPECT_EQ(m_dir.read("GAM_CUST.DAT").size(), 8 + 2 + 2 * 30 * 2 + 2 * (4 + 50 + 4 + 7));

    // 8000 is now the first gap, so the new record gets it again with its own base and overrides.
    const CustomGameWrite reused = addCustomGameRecord(path(), "Again", 5, "0010013");
    EXPECT_EQ(reused.code, 8000);
    EXPECT_EQ(customGameName(path(), 8000), "Again");
    EXPECT_EQ(customGameBase(path(), 8000).baseGameId, 5);
    EXPECT_EQ(customGameBase(path(), 8000).overrides, "0010013");

    // Removing a code that is not in the file fails.
    EXPECT_FALSE(removeCustomGameRecord(path(), 8009).ok);
}

// Lines no reader takes stay in the file as they were; a record cut short is completed before the
// next one is added, so the new record starts where readers look for it.
TEST_F(CustomGamesTest, DamagedLinesSurviveChanges)
{
    std::string broken = "80x1Broken\r\n0030003\r\n";
    for (int i = 0; i < 28; ++i)
        broken += "\r\n";
    write(customGamesFile({{8000, "good", 4, "0030003"}}) + broken + "8005Cut short\r\n");
    EXPECT_EQ(customGamesDamage(path()), "Damaged customized games in GAM_CUST.DAT were left out (at line 32).");

    const CustomGameWrite added = addCustomGameRecord(path(), "New one", 3, "0010003");
    ASSERT_TRUE(added.ok) << added.message;
    EXPECT_EQ(added.code, 8001);
    EXPECT_EQ(customGames(path()).codes, (std::vector<int>{8005, 8000, 8001}));
    EXPECT_EQ(customGameBase(path(), 8001).overrides, "0010003");
    // The broken lines are still in the file, byte for byte.
    EXPECT_NE(m_dir.read("GAM_CUST.DAT").find(broken), std::string::npos);

    ASSERT_TRUE(removeCustomGameRecord(path(), 8000).ok);
    EXPECT_EQ(customGames(path()).codes, (std::vector<int>{8005, 8001}));
    EXPECT_EQ(m_dir.read("GAM_CUST.DAT").rfind("[R-0301]\r\n" + broken, 0), 0u);
    EXPECT_EQ(customGamesDamage(path()), "Damaged customized games in GAM_CUST.DAT were left out (at line 2).");
}

// A second record under a code already used would start the first one's rules: it is passed over.
TEST_F(CustomGamesTest, ACodeTwiceCountsOnlyOnce)
{
    write(customGamesFile({{8000, "First", 1, ""}, {8000, "Copy", 2, ""}, {8001, "Other", 3, ""}}));
    EXPECT_EQ(customGames(path()).codes, (std::vector<int>{8000, 8001}));
    EXPECT_EQ(customGameCode(path(), "Copy"), -1);
    EXPECT_EQ(customGamesDamage(path()), "Damaged customized games in GAM_CUST.DAT were left out (at line 32).");
    EXPECT_EQ(customGamesDamage(m_dir.file("missing.dat")), "");
}

TEST_F(CustomGamesTest, RefusedRecordsWriteNothing)
{
    write(customGamesFile({{8000, "a", 1, ""}}));
    const std::string before = m_dir.read("GAM_CUST.DAT");
    // Each refused case must leave the file's bytes unchanged: a name longer than 50, a line break
    // in the name, overrides longer than seven, no base game, or a customized game (8000) as base.
    const struct {
        const char* what;
        std::string name;
        int base;
        std::string overrides;
    } cases[] = {
        {"name too long", std::string(51, 'x'), 1, "0010013"},
        {"line break in the name", "two\r\nlines", 1, "0010013"},
        {"overrides too long", "ok", 1, "00100130"},
        {"no base game", "ok", -1, "0010013"},
        {"a customized base", "ok", 8000, "0010013"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(addCustomGameRecord(path(), c.name, c.base, c.overrides).ok) << c.what;
        EXPECT_EQ(m_dir.read("GAM_CUST.DAT"), before) << c.what;
    }

    std::vector<TestCustomGame> all;
    for (int code = 8000; code <= 9999; ++code)
        all.push_back({code, "g", 1, ""});
    write(customGamesFile(all));
    // With every code from 8000 to 9999 taken, adding fails with this message.
    const CustomGameWrite full = addCustomGameRecord(path(), "one more", 1, "0010013");
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.message, "There is no room for more customized games.");

    // A file that cannot be read is never replaced by a new one.
    std::filesystem::remove(path());
    // A directory at the file's path cannot be read as the file, so adding and removing both fail
    // and the directory stays where it is.
    std::filesystem::create_directory(path());
    EXPECT_FALSE(addCustomGameRecord(path(), "ok", 1, "0010013").ok);
    EXPECT_FALSE(removeCustomGameRecord(path(), 8000).ok);
    EXPECT_TRUE(std::filesystem::is_directory(path()));
}

} // namespace
} // namespace kst
