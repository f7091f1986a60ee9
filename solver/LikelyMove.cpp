/*
 * Tries each legal move on a copy of the game and runs the steps the rules make after it silently.
 * It keeps the move whose resulting position a freshly reset Evaluation scores highest. The rule
 * facts are worked out once and shared by every move.
 */
#include "solver/LikelyMove.h"

#include <limits>

#include "engine/Moves.h"
#include "solver/Evaluation.h"
#include "solver/RuleFacts.h"

namespace kst::solver {

std::optional<Move> likelyMove(const Game& game, AutomaticPlay play, const CardTable* avoid)
{
    const RuleFacts facts = ruleFacts(game);
    std::optional<Move> best;
    int bestValue = std::numeric_limits<int>::min();
    for (const Move& move : legalMoves(game)) {
        Game next = game;
        const int movesBefore = next.movesMade;
        apply(next, move);
        SilentSteps steps(next);
        followMove(next, move, movesBefore, play, steps);
        if (next.won)
            return move;
        // The whole card table is compared, so a position matching avoid in every pile is skipped.
        if (avoid && next.cards == *avoid)
            continue;
        Evaluation evaluation;
        evaluation.reset(next, facts);
        if (const int value = evaluation.value(next); value > bestValue) {
            bestValue = value;
            best = move;
        }
    }
    return best;
}

} // namespace kst::solver
