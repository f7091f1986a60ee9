// The verbs that print what the statistics files hold: `stats`, `hiscores` and `overall`. They
// only read; a table never played prints nothing (its placeholders are made by the program when
// it is first shown).

#include "tools/CliStats.h"

#include "engine/Game.h"
#include "stats/HiScores.h"
#include "stats/OverallScore.h"
#include "stats/Statistics.h"
#include "storage/Encoding.h"
#include "storage/ProfileFile.h"
#include "storage/Startup.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <optional>

namespace kst::cli {

// Each message is copied by the loop, so the edits below leave the told messages unchanged. It is
// then converted from the files' single-byte text to UTF-8 and written as one warning line.
void CliStats::warn(std::ostream& err) const
{
    for (std::string text : messages.told()) {
        // Only carriage returns become spaces; line feeds are kept.
        std::replace(text.begin(), text.end(), '\r', ' ');
        err << "kestrane-cli: warning: " << cp1252ToUtf8(text) << '\n';
    }
}

// Takes one game name and an optional `--player NAME`, in either order; for example, `stats G
// --player Ann` gives game "G" and player "Ann". A second name, an unknown option or a trailing
// `--player` prints the usage.
int runStats(const Invocation& inv)
{
    std::optional<std::string> player;
    std::string game;
    for (std::size_t i = 0; i < inv.args.size(); ++i) {
        if (inv.args[i] == "--player" && i + 1 < inv.args.size()) {
            // The pre-increment consumes the name, so the loop does not read it again as the game.
            // A name that cannot be converted to the files' encoding is refused.
            player = utf8ToCp1252(inv.args[++i]);
            if (!player)
                return badInput(inv.err, "bad player name: " + inv.args[i]);
        } else if (!inv.args[i].starts_with("--") && game.empty()) {
            game = inv.args[i];
        } else {
            return badInput(inv.err, "usage: stats GAME [--player NAME]");
        }
    }
    if (game.empty())
        return badInput(inv.err, "usage: stats GAME [--player NAME]");
    GameCatalogue catalogue;
    const int id = resolveCatalogueGame(inv, catalogue, game);
    if (id < 0)
        return ExitBadInput;
    CliStats stats(inv);
    // Without `--player`, the player is UserDefault of the Preference section in CFG.DAT, with
    // FirstPlayer as the fallback passed to readText, right-trimmed.
    if (!player)
        player = trimRight(ProfileFile(inv.files().dataFile("CFG.DAT")).readText("Preference", "UserDefault", FirstPlayer));
    // It reads with a new, empty SessionStore, and only the record part of the result is printed.
    const StatRecord r = readStatistics(stats.files, SessionStore{}, id, *player).record;
    inv.out << "Won=" << r.won << "\nLost=" << r.lost << "\nLongestWinningStreak=" << r.longestWon
            << "\nLongestLosingStreak=" << r.longestLost << "\nCurrentWinningStreak=" << r.currentWon
            << "\nCurrentLosingStreak=" << r.currentLost << "\nTotalScore=" << r.totalScore << '\n';
    // The warnings gathered while reading go to err after all the figures have been written.
    stats.warn(inv.err);
    return ExitOk;
}

int runHiScores(const Invocation& inv)
{
    GameCatalogue catalogue;
    const int id = onlyGameArgument(inv, catalogue, "usage: hiscores GAME");
    if (id < 0)
        return ExitBadInput;
    CliStats stats(inv);
    const std::vector<std::string> lines = readHiScores(stats.files, catalogue, id, StandardScoring, false);
    // The rank is the line's position, so skipped empty lines still count: with an empty second
    // line, the ranks printed are 1 and 3.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (hiScoreLineEmpty(lines[i]))
            continue;
        const HiScoreFields f = splitHiScoreLine(lines[i]);
        // It prints the parsed value when the column parsed; otherwise it prints the raw column
        // text, trimmed, so an unreadable score or time still shows as stored.
        const auto number = [&](const std::optional<long long>& n, Column c) {
            return n ? std::to_string(*n) : trimRight(fieldOf(lines[i], c));
        };
        inv.out << i + 1 << '\t' << number(f.score, HiScoreScoreColumn) << '\t' << number(f.seconds, HiScoreTimeColumn)
                << '\t' << f.date << '\t' << cp1252ToUtf8(trimRight(f.player)) << '\t'
                << cp1252ToUtf8(trimRight(f.number)) << '\t' << trimRight(f.result) << '\n';
    }
    stats.warn(inv.err);
    return ExitOk;
}

int runOverall(const Invocation& inv)
{
    // Any status other than ExitOk from refuseArguments is returned unchanged.
    if (const int status = refuseArguments(inv, "overall"); status != ExitOk)
        return status;
    CliStats stats(inv);
    for (const OverallEntry& e : readOverall(stats.files))
        inv.out << cp1252ToUtf8(e.player) << '\t' << e.score << '\t' << e.seconds << '\n';
    stats.warn(inv.err);
    return ExitOk;
}

} // namespace kst::cli
