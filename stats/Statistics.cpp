/*
 * Keeps STAT.DAT, which holds one section per game named by its four-digit GameId with a key per
 * player whose value is the statistics record, plus a [Version] section. It also keeps the
 * one-line-per-game log. recordResult and logGame run at the end of a game, readStatistics and
 * readPlayerRecords serve the dialogs, and clearStatistics and renamePlayerData rewrite the files.
 * Damage found on the way is reported through files.reportDamage, and the operation then goes on.
 * The session counters in the SessionStore are raised by recordResult and reset by clearings.
 */
#include "stats/Statistics.h"

#include "storage/Preferences.h"
#include "storage/SectionFile.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace kst {

namespace {

// The session counters are kept as four-digit text and stop at 9999.
constexpr int SessionCounterDigits = 4;
constexpr long SessionCounterLimit = 9999;

// This is all a new or fully cleared STAT.DAT holds.
std::string versionHeader() { return "[Version]\r\nVersion=" + std::string(StatFileVersion) + "\r\n"; }

bool isVersionSection(std::string_view name)
{
    // The comparison ignores case, so "[VERSION]" and "[Version]" both count. Each character of
    // the section name is lowered and compared with the lowercase literal.
    return name.size() == 7 && std::equal(name.begin(), name.end(), "version", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

void addToCounter(SessionStore& store, Field counter)
{
    // A counter that numberOr cannot read starts from 0.
    const long now = numberOr(store.text(counter), 0);
    store.setText(counter, zeroPadded(std::clamp(now + 1, 0l, SessionCounterLimit), SessionCounterDigits));
}

bool isCurrent(const SessionStore& store, int gameId, std::string_view player)
{
    // True only for the current player in the current game, the one pair the session counters
    // describe.
    return player == store.text(Fld::UserDefault) && gameId == currentGameId(store);
}

// The log's lines for a change, or nothing when the file cannot be read (then it is kept as it
// is and the player told) or is missing (then it stays missing).
std::optional<std::vector<std::string>> logLines(StatsFiles& files)
{
    const LinesRead read = loadLines(files.logPath());
    if (read.unreadable) {
        files.messages().information("Cannot open file " + files.logPath());
        return std::nullopt;
    }
    // A missing log has nothing to remove lines from, and it is not created.
    if (read.missing)
        return std::nullopt;
    return read.lines;
}

} // namespace

// Game 7 gives "0007".
std::string gameSection(int gameId) { return zeroPadded(gameId, 4); }

bool createStatFile(const std::string& path, MessageBoxes& boxes)
{
    std::error_code ec;
    // symlink_status looks at the path itself, so an existing link counts as present and is not
    // overwritten.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return true;
    const ReplaceResult made = replaceFileSafely(path, versionHeader());
    if (!made.ok)
        boxes.information(made.message);
    return made.ok;
}

std::string statFileDamage(const std::string& path)
{
    return sectionFileDamage(path, [](const std::string& section, std::string_view key, std::string_view value) {
        // Entries in the version section are not records, and they are exempt from the record
        // check.
        if (isVersionSection(section) || !parseStatRecord(value).damaged)
            return std::string();
        return "the record of " + std::string(key) + " in section [" + section + "] cannot be read";
    });
}

std::string logDamage(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!logLineWellFormed(lines[i]))
            return "line " + std::to_string(i + 1) + " is not a game-log line";
    return {};
}

void recordResult(StatsFiles& files, SessionStore& store, int gameId, const std::string& player, bool won,
                    int score)
{
    const std::string path = files.statPath();
    if (!createStatFile(path, files.messages()))
        return;
    // Damage is reported, but the result is still recorded.
    if (const std::string damage = statFileDamage(path); !damage.empty())
        files.reportDamage(path, damage);
    const std::string section = gameSection(gameId);
    // A player without a record starts from EmptyStatRecord, and a damaged record is used as far
    // as it was read.
    StatRecord r = parseStatRecord(sectionReadValue(path, section, player, EmptyStatRecord).value).record;
    if (won) {
        ++r.won;
        ++r.currentWon;
        r.currentLost = 0;
        addToCounter(store, Fld::SessionWon);
    } else {
        ++r.lost;
        ++r.currentLost;
        r.currentWon = 0;
        addToCounter(store, Fld::SessionLost);
    }
    // The longest streaks are raised after the current ones: with currentWon 4 and longestWon 4, a
    // win makes both 5.
    r.longestWon = std::max(r.longestWon, r.currentWon);
    r.longestLost = std::max(r.longestLost, r.currentLost);
    r.totalScore += score;
    sectionWriteValue(path, section, player, formatStatRecord(r), files.messages());
}

void logGame(StatsFiles& files, const LogEntry& entry)
{
    const std::string path = files.logPath();
    const LinesRead read = loadLines(path);
    if (read.unreadable) {
        // An unreadable log is not rewritten, since that would drop its lines.
        files.reportDamage(path, "it cannot be read");
        return;
    }
    if (const std::string damage = logDamage(read.lines); !damage.empty())
        files.reportDamage(path, damage);
    // The whole log is written anew with the line at its end: an append cut short by a stopped
    // process would leave a torn last line.
    std::vector<std::string> lines = read.lines;
    lines.push_back(formatLogLine(entry, files.timeSeparator()));
    saveLines(path, lines, files.messages());
}

PlayerStatistics readStatistics(StatsFiles& files, const SessionStore& store, int gameId,
                                  const std::string& player, bool createFile)
{
    const std::string path = files.statPath();
    if (createFile)
        createStatFile(path, files.messages());
    PlayerStatistics stats;
    const ValueRead value = sectionReadValue(path, gameSection(gameId), player, EmptyStatRecord);
    const StatRecordRead read = parseStatRecord(value.value);
    // The damaged record is still shown as far as it was read.
    if (read.damaged)
        files.reportDamage(path, "the record of " + player + " in section [" + gameSection(gameId) + "] cannot be read");
    stats.record = read.record;
    if (isCurrent(store, gameId, player)) {
        stats.sessionWon = sessionWon(store);
        stats.sessionLost = sessionLost(store);
    }
    return stats;
}

StatRecord PlayerRecords::of(int gameId) const
{
    const auto found = bySection.find(gameSection(gameId));
    // A missing section gives a value-initialized record.
    return found == bySection.end() ? StatRecord{} : found->second;
}

PlayerRecords readPlayerRecords(StatsFiles& files, const std::string& player)
{
    PlayerRecords records;
    const LinesRead read = loadLines(files.statPath());
    records.unreadable = read.unreadable;
    std::string section;
    // counted is true for a second copy of a section, whose lines are then skipped.
    bool counted = false; // the section was seen before: as a lookup by name, only its first copy counts
    std::set<std::string> seen;
    // The "=" makes the key exact, so "Bob" does not match "Bobby=...". The match is
    // case-sensitive.
    const std::string key = player + "=";
    for (const std::string& line : read.lines) {
        if (!line.empty() && line.front() == '[') {
            // "[0007]" gives "0007". The last character is dropped whatever it is.
            section = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            counted = !seen.insert(section).second;
            continue;
        }
        // Only the first line for the player in a section is taken.
        if (counted || !line.starts_with(key) || records.bySection.count(section))
            continue;
        const StatRecordRead parsed = parseStatRecord(trimRight(std::string_view(line).substr(key.size())));
        records.damaged = records.damaged || parsed.damaged;
        records.bySection.emplace(section, parsed.record);
    }
    if (records.damaged)
        files.reportDamage(files.statPath(), "a record of " + player + " cannot be read");
    return records;
}

bool clearStatistics(StatsFiles& files, SessionStore& store, int gameId, std::string_view player)
{
    BusyPointer busy(files.pointer());
    const std::string path = files.statPath();
    const bool allGames = gameId == AllGames;
    const bool allPlayers = player == AllPlayers;
    const std::string empty(EmptyStatRecord);
    bool ok = true;

    // Clearing everything replaces the file with the version header alone.
    if (allGames && allPlayers) {
        const ReplaceResult made = replaceFileSafely(path, versionHeader());
        if (!made.ok)
            files.messages().information(made.message);
        ok = made.ok;
    } else if (createStatFile(path, files.messages())) {
        // For every player of one game, each key keeps its place and gets the empty record.
        if (allPlayers) {
            std::vector<std::string> keys;
            for (const std::string& line : sectionReadLines(path, gameSection(gameId)))
                if (const std::size_t eq = line.find('='); eq != std::string::npos)
                    keys.push_back(line.substr(0, eq));
            if (!keys.empty())
                ok = sectionReplace(path, gameSection(gameId), keys,
                                      std::vector<std::string>(keys.size(), empty), files.messages());
        } else if (allGames) {
            for (const std::string& section : sectionNames(path))
                if (!isVersionSection(section))
                    ok = sectionWriteValue(path, section, player, empty, files.messages()) && ok;
        } else {
            ok = sectionWriteValue(path, gameSection(gameId), player, empty, files.messages());
        }
    } else {
        ok = false;
    }

    if (std::optional<std::vector<std::string>> lines = logLines(files)) {
        std::erase_if(*lines, [&](const std::string& line) {
            // The log lines follow the same scope as the records. A line with an unreadable game
            // field matches only a clearing of all games.
            return (allGames || logLineGame(line) == gameId) && (allPlayers || logLinePlayer(line) == player);
        });
        ok = saveLines(files.logPath(), *lines, files.messages()) && ok;
    }

    // The counters are reset for any clearing of all games or all players, and for a single game
    // only when it is the current one, whatever the player.
    if (allGames || allPlayers || gameId == currentGameId(store))
        store.resetSessionCounters();
    return ok;
}

bool renamePlayerData(StatsFiles& files, std::string_view oldName, std::string_view newName)
{
    const std::string from = trimRight(oldName), to = trimRight(newName);
    // Both names are padded to the 30-character player field of the log and hi-score lines, so
    // only whole fields match.
    const std::string from30 = padRight(from, 30), to30 = padRight(to, 30);
    // The player field of a hi-score line, counted in the file line after "01-01=".
    constexpr int scoresPlayerColumn = 39;
    bool ok = true;
    std::error_code ec;
    const auto rename = [&](const std::string& path, int column, const std::string& a, const std::string& b) {
        // A file that does not exist is skipped. Each file is tried even after an earlier one
        // failed.
        if (std::filesystem::exists(path, ec))
            ok = replaceFileField(path, column, a, b, files.messages(), files.pointer()) && ok;
    };
    // In STAT.DAT only keys at the start of a line with "=" right after the name are changed.
    rename(files.statPath(), 1, from + "=", to + "=");
    rename(files.logPath(), LogPlayerColumn.first, from30, to30);
    rename(files.scoresPath(), scoresPlayerColumn, from30, to30);
    return ok;
}

} // namespace kst
