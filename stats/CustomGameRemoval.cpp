/*
 * Removes a custom game's record and then everything kept for it: its favourite entry, every
 * player's statistics, its standard hi-score table and the session counters, all while a busy
 * pointer is shown.
 */
#include "stats/CustomGameRemoval.h"

#include "engine/Game.h"
#include "platform/Pointer.h"
#include "stats/HiScores.h"
#include "stats/Statistics.h"
#include "storage/CustomGames.h"
#include "storage/Favourites.h"

namespace kst {

bool removeCustomGameData(StatsFiles& files, SessionStore& store, ProfileFile& config,
                          const std::string& customGamesPath, int code, const std::function<void()>& leaveGame)
{
    BusyPointer busy(files.pointer());
    // The name is taken while the record still exists; an empty name skips the favourite removal
    // below.
    const std::string name = customGameName(customGamesPath, code);
    const CustomGameWrite removed = removeCustomGameRecord(customGamesPath, code);
    // A failed record write is reported and ends the call here, so the game is not left and no
    // statistics or hi-scores are touched.
    if (!removed.ok) {
        files.messages().information(removed.message);
        return false;
    }
    if (leaveGame)
        leaveGame();
    if (!name.empty() && !removeFavourite(config, name))
        files.messages().information("Cannot write file: " + config.path());
    clearStatistics(files, store, code, AllPlayers);
    emptyHiScores(files, code, StandardScoring);
    store.resetSessionCounters();
    return true;
}

} // namespace kst
