/*
 * Runs the automatic steps that follow a player's move: collecting completed runs, turning up
 * tableau tops, a single fill after the first move, then repeated fills and passes to the
 * foundations. Each step goes to a StepMaker, which reports whether it was made. The loops re-read
 * tops and flags from the game after each step, so they advance only as made steps change the
 * game, and they end when the maker stops. SilentSteps is one maker: it applies each legal move
 * straight to its game.
 */
#include "engine/AfterMove.h"

#include <vector>

#include "engine/AutoMoves.h"
#include "engine/Moves.h"
#include "engine/RuleCodes.h"

namespace kst {
namespace {

bool makeOne(StepMaker& maker, const Move& move, AutoStep step) { return maker.make({&move, 1}, step); }

bool turnUp(const Game& game, int pile, AutomaticPlay play, StepMaker& maker)
{
    const int top = game.cards.piles.tableau[std::size_t(pile)].top();
    // An empty pile or a gap on top has no card number, so nothing is turned.
    if (!play.turnUps || !isCardNumber(top) || !game.cards.deck.isFaceDown(top))
        return false;
    return makeOne(maker, {MoveKind::TurnUp, std::uint8_t(top), tableauPile(pile), {}}, AutoStep::TurnUp);
}

void sendCompletedRun(const Game& game, PileRef pile, StepMaker& maker)
{
    const std::vector<Move> run = completedRunMoves(game, pile);
    if (!run.empty())
        maker.make(run, AutoStep::CompletedRun);
}

bool fillEmptyTableaus(const Game& game, StepMaker& maker)
{
    bool filled = false;
    // The call comes before the ||, so every fill move is offered even after one was made.
    for (const Move& m : fillMoves(game))
        filled = makeOne(maker, m, AutoStep::Fill) || filled;
    return filled;
}

// One pass of automatic play: the reserves' cards first, the waste's, then the tableau's, again
// while any moves.
bool autoplayPass(const Game& game, AutomaticPlay play, StepMaker& maker)
{
    if (!play.autoplay || tableausInUse(game.rules) == 0)
        return false;
    // The card's move to a foundation, when one takes it and automatic play may choose it.
    const auto toFoundation = [&](int card) {
        // Tops with no card number (empty piles, gaps) are skipped, and so is everything once the
        // maker has stopped.
        if (!isCardNumber(card) || maker.stopped())
            return false;
        const Move m = autoMove(game, card, {true, false});
        // Only moves onto a foundation count, never from one foundation to another, and never to a
        // foundation the player must start.
        if (m.isNone() || m.to.group != PileGroup::Foundation || m.from.group == PileGroup::Foundation
            || playerStartsFoundation(game, m.to.index))
            return false;
        return makeOne(maker, m, AutoStep::ToFoundation);
    };
    const bool reserves = reservesInUse(game.rules) > 0;
    bool movedAny = false;
    for (bool round = true; round && !game.won && !maker.stopped();) {
        round = false;
        for (bool again = true; again;) {
            again = false;
            for (int r = 0; r < reservesInUse(game.rules); ++r)
                again = toFoundation(game.cards.piles.reserves[std::size_t(r)].top()) || again;
            round = round || again;
        }
        if (game.rules[Rule::WasteUse] != WasteTopFixed)
            round = toFoundation(game.cards.piles.waste().top()) || round;
        for (int i = 0; i < tableausInUse(game.rules); ++i) {
            // Turning up first lets a card just exposed go to a foundation in the same sweep.
            turnUp(game, i, play, maker);
            if (toFoundation(game.cards.piles.tableau[std::size_t(i)].top())) {
                round = true;
                if (reserves)
                    break; // the reserves first again
            }
        }
        movedAny = movedAny || round;
    }
    return movedAny;
}

} // namespace

void stepsAfterMove(const Game& game, const Move& move, int movesBefore, AutomaticPlay play, StepMaker& maker)
{
    if (collectsCompletedRuns(game.rules)) {
        if (move.kind == MoveKind::Stock) {
            // A deal from the stock can complete runs in any tableau pile, so all piles in use are
            // checked; other moves touch only their two piles, and a turn-up completes none.
            for (int i = 0; i < tableausInUse(game.rules); ++i)
                sendCompletedRun(game, tableauPile(i), maker);
        } else if (move.kind != MoveKind::TurnUp) {
            sendCompletedRun(game, move.to, maker);
            sendCompletedRun(game, move.from, maker);
        }
    }
    // With automatic play on, turn-ups happen inside autoplayPass instead.
    if (move.kind != MoveKind::TurnUp && !play.autoplay)
        for (int i = 0; i < tableausInUse(game.rules); ++i)
            turnUp(game, i, play, maker);
    // No moves before and some moves now means this was the game's first move, so the fill happens
    // once.
    if (game.rules[Rule::FillAfterFirstMove] == 1 && movesBefore == 0 && game.movesMade > 0)
        if (const Move fill = fillTableausMove(game); !fill.isNone())
            makeOne(maker, fill, AutoStep::Fill);
}

bool runAutoplay(const Game& game, AutomaticPlay play, StepMaker& maker)
{
    bool moved = false;
    for (bool again = true; again && !game.won && !maker.stopped();) {
        // Fills count toward the result, but only a pass that moved something starts another
        // round.
        moved = fillEmptyTableaus(game, maker) || moved;
        again = autoplayPass(game, play, maker);
        moved = moved || again;
    }
    return moved;
}

void followMove(const Game& game, const Move& move, int movesBefore, AutomaticPlay play, StepMaker& maker)
{
    stepsAfterMove(game, move, movesBefore, play, maker);
    // A won game gets no automatic play.
    if (!game.won)
        runAutoplay(game, play, maker);
}

// The step kind is ignored; illegal moves in the span are skipped and the legal ones are still
// applied.
bool SilentSteps::make(std::span<const Move> moves, AutoStep)
{
    bool made = false;
    for (const Move& m : moves)
        if (isLegal(m_game, m)) {
            apply(m_game, m);
            made = true;
        }
    return made;
}

} // namespace kst
