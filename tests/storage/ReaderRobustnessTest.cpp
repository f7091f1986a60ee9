// Damaged and random files fed to every reader of data files (and to the writers that must read
// before they write): nothing may crash, and where the contract promises defaults, defaults come.

#include "storage/ProfileFile.h"
#include "storage/SectionFile.h"

#include "platform/test/TestPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace kst {
namespace {

using namespace std::string_literals;

// A well-formed sample that every mutation starts from. Section 0001 holds a key that begins
// another key, Preference holds a numeric Speed, and the last section ends without a line end, so
// cutting and flipping bytes hits each of these shapes.
const std::string kValid = "[Version]\r\nVersion=0300\r\n\r\n"
                           "[0001]\r\nAnna=000001 000002 000003\r\nAnna2=000004 000005 000006\r\n\r\n"
                           "[Preference]\r\nSpeed=3\r\nSounds_Enabled=Y\r\n"
                           "[0002]\r\n01-01=aaaa x\r\n01-02=bbbb x\r\n\r\n"
                           "[Anna Smith]\r\nT01=123456789\r\nT02=987654321";

// Pairs up with kDefaults by index; the third key appears nowhere in kValid.
const std::vector<std::string> kKeys = {"Anna", "Anna2", "Missing"};
const std::vector<std::string> kDefaults = {"d1", "d2", "d3"};

// Produces damaged file contents from a seeded generator; the same seed always gives the same
// sequence, so the seed and case number in a failure label are enough to rebuild the failing file.
class Damage {
public:
    explicit Damage(unsigned seed) : m_random(seed) {}

    std::string next()
    {
        // Eight outcomes; values 6 and 7 both fall to default, so the combined mutation comes up
        // twice as often as each single one (2 in 8).
        switch (below(8)) {
        case 0: return randomBytes(below(3000));
        // The length runs from 0 to the full size inclusive, so both the empty file and the
        // untouched sample can occur.
        case 1: return kValid.substr(0, below(kValid.size() + 1));
        case 2: return truncateAtMark(kValid);
        case 3: return flipBytes(kValid);
        case 4: return removeAll(kValid, below(2) ? '\r' : '\n');
        case 5: return sprinkle(kValid);
        default: return sprinkle(truncateAtMark(flipBytes(kValid)));
        }
    }

private:
    // Uniform in [0, n-1]. The n == 0 guard is needed because n - 1 would wrap to the largest
    // size_t and draw from the whole range; callers pass container sizes that may be zero.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    char anyByte()
    {
        // Mostly the bytes that carry structure, so that random files still look like section files.
        static constexpr char structure[] = {'[', ']', '=', '\r', '\n', '\0', ' ', '0', '1', 'A'};
        // Half the draws come from the structure table, half from all 256 byte values.
        return below(2) ? structure[below(sizeof structure)] : char(below(256));
    }

    std::string randomBytes(std::size_t n)
    {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += anyByte();
        return s;
    }

    // Cut right before or after one of the bytes that carry structure.
    std::string truncateAtMark(const std::string& s)
    {
        // Each structural byte at index i gives a cut length of i or i + 1, so the prefix ends
        // just before or just after it; i + 1 never exceeds the size, so substr stays in range.
        std::vector<std::size_t> marks;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (std::string_view("[]=\r\n").find(s[i]) != std::string_view::npos)
                marks.push_back(i + below(2));
        }
        // Text with no structural byte is returned whole rather than cut.
        return marks.empty() ? s : s.substr(0, marks[below(marks.size())]);
    }

    std::string flipBytes(std::string s)
    {
        // Makes 1 to 8 replacements, possibly at the same spot twice; the emptiness check stops
        // the loop on an empty string, where below(0) would give index 0 of nothing.
        for (std::size_t n = 1 + below(8); n > 0 && !s.empty(); --n)
            s[below(s.size())] = anyByte();
        return s;
    }

    static std::string removeAll(std::string s, char c)
    {
        // Erase-remove: dropping every CR leaves LF-only lines, and dropping every LF leaves lines
        // separated only by CR.
        s.erase(std::remove(s.begin(), s.end(), c), s.end());
        return s;
    }

    std::string sprinkle(std::string s)
    {
        static constexpr char marks[] = {'[', '=', '\0', ']'};
        // Inserts 1 to 10 marks at positions 0 through size, so a mark can also land after the
        // last byte; NUL is among them.
        for (std::size_t n = 1 + below(10); n > 0; --n)
            s.insert(below(s.size() + 1), 1, marks[below(sizeof marks)]);
        return s;
    }

    std::mt19937 m_random;
};

class ReaderRobustnessTest : public ::testing::Test {
protected:
    std::string path() const { return m_tmp.file("DATA.DAT"); }
    void put(const std::string& bytes) const { m_tmp.write("DATA.DAT", bytes); }

    // content is nothing for a directory in place of the file.
    void checkReaders(const std::optional<std::string>& content, const std::string& label)
    {
        SCOPED_TRACE(label);
        // A section can only be found if the text "[0001]" is present somewhere, so the strict
        // checks below apply only when it is absent.
        const bool mayHoldSection = content && content->find("[0001]") != std::string::npos;

        // A found header must really be at that offset and must start a line, either at offset 0
        // or right after an LF.
        const std::optional<std::uint64_t> at = sectionFind(path(), "[0001]");
        if (at) {
            ASSERT_TRUE(mayHoldSection);
            EXPECT_EQ(content->compare(*at, 6, "[0001]"), 0);
            EXPECT_TRUE(*at == 0 || (*content)[*at - 1] == '\n');
        }

        // When not found, the value is exactly the default given; found or not, it never spans a
        // line or ends in a space.
        const ValueRead value = sectionReadValue(path(), "0001", "Anna", "dflt");
        if (!value.found) {
            EXPECT_EQ(value.value, "dflt");
        }
        EXPECT_EQ(value.value.find('\n'), std::string::npos);
        EXPECT_TRUE(value.value.empty() || value.value.back() != ' ');

        // Whatever the damage, there is one value per requested key.
        const KeysRead keys = sectionReadKeys(path(), "0001", kKeys, kDefaults);
        ASSERT_EQ(keys.values.size(), kKeys.size());
        if (!mayHoldSection) {
            EXPECT_FALSE(keys.allFound);
            EXPECT_EQ(keys.values, kDefaults);
            EXPECT_FALSE(value.found);
            EXPECT_FALSE(at);
        }

        for (const std::string& line : sectionReadLines(path(), "0001")) {
            EXPECT_FALSE(line.empty());
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
        if (!mayHoldSection) {
            EXPECT_TRUE(sectionReadLines(path(), "0001").empty());
        }
        for (const std::string& name : sectionNames(path()))
            EXPECT_EQ(name.find('\n'), std::string::npos);

        // Only a directory, passed as no content, counts as unreadable. Otherwise every byte must
        // come back: the lines joined with LF must equal the content with CR LF folded and the
        // last line completed.
        const LinesRead lines = loadLines(path());
        if (!content) {
            EXPECT_TRUE(lines.unreadable);
            EXPECT_TRUE(lines.lines.empty());
        } else {
            EXPECT_FALSE(lines.missing || lines.unreadable);
            EXPECT_EQ(joined(lines.lines), normalised(*content));
        }

        // The numeric read must fall back to its own default whenever the text read fell back to
        // its default.
        const ProfileFile cfg(path());
        EXPECT_EQ(cfg.readText("Preference", "No_Such_Key", "dflt"), "dflt");
        const std::string speed = cfg.readText("Preference", "Speed", "dflt");
        EXPECT_EQ(speed.find('\n'), std::string::npos);
        const long number = cfg.readNumber("Preference", "Speed", -99);
        if (speed == "dflt") {
            EXPECT_EQ(number, -99);
        }
    }

    // Whatever the damage, a write that succeeds can be read back.
    void checkWriters(const std::string& label)
    {
        // Runs after the readers on the same damaged file, so each writer first reads the damage
        // and then must read its own write back.
        SCOPED_TRACE(label);
        EXPECT_TRUE(sectionWriteValue(path(), "0001", "Anna", "012345", m_boxes));
        EXPECT_EQ(sectionReadValue(path(), "0001", "Anna", "").value, "012345");
        EXPECT_TRUE(sectionOverwrite(path(), "0002", {"01-01", "01-02"}, {"AAAA x", "BBBB x"}, m_boxes));
        EXPECT_EQ(sectionReadKeys(path(), "0002", {"01-01", "01-02"}, {}).values,
                  (std::vector<std::string>{"AAAA x", "BBBB x"}));
        ProfileFile cfg(path());
        EXPECT_TRUE(cfg.writeText("Preference", "Speed", "7"));
        EXPECT_EQ(cfg.readNumber("Preference", "Speed", -1), 7);
        // The streamed text is only evaluated when the expectation fails, that is when a message
        // was shown, so front() always has an element.
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().front();
    }

    // Appends an LF after each line, including the last: {"a", ""} gives "a\n\n".
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& line : lines)
            s += line + "\n";
        return s;
    }

    // The file as the lines must give it back: CR LF as LF, and a last line completed.
    static std::string normalised(const std::string& content)
    {
        // A CR is dropped only when an LF follows it, so a lone CR in mid-file survives.
        std::string s;
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (!(content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n'))
                s += content[i];
        }
        // Completes the last line: "a" gives "a\n", and a trailing lone CR is replaced, so "a\r"
        // also gives "a\n"; an empty file stays empty.
        if (!s.empty() && s.back() != '\n') {
            if (s.back() == '\r')
                s.pop_back();
            s += '\n';
        }
        return s;
    }

    test::TempDir m_tmp{"robust"};
    test::ScriptedMessageBoxes m_boxes;
};

// Four seeds of 500 files each; the loop stops at the first failure so that one label is reported
// instead of a cascade.
TEST_F(ReaderRobustnessTest, DamagedFilesNeverCrashAReader)
{
    for (const unsigned seed : {1u, 2u, 3u, 20261210u}) {
        Damage damage(seed);
        for (int i = 0; i < 500; ++i) {
            const std::string content = damage.next();
            const std::string label = "seed " + std::to_string(seed) + " case " + std::to_string(i);
            put(content);
            checkReaders(content, label);
            checkWriters(label);
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }
}

// Covers a line of one mebibyte with no line end, a megabyte value, headers that do not start a
// line, a long run of open brackets, and NUL bytes inside keys and values.
TEST_F(ReaderRobustnessTest, MegabyteLineAndFilesWithoutLineEnds)
{
    const std::string huge(1 << 20, 'x');
    const std::string cases[] = {
        huge,
        "[0001]\r\nAnna=" + huge,
        huge + "\r\n[0001]\r\nAnna=1\r\n",
        "[0001]" + huge + "[0001]",
        std::string(20000, '[') + "[0001]",
        "\0\0\0\r\n[0001]\r\nAn\0na=1\r\nAnna=\0\r\n"s,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        put(cases[i]);
        checkReaders(cases[i], "case " + std::to_string(i));
        checkWriters("case " + std::to_string(i));
    }
    put("[0001]\r\nAnna=" + huge);
    // The megabyte value reads back whole, so no length limit applies to a single value.
    EXPECT_EQ(sectionReadValue(path(), "0001", "Anna", "").value, huge);
}

// Readers treat a directory at the file's path as giving defaults, every writer fails, and the
// directory is left in place.
TEST_F(ReaderRobustnessTest, DirectoryInPlaceOfTheFileReadsAsDefaults)
{
    fs::create_directory(path());
    checkReaders(std::nullopt, "directory");
    EXPECT_EQ(sectionReadValue(path(), "0001", "Anna", "dflt").value, "dflt");
    EXPECT_EQ(ProfileFile(path()).readNumber("Preference", "Speed", 5), 5);

    EXPECT_FALSE(sectionWriteValue(path(), "0001", "Anna", "1", m_boxes));
    EXPECT_FALSE(ProfileFile(path()).writeText("Preference", "Speed", "7"));
    EXPECT_FALSE(saveLines(path(), {"x"}, m_boxes));
    EXPECT_TRUE(fs::is_directory(path()));
}

} // namespace
} // namespace kst
