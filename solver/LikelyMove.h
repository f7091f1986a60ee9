#pragma once
// A move worth trying where no winning line is known: the one that leads to the position the
// search's evaluation likes best.

#include <optional>

#include "cards/Piles.h"
#include "engine/AfterMove.h"
#include "engine/Game.h"
#include "engine/Move.h"

namespace kst::solver {

// Each of the player's moves is made on a copy, with the steps the rules make after it, and the
// position it leads to is valued; a move that wins at once is taken, ties go to the first move
// listed. A move that would bring back `avoid` (the table before the last such move) is left out,
// so that two hints in a row do not move a card there and back. None when no move is left.
std::optional<Move> likelyMove(const Game& game, AutomaticPlay play, const CardTable* avoid = nullptr);

} // namespace kst::solver
