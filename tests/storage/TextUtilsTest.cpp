/*
 * Tests the text and number helpers: trimming, padding and cutting to widths, 1-based splicing,
 * fixed-width number and clock formatting, digit checks, strict whole-number parsing and zero
 * padding, saturating powers, section extraction from line lists, the character shift, and tag
 * replacement. A seeded random run at the end feeds byte lines through section extraction and the
 * character shift to check that their results keep fixed rules.
 */
#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace kst {
namespace {

// Only spaces are trimmed: the tab survives in both directions, and an all-blank or empty text
// becomes empty.
TEST(TextUtils, TrimsPadsAndCutsBlanksOnly)
{
    EXPECT_EQ(trimRight("  a b \t  "), "  a b \t");
    EXPECT_EQ(trimLeft("  \ta b  "), "\ta b  ");
    EXPECT_EQ(trimRight("    "), "");
    EXPECT_EQ(trimLeft(""), "");

    const struct {
        const char* text;
        int width;
        const char* padded;
        const char* right;
    } cases[] = {
        {"abc", 5, "abc  ", "abc"}, {"abcdef", 3, "abc", "def"}, {"abc", 0, "", ""},
        {"abc", -2, "", ""},        {"", 2, "  ", ""},            {"abc", 3, "abc", "abc"},
    };
    // padRight pads with blanks or cuts to width, and rightPart keeps the last width characters; a
    // width of 0 or less gives an empty result for both.
    for (const auto& c : cases) {
        EXPECT_EQ(padRight(c.text, c.width), c.padded) << c.text << ' ' << c.width;
        EXPECT_EQ(rightPart(c.text, c.width), c.right) << c.text << ' ' << c.width;
    }
    EXPECT_EQ(repeated('0', 3), "000");
    EXPECT_EQ(repeated('0', -1), "");
}

// splicedText replaces n characters at a 1-based position. A position past the end is first filled
// with blanks ("ab" at 5 gives "ab  XY"), position 0 acts as 1, a negative n inserts without
// removing, and an empty insert only deletes.
TEST(TextUtils, SplicesAtOneBasedColumns)
{
    const struct {
        const char* text;
        int position;
        int n;
        const char* insert;
        const char* expected;
    } cases[] = {
        {"abcdef", 1, 2, "XY", "XYcdef"},
        {"abcdef", 3, 2, "XYZ", "abXYZef"},
        {"abcdef", 6, 5, "XY", "abcdeXY"}, // n beyond the end takes what is there
        {"abcdef", 7, 0, "XY", "abcdefXY"},
        {"ab", 5, 2, "XY", "ab  XY"},      // a short record keeps the field at its column
        {"abcdef", 0, 1, "X", "Xbcdef"},
        {"abcdef", 2, -3, "X", "aXbcdef"},
        {"abcdef", 2, 3, "", "aef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splicedText(c.text, c.position, c.n, c.insert), c.expected)
            << c.text << ' ' << c.position << ' ' << c.n << ' ' << c.insert;
}

// The number is rounded with halves going away from zero, zero-filled to the width with the minus
// counted inside it, and shown as width asterisks when it does not fit. For example 9.996 with 2
// decimals rounds to 10.00, five characters, so width 4 gives "****". A result that rounds to zero
// gets no minus, a width of 0 or less gives "", negative decimals act as 0, and NaN and both
// infinities give asterisks.
TEST(TextUtils, FormatsNumbersIntoFixedWidths)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double number;
        int width;
        int decimals;
        const char* separator;
        const char* expected;
    } cases[] = {
        {42, 4, 0, ".", "0042"},
        {-5, 4, 0, ".", "-005"},
        {0, 4, 0, ".", "0000"},
        {1234567, 6, 0, ".", "******"},
        {123456, 6, 0, ".", "123456"},
        {-12, 3, 0, ".", "-12"},           // the minus fills the width exactly
        {-123, 3, 0, ".", "***"},          // the minus makes it too wide
        {-1, 3, 0, ".", "-01"},
        {-0.4, 3, 0, ".", "000"},          // rounds to zero: no minus
        {-0.0, 2, 0, ".", "00"},
        {2.5, 2, 0, ".", "03"},            // halves away from zero
        {-2.5, 3, 0, ".", "-03"},
        {1.25, 5, 1, ".", "001.3"},
        {3.14159, 6, 2, ",", "003,14"},    // the locale's separator
        {0.05, 4, 2, ".", "0.05"},
        {-0.05, 5, 2, ".", "-0.05"},
        {9.996, 4, 2, ".", "****"},        // rounding carries into a new digit
        {7, 0, 0, ".", ""},                // no room at all
        {7, -3, 0, ".", ""},
        {7, 3, -1, ".", "007"},
        {999999999999999.0, 15, 0, ".", "999999999999999"},
        {1e300, 8, 0, ".", "********"},
        {nan, 4, 0, ".", "****"},
        {inf, 4, 0, ".", "****"},
        {-inf, 4, 0, ".", "****"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.number, c.width, c.decimals, c.separator), c.expected)
            << c.number << " width " << c.width << " decimals " << c.decimals;
}

// 3725 seconds is 1 hour, 2 minutes and 5 seconds. The hours are zero-padded to hourDigits but
// never cut, 0 digits acts like 1, and negative inputs show as zero. LONG_MAX yields
// 2562047788015215 hours.
TEST(TextUtils, FormatsSecondsAsHoursMinutesSeconds)
{
    const struct {
        long seconds;
        int hourDigits;
        const char* separator;
        const char* expected;
    } cases[] = {
        {3725, 1, ":", "1:02:05"},
        {3725, 2, ":", "01:02:05"},
        {0, 1, ":", "0:00:00"},
        {59, 1, ":", "0:00:59"},
        {3599, 1, ":", "0:59:59"},
        {36000, 1, ":", "10:00:00"},   // more hours than digits: nothing is cut
        {3725, 1, ".", "1.02.05"},
        {3725, 0, ":", "1:02:05"},
        {-1, 1, ":", "0:00:00"},
        {LONG_MIN, 2, ":", "00:00:00"},
        {LONG_MAX, 1, ":", "2562047788015215:30:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(secondsToText(c.seconds, c.hourDigits, c.separator), c.expected) << c.seconds;
}

// The empty text counts as all digits. The failing cases include '/' and ':', the ASCII neighbours
// of '0' and '9'.
TEST(TextUtils, RecognisesDigitTexts)
{
    EXPECT_TRUE(allDigits(""));
    EXPECT_TRUE(allDigits("0123456789"));
    for (const char* text : {" 1", "1 ", "-1", "1.0", "a", "/", ":"})
        EXPECT_FALSE(allDigits(text)) << text;
}

// numberOr accepts only an optional minus and decimal digits filling the whole text. Blanks, a
// plus sign, an exponent or an overflowing value return the fallback, here 7.
TEST(TextUtils, ReadsAndWritesWholeNumbers)
{
    const std::pair<const char*, long> reads[] = {{"42", 42}, {"-001", -1}, {"0", 0},      {"", 7},
                                                  {"4 ", 7},  {" 4", 7},    {"1e3", 7},    {"+5", 7},
                                                  {"x", 7},   {"99999999999999999999", 7}};
    for (const auto& [text, value] : reads)
        EXPECT_EQ(numberOr(text, 7), value) << '"' << text << '"';

    // zeroPadded counts the minus within the digit count ("-001" for 4), never cuts a wider
    // number, treats a width of 0 or less as no padding, and prints LONG_MIN in full.
    const std::tuple<long, int, const char*> writes[] = {{6, 3, "006"},   {-1, 4, "-001"}, {1234, 3, "1234"},
                                                         {-12, 2, "-12"}, {0, 0, "0"},     {5, -1, "5"},
                                                         {std::numeric_limits<long>::min(), 3, "-9223372036854775808"}};
    for (const auto& [value, digits, text] : writes)
        EXPECT_EQ(zeroPadded(value, digits), text) << value;
}

// On overflow the result is clamped to the long long limit that matches its sign. (-2)^63 is
// exactly the minimum and is returned as is, while 2^63 is clamped to the maximum. Negative
// exponents give 0 for 2^-1 and -1 for (-1)^-3, and bases of 1 and -1 with exponent INT_MAX give 1
// and -1.
TEST(TextUtils, RaisesWholeNumbersToPowersWithoutOverflowing)
{
    const long long maxValue = std::numeric_limits<long long>::max();
    const long long minValue = std::numeric_limits<long long>::min();
    const struct {
        long long base;
        int exponent;
        long long expected;
    } cases[] = {
        {10, 12, 1000000000000LL}, {2, 0, 1},        {0, 0, 1},          {0, 5, 0},
        {-3, 3, -27},              {-2, 63, minValue}, {2, 63, maxValue}, {2, 62, 1LL << 62},
        {10, 400, maxValue},       {-10, 401, minValue}, {-1, INT_MAX, -1}, {1, INT_MAX, 1},
        {2, -1, 0},                {-1, -3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(power(c.base, c.exponent), c.expected) << c.base << '^' << c.exponent;
    EXPECT_EQ(maximum(-3, -7), -3);
}

// A section is every run of lines after a line starting with the header, up to the next line
// starting with '['. Runs are joined and blank lines are kept. "[Sect1] again" opens a second run,
// and the prefix "[Sect1" also picks up "[Sect10]", while "[Sect1]" does not.
TEST(TextUtils, ExtractsEveryRunOfASection)
{
    const std::vector<std::string> lines = {
        "intro", "[Sect1]", "a", "", "b", "[Sect2]", "x", "[Sect1] again", "c", "[Sect10]", "y",
    };
    EXPECT_EQ(extractSection(lines, "[Sect1]"), (std::vector<std::string>{"a", "", "b", "c"}));
    EXPECT_EQ(extractSection(lines, "[Sect1"), (std::vector<std::string>{"a", "", "b", "c", "y"}));
    EXPECT_EQ(extractSection(lines, "[Sect2]"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(extractSection(lines, "[SectS]").empty());
    EXPECT_TRUE(extractSection({}, "[Sect1]").empty());
}

// The shift keeps the text's length and maps the empty text to the empty text.
TEST(TextUtils, ShiftsCatalogueCharacters)
{
    EXPECT_EQ(characterShift(std::string(9, char(96)) + char(98)), "0000000002");
    EXPECT_EQ(characterShift(std::string{char(79), char(80), char(0), char(255), char(128)}),
              (std::string{char(127), char(32), char(48), char(207), char(80)}));
    EXPECT_EQ(characterShift(""), "");
}

// Each tag is replaced at its first occurrence only, so the second "[Program]" in a row stays as
// written.
TEST(TextUtils, ReplacesTheProgramTags)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"A&bout [Program]...", "A&bout Kestrane 2000..."},
        {"[Program_sw] and [Program]", "Kestrane 2000 and Kestrane 2000"},
        {"[Program][Program]", "Kestrane 2000[Program]"},
        {"no tag", "no tag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholders(c.text), c.expected) << c.text;
}

// Random byte lines (brackets and blanks made common) must never upset the readers.
TEST(TextUtilsRobustness, RandomLinesThroughSectionExtractionAndShift)
{
    // The fixed seed makes every round the same on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(20260101);
    const char common[] = {'[', ']', ' ', 'S', '1', '\r'};
    for (int round = 0; round < 20000; ++round) {
        // Up to 11 lines of up to 9 bytes; about one byte in three is taken from common so that
        // headers and blanks actually occur.
        std::vector<std::string> lines(random() % 12);
        for (std::string& line : lines) {
            line.resize(random() % 10);
            for (char& c : line)
                c = random() % 3 == 0 ? common[random() % sizeof common] : char(random() % 256);
        }
        const std::string header =
            lines.empty() || random() % 4 == 0 ? "[S" : lines[random() % lines.size()].substr(0, 3);

        const std::vector<std::string> extracted = extractSection(lines, header);
        // next only moves forward, so each extracted line must be found at or after the place
        // where the previous one was matched.
        std::size_t next = 0; // the extracted lines must be a subsequence of the input
        for (const std::string& e : extracted) {
            // A header line, or any line opening another section, must never appear among the
            // extracted lines.
            ASSERT_FALSE(e.starts_with('[') || e.starts_with(header)) << "round " << round;
            while (next < lines.size() && lines[next] != e)
                ++next;
            ASSERT_LT(next, lines.size()) << "round " << round;
            ++next;
        }
        for (const std::string& line : lines) {
            // The shift must keep the length of every line, and every output byte must be at least
            // 32.
            const std::string shifted = characterShift(line);
            ASSERT_EQ(shifted.size(), line.size());
            // Every byte lands in the printable range, whatever was stored.
            for (const char c : shifted)
                ASSERT_GE(static_cast<unsigned char>(c), 32);
        }
    }
}

} // namespace
} // namespace kst
