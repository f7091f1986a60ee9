/*
 * Small helpers on byte strings and whole numbers: trimming and padding with blanks, splicing text
 * into a column, fixed-width number and time formatting, word splitting and strict number parsing,
 * powers that stop at the ends of the range, and reading data-file sections with their byte shift
 * and title placeholders. No function keeps state, so they can be called in any order, and each
 * returns a new string, number or list of views. Negative counts and widths are clamped to 0
 * before any use.
 */
#include "storage/TextUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kst {

// ---- blanks, padding, pieces -----------------------------------------------------------------

std::string trimRight(std::string_view text)
{
    // Only the space character counts as blank, so an empty or all-blank text has no such position
    // and gives the empty string.
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trimLeft(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string padRight(std::string_view text, int width)
{
    // Clamping first keeps a negative width from wrapping to a huge size_t; substr cuts a longer
    // text and resize pads a shorter one, so "ab" in width 4 gives "ab  ".
    const std::size_t w = std::size_t(std::max(width, 0));
    std::string out(text.substr(0, w));
    out.resize(w, ' ');
    return out;
}

std::string rightPart(std::string_view text, int n)
{
    // count never exceeds the size, so the start of substr cannot underflow: "abc" with n 5 starts
    // at 0.
    const std::size_t count = std::min(std::size_t(std::max(n, 0)), text.size());
    return std::string(text.substr(text.size() - count));
}

std::string repeated(char c, int n)
{
    return std::string(std::size_t(std::max(n, 0)), c);
}

std::string splicedText(std::string_view text, int position, int n, std::string_view insert)
{
    // Position 3 becomes index 2, and positions 0 and below both become index 0.
    const std::size_t start = std::size_t(std::max(position, 1) - 1);
    std::string out(text);
    if (out.size() < start)
        out.resize(start, ' ');
    // After the padding, start is at most the size, so the subtraction cannot wrap: "abcdef" with
    // position 3, n 2 and insert "XY" gives "abXYef".
    const std::size_t count = std::min(std::size_t(std::max(n, 0)), out.size() - start);
    out.replace(start, count, insert);
    return out;
}

// ---- numbers ---------------------------------------------------------------------------------

std::string formatNumber(double number, int width, int decimals, std::string_view decimalSeparator)
{
    width = std::max(width, 0);
    decimals = std::max(decimals, 0);
    const std::string overflow(std::size_t(width), '*');
    if (!std::isfinite(number))
        return overflow;
    // Rounding the scaled value rounds halves away from zero, as a player expects of 2.5.
    const double scaled = std::round(number * std::pow(10.0, decimals));
    // A finite number scaled by many decimals can still overflow to infinity.
    if (!std::isfinite(scaled))
        return overflow;

    char buffer[400]; // the largest double has 309 digits
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(scaled), std::chars_format::fixed, 0);
    if (ec != std::errc())
        return overflow;
    std::string digits(buffer, end);
    if (decimals > 0) {
        // Leading zeros keep one digit before the separator: 5 with two decimals gives "5", then
        // "005", then "0.05".
        if (digits.size() <= std::size_t(decimals))
            digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(decimals), decimalSeparator);
    }
    const bool negative = scaled < 0; // -0.4 rounds to zero and shows no minus
    const std::size_t length = digits.size() + (negative ? 1 : 0);
    if (length > std::size_t(width))
        return overflow;
    // Zeros go between the sign and the digits: 3.14159 with width 6 and two decimals gives "3.14"
    // of length 4, so the result is "003.14".
    return (negative ? "-" : "") + std::string(std::size_t(width) - length, '0') + digits;
}

std::string secondsToText(long seconds, int hourDigits, std::string_view timeSeparator)
{
    const long s = std::max(seconds, 0L);
    // Minutes and seconds are always below 60 here, so each has exactly two digits.
    const auto twoDigits = [](long v) { return std::string{char('0' + v / 10), char('0' + v % 10)}; };
    std::string hours = std::to_string(s / 3600);
    // The hours are never cut, so 100 hours with two hour digits still show as "100".
    if (hours.size() < std::size_t(std::max(hourDigits, 0)))
        hours.insert(0, std::size_t(hourDigits) - hours.size(), '0');
    return hours + std::string(timeSeparator) + twoDigits(s % 3600 / 60) + std::string(timeSeparator)
        + twoDigits(s % 60);
}

std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < line.size();) {
        // Skips the separators before a word; if none follows, the line ended in separators.
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        // The views point into line, so the caller's text must outlive the result.
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long numberOr(std::string_view text, long fallback)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" and "" give fallback. A value outside the range of
    // long is reported by from_chars as an error and also gives fallback, and a leading "+" is not
    // accepted.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

std::string zeroPadded(long value, int digits)
{
    // The magnitude as unsigned, so that the most negative long has one too.
    const unsigned long magnitude = value < 0 ? 0ul - (unsigned long)value : (unsigned long)value;
    const std::string number = std::to_string(magnitude);
    // The minus takes one of the digit positions, so -1 in 4 gets three digits, "001".
    const std::size_t width = std::size_t(std::max(digits - (value < 0 ? 1 : 0), 0));
    return (value < 0 ? "-" : "") + std::string(number.size() < width ? width - number.size() : 0, '0') + number;
}

long long power(long long base, int exponent)
{
    constexpr long long maxValue = std::numeric_limits<long long>::max();
    constexpr long long minValue = std::numeric_limits<long long>::min();
    // An odd exponent keeps the sign of a negative base: (-2)^3 is negative and (-2)^2 positive.
    const bool negative = base < 0 && exponent % 2 != 0;
    if (base == 0)
        return exponent == 0 ? 1 : 0;
    if (base == 1 || base == -1)
        return negative ? -1 : 1;
    if (exponent < 0)
        return 0;
    // |base| >= 2, so the magnitude leaves the range within 64 turns.
    const unsigned long long magnitude = base < 0 ? 0ULL - (unsigned long long)base : (unsigned long long)base;
    // A negative result may go one step further, since the size of min is max + 1.
    const unsigned long long limit = negative ? (unsigned long long)maxValue + 1 : (unsigned long long)maxValue;
    unsigned long long result = 1;
    for (int i = 0; i < exponent; ++i) {
        // The test before each product keeps the multiplication in range: at 10^18 the next factor
        // would pass max, so 10^19 gives max.
        if (result > limit / magnitude)
            return negative ? minValue : maxValue;
        result *= magnitude;
    }
    if (negative)
        return result == (unsigned long long)maxValue + 1 ? minValue : -(long long)result;
    return (long long)result;
}

long long maximum(long long a, long long b)
{
    return std::max(a, b);
}

// ---- data-file texts -------------------------------------------------------------------------

std::vector<std::string> extractSection(const std::vector<std::string>& lines, std::string_view header)
{
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines) {
        // A header line opens a run but is not copied itself; because it is tested first, a header
        // that begins with "[" reopens a run instead of closing it.
        if (line.starts_with(header))
            inside = true;
        else if (line.starts_with('['))
            inside = false;
        else if (inside)
            out.push_back(line);
    }
    return out;
}

std::string characterShift(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const unsigned code = static_cast<unsigned char>(c);
        // Codes 80 to 255 move down to 32 to 207, and codes 0 to 79 move up to 48 to 127.
        c = static_cast<char>(code >= 80 ? code - 48 : code + 48);
    }
    return out;
}

std::string placeholders(std::string_view text)
{
    static constexpr std::string_view title = "Kestrane 2000";
    std::string out(text);
    // "[Program]" does not match inside "[Program_sw]", because the bracket after "Program"
    // differs, so each tag is found on its own.
    for (const std::string_view tag : {std::string_view("[Program]"), std::string_view("[Program_sw]")}) {
        if (const std::size_t at = out.find(tag); at != std::string::npos)
            out.replace(at, tag.size(), title);
    }
    return out;
}

} // namespace kst
