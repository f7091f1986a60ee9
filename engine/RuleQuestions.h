#pragma once
// Questions about a game's rules that the engine, the table and the window all ask. Each is
// answered here once, from the rule values alone, so that no two parts of the program can answer
// it differently.

#include "cards/RuleTable.h"
#include "engine/RuleCodes.h"

namespace kst {

inline int gameType(const RuleTable& rules) { return rules[Rule::GameType]; }

// A press on a tableau card selects it for a group to discard instead of picking it up: every game
// with a pairing sum, and the game types that judge their groups by a test of their own.
inline bool isPairingGame(const RuleTable& rules)
{
    const int type = gameType(rules);
    return rules[Rule::PairingSum] != 0 || type == GameTypes::PairsOfFourteen
        || type == GameTypes::PairsOfThirteenRows || type == GameTypes::Chains;
}

// The cards selected for a group lie on the first foundation. These pairing games leave that
// pile out of the states undo records (it is kept as an empty pile there), so that undo and redo
// bring back cards but never a selection; a chain, built card by card, keeps its selection.
inline bool selectionLeftOutOfUndo(const RuleTable& rules)
{
    const int type = gameType(rules);
    return rules[Rule::PairingSum] != 0 || type == GameTypes::PairsOfFourteen
        || type == GameTypes::PairsOfThirteenRows;
}

// A press on a tableau top card sends it to the second waste when it is one rank from that pile's
// top.
inline bool isDiscardGame(const RuleTable& rules)
{
    const int type = gameType(rules);
    return type == GameTypes::DiscardUpOrDown || type == GameTypes::DiscardTurning
        || type == GameTypes::DiscardUpOrDownTurning;
}

// A single click moves a card to where it may go (a double click does in every other game).
inline bool clickMovesCards(const RuleTable& rules) { return rules[Rule::ClickToMove] == 1; }

// The waste is on the table: it can be played from, dropped on and is drawn.
inline bool wasteInPlay(const RuleTable& rules) { return rules[Rule::WastePlace] != WasteNotPlaced; }

} // namespace kst
