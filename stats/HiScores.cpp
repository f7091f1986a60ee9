/*
 * Reads and writes the per-game hi-score tables of the scores file, each a section of twenty
 * fixed-width lines under keys made from the scoring mode and the rank. readHiScores and
 * enterHiScore both go through readTable, which reports file damage first. Both fill a
 * never-played table with placeholders scaled to the game's deck, unless the player has cleared
 * the scores. enterHiScore inserts a result by score and then by time, rewrites the table, and
 * then passes the result to updateOverall. clearHiScores replaces the whole file with only a clear
 * marker, which stops placeholders from being made after that.
 */
#include "stats/HiScores.h"

#include "stats/OverallScore.h"
#include "stats/Statistics.h"
#include "storage/SectionFile.h"
#include "storage/TextUtils.h"

#include <array>
#include <filesystem>

namespace kst {

namespace {

constexpr std::string_view ClearSection = "Clear scores";
// Deck size the placeholder steps are written for, and the fallback when the catalogue gives no
// usable deck size.
constexpr int StandardDeck = 52;
// A blank score ranks below every result, a blank time after every time.
constexpr long long BlankScore = -999999;
constexpr long long BlankTime = 999999;
// A placeholder's time is its score times 5 seconds, so a placeholder scoring 45 shows 225
// seconds.
constexpr int PlaceholderSecondsPerPoint = 5;

// The placeholders' scores for a 52-card deck, best first; other decks scale them.
constexpr std::array<int, HiScoreRanks> PlaceholderSteps{52, 45, 40, 30, 25, 20, 15, 14, 13, 12,
                                                         11, 10, 9,  8,  7,  6,  5,  4,  3,  2};
// One name per placeholder rank, best first; each is written with "* " in front.
constexpr std::array<std::string_view, HiScoreRanks> PlaceholderNames{
    "Alice", "Bruno", "Carla", "David", "Elena", "Frank", "Greta", "Hugo",  "Irene", "Jonas",
    "Karin", "Luca",  "Maria", "Nils",  "Olga",  "Paul",  "Rita",  "Sven",  "Tina",  "Viktor"};

int deckSizeOf(const GameCatalogue& catalogue, int gameId)
{
    const RuleValuesRead read = catalogue.readRuleValues(gameId, {Rule::DeckSize});
    // If the read fails or gives a size of zero or below, the standard 52 is used.
    return read.ok && read.values[0] > 0 ? read.values[0] : StandardDeck;
}

// The score and time a line ranks with; a field that is not a number takes the value of the line
// above it in the walk.
struct RankKey {
    long long score = BlankScore;
    long long seconds = BlankTime;
};

// A blank field gives the blank value, so an empty place ranks below any result. A field that does
// not parse takes the previous line's value: with above {30, 150} and an unreadable score, the
// score is 30.
RankKey rankKeyOf(std::string_view line, const RankKey& above)
{
    const auto read = [](std::string_view field, long long blank, long long fallback) {
        if (trimRight(field).empty())
            return blank;
        return fieldNumber(field).value_or(fallback);
    };
    return {read(fieldOf(line, HiScoreScoreColumn), BlankScore, above.score),
            read(fieldOf(line, HiScoreTimeColumn), BlankTime, above.seconds)};
}

bool tableNeedsDefaults(const std::string& path, const std::vector<std::string>& lines)
{
    // Placeholders are due only when the first place is empty (or there are no lines) and the file
    // carries no clear marker. A table with a first-place entry is left as it is.
    return (lines.empty() || hiScoreLineEmpty(lines.front())) && !hiScoresCleared(path);
}

bool writeTable(StatsFiles& files, int gameId, int scoreMode, const std::vector<std::string>& lines)
{
    // Overwrites the game's section with exactly these keys and lines; failures are reported
    // through files.messages().
    return sectionOverwrite(files.scoresPath(), gameSection(gameId), hiScoreKeys(scoreMode), lines,
                              files.messages());
}

std::vector<std::string> readTable(StatsFiles& files, int gameId, int scoreMode)
{
    const std::string path = files.scoresPath();
    // Damage is reported on every read, but the read still goes ahead.
    if (const std::string damage = scoresFileDamage(path); !damage.empty())
        files.reportDamage(path, damage);
    const std::vector<std::string> keys = hiScoreKeys(scoreMode);
    // Missing keys come back as empty strings, so there is one line per key.
    return sectionReadKeys(path, gameSection(gameId), keys, std::vector<std::string>(keys.size()))
        .values;
}

} // namespace

// For example, scoreMode 1 gives the keys "01-01" to "01-20".
std::vector<std::string> hiScoreKeys(int scoreMode)
{
    std::vector<std::string> keys;
    for (int rank = 1; rank <= HiScoreRanks; ++rank)
        keys.push_back(zeroPadded(scoreMode, 2) + "-" + zeroPadded(rank, 2));
    return keys;
}

std::vector<std::string> defaultHiScoreTable(int deckSize, const DateTime& now, char timeSeparator)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < PlaceholderSteps.size(); ++i) {
        HiScoreEntry entry;
        // Integer division truncates: for a 32-card deck the 45 step gives 32 × 45 / 52 = 27.
        entry.score = deckSize * PlaceholderSteps[i] / StandardDeck;
        entry.seconds = long(entry.score) * PlaceholderSecondsPerPoint;
        entry.end = now;
        entry.player = "* " + std::string(PlaceholderNames[i]);
        entry.number = "000000000000000";
        entry.won = true;
        lines.push_back(formatHiScoreLine(entry, timeSeparator));
    }
    return lines;
}

bool hiScoresCleared(const std::string& path)
{
    // Only the exact value "Y" counts; a missing section reads as the empty default.
    return sectionReadValue(path, ClearSection, "Cleared", "").value == "Y";
}

std::string scoresFileDamage(const std::string& path)
{
    return sectionFileDamage(path, [](const std::string& section, std::string_view key, std::string_view value) {
        // Only sections named by exactly four digits are game tables here; other sections and
        // empty values pass the width check.
        const bool gameSectionName = section.size() == 4 && allDigits(section);
        if (!gameSectionName || value.empty() || value.size() == std::size_t(HiScoreLineWidth))
            return std::string();
        return "the line " + std::string(key) + " of section [" + section + "] has the wrong width";
    });
}

std::vector<std::string> readHiScores(StatsFiles& files, const GameCatalogue& catalogue, int gameId,
                                        int scoreMode, bool makeDefaults)
{
    std::vector<std::string> lines = readTable(files, gameId, scoreMode);
    // Because of the short-circuit, the file is created only when placeholders are actually due,
    // so a plain read of an unplayed table creates nothing.
    if (makeDefaults && tableNeedsDefaults(files.scoresPath(), lines)
        && createStatFile(files.scoresPath(), files.messages())) {
        lines = defaultHiScoreTable(deckSizeOf(catalogue, gameId), files.clock().now(), files.timeSeparator());
        // The write's result is not checked; the placeholders are returned either way.
        writeTable(files, gameId, scoreMode, lines);
    }
    return lines;
}

int enterHiScore(StatsFiles& files, const GameCatalogue& catalogue, int gameId, int scoreMode,
                   const HiScoreEntry& entry)
{
    int rank = -1;
    const std::string path = files.scoresPath();
    // If the scores file cannot be created, the table is left alone and rank stays -1, but the
    // overall score below is still updated.
    if (createStatFile(path, files.messages())) {
        std::vector<std::string> lines = readTable(files, gameId, scoreMode);
        const bool defaults = tableNeedsDefaults(path, lines);
        if (defaults)
            lines = defaultHiScoreTable(deckSizeOf(catalogue, gameId), files.clock().now(), files.timeSeparator());
        const RankKey mine{entry.score, entry.seconds};
        RankKey above;
        // A result beats a line with a lower score, or with the same score and more seconds; an
        // exact tie goes below the existing line. With scores 52, 45, 40 and an entry of 42, the
        // walk stops at index 2, so the rank is 2.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const RankKey theirs = rankKeyOf(lines[i], above);
            if (mine.score > theirs.score || (mine.score == theirs.score && mine.seconds < theirs.seconds)) {
                rank = int(i);
                break;
            }
            above = theirs;
        }
        if (rank >= 0) {
            lines.insert(lines.begin() + rank, formatHiScoreLine(entry, files.timeSeparator()));
            // Cuts the table back to 20 after the insert, which drops the old last place; a
            // shorter table is padded with empty lines.
            lines.resize(HiScoreRanks);
        }
        // The table is rewritten only when placeholders were made or the result placed, and every
        // line first goes through normalHiScoreLine.
        if (defaults || rank >= 0) {
            for (std::string& line : lines)
                line = normalHiScoreLine(line);
            writeTable(files, gameId, scoreMode, lines);
        }
    }
    // Runs whether or not the result made the table and whether or not the file could be created.
    updateOverall(files, gameId, entry.player, entry.score, entry.seconds);
    return rank;
}

bool clearHiScores(StatsFiles& files, bool ask)
{
    if (ask
        && !files.messages().warningYesNo("Are you sure you want to clear the Hi-Scores\r"
                                          "and the Overall Score for all players and all games?"))
        return false;
    // The new file holds only the version and the clear marker, so every game's table is gone and
    // hiScoresCleared now blocks placeholders.
    const std::string content = "[Version]\r\nVersion=" + std::string(StatFileVersion) + "\r\n\r\n["
        + std::string(ClearSection) + "]\r\nCleared=Y\r\n";
    const ReplaceResult done = replaceFileSafely(files.scoresPath(), content);
    // On failure the player sees the message and the overall file is kept.
    if (!done.ok) {
        files.messages().information(done.message);
        return false;
    }
    std::error_code ec;
    // The error_code overload keeps a missing or undeletable overall file from throwing, and the
    // result stays true.
    std::filesystem::remove(files.overallPath(), ec);
    return true;
}

void emptyHiScores(StatsFiles& files, int gameId, int scoreMode)
{
    if (createStatFile(files.scoresPath(), files.messages()))
        writeTable(files, gameId, scoreMode, std::vector<std::string>(HiScoreRanks, emptyHiScoreLine()));
}

std::string newHiScoreCaption(std::string_view gameName)
{
    // The name goes through padRight to 50 and then loses its trailing blanks before it is put in
    // the sentence.
    return "Congratulations! Your score has made the " + trimRight(padRight(gameName, 50)) + " "
        + "Hi-Scores list!";
}

HiScoreFields splitHiScoreLine(std::string_view line)
{
    HiScoreFields f;
    // blank is judged from the whole line, separately from whether score and seconds parse.
    f.blank = hiScoreLineEmpty(line);
    // The numeric fields are trimmed before parsing; the text fields below are kept untrimmed.
    const auto number = [&](Column c) { return fieldNumber(trimRight(fieldOf(line, c))); };
    f.score = number(HiScoreScoreColumn);
    f.seconds = number(HiScoreTimeColumn);
    f.date = std::string(fieldOf(line, HiScoreDateColumn));
    f.player = std::string(fieldOf(line, HiScorePlayerColumn));
    f.number = std::string(fieldOf(line, HiScoreNumberColumn));
    f.result = std::string(fieldOf(line, HiScoreResultColumn));
    return f;
}

} // namespace kst
