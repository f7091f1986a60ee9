/*
 * Tests SessionStore, a fixed-size text block whose fields are addressed by a 1-based position and
 * a length, and the Fld table that lays its named fields out inside it. The tests check that the
 * table fits the block without overlaps, and that writes pad or cut a value to its field without
 * touching the cells around it. They also check that reads drop only trailing blanks, that the
 * constructor seeds the configuration file and the program directory, and that fields lying
 * outside the block are refused.
 */
#include "storage/SessionStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kst {
namespace {

// The table is sorted by position first, so each field only needs comparing with the one before
// it: it must start at or after that field's last cell plus one.
TEST(SessionStoreMap, FieldsLieInsideTheStoreAndNeverOverlap)
{
    std::vector<NamedField> fields(std::begin(Fld::all), std::end(Fld::all));
    std::sort(fields.begin(), fields.end(),
              [](const NamedField& a, const NamedField& b) { return a.field.position < b.field.position; });
    for (const NamedField& f : fields) {
        EXPECT_GE(f.field.position, 1) << f.name;
        EXPECT_GE(f.field.length, 1) << f.name;
        // position + length - 1 is the field's last cell; for example {10, 4} ends at cell 13, and
        // that cell must not lie past Size.
        EXPECT_LE(f.field.position + f.field.length - 1, SessionStore::Size) << f.name;
    }
    for (std::size_t i = 1; i < fields.size(); ++i)
        EXPECT_GE(fields[i].field.position, fields[i - 1].field.position + fields[i - 1].field.length)
            << fields[i - 1].name << " overlaps " << fields[i].name;
}

// The cases show that leading blanks are dropped before storing ("  12" lands as "12  "), long
// values are cut to the field length, short ones are padded with blanks, and inner blanks survive
// a read ("a b ").
TEST(SessionStore, SetNormalisesTheValueAndGetStripsTrailingBlanks)
{
    const struct {
        Field field;
        std::string value;
        std::string cells; // what the field holds, blanks included
        std::string read;
    } cases[] = {
        {{10, 4}, "  12", "12  ", "12"},
        {{10, 4}, "12", "12  ", "12"},
        {{10, 4}, "123456", "1234", "1234"},
        {{10, 4}, "", "    ", ""},
        {{10, 4}, "    ", "    ", ""},
        {{10, 4}, "a b ", "a b ", "a b"},
        {{10, 1}, "YES", "Y", "Y"},
    };
    for (const auto& c : cases) {
        SessionStore store;
        // Filling cells 1..30 with '#' lets the checks at 49 and 51 see any write that spills past
        // either end of the field.
        store.setText(1, 30, std::string(30, '#')); // neighbours must survive
        store.setText(c.field, c.value);
        // after is the first cell past the field; for {10, 4} it is 14, so the check at 51 covers
        // cells 14..30, which is 17 cells.
        const int after = c.field.position + c.field.length;
        // Reads one cell either side of the field: for {10, 4} that is cells 9..14, and it must
        // read "#" + cells + "#".
        EXPECT_EQ(store.text(c.field.position - 1, c.field.length + 2), "#" + c.cells + "#") << c.value;
        EXPECT_EQ(store.text(c.field), c.read) << c.value;
        EXPECT_EQ(store.text(after, 30 - after + 1), std::string(30 - after + 1, '#'));
    }
}

// Builds 60 letters cycling A..Z; only the first 50 are kept, and Automatic_FaceUp must still read
// blank after the overlong write.
TEST(SessionStore, ALongGameNameKeepsItsFirstFiftyCharacters)
{
    SessionStore store;
    std::string name;
    for (int i = 0; i < 60; ++i)
        name += char('A' + i % 26);
    store.setText(Fld::Game_name, name);
    EXPECT_EQ(store.text(Fld::Game_name), name.substr(0, 50));
    EXPECT_EQ(store.text(Fld::Automatic_FaceUp), "");
}

// Every field of a default-built store reads blank, even though the constructor given a directory
// fills CfgFile and ProgramDir.
TEST(SessionStore, StartsBlankWithTheConfigurationFileAndProgramDirectory)
{
    const SessionStore blank;
    for (const NamedField& f : Fld::all)
        EXPECT_EQ(blank.text(f.field), "") << f.name;

    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"/opt/kestrane", "/opt/kestrane/"},
        {"/opt/kestrane/", "/opt/kestrane/"},
        {"", ""},
    };
    // A trailing '/' is added only when it is missing, and an empty directory stays empty rather
    // than becoming "/".
    for (const auto& c : cases) {
        const SessionStore store(c.given);
        EXPECT_EQ(store.text(Fld::CfgFile), "DATA\\CFG.DAT");
        EXPECT_EQ(store.text(Fld::ProgramDir), c.stored) << c.given;
        EXPECT_EQ(store.text(Fld::SnapshotFile), "");
    }
}

// The check counts the separator that will be appended: 199 characters plus '/' make 200 and fit,
// 200 characters would need 201, and a name that already ends in '/' is counted as given.
TEST(SessionStore, TellsWhetherTheProgramDirectoryFits)
{
    EXPECT_TRUE(SessionStore::programDirFits(std::string(199, 'd')));  // 200 with its separator
    EXPECT_FALSE(SessionStore::programDirFits(std::string(200, 'd'))); // would lose its separator
    EXPECT_TRUE(SessionStore::programDirFits(std::string(199, 'd') + "/"));
}

// One call sets both counters to "0000", whatever they held before.
TEST(SessionStore, ResetsBothSessionCountersTogether)
{
    SessionStore store;
    store.setText(Fld::SessionWon, "0012");
    store.setText(Fld::SessionLost, "0003");
    store.resetSessionCounters();
    EXPECT_EQ(store.text(Fld::SessionWon), "0000");
    EXPECT_EQ(store.text(Fld::SessionLost), "0000");
}

// EXPECT_DEBUG_DEATH expects the call to die in a debug build; otherwise it just runs the call.
// The cases cover a position below 1, a negative length and a field ending past Size.
TEST(SessionStoreDeathTest, RefusesFieldsOutsideTheBlock)
{
    const struct {
        int position;
        int length;
    } cases[] = {{0, 1}, {-5, 3}, {995, 6}, {1000, 1}, {10, -1}};
    for (const auto& c : cases) {
        SessionStore store;
        // Asserted in a checking build; refused without writing in any build.
        EXPECT_DEBUG_DEATH(store.setText(c.position, c.length, "XXXXXXXX"), "") << c.position;
        EXPECT_DEBUG_DEATH(EXPECT_EQ(store.text(c.position, c.length), ""), "") << c.position;
        // The whole block must still be blank afterwards, so a refused call wrote nothing.
        EXPECT_EQ(store.text(1, SessionStore::Size), "") << c.position;
    }
    SessionStore store;
    // The last cell is the boundary case: a field at Size with length 1 is accepted and leaves
    // cells 1..Size-1 blank.
    store.setText(SessionStore::Size, 1, "Z");
    EXPECT_EQ(store.text(1, SessionStore::Size), std::string(SessionStore::Size - 1, ' ') + "Z");
}

} // namespace
} // namespace kst
