#pragma once
// Questions about a game's rules that the engine, the table and the window all ask. Each is
// answered here once, from the rule values alone, so that no two parts of the program can answer
// it differently.

#include "cards/RuleTable.h"
#include "engine/RuleCodes.h"

namespace kst {

// A press on a tableau card selects it for a group to discard instead of picking it up: every game
// with a pairing sum, and the game types that judge their groups by a test of their own.
inline bool isPairingGame(const RuleTable& rules)
{
    const GameType type = gameType(rules);
    return rules[Rule::PairingSum] != 0 || type == GameType::PairsOfFourteen
        || type == GameType::PairsOfThirteenRows || type == GameType::Chains;
}

// The cards selected for a group lie on the first foundation. These pairing games leave that
// pile out of the states undo records (it is kept as an empty pile there), so that undo and redo
// bring back cards but never a selection; a chain, built card by card, keeps its selection.
inline bool selectionLeftOutOfUndo(const RuleTable& rules)
{
    const GameType type = gameType(rules);
    return rules[Rule::PairingSum] != 0 || type == GameType::PairsOfFourteen
        || type == GameType::PairsOfThirteenRows;
}

// A press on a tableau top card sends it to the second waste when it is one rank from that pile's
// top.
inline bool isDiscardGame(const RuleTable& rules)
{
    const GameType type = gameType(rules);
    return type == GameType::DiscardUpOrDown || type == GameType::DiscardTurning
        || type == GameType::DiscardUpOrDownTurning;
}

// A single click moves a card to where it may go (a double click does in every other game).
inline bool clickMovesCards(const RuleTable& rules) { return rules[Rule::ClickToMove] == 1; }

// The waste is on the table: it can be played from, dropped on and is drawn.
inline bool wasteInPlay(const RuleTable& rules) { return rules[Rule::WastePlace] != WasteNotPlaced; }

} // namespace kst
