/*
 * Reads and writes the fixed-width text of the statistics records, the game-log lines and the
 * hi-score lines. Columns are 1-based (first, width) pairs: fieldOf cuts one out, fieldNumber
 * reads it, and fixedNumber clamps a value to its width and pads it. The statistics record is
 * driven by one table of columns and member pointers, so parsing and formatting keep the same
 * layout. The readers only check columns, so a line that passes has every field where the writers
 * put it.
 */
#include "stats/Records.h"

#include "storage/TextUtils.h"

#include <algorithm>
#include <array>

namespace kst {

std::string_view fieldOf(std::string_view line, Column column)
{
    // Columns count from 1. A column that starts past the end gives an empty view, and one cut
    // short by the end of the line comes back shorter, so a 50-character line gives 8 characters
    // for column {43, 12}.
    const std::size_t first = std::size_t(column.first - 1);
    if (first >= line.size())
        return {};
    return line.substr(first, std::size_t(column.width));
}

std::optional<long long> fieldNumber(std::string_view text)
{
    // A lone "-" leaves no digits and is refused. Because digits is not empty here, text is not
    // empty either, and text.front() at the return is safe.
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    // Eighteen digits always fit a long long; no field is that wide.
    if (digits.empty() || digits.size() > 18 || !allDigits(digits))
        return std::nullopt;
    long long value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return text.front() == '-' ? -value : value;
}

std::string fixedNumber(long long value, int width)
{
    // With width 6 the range is -99999 to 999999, so 1234567 is written as 999999 and the field
    // never grows past its width.
    const long long largest = power(10, width) - 1;
    const long long smallest = -(power(10, width - 1) - 1); // the minus takes one character
    return zeroPadded(long(std::clamp(value, smallest, largest)), width);
}

std::string dateText(const DateTime& moment)
{
    // Eight characters, year first.
    return zeroPadded(moment.year, 4) + zeroPadded(moment.month, 2) + zeroPadded(moment.day, 2);
}

std::string timeText(const DateTime& moment, char separator)
{
    return zeroPadded(moment.hour, 2) + separator + zeroPadded(moment.minute, 2) + separator
        + zeroPadded(moment.second, 2);
}

// ---- statistics record ----------------------------------------------------------------------

namespace {

// The column and the member it fills. Walking one table in both directions keeps parse and format
// in step.
struct StatField {
    Column column;
    long long StatRecord::*value;
};

// Six-wide counts at columns 1, 8, 15, 22, 29 and 36, each followed by a blank. The total score is
// 12 wide at 43 to 54, then a blank at 55 and the reserved zeros from 56 to 67.
constexpr std::array<StatField, 7> statFields{{
    {{1, 6}, &StatRecord::won},
    {{8, 6}, &StatRecord::lost},
    {{15, 6}, &StatRecord::longestWon},
    {{22, 6}, &StatRecord::longestLost},
    {{29, 6}, &StatRecord::currentWon},
    {{36, 6}, &StatRecord::currentLost},
    {{43, 12}, &StatRecord::totalScore},
}};
constexpr Column statReservedColumn{56, 12}; // always zeros

} // namespace

StatRecordRead parseStatRecord(std::string_view value)
{
    StatRecordRead read;
    // A wrong width marks the record damaged, but the fields are still read.
    read.damaged = value.size() != std::size_t(StatRecordWidth);
    for (const StatField& field : statFields) {
        const std::optional<long long> n = fieldNumber(fieldOf(value, field.column));
        // Counts are never negative; a negative count is as unreadable as letters.
        if (!n || (field.value != &StatRecord::totalScore && *n < 0)) {
            read.damaged = true;
            // Reading stops at the first bad field, so the fields before it keep their parsed
            // values and the rest keep their defaults. Callers use this partly read record.
            break;
        }
        read.record.*field.value = *n;
    }
    if (!read.damaged) {
        // These are the seven separator columns between the fields. They are checked only when
        // every number was read.
        for (const Column blank : {Column{7, 1}, Column{14, 1}, Column{21, 1}, Column{28, 1}, Column{35, 1},
                                   Column{42, 1}, Column{55, 1}})
            read.damaged = read.damaged || fieldOf(value, blank) != " ";
        read.damaged = read.damaged || fieldOf(value, statReservedColumn) != "000000000000";
    }
    return read;
}

std::string formatStatRecord(const StatRecord& record)
{
    std::string text;
    for (const StatField& field : statFields)
        text += fixedNumber(record.*field.value, field.column.width) + " ";
    // Each field plus one blank, then the reserved zeros, which gives the same layout that
    // parseStatRecord checks.
    return text + "000000000000";
}

// ---- game log -------------------------------------------------------------------------------

namespace {

// The score as the session keeps it: at most 6 characters, no padding.
std::string scoreText(int score) { return std::to_string(std::clamp(score, -99999, 999999)); }

} // namespace

std::string formatLogLine(const LogEntry& e, char timeSeparator)
{
    // The columns, checked by logLineWellFormed: date 1-8, time 10-17, seconds 19-24, game 26-29,
    // name 31-80, player 82-111, result 113-117, mode 118-119, score 121-126, number 128-142 and
    // version from 144. There are single blanks between them, and none between the result and the
    // mode.
    return dateText(e.end) + " " + timeText(e.end, timeSeparator) + " " + fixedNumber(e.seconds, 6) + " "
        + fixedNumber(e.gameId, 4) + " " + padRight(e.gameName, 50) + " " + padRight(e.player, 30) + " "
        + (e.won ? "Won  " : "Lost ") + fixedNumber(e.scoreMode, 2) + " " + padRight(scoreText(e.score), 6)
        + " " + padRight(e.number, 15) + " " + std::string(LogLineVersion);
}

int logLineGame(std::string_view line)
{
    const std::string_view field = fieldOf(line, LogGameColumn);
    const std::optional<long long> n = field.size() == 4 && allDigits(field) ? fieldNumber(field) : std::nullopt;
    // -1 marks a line without a four-digit game, so it never matches a game chosen for clearing.
    return n ? int(*n) : -1;
}

// The trailing blanks are dropped so the field compares equal to the bare name.
std::string logLinePlayer(std::string_view line) { return trimRight(fieldOf(line, LogPlayerColumn)); }

bool logLineWellFormed(std::string_view line)
{
    if (line.size() != std::size_t(LogLineWidth))
        return false;
    // The width check comes first, since the blank checks below index the line directly. The name,
    // player, time, score and number fields are not checked.
    const auto digits = [&](Column c) { return allDigits(fieldOf(line, c)); };
    const std::string_view result = fieldOf(line, {113, 5});
    for (const int blank : {9, 18, 25, 30, 81, 120, 127, 143})
        if (line[std::size_t(blank - 1)] != ' ')
            return false;
    return digits({1, 8}) && digits({19, 6}) && digits(LogGameColumn) && digits({118, 2})
        && (result == "Won  " || result == "Lost ") && fieldOf(line, {144, 4}) == LogLineVersion;
}

// ---- hi-score line --------------------------------------------------------------------------

std::string formatHiScoreLine(const HiScoreEntry& e, char timeSeparator)
{
    // Score 1-6, seconds 8-13, date 15-22, time 24-31, player 33-62, then the number and the
    // result. The closing " x" matches the end that normalHiScoreLine gives.
    return fixedNumber(e.score, 6) + " " + fixedNumber(e.seconds, 6) + " " + dateText(e.end) + " "
        + timeText(e.end, timeSeparator) + " " + padRight(e.player, 30) + " " + padRight(e.number, 15) + " "
        + (e.won ? "Won " : "Lost") + " x";
}

std::string emptyHiScoreLine() { return normalHiScoreLine(""); }

// Every stored line, empty or not, is brought to the body width followed by " x".
std::string normalHiScoreLine(std::string_view line) { return padRight(line, HiScoreBodyWidth) + " x"; }

bool hiScoreLineEmpty(std::string_view line)
{
    // A line counts as empty by its score field alone.
    return trimRight(fieldOf(line, HiScoreScoreColumn)).empty();
}

} // namespace kst
