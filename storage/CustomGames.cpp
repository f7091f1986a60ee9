/*
 * Reads and rewrites the customized games file. readAll steps through the lines one record at a
 * time from the second line, keeping valid records with their first line indices and noting
 * damaged ones. The public readers go through readRecords and never see the damaged records.
 * Adding and removing work on readAll's full line list and write it back whole with
 * replaceFileSafely, so damaged lines are kept as they were. Name comparison folds the case of
 * ASCII and Windows-1252 letters.
 */
#include "storage/CustomGames.h"

#include "storage/SectionFile.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace kst {

namespace {

struct Record {
    int code = 0;
    std::string name; // 50 characters
    int baseCode = -1;
    std::string overrides; // 7 characters
};

// Exactly the field's width of digits, else nothing.
int fixedNumber(std::string_view field, int width, int otherwise)
{
    // The field must be exactly width digits: "0812" gives 812, while "812" cut short by the end
    // of the line, or "08a1", gives otherwise.
    if (field.size() != std::size_t(width) || !allDigits(field))
        return otherwise;
    return std::stoi(std::string(field));
}

std::string_view columns(std::string_view line, std::size_t first, std::size_t count)
{
    // Columns count from 1; a start past the end of the line gives an empty view, and substr
    // shortens a field that runs past the end.
    return first - 1 < line.size() ? line.substr(first - 1, count) : std::string_view();
}

// Records start at lines 2, 32, 62 ...; a record cut short by the end of the file still has its
// first line and gives blanks for whatever is missing.
struct RecordsRead {
    LinesRead file;
    std::vector<Record> records;
    std::vector<std::size_t> firstLines; // of each record, 0-based in file.lines
    std::vector<std::size_t> damaged;    // first lines of the records passed over
};

RecordsRead readAll(const std::string& path)
{
    RecordsRead read{loadLines(path), {}, {}, {}};
    const std::vector<std::string>& lines = read.file.lines;
    // One flag per code from 8000 to 9999, for spotting a code that appears twice.
    std::vector<bool> seen(kLastCustomCode - kFirstCustomCode + 1, false);
    // Index 0 is the version tag, so records start at indices 1, 31, 61 and so on.
    for (std::size_t first = 1; first < lines.size(); first += kCustomRecordLines) {
        const std::string& head = lines[first];
        Record r;
        r.code = fixedNumber(columns(head, 1, 4), 4, 0);
        // A code out of range, or one an earlier record holds, would pass for another game.
        if (r.code < kFirstCustomCode || r.code > kLastCustomCode || seen[std::size_t(r.code - kFirstCustomCode)]) {
            read.damaged.push_back(first);
            continue;
        }
        seen[std::size_t(r.code - kFirstCustomCode)] = true;
        // Padding gives every name its full 50 characters even when the line is short.
        r.name = padRight(columns(head, 5, kCustomNameWidth), kCustomNameWidth);
        r.baseCode = fixedNumber(columns(head, 55, 4), 4, -1);
        // With no second line the overrides are all blanks.
        r.overrides = padRight(first + 1 < lines.size() ? columns(lines[first + 1], 1, kCustomOverridesWidth) : "",
                                 kCustomOverridesWidth);
        read.records.push_back(std::move(r));
        read.firstLines.push_back(first);
    }
    return read;
}

std::vector<Record> readRecords(const std::string& path, bool* found = nullptr)
{
    RecordsRead read = readAll(path);
    // Found is false when the file is missing or unreadable; a file that was read but holds no
    // records still counts as found.
    if (found)
        *found = !read.file.missing && !read.file.unreadable;
    return std::move(read.records);
}

bool hasControlCharacters(std::string_view text)
{
    // Rejects every character below a space, line breaks among them, since a field has to fit
    // within its one fixed-width line.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

unsigned char foldCase(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // À..Þ but not ×
        return c + 32;
    switch (c) {
    case 0x8A: return 0x9A; // Š
    case 0x8C: return 0x9C; // Œ
    case 0x8E: return 0x9E; // Ž
    case 0x9F: return 0xFF; // Ÿ
    default: return c;
    }
}

// Every record code must lie in 8000..9999, as readAll ensures. When all 2000 codes are used, find
// returns the end and the result is 8000 + 2000 = 10000.
int freeCode(const std::vector<Record>& records)
{
    std::vector<bool> used(kLastCustomCode - kFirstCustomCode + 1, false);
    for (const Record& r : records)
        used[std::size_t(r.code - kFirstCustomCode)] = true;
    const auto free = std::find(used.begin(), used.end(), false);
    return kFirstCustomCode + int(free - used.begin());
}

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

std::string foldedGameName(std::string_view text)
{
    // For example, "Anna  " becomes "anna".
    std::string out = trimRight(text);
    for (char& c : out)
        c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
    return out;
}

bool comesBeforeByName(std::string_view a, std::string_view b)
{
    const std::string x = foldedGameName(a), y = foldedGameName(b);
    // The raw bytes break ties, so the order stays strict and fixed: "Anna" comes before "anna"
    // because 'A' is below 'a'.
    return x != y ? x < y : a < b;
}

bool sameGameName(std::string_view a, std::string_view b)
{
    return foldedGameName(a) == foldedGameName(b);
}

CustomGameList customGames(const std::string& path)
{
    CustomGameList list;
    bool found = false;
    const std::vector<Record> records = readRecords(path, &found);
    if (!found)
        return list;
    list.found = true;
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices keeps the four lists in step. The stable sort on the folded name alone keeps
    // names that differ only in case in file order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return foldedGameName(records[x].name) < foldedGameName(records[y].name);
    });
    for (const std::size_t i : order) {
        list.names.push_back(records[i].name);
        list.codes.push_back(records[i].code);
        list.baseCodes.push_back(records[i].baseCode);
        list.overrides.push_back(records[i].overrides);
    }
    return list;
}

int freeCustomCode(const std::string& path)
{
    return freeCode(readRecords(path));
}

CustomGameBase customGameBase(const std::string& path, int code)
{
    for (const Record& r : readRecords(path)) {
        if (r.code == code)
            return {true, r.baseCode, r.overrides};
    }
    return {};
}

int customGameCode(const std::string& path, std::string_view name)
{
    int code = -1;
    // The loop does not stop at a match, so the last record with that name wins.
    for (const Record& r : readRecords(path)) {
        if (sameGameName(r.name, name))
            code = r.code;
    }
    return code;
}

std::string customGameName(const std::string& path, int code)
{
    for (const Record& r : readRecords(path)) {
        if (r.code == code)
            return trimRight(r.name);
    }
    return {};
}

CustomGameWrite addCustomGameRecord(const std::string& path, std::string_view name, int baseGameId,
                                    std::string_view overrides)
{
    // Fields that are too long are refused rather than cut. The base game must be a catalogue
    // game, below the first custom code.
    if (name.size() > std::size_t(kCustomNameWidth) || overrides.size() > std::size_t(kCustomOverridesWidth)
        || hasControlCharacters(name) || hasControlCharacters(overrides) || baseGameId < 0
        || baseGameId >= kFirstCustomCode)
        return {false, -1, "The customized game cannot be stored as given."};
    RecordsRead read = readAll(path);
    // A missing file is not refused; it is created below.
    if (read.file.unreadable)
        return {false, -1, "Cannot read file: " + path};
    const int code = freeCode(read.records);
    if (code > kLastCustomCode)
        return {false, -1, "There is no room for more customized games."};
    std::vector<std::string>& lines = read.file.lines;
    if (lines.empty())
        lines.emplace_back(kCustomGamesVersion);
    // A last record cut short is made whole first, so that the new one starts where readers look.
    while ((lines.size() - 1) % kCustomRecordLines != 0)
        lines.emplace_back();
    lines.push_back(zeroPadded(code, 4) + padRight(name, kCustomNameWidth) + zeroPadded(baseGameId, 4));
    lines.push_back(padRight(overrides, kCustomOverridesWidth));
    // The remaining 28 blank lines complete the 30-line record.
    lines.insert(lines.end(), kCustomRecordLines - 2, std::string());
    const ReplaceResult saved = replaceFileSafely(path, joinedLines(lines));
    if (!saved.ok)
        return {false, -1, saved.message};
    return {true, code, {}};
}

CustomGameWrite removeCustomGameRecord(const std::string& path, int code)
{
    RecordsRead read = readAll(path);
    if (read.file.unreadable)
        return {false, code, "Cannot read file: " + path};
    std::vector<std::string>& lines = read.file.lines;
    // Only valid records are searched, so a damaged record with the same code stays in place.
    for (std::size_t i = 0; i < read.records.size(); ++i) {
        if (read.records[i].code != code)
            continue;
        const std::size_t first = read.firstLines[i];
        // The end is limited to the file's size, so a last record cut short is removed without
        // going past the end.
        lines.erase(lines.begin() + std::ptrdiff_t(first),
                    lines.begin() + std::ptrdiff_t(std::min(lines.size(), first + kCustomRecordLines)));
        const ReplaceResult saved = replaceFileSafely(path, joinedLines(lines));
        return {saved.ok, code, saved.message};
    }
    return {false, code, "Customized game " + std::to_string(code) + " is not in " + fileName(path)};
}

std::string customGamesDamage(const std::string& path)
{
    const RecordsRead read = readAll(path);
    if (read.damaged.empty())
        return {};
    std::string lines;
    for (const std::size_t first : read.damaged)
        lines += (lines.empty() ? "" : ", ") + std::to_string(first + 1);
    return "Damaged customized games in " + fileName(path) + " were left out (at line " + lines + ").";
}

} // namespace kst
