/*
 * Takes a finished game's result through the log, the player's statistics and the hi-score table,
 * in that order. The player's name is checked first, and a name refused by playerNameProblem
 * records nothing. m_refusedPlayer holds the last refused name, so its message is shown once while
 * the same player keeps playing. A hi-score entry is tried only for games the player finished, and
 * a new rank is announced through the m_newHiScore callback when one is set and the confirm switch
 * is on.
 */
#include "stats/StatsRecorder.h"

#include "stats/HiScores.h"
#include "stats/Players.h"
#include "stats/Statistics.h"
#include "storage/Preferences.h"
#include "storage/TextUtils.h"

namespace kst {

StatsRecorder::StatsRecorder(StatsFiles& files, SessionStore& store, const GameCatalogue& catalogue)
    : m_files(files), m_store(store), m_catalogue(catalogue)
{
}

void StatsRecorder::record(const GameResult& result)
{
    // A negative GameId means there is no game to record.
    if (result.gameId < 0)
        return;
    // A name from a hand-edited configuration file could break the files it would be written into.
    if (const std::string problem = playerNameProblem(result.player); !problem.empty()) {
        // The box appears again only when a different refused name comes along.
        if (result.player != m_refusedPlayer)
            m_files.messages().information("The games of the player \"" + result.player
                                           + "\" cannot be recorded.\r" + problem);
        m_refusedPlayer = result.player;
        return;
    }
    logGame(m_files, LogEntry{result.end, result.seconds, result.gameId, result.gameName, result.player, result.won,
                                result.scoreMode, result.score, result.number});
    recordResult(m_files, m_store, result.gameId, result.player, result.won, result.score);
    if (result.byProgram)
        return; // no result of the player's to rank
    const HiScoreEntry entry{result.score, result.seconds, result.end, result.player, result.number, result.won};
    const int rank = enterHiScore(m_files, m_catalogue, result.gameId, result.scoreMode, entry);
    // A negative rank means the entry did not make the table.
    if (rank >= 0 && isOn(m_store, Switch::ConfirmEnterHiScores) && m_newHiScore)
        m_newHiScore(result.gameId, rank, newHiScoreCaption(result.gameName));
}

} // namespace kst
