/*
 * Gathers what is shown for one game: the catalogue's measured odds as text, the player's won,
 * lost and played totals, and the first line of the standard hi-score table, split into points,
 * time, date and player.
 */
#include "stats/GameInformation.h"

#include "engine/Game.h"
#include "stats/HiScores.h"
#include "stats/Statistics.h"
#include "storage/TextUtils.h"

namespace kst {

GameInformation gameInformation(StatsFiles& files, const SessionStore& store, const GameCatalogue& catalogue,
                                  int gameId, const std::string& player)
{
    GameInformation info;
    const std::optional<MeasuredOdds> odds = catalogue.measuredOdds(gameId);
    info.chance = odds ? oddsText(*odds) : "not measured";

    const StatRecord record = readStatistics(files, store, gameId, player).record;
    info.won = record.won;
    info.lost = record.lost;
    info.played = record.won + record.lost;

    const std::vector<std::string> table = readHiScores(files, catalogue, gameId, StandardScoring);
    // An empty table or a blank first line leaves points at its default and time, date and player
    // empty.
    if (table.empty())
        return info;
    const HiScoreFields first = splitHiScoreLine(table.front());
    if (first.blank)
        return info;
    // Field by field, stopping at the first that cannot be read.
    if (!first.score)
        return info;
    info.points = std::to_string(*first.score);
    if (!first.seconds)
        return info;
    info.time = secondsToText(long(*first.seconds), 1, std::string(1, files.timeSeparator()));
    // A date that is not eight digits stops here, so points and time are already set while date
    // and player stay empty.
    if (first.date.size() != 8 || !allDigits(first.date))
        return info;
    info.date = first.date;
    info.player = trimRight(first.player);
    return info;
}

} // namespace kst
