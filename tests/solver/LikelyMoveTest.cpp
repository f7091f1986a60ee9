// The move a hint makes where no winning line is known.

#include "engine/Moves.h"
#include "solver/LikelyMove.h"
#include "tests/engine/GameFixture.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

using test::C;
using test::D;
using test::H;
using test::S;

// A suit's cards from the Ace up to `top`, as a foundation holds them.
template <typename Card>
std::vector<int> upTo(Card card, int top)
{
    std::vector<int> cards;
    for (int r = 1; r <= top; ++r)
        cards.push_back(card(r));
    return cards;
}

TEST(LikelyMove, AWinningMoveIsTakenAtOnce)
{
    const Game game = test::table({{foundationPile(0), upTo(H, 13)},
                                   {foundationPile(1), upTo(D, 12)},
                                   {foundationPile(2), upTo(C, 13)},
                                   {foundationPile(3), upTo(S, 13)},
                                   {tableauPile(0), {D(13)}}});
    const std::optional<Move> move = solver::likelyMove(game, {});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->card, D(13));
    EXPECT_EQ(move->to, foundationPile(1));
}

TEST(LikelyMove, PrefersACardHomeAndNeverGoesStraightBack)
{
    // The Ace may go home, or the 5 of clubs onto the red 6 and back.
    const Game game = test::table({{tableauPile(0), {S(9), H(1)}}, {tableauPile(1), {C(5)}}, {tableauPile(2), {H(6)}}});
    const std::optional<Move> first = solver::likelyMove(game, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->card, H(1));
    EXPECT_EQ(first->to.group, PileGroup::Foundation);

    // With the Ace home, the five goes onto the six; from there, straight back is left out.
    Game next = game;
    apply(next, *first);
    const std::optional<Move> second = solver::likelyMove(next, {});
    ASSERT_TRUE(second);
    Game after = next;
    apply(after, *second);
    const std::optional<Move> third = solver::likelyMove(after, {}, &next.cards);
    if (third) {
        Game then = after;
        apply(then, *third);
        EXPECT_FALSE(then.cards == next.cards);
    }
}

TEST(LikelyMove, NoMoveNoHint)
{
    // Four full free cells and nothing that fits anywhere.
    const Game game = test::table({{reservePile(0), {C(9)}}, {reservePile(1), {C(10)}}, {reservePile(2), {S(9)}},
                                   {reservePile(3), {S(10)}}, {tableauPile(0), {H(5)}}},
                                  {{Rule::TableauCount, 1}});
    EXPECT_FALSE(solver::likelyMove(game, {}));
}

} // namespace
} // namespace kst
