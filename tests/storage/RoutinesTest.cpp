/*
 * Exercises the storage helpers that check for needed files, show message boxes, count display
 * colours and wait for a time. The fixture creates one real file and one folder, so the existence
 * checks meet both kinds. A required file that is missing is reported and ends the program through
 * RecordingApplication's exit code, whereas a missing picture is only reported. The delay tests
 * pair FakeClock with a pump that advances it on each turn, so each allowed wait can be traced
 * exactly.
 */
#include "storage/Routines.h"

#include "platform/test/TestPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace kst {
namespace {

using test::FakeClock;
using test::RecordingApplication;
using test::ScriptedMessageBoxes;

class RoutinesFiles : public ::testing::Test {
protected:
    // Gives the tests one existing file (GAMES.DAT) and one existing folder (DATA).
    void SetUp() override
    {
        fs::create_directories(m_tmp.path() / "DATA");
        m_tmp.write("GAMES.DAT", "x");
    }
    std::string path(const char* name) const { return m_tmp.file(name); }

    test::TempDir m_tmp{"routines"};
    ScriptedMessageBoxes m_messages;
    RecordingApplication m_app;
};

TEST_F(RoutinesFiles, ARequiredFileThatExistsPassesSilently)
{
    EXPECT_TRUE(requireFile(m_messages, m_app, path("GAMES.DAT")));
    EXPECT_TRUE(requireImageFile(m_messages, path("GAMES.DAT")));
    EXPECT_TRUE(m_messages.shown().empty());
    EXPECT_FALSE(m_app.exitCode().has_value());
}

TEST_F(RoutinesFiles, AMissingRequiredFileIsReportedAndEndsTheProgram)
{
    // DATA exists but is a folder, so it fails the file check the same way a missing name does.
    for (const char* name : {"KST.RGF", "DATA"}) { // a folder is not the file
        m_messages.clear();
        EXPECT_FALSE(requireFile(m_messages, m_app, path(name))) << name;
        ASSERT_EQ(m_messages.shown().size(), 1u);
        EXPECT_EQ(m_messages.shown()[0].kind, "error");
        EXPECT_EQ(m_messages.shown()[0].caption, "Error");
        EXPECT_EQ(m_messages.shown()[0].text, "Cannot find file:\r" + path(name)
                                                  + "\rCopy the file into the directory that above is specified"
                                                    "\ror reinstall the program.");
        // Exit code 1 is recorded on each failure.
        EXPECT_EQ(m_app.exitCode(), 1);
    }
}

TEST_F(RoutinesFiles, AMissingPictureIsReportedButTheProgramGoesOn)
{
    EXPECT_FALSE(requireImageFile(m_messages, path("B001.bmp")));
    ASSERT_EQ(m_messages.shown().size(), 1u);
    EXPECT_EQ(m_messages.shown()[0].kind, "error");
    EXPECT_EQ(m_messages.shown()[0].caption, "Error");
    EXPECT_EQ(m_messages.shown()[0].text, "Cannot find images file:\r" + path("B001.bmp")
                                              + "\rSome program components cannot be shown correctly."
                                                "\rCopy the file into the directory that above is specified"
                                                "\ror reinstall the program.");
    EXPECT_FALSE(m_app.exitCode().has_value());
}

TEST_F(RoutinesFiles, TellsFoldersFromFiles)
{
    EXPECT_TRUE(directoryExists(path("DATA")));
    EXPECT_FALSE(directoryExists(path("GAMES.DAT")));
    EXPECT_FALSE(directoryExists(path("Nowhere")));
    EXPECT_FALSE(directoryExists(""));
}

TEST(Routines, BoxesShowTheirTextAndOnlyYesConfirms)
{
    ScriptedMessageBoxes messages;
    infoBox(messages, "Done.");
    messages.queueAnswer(Answer::Yes);
    EXPECT_TRUE(askBox(messages, "Delete?"));
    messages.queueAnswer(Answer::No);
    EXPECT_FALSE(askBox(messages, "Delete?"));
    // No answer is queued, so the box closes without one, and that counts as No; in all, four
    // boxes are recorded.
    EXPECT_FALSE(askBox(messages, "Delete?")); // closed without an answer
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[0].kind, "information");
    EXPECT_EQ(messages.shown()[0].text, "Done.");
    EXPECT_EQ(messages.shown()[1].kind, "warningYesNo");
    EXPECT_EQ(messages.shown()[1].text, "Delete?");
}

TEST(Routines, CountsTheColoursOfADisplay)
{
    const struct {
        int bits;
        long colours;
    } cases[] = {{1, 2}, {4, 16}, {8, 256}, {16, 65536}, {24, 16777216}, {32, 999999999}, {0, 1}, {-3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(colourCount(c.bits), c.colours) << c.bits;
}

// Remembers how long each turn of a wait was allowed to take.
class RecordingPump : public EventPump {
public:
    explicit RecordingPump(FakeClock& clock, std::uint64_t advance) : m_clock(clock), m_advance(advance) {}
    // Records the allowance of each turn and then moves the clock on by a fixed step, as if
    // handling the messages took that long.
    void processPendingEvents(int maxWaitMs) override
    {
        waits.push_back(maxWaitMs);
        m_clock.advance(m_advance);
    }
    std::vector<int> waits;

private:
    FakeClock& m_clock;
    std::uint64_t m_advance;
};

TEST(Routines, DelayHandlesMessagesOnEveryTurnUntilTheTimeHasPassed)
{
    FakeClock clock;
    // Reading the clock no longer moves it, so only the pump advances time.
    clock.setStepPerRead(0);
    RecordingPump events(clock, 30);
    const std::uint64_t start = clock.ticks();
    delay(clock, events, 100);
    // Trace: 100 ms remain, so the first turn gets 100 and the clock moves 30; the next turns get
    // 70, 40 and 10. After four turns 120 ms have passed, which is at least 100, so the delay ends
    // 20 ms late.
    EXPECT_EQ(events.waits, (std::vector<int>{100, 70, 40, 10}));
    EXPECT_EQ(clock.ticks() - start, 120u);

    events.waits.clear();
    delay(clock, events, 0);
    // A zero or negative delay makes no turn at all.
    delay(clock, events, -5);
    EXPECT_TRUE(events.waits.empty());
}

TEST(Routines, DelayWithoutMessagesStillWaitsItsTime)
{
    FakeClock clock;
    // Each clock read advances 7 ticks and there is no pump; the upper bound allows for only a few
    // reads past the deadline.
    clock.setStepPerRead(7);
    const std::uint64_t start = clock.ticks();
    delayWithoutEvents(clock, 50);
    EXPECT_GE(clock.ticks() - start, 50u);
    EXPECT_LT(clock.ticks() - start, 50u + 3 * 7);
}

} // namespace
} // namespace kst
