/*
 * Checks the placement engine below the fixture's one-question table: jumpedSlot's grid geometry,
 * placementQuery copying one pile's parameters out of a RuleTable, and canPlace on malformed
 * questions, on the stock restriction, on build codes that settle an answer alone and on the suit
 * tests of the ordinary codes. Most cases go through expectCases, which builds piles and rules
 * from an Ask, lays the moving card on its source pile, asks canPlace and labels a failure with
 * the case name. The last test asks a large grid of questions forwards, backwards and through
 * prepareQuery and PileQuestion, and requires every route to agree.
 */
#include "engine/Placement.h"
#include "engine/RuleCodes.h"

#include <gtest/gtest.h>

#include "tests/engine/PlacementFixture.h"

namespace kst::test {
namespace {

// A PileRef copy of WastePile, used in the case tables as the source and target waste pile.
const PileRef Waste = WastePile;

TEST(JumpedSlot, AlongRowsAndAcrossRows)
{
    // Slots are numbered row by row, width to a row: 0 to 2 jumps 1, 1 to 11 jumps 6 down a column
    // and 12 to 2 jumps 7; neighbours such as 0 and 1 or 0 and 5, slots sharing no row or column
    // such as 3 and 5, width 0 and a negative slot all give -1.
    const struct {
        int from, to, width, between;
    } cases[] = {{0, 2, 5, 1}, {4, 2, 5, 3}, {3, 5, 5, -1}, {1, 11, 5, 6}, {12, 2, 5, 7},
                 {0, 1, 5, -1}, {0, 5, 5, -1}, {0, 2, 0, -1}, {-2, 0, 5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(jumpedSlot(c.from, c.to, c.width), c.between);
    }
}

// Only foundation 2 and tableau 3 get parameters of their own, each holding one card, so each
// query shows which table entries its pile reads.
TEST(PlacementQueryFor, TakesThePileParameters)
{
    RuleTable rules;
    rules.set(Rule::BaseRank, 1);
    rules.set(Rule::BaseRank + 2, 7);
    rules.set(Rule::FoundationDirection + 2, 1);
    rules.set(Rule::FoundationBuildCode + 2, 14);
    rules.set(Rule::TableauEmptyRule + 3, 13);
    rules.set(Rule::TableauDirection + 3, 2);
    rules.set(Rule::TableauBuildCode + 3, 3);
    rules.set(Rule::WrapFlag + 3, 1);
    PileGroups piles;
    appendCard(piles, foundationPile(2), H(7));
    appendCard(piles, tableauPile(3), S(9));

    const PlacementQuery f = placementQuery(rules, piles, foundationPile(2), H(8), true);
    EXPECT_TRUE(f.toFoundation);
    EXPECT_EQ(f.target, H(7));
    // No foundation empty rule is set, and the empty rule comes out as 7, the same as foundation
    // 2's base rank.
    EXPECT_EQ(f.emptyRule, 7);
    EXPECT_EQ(f.baseRank, 7);
    EXPECT_EQ(f.direction, 1);
    EXPECT_EQ(f.buildCode, 14);
    // With the extra trailing argument true the base rank is 1, the value at Rule::BaseRank,
    // rather than foundation 2's own 7.
    EXPECT_EQ(placementQuery(rules, piles, foundationPile(2), H(8), false, true).baseRank, 1);

    const PlacementQuery t = placementQuery(rules, piles, tableauPile(3), H(8), false);
    EXPECT_FALSE(t.toFoundation);
    EXPECT_EQ(t.target, S(9));
    EXPECT_EQ(t.emptyRule, 13);
    EXPECT_EQ(t.baseRank, 1);
    EXPECT_EQ(t.direction, 2);
    EXPECT_EQ(t.buildCode, 3);
    EXPECT_EQ(t.wrap, 1);

    // A reserve pile is neither foundation nor tableau, and canPlace refuses the query built for
    // it.
    const PlacementQuery none = placementQuery(rules, piles, reservePile(0), H(8), true);
    EXPECT_FALSE(canPlace(none, piles, rules, {}));
}

// Build code 12 takes any card, so each refusal below comes from the question itself: a card onto
// itself, card 0, tableau index 28 and foundation index 16.
TEST(CanPlace, RefusesOddQuestions)
{
    PileGroups piles;
    RuleTable rules;
    PlacementQuery q;
    q.buildCode = 12;
    q.card = H(5);
    EXPECT_TRUE(canPlace(q, piles, rules, {}));
    q.target = H(5);
    EXPECT_FALSE(canPlace(q, piles, rules, {})) << "a card on itself";
    q.target = 0;
    q.card = 0;
    EXPECT_FALSE(canPlace(q, piles, rules, {}));
    q.card = H(5);
    q.pileIndex = 28;
    EXPECT_FALSE(canPlace(q, piles, rules, {}));
    q.toFoundation = true;
    q.pileIndex = 16;
    EXPECT_FALSE(canPlace(q, piles, rules, {}));
}

// Rule 1 holds back tableau-to-foundation moves while stock or waste has cards, rule 2 holds back
// tableau moves too and limits which pile a waste or reserve card may reach, and rule 3 sends a
// waste card only to the pile after the last fullest one.
TEST(CanPlace, StockRestriction)
{
    const int Stock = Rule::StockRestriction;
    const std::vector<PileCards> stockHolds{{StockPile, {C(2)}}};
    // With from set to Waste the moving card is laid on top, so the waste holds three cards.
    const std::vector<PileCards> threeInWaste{{Waste, {C(2), C(3)}}};
    // Under rule 2 with WasteDealt 5 and a three-card waste only tableau pile 2 is open, and even
    // code 4 answers true there; under rule 3 with piles of 2, 3, 3 and 1 cards the last fullest
    // is pile 2, so pile 3 is open and pile 1 is not.
    expectCases({
        {"1: tableau card waits for the stock",
         {.piles = stockHolds, .from = tableauPile(4), .toFoundation = true, .rules = {{Stock, 1}}}, H(1), false},
        {"1: tableau card waits for the waste",
         {.piles = {{Waste, {C(2)}}}, .from = tableauPile(4), .toFoundation = true, .rules = {{Stock, 1}}}, H(1), false},
        {"1: tableau card goes once both are empty",
         {.from = tableauPile(4), .toFoundation = true, .rules = {{Stock, 1}}}, H(1), true},
        {"1: only foundation moves wait",
         {.piles = stockHolds, .from = tableauPile(4), .pileIndex = 1, .rules = {{Stock, 1}}}, H(1), true},
        {"2: tableau moves wait too",
         {.piles = stockHolds, .from = tableauPile(4), .pileIndex = 1, .rules = {{Stock, 2}}}, H(1), false},
        {"2: a reserve card may not pass the waste",
         {.piles = threeInWaste, .from = reservePile(0), .pileIndex = 1, .rules = {{Stock, 2}}}, H(1), false},
        {"2: the waste card's pile by the waste count",
         {.piles = threeInWaste, .from = Waste, .pileIndex = 2, .code = 4, .rules = {{Stock, 2}, {Rule::WasteDealt, 5}}},
         H(1), true},
        {"2: no other pile",
         {.piles = threeInWaste, .from = Waste, .pileIndex = 1, .code = 12, .rules = {{Stock, 2}, {Rule::WasteDealt, 5}}},
         H(1), false},
        {"2: a waste grown past its deal counts on from the end",
         {.piles = {{Waste, {C(2), C(3), C(4), C(5), C(6), C(7)}}}, .from = Waste, .pileIndex = 10,
          .rules = {{Stock, 2}, {Rule::WasteDealt, 5}, {Rule::TableauCount, 12}}},
         H(1), true},
        {"3: after the last fullest pile",
         {.piles = {{Waste, {C(2)}}, {tableauPile(0), {D(1), D(2)}}, {tableauPile(1), {D(3), D(4), D(5)}},
                    {tableauPile(2), {D(6), D(7), D(8)}}, {tableauPile(3), {D(9)}}},
          .from = Waste, .pileIndex = 3, .code = 12, .rules = {{Stock, 3}, {Rule::TableauCount, 4}}},
         H(1), true},
        {"3: not before it",
         {.piles = {{Waste, {C(2)}}, {tableauPile(0), {D(1), D(2)}}, {tableauPile(1), {D(3), D(4), D(5)}},
                    {tableauPile(2), {D(6), D(7), D(8)}}, {tableauPile(3), {D(9)}}},
          .from = Waste, .pileIndex = 1, .code = 12, .rules = {{Stock, 3}, {Rule::TableauCount, 4}}},
         H(1), false},
        {"3: the last pile fullest turns round to the first",
         {.piles = {{Waste, {C(2)}}, {tableauPile(0), {D(1)}}, {tableauPile(1), {D(3), D(4)}}},
          .from = Waste, .pileIndex = 0, .code = 12, .rules = {{Stock, 3}, {Rule::TableauCount, 2}}},
         H(1), true},
        {"3: all equal: the first",
         {.piles = {{Waste, {C(2)}}}, .from = Waste, .pileIndex = 0, .code = 4,
          .rules = {{Stock, 3}, {Rule::TableauCount, 4}}},
         H(1), true},
        {"3: to a foundation the other rules decide",
         {.piles = {{Waste, {C(2)}}}, .from = Waste, .toFoundation = true, .code = 4, .rules = {{Stock, 3}}},
         H(1), false},
        {"0: no restriction",
         {.piles = stockHolds, .from = tableauPile(4), .toFoundation = true}, H(1), true},
    });
}

// Code 7 by hand goes only onto an empty pile with an empty stock, while in the deal it builds
// like 2; code 8 builds like 2 but still keeps the empty-pile rule.
TEST(CanPlace, BuildCodesDecidingFirst)
{
    const std::vector<PileCards> sevenOnPile{{tableauPile(0), {S(7)}}};
    // Foundation 0 holds the heart Ace, 2 and 5 and foundation 1 the spade Ace, so code 5 on
    // foundation 1 takes a spade of a rank foundation 0 holds: the 5, not the 3, and not a club 5.
    const std::vector<PileCards> fiveBuilt{{foundationPile(0), {H(1), H(2), H(5)}}, {foundationPile(1), {S(1)}}};
    // An empty foundation under code 5 takes its base rank only when the foundation before it
    // holds that rank: foundation 0 has a 2, so foundation 1 takes D(2), but foundation 1 is
    // empty, so foundation 2 does not.
    expectCases({
        {"4 refuses everything", {.code = 4}, H(13), false},
        {"7 by hand: an empty pile once the stock is out", {.code = 7}, H(4), true},
        {"7 by hand: not while the stock holds cards", {.piles = {{StockPile, {C(2)}}}, .code = 7}, H(4), false},
        {"7 by hand: never on a card", {.piles = sevenOnPile, .code = 7}, H(6), false},
        {"7 in the deal builds as 2", {.piles = sevenOnPile, .code = 7, .byPlayer = false}, H(6), true},
        {"7 in the deal: rank order holds", {.piles = sevenOnPile, .code = 7, .byPlayer = false}, H(5), false},
        {"8 builds as 2", {.piles = sevenOnPile, .code = 8}, D(6), true},
        {"8: empty pile rule", {.code = 8, .emptyRule = 13}, D(6), false},
        {"12 accepts anything", {.piles = sevenOnPile, .code = 12, .emptyRule = 0}, H(2), true},
        {"5: a rank the foundation before holds",
         {.piles = fiveBuilt, .toFoundation = true, .pileIndex = 1, .code = 5}, S(5), true},
        {"5: not a rank it lacks", {.piles = fiveBuilt, .toFoundation = true, .pileIndex = 1, .code = 5}, S(3), false},
        {"5: only the bottom card's suit",
         {.piles = fiveBuilt, .toFoundation = true, .pileIndex = 1, .code = 5}, C(5), false},
        {"5: the first foundation only by suit",
         {.piles = fiveBuilt, .toFoundation = true, .pileIndex = 0, .code = 5}, H(9), true},
        {"5: empty takes its base rank",
         {.piles = {{foundationPile(0), {H(1), H(2)}}}, .toFoundation = true, .pileIndex = 1, .code = 5, .baseRank = 2},
         D(2), true},
        {"5: empty, another rank",
         {.piles = {{foundationPile(0), {H(1), H(2)}}}, .toFoundation = true, .pileIndex = 1, .code = 5, .baseRank = 2},
         D(1), false},
        {"5: empty, base rank not yet before it",
         {.piles = {{foundationPile(0), {H(1)}}}, .toFoundation = true, .pileIndex = 2, .code = 5, .baseRank = 2},
         D(2), false},
    });
}

// Each case lays one card on tableau pile 0 and asks a card down onto it unless a direction is
// given, so only the code's suit or colour test and the rank order decide.
TEST(CanPlace, SuitsOfTheOrdinaryCodes)
{
    const auto on = [](int top, int code, int direction = BuildDown) {
        return Ask{.piles = {{tableauPile(0), {top}}}, .code = code, .direction = direction};
    };
    // Code 11 keeps same suit but refuses a Queen on a King going down and on a Jack going up;
    // code 6 refuses any card on a card, yet an empty pile is left to its rule.
    expectCases({
        {"0 same suit", on(H(7), 0), H(6), true},
        {"0 other suit", on(H(7), 0), D(6), false},
        {"11 same suit", on(H(12), 11), H(11), true},
        {"11 no Queen on a King", on(H(13), 11), H(12), false},
        {"11 no Queen on a Jack", on(H(11), 11, BuildUp), H(12), false},
        {"1 same colour", on(H(7), 1), D(6), true},
        {"1 other colour", on(H(7), 1), S(6), false},
        {"3 red on black", on(S(7), 3), H(6), true},
        {"3 red on red", on(D(7), 3), H(6), false},
        {"6 nothing on a card", on(S(7), 6), H(6), false},
        {"6 an empty pile by its rule", {.code = 6}, H(6), true},
        {"2 any suit", on(S(7), 2), H(6), true},
        {"22 any suit", on(S(7), 22), H(6), true},
        {"13 any suit", on(S(7), 13), D(6), true},
        {"any suit keeps the rank order", on(S(7), 2), H(5), false},
    });
}

} // namespace
} // namespace kst::test

namespace kst {
namespace {

// Answers card onto card (or onto an empty pile) are remembered where they read nothing else: asked
// in one order and then in the other, over codes, directions, wraps, starts and decks, every answer
// must come out the same.
TEST(CanPlace, RememberedAnswersAreTheAnswers)
{
    // Only the pile counts are set and every pile is empty, so answers rest on the queries and the
    // deck suits alone.
    RuleTable rules;
    rules.set(Rule::FoundationCount, 4);
    rules.set(Rule::TableauCount, 8);
    PileGroups piles;
    const PlacementCounters counters;
    std::vector<PlacementQuery> questions;
    // Targets run from -4 to 104 in steps of 5 and cards from 1 to 104 in steps of 3, across six
    // codes, three directions, three wraps, both pile kinds and three empty rules.
    for (const int code : {BuildCodes::SameSuit, BuildCodes::AlternateColours, BuildCodes::AnySuit, BuildCodes::OtherSuit,
                           BuildCodes::OneApartTurning, BuildCodes::SameSuitTwoApart})
        for (const int direction : {BuildDown, BuildUp, BuildEither})
            for (const int wrap : {0, 1, 2})
                for (const bool toFoundation : {false, true})
                    for (int target = -4; target <= 104; target += 5) // -4: an empty pile
                        for (int card = 1; card <= 104; card += 3) {
                            PlacementQuery q;
                            q.target = target;
                            q.card = card;
                            q.buildCode = code;
                            q.direction = direction;
                            q.wrap = wrap;
                            q.toFoundation = toFoundation;
                            q.baseRank = 1;
                            q.byPlayer = true;
                            for (const int emptyRule : {EmptyRules::AnyCard, King, EmptyRules::BalancedAces}) {
                                q.emptyRule = emptyRule;
                                questions.push_back(q);
                            }
                        }
    for (const int suits : {0, 1, 2}) {
        rules.set(Rule::DeckSuits, std::int16_t(suits));
        // backward is sized up front so the reverse pass can fill it by index, while forward is
        // appended in order.
        std::vector<bool> forward, backward(questions.size());
        for (const PlacementQuery& q : questions)
            forward.push_back(canPlace(q, piles, rules, counters));
        // i-- > 0 tests before stepping down, so the last question comes first and the unsigned
        // index stops at 0 without wrapping.
        for (std::size_t i = questions.size(); i-- > 0;)
            backward[i] = canPlace(questions[i], piles, rules, counters);
        ASSERT_EQ(forward, backward) << "deck suits " << suits;
        // Prepared once for many cards, as the move engine asks, or once for a pile whose run is
        // walked card by card: the same answers.
        for (std::size_t i = 0; i < questions.size(); i += 7) {
            const PlacementQuery& q = questions[i];
            // Every seventh question is asked again through prepareQuery with the card passed
            // apart and through a PileQuestion built from the query and rules, and each must match
            // the forward answer.
            ASSERT_EQ(canPlace(prepareQuery(q, piles, rules, counters), q.card, piles, rules, counters), forward[i]);
            ASSERT_EQ(PileQuestion(q, rules).canPlace(q.target, q.card, piles, rules, counters), forward[i]);
        }
    }
    // A spot check of what is remembered: a red 6 onto a black 7 in alternate colours, not onto a
    // red one, and after both asked once more.
    PlacementQuery q;
    q.buildCode = BuildCodes::AlternateColours;
    q.direction = BuildDown;
    q.baseRank = 1;
    q.emptyRule = -1;
    // The loop left DeckSuits at 2, so the spot check sets it back to 0.
    rules.set(Rule::DeckSuits, 0);
    // The second round repeats both questions, so an answer remembered from the first round must
    // match.
    for (int round = 0; round < 2; ++round) {
        q.target = test::S(7), q.card = test::H(6);
        EXPECT_TRUE(canPlace(q, piles, rules, counters));
        q.target = test::D(7);
        EXPECT_FALSE(canPlace(q, piles, rules, counters));
    }
}

} // namespace
} // namespace kst
