// The empty-pile rule and the direction rule, asked through build code 2 (any suit) and, on
// foundations, build code 0 (one suit).

#include <gtest/gtest.h>

#include "tests/engine/PlacementFixture.h"

namespace kst::test {
namespace {

// Puts top alone on tableau pile 0 and leaves from as none, so the card is never laid on the table
// and is asked onto top; the build code stays 2, any suit, so only direction, wrap and base rank
// decide.
Ask onTableau(int top, int direction, int wrap, int baseRank)
{
    return {.piles = {{tableauPile(0), {top}}}, .direction = direction, .wrap = wrap, .baseRank = baseRank};
}

// Aims at foundation 0 with build code 0, same suit, and passes emptyRule as the base rank too, so
// one number sets where the sequence starts; wrap keeps its default of 1.
Ask onFoundation(int top, int direction, int emptyRule)
{
    return {.piles = {{foundationPile(0), {top}}}, .toFoundation = true, .code = 0, .direction = direction,
            .emptyRule = emptyRule, .baseRank = emptyRule};
}

// With BuildUp and wrap 1 an Ace follows a King; with wrap 2 a Queen goes on the King and the Ace
// is refused; with wrap 0 the base rank bounds the run, so from a 7 under base rank 7 an 8 is
// refused, while under base rank 5 a 6 still goes down.
TEST(DirectionRule, Tableau)
{
    // Under wrap 0 a King goes on an Ace with base rank 5 but not with base rank 81, while under
    // wrap 1 base rank 83 still lets it; direction 3 is none of the three and is refused even for
    // a 6 on a 7.
    expectCases({
        {"up: one rank up", onTableau(S(7), BuildUp, 1, 1), H(8), true},
        {"up: no down", onTableau(S(7), BuildUp, 1, 1), H(6), false},
        {"up: an Ace on a King", onTableau(S(13), BuildUp, 1, 1), H(1), true},
        {"up: nothing else on a King", onTableau(S(13), BuildUp, 1, 1), H(12), false},
        {"up, wrap 0: the base rank ends the sequence", onTableau(S(7), BuildUp, 0, 7), H(8), false},
        {"either, wrap 0: ... and no down either", onTableau(S(7), BuildEither, 0, 7), H(6), false},
        {"either, wrap 0: below the base rank still down", onTableau(S(7), BuildEither, 0, 5), H(6), true},
        {"either: down after a failed up", onTableau(S(7), BuildEither, 1, 1), H(6), true},
        {"either: up first", onTableau(S(7), BuildEither, 1, 1), H(8), true},
        {"either: two apart", onTableau(S(7), BuildEither, 1, 1), H(9), false},
        {"up, wrap 2: one up", onTableau(S(7), BuildUp, 2, 1), H(8), true},
        {"up, wrap 2: a Queen on a King", onTableau(S(13), BuildUp, 2, 1), H(12), true},
        {"up, wrap 2: no Ace on a King", onTableau(S(13), BuildUp, 2, 1), H(1), false},
        {"up, wrap 2: the base rank does not stop it", onTableau(S(7), BuildUp, 2, 7), H(8), true},
        {"down: one down", onTableau(S(7), BuildDown, 1, 1), H(6), true},
        {"down: no up", onTableau(S(7), BuildDown, 1, 1), H(8), false},
        {"down, wrap 2: a 2 on an Ace", onTableau(S(1), BuildDown, 2, 1), H(2), true},
        {"down, wrap 2: no King on an Ace", onTableau(S(1), BuildDown, 2, 1), H(13), false},
        {"down, wrap 0, base 1: nothing on an Ace", onTableau(S(1), BuildDown, 0, 1), H(13), false},
        {"down, wrap 0: nothing on the base rank", onTableau(S(7), BuildDown, 0, 7), H(6), false},
        {"down, wrap 1: a King on an Ace", onTableau(S(1), BuildDown, 1, 1), H(13), true},
        {"down, wrap 1: only a King on an Ace", onTableau(S(1), BuildDown, 1, 1), H(12), false},
        {"down, wrap 0, base 5: a King on an Ace", onTableau(S(1), BuildDown, 0, 5), H(13), true},
        {"down, wrap 0, balanced base: no King on an Ace", onTableau(S(1), BuildDown, 0, 81), H(13), false},
        {"down, wrap 1, balanced base: a King on an Ace", onTableau(S(1), BuildDown, 1, 83), H(13), true},
        {"a direction that is none of the three", onTableau(S(7), 3, 1, 1), H(6), false},
    });
}

// Same-suit building refuses a spade on a heart Ace; with emptyRule as base rank, going up from
// base 7 the Ace follows the King but from base 1 the King ends the run, and going down from base
// 13 the Ace ends it while from base 5 a King follows.
TEST(DirectionRule, Foundation)
{
    expectCases({
        {"up: same suit one up", onFoundation(H(1), BuildUp, 1), H(2), true},
        {"up: other suit", onFoundation(H(1), BuildUp, 1), S(2), false},
        {"up: not two up", onFoundation(H(1), BuildUp, 1), H(3), false},
        {"up from 7: the Ace follows the King", onFoundation(H(13), BuildUp, 7), H(1), true},
        {"up from the Ace: the King ends it", onFoundation(H(13), BuildUp, 1), H(1), false},
        {"down: one down", onFoundation(H(9), BuildDown, 13), H(8), true},
        {"down from the King: the Ace ends it", onFoundation(H(1), BuildDown, 13), H(13), false},
        {"down from 5: a King follows the Ace", onFoundation(H(1), BuildDown, 5), H(13), true},
        {"either: down", onFoundation(H(9), BuildEither, 5), H(8), true},
        {"either: up", onFoundation(H(9), BuildEither, 5), H(10), true},
    });
}

// The default Ask has no piles and no source, so the target is the empty tableau pile 0 and only
// the empty-pile rule, the base rank and, for some values, the card's source pile decide.
TEST(EmptyPileRule, Values)
{
    // With rule 0, a base rank of -1 turns the refusal into acceptance.
    const auto rule = [](int v, int baseRank = 1) { return Ask{.emptyRule = v, .baseRank = baseRank}; };
    // Foundations 0 and 1 both start with a 3, which rules 92 and 93 read; with no foundation
    // started, rule 92 takes any card.
    const std::vector<PileCards> threesStarted{{foundationPile(0), {H(3), H(4)}}, {foundationPile(1), {S(3)}}};
    expectCases({
        {"13 a King", rule(13), H(13), true},
        {"13 nothing else", rule(13), H(12), false},
        {"-1 any card", rule(-1), H(4), true},
        {"0 none", rule(0), H(4), false},
        {"0 with base rank -1: any", rule(0, -1), H(4), true},
        {"5 a five", rule(5), C(5), true},
        {"5 not a six", rule(5), C(6), false},
        {"82 never by hand", rule(82), H(13), false},
        {"83 never by hand", rule(83), H(1), false},
        {"86 a single card", rule(86), H(9), true},
        {"87 from a tableau pile", {.from = tableauPile(3), .emptyRule = 87}, H(9), true},
        {"87 from a reserve", {.from = reservePile(0), .emptyRule = 87}, H(9), true},
        {"87 not from the waste", {.from = WastePile, .emptyRule = 87}, H(9), false},
        {"92 the rank the foundations started with", {.piles = threesStarted, .emptyRule = 92}, C(3), true},
        {"92 another rank", {.piles = threesStarted, .emptyRule = 92}, C(4), false},
        {"92 no foundation started: any", {.emptyRule = 92}, C(4), true},
        {"93 not from a tableau pile", {.piles = threesStarted, .from = tableauPile(2), .emptyRule = 93}, C(3), false},
        {"93 from the waste", {.piles = threesStarted, .from = WastePile, .emptyRule = 93}, C(3), true},
    });
}

// Each case targets the empty foundation 3, so the cards already on foundations 0 to 2 decide
// which suit or colour may still start a pile.
TEST(EmptyPileRule, BalancedStarts)
{
    // The first sharing foundations get base rank v in the rule table and the rest base rank 1,
    // and v is also the query's emptyRule and base rank.
    const auto start = [](int v, std::vector<PileCards> piles, int sharing = 4) {
        Ask a{.piles = std::move(piles), .toFoundation = true, .pileIndex = 3, .emptyRule = v, .baseRank = v};
        for (int i = 0; i < 4; ++i)
            a.rules.push_back({Rule::BaseRank + i, i < sharing ? v : 1});
        return a;
    };
    const std::vector<PileCards> twoRedAces{{foundationPile(0), {H(1)}}, {foundationPile(1), {D(1)}}};
    const std::vector<PileCards> heartAce{{foundationPile(0), {H(1)}}};
    // cardOf(r, 0, true) is a heart of rank r like H(r), built with the third argument set; with
    // sharing 2, beside a heart Ace a diamond Ace is refused while a spade Ace is allowed.
    expectCases({
        {"81 a black Ace beside two red", start(81, twoRedAces), C(1), true},
        {"81 no third red Ace", start(81, twoRedAces), cardOf(1, 0, true), false},
        {"81 only an Ace", start(81, {}), C(2), false},
        {"81 may repeat a suit", start(81, heartAce), cardOf(1, 0, true), true},
        {"81 half of the sharing foundations", start(81, heartAce, 2), D(1), false},
        {"81 the other colour", start(81, heartAce, 2), S(1), true},
        {"85 no suit twice", start(85, heartAce), cardOf(1, 0, true), false},
        {"85 another suit", start(85, heartAce), D(1), true},
        {"84 a King", start(84, {{foundationPile(0), {H(13)}}}), C(13), true},
        {"84 not an Ace", start(84, {}), C(1), false},
        {"90 a 2", start(90, {{foundationPile(0), {H(2)}}}), S(2), true},
        {"90 no suit twice", start(90, {{foundationPile(0), {H(2)}}}), cardOf(2, 0, true), false},
        {"90 not a 3", start(90, {}), S(3), false},
    });
}

} // namespace
} // namespace kst::test
