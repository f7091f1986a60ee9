#include "table/CardAnimations.h"

#include "engine/Moves.h"
#include "tests/support/ShippedGames.h"
#include "tests/support/TablePictures.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

constexpr int Freecell = 1, KlondikeByThrees = 3;

class CardAnimationsTest : public ::testing::Test {
protected:
    void start(int gameId)
    {
        m_pictures.library.addTablePictures('M', {3});
        m_pictures.graphics.setScreenSize({1280, 1024});
        m_game = test::dealtGame(gameId, "0000000000042");
        m_view.showGame(&m_game);
        std::string screen;
        m_view.prepareTable(screen);
        m_view.resized({1016, 740, 1008, 700, 50, 16});
    }

    test::TablePictures m_pictures;
    Game m_game;
    TableView m_view{m_pictures.context};
};

// The cards a move carries travel from where they lay to where they lie, in the order a hand
// would move them; a card that stays on its pile does not travel.
TEST_F(CardAnimationsTest, TheCardsThatChangedPilesTravelTopFirst)
{
    start(KlondikeByThrees);
    const Game before = m_game;
    const Pile& stock = before.cards.piles.stock();
    Game after = before;
    apply(after, stockMove(after, StockPile));
    const int dealt = after.cards.piles.waste().size() - before.cards.piles.waste().size();
    ASSERT_EQ(dealt, 3);

    const std::vector<CardTravel> travels = cardTravels(m_view, before, after);
    ASSERT_EQ(int(travels.size()), dealt);
    for (int i = 0; i < dealt; ++i) {
        const CardTravel& t = travels[std::size_t(i)];
        EXPECT_EQ(t.from, StockPile);
        EXPECT_EQ(t.to, WastePile);
        EXPECT_EQ(t.fromAt, stock.size() - 1 - i); // the stock's top card first
        EXPECT_EQ(t.card, stock.at(t.fromAt));
        EXPECT_EQ(after.cards.piles.waste().at(t.toAt), t.card);
    }
    EXPECT_TRUE(cardTravels(m_view, before, before).empty());
}

// A run moved as a unit travels card by card from the top, each to its place in the new pile.
TEST_F(CardAnimationsTest, ARunTravelsCardByCardToItsPlaces)
{
    start(Freecell);
    const std::vector<Move> moves = legalMoves(m_game);
    const auto tableauToTableau = std::find_if(moves.begin(), moves.end(), [](const Move& m) {
        return m.from.group == PileGroup::Tableau && m.to.group == PileGroup::Tableau;
    });
    ASSERT_NE(tableauToTableau, moves.end());
    Game after = m_game;
    apply(after, *tableauToTableau);
    const std::vector<CardTravel> travels = cardTravels(m_view, m_game, after);
    ASSERT_FALSE(travels.empty());
    for (const CardTravel& t : travels) {
        EXPECT_EQ(t.from, tableauToTableau->from);
        EXPECT_EQ(t.to, tableauToTableau->to);
        EXPECT_EQ(after.cards.piles.pile(t.to)->at(t.toAt), t.card);
    }
}

} // namespace
} // namespace kst
