/*
 * Counts the empty tableau and reserve piles among the ones the rules put in use, and checks the
 * table through tableIsOk, which returns an empty text when it finds nothing wrong.
 */
#include "engine/Game.h"

#include <cassert>

namespace kst {

int emptyTableaus(const Game& game)
{
    // Only the first tableausInUse entries are looked at; the clamp in countInUse keeps the index
    // inside the tableau array even when the rule value is negative or too large.
    int n = 0;
    for (int i = 0; i < tableausInUse(game.rules); ++i)
        n += game.cards.piles.tableau[std::size_t(i)].empty() ? 1 : 0;
    return n;
}

int emptyReserves(const Game& game)
{
    int n = 0;
    for (int i = 0; i < reservesInUse(game.rules); ++i)
        n += game.cards.piles.reserves[std::size_t(i)].empty() ? 1 : 0;
    return n;
}

std::string gameIsOk(const Game& game)
{
    return tableIsOk(game.cards.piles);
}

} // namespace kst
