/*
 * Checks the functions over all piles of a table: setting faces by count or pattern, the pile
 * names and the names they refuse, appending, locating and removing cards across every group,
 * clearing, and tableIsOk's first-fault messages. Face flags live in a DeckTable; 0 is an empty
 * slot, never found or removed as a card. The third argument of removeCard is the count of tableau
 * piles searched, so a card in a later tableau pile is not found.
 */
#include "cards/Piles.h"

#include <gtest/gtest.h>

#include <string>

namespace kst {
namespace {

// The face flags of a pile's cards from the bottom, "U" up and "D" down.
std::string faces(const DeckTable& deck, const Pile& pile)
{
    std::string out;
    for (const int card : pile)
        out += deck.isFaceDown(card) ? 'D' : 'U';
    return out;
}

TEST(PileFaces, SetFacesModes)
{
    const Pile pile{1, 2, 3, 4, 5};
    // A positive n turns the top n cards up (all of them when n exceeds the size); -1 alternates
    // starting face up at the bottom, -2 the same starting down, -3 leaves only the bottom card
    // up; 0 and -4 change nothing.
    const struct {
        int n;
        const char* before;
        const char* after;
    } cases[] = {
        {1, "DDDDD", "DDDDU"},   {3, "DDDDD", "DDUUU"},  {5, "DDDDD", "UUUUU"},
        {9, "DDDDD", "UUUUU"},   {-1, "DDDDD", "UDUDU"}, {-2, "UUUUU", "DUDUD"},
        {-3, "UUUUU", "UDDDD"},  {0, "DUDUD", "DUDUD"},  {-4, "UDUDU", "UDUDU"},
    };
    for (const auto& c : cases) {
        DeckTable deck;
        for (int i = 0; i < 5; ++i)
            deck.setFace(i + 1, c.before[i] == 'D' ? Face::Down : Face::Up);
        setFaces(deck, pile, c.n);
        EXPECT_EQ(faces(deck, pile), c.after) << "n = " << c.n;
        // Card 6 lies outside the pile and must still not be face down.
        EXPECT_FALSE(deck.isFaceDown(6)) << "a card beyond the pile changed, n = " << c.n;
    }

    DeckTable deck;
    deck.setFace(40, Face::Down);
    setFaces(deck, Pile{40}, OnlyBottomUp);
    EXPECT_FALSE(deck.isFaceDown(40));

    // The face argument is what the top n cards get, so here both are turned down.
    setFaces(deck, Pile{1, 2}, 2, Face::Down);
    EXPECT_EQ(faces(deck, Pile{1, 2}), "DD");
}

TEST(PileFaces, SetFacesSkipsEmptySlots)
{
    DeckTable deck;
    // The alternation counts slot positions, gaps included: card 7 in slot 1 gets the pattern's
    // second face, up when down comes first.
    setFaces(deck, Pile{0, 7, 0}, AlternateDownFirst);
    EXPECT_EQ(faces(deck, Pile{7}), "U");
    setFaces(deck, Pile{0, 7, 0}, AlternateUpFirst);
    EXPECT_EQ(faces(deck, Pile{7}), "D");
    // Face changes leave the first 19 characters of card 7's record as a fresh table has them.
    EXPECT_EQ(deck.record(7).substr(0, 19), DeckTable{}.record(7).substr(0, 19));
}

TEST(PileNames, RoundTripForEveryPile)
{
    PileGroups piles;
    int count = 0;
    forEachPile(piles, [&](PileRef ref, const Pile&) {
        const std::string name = pileName(ref);
        EXPECT_EQ(parsePileName(name), ref) << name;
        EXPECT_NE(piles.pile(parsePileName(name)), nullptr) << name;
        ++count;
    });
    // 3 stock and waste piles, 16 foundations, 28 tableau piles and 8 reserves: 55 in all.
    EXPECT_EQ(count, 3 + 16 + 28 + 8);

    // Names count from 1 while indexes count from 0; an index past the group's size has the empty
    // name.
    EXPECT_EQ(pileName(tableauPile(6)), "Fila7");
    EXPECT_EQ(pileName(foundationPile(11)), "Dest12");
    EXPECT_EQ(pileName(reservePile(2)), "Appogg3");
    EXPECT_EQ(pileName(StockPile), "Mazzo");
    EXPECT_EQ(pileName(WastePile), "Mazzo_Vis");
    EXPECT_EQ(pileName(SecondWastePile), "Mazzo_Waste");
    EXPECT_EQ(pileName(tableauPile(28)), "");
    EXPECT_EQ(pileName(PileRef{}), "");
}

TEST(PileNames, SelectionDestinationsAreNoPiles)
{
    for (const PileRef ref : {SelectionToFoundation, SelectionToTableau}) {
        EXPECT_EQ(parsePileName(pileName(ref)), ref);
        EXPECT_FALSE(ref.isNone());
        EXPECT_EQ(PileGroups{}.pile(ref), nullptr);
    }
    EXPECT_EQ(pileName(SelectionToFoundation), "Selezionate_Dest");
    EXPECT_EQ(pileName(SelectionToTableau), "Selezionate_Fila");
}

TEST(PileNames, HostileNamesAreNoPile)
{
    // Refused: wrong case, zero padding, signs, spaces, trailing text, 0 or a number past the
    // group (29 tableau, 17 foundations, 9 reserves), and an over-long run of digits.
    for (const char* name : {"", "Fila", "Fila0", "Fila29", "Fila99", "Fila07", "Fila-1", "Fila+1", "Fila7x",
                             "Fila 7", "fila7", "Dest0", "Dest17", "Appogg", "Appogg0", "Appogg9", "Appogg12",
                             "Mazzo_", "Mazzo_Vis ", "MAZZO", "Selezionate", "Fila123456789012345678901"}) {
        EXPECT_TRUE(parsePileName(name).isNone()) << '"' << name << '"';
    }
    PileGroups piles;
    EXPECT_EQ(piles.pile(PileRef{PileGroup::Tableau, 28}), nullptr);
    EXPECT_EQ(piles.pile(PileRef{PileGroup::Reserve, -1}), nullptr);
    EXPECT_EQ(piles.pile(PileRef{}), nullptr);
}

TEST(Piles, AppendSetsTheFaceOnlyWhenGiven)
{
    PileGroups piles;
    DeckTable deck;
    deck.setFace(5, Face::Down);
    // Without a deck no face is written, so card 5 keeps the face set above.
    EXPECT_TRUE(appendCard(piles, tableauPile(0), 5));
    EXPECT_TRUE(deck.isFaceDown(5));
    EXPECT_TRUE(appendCard(piles, deck, tableauPile(0), 105, Face::Down));
    EXPECT_TRUE(appendCard(piles, deck, tableauPile(0), 0, Face::Down));
    EXPECT_EQ(piles.tableau[0], (Pile{5, 105, 0}));
    EXPECT_TRUE(deck.isFaceDown(105));

    const PileGroups before = piles;
    // Each refused append leaves piles and deck as they were: card 1's face is not set although
    // the call names Face::Down.
    EXPECT_FALSE(appendCard(piles, deck, tableauPile(28), 1, Face::Down));
    EXPECT_FALSE(appendCard(piles, SelectionToFoundation, 1));
    EXPECT_FALSE(appendCard(piles, tableauPile(0), 109));
    EXPECT_FALSE(appendCard(piles, tableauPile(0), -1));
    EXPECT_EQ(piles, before);
    EXPECT_FALSE(deck.isFaceDown(1));
}

TEST(Piles, LocateCardInEveryGroup)
{
    PileGroups piles;
    appendCard(piles, StockPile, 1);
    appendCard(piles, WastePile, 2);
    appendCard(piles, foundationPile(0), 3);
    appendCard(piles, foundationPile(15), 4);
    appendCard(piles, tableauPile(0), 5);
    appendCard(piles, tableauPile(27), 0);
    appendCard(piles, tableauPile(27), 6);
    appendCard(piles, reservePile(0), 7);
    appendCard(piles, reservePile(7), 108);
    appendCard(piles, SecondWastePile, 9);
    // Positions count gaps: card 6 is at index 1 of tableau 27 because a 0 lies below it, yet 0
    // itself is Nowhere although that gap exists.
    const struct {
        int card;
        CardPlace place;
    } cases[] = {{1, {StockPile, 0}}, {2, {WastePile, 0}}, {3, {foundationPile(0), 0}},
                 {4, {foundationPile(15), 0}}, {5, {tableauPile(0), 0}}, {6, {tableauPile(27), 1}},
                 {7, {reservePile(0), 0}}, {108, {reservePile(7), 0}}, {9, {SecondWastePile, 0}},
                 {10, Nowhere}, {0, Nowhere}, {-1, Nowhere}, {109, Nowhere}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(locateCard(piles, c.card), c.place);
    }
}

TEST(Piles, RemoveInBothModes)
{
    PileGroups piles;
    piles.tableau[2] = Pile{10, 11, 12};
    PileGroups deleted = piles;
    // The place returned is where the card lay; Delete closes the pile up, LeaveSlot writes 0
    // there.
    EXPECT_EQ(removeCard(deleted, 11, RemoveMode::Delete, 3), (CardPlace{tableauPile(2), 1}));
    EXPECT_EQ(deleted.tableau[2], (Pile{10, 12}));

    EXPECT_EQ(removeCard(piles, 11, RemoveMode::LeaveSlot, 3), (CardPlace{tableauPile(2), 1}));
    EXPECT_EQ(piles.tableau[2], (Pile{10, 0, 12}));
}

TEST(Piles, RemoveOfAMissingCardChangesNothing)
{
    PileGroups piles;
    piles.stock() = Pile{1, 2};
    piles.tableau[5] = Pile{3, 0};
    piles.reserves[7] = Pile{4};
    const PileGroups before = piles;
    // Card 3 lies in a tableau pile beyond those in use; 0 is the empty slot, never a card.
    for (const int card : {3, 50, 0, -1, 109}) {
        EXPECT_EQ(removeCard(piles, card, RemoveMode::Delete, 5), Nowhere) << card;
        EXPECT_EQ(removeCard(piles, card, RemoveMode::LeaveSlot, 5), Nowhere) << card;
        EXPECT_EQ(removeCardFromGrid(piles, card, 5), Nowhere) << card;
    }
    EXPECT_EQ(piles, before);
    // Only the count of searched tableau piles hid card 3: with 99 it is found in tableau 5.
    EXPECT_EQ(removeCard(piles, 3, RemoveMode::Delete, 99), (CardPlace{tableauPile(5), 0}));
}

TEST(Piles, RemoveSearchesInOrder)
{
    // The same number in several piles: each removal takes the first in the search order.
    PileGroups piles;
    piles.reserves[0] = Pile{9};
    piles.secondWaste() = Pile{9};
    piles.stock() = Pile{9};
    piles.foundations[15] = Pile{9};
    piles.foundations[0] = Pile{9};
    piles.tableau[1] = Pile{9, 9};
    piles.tableau[0] = Pile{9};
    piles.waste() = Pile{9};
    // Within a pile from the top down: the top 9 of the second tableau pile goes first.
    const CardPlace order[] = {
        {WastePile, 0},         {tableauPile(0), 0},      {tableauPile(1), 1}, {tableauPile(1), 0},
        {foundationPile(0), 0}, {foundationPile(15), 0},  {StockPile, 0},      {SecondWastePile, 0},
        {reservePile(0), 0},    Nowhere,
    };
    // The search order: waste, tableau piles by index, foundations by index, stock, second waste,
    // reserves; the last call finds nothing left.
    for (const CardPlace& expected : order)
        EXPECT_EQ(removeCard(piles, 9, RemoveMode::Delete, 2), expected) << pileName(expected.pile);
    EXPECT_EQ(piles, PileGroups{});
}

TEST(Piles, RemoveFromGridTakesTheSlotBelow)
{
    // The card goes with the one element directly below it when that is a gap: {0, 0, 2} loses its
    // 2 and the middle 0, leaving {0}; a card below, or nothing below as in {2, 0}, stays.
    const struct {
        Pile pile;
        Pile after;
    } cases[] = {
        {{1, 0, 2, 3}, {1, 3}},
        {{1, 2, 3}, {1, 3}},
        {{0, 2}, {}},
        {{2, 0}, {0}},
        {{0, 0, 2}, {0}},
        {{100, 2}, {100}},
    };
    for (const auto& c : cases) {
        PileGroups piles;
        piles.tableau[0] = c.pile;
        EXPECT_EQ(removeCardFromGrid(piles, 2, 1).pile, tableauPile(0)) << c.pile.text();
        EXPECT_EQ(piles.tableau[0], c.after) << c.pile.text();
    }
}

TEST(Piles, ClearEmptiesEveryPile)
{
    CardTable table;
    table.piles.stock() = Pile{1};
    table.piles.tableau[27] = Pile{2, 3};
    clearTable(table.piles);
    EXPECT_EQ(table.piles, PileGroups{});
}

TEST(Piles, TableIsOkFindsTheFirstFault)
{
    PileGroups good;
    good.stock() = Pile{1, 2};
    good.tableau[0] = Pile{3, 0};
    good.foundations[3] = Pile{108};
    EXPECT_EQ(tableIsOk(good), "");

    // Each case spoils one pile of the good table; messages number piles from 1 like the names,
    // and a duplicate names the stock's copy before foundation 16.
    const struct {
        const char* name;
        Pile pile;
        const char* problem;
    } cases[] = {
        {"Fila2", {4, 109}, "tableau 2 holds 109, which is no card"},
        {"Appogg8", {200}, "reserve 8 holds 200, which is no card"},
        {"Dest16", {2}, "the 2 of hearts appears twice (the stock and foundation 16)"},
        {"Fila1", {3, 3}, "the 3 of hearts appears twice (both in tableau 1)"},
        {"Mazzo_Waste", {105, 105}, "a joker appears twice (both in the second waste)"},
    };
    for (const auto& c : cases) {
        PileGroups piles = good;
        *piles.pile(parsePileName(c.name)) = c.pile;
        EXPECT_EQ(tableIsOk(piles), c.problem) << c.name << ' ' << c.pile.text();
    }
}

TEST(Piles, TableIsOkWithTheExpectedCards)
{
    PileGroups piles;
    // card % 7 deals 1 to 52 over tableau piles 0 to 6, each card once.
    for (int card = 1; card <= 52; ++card)
        appendCard(piles, tableauPile(card % 7), card);
    // With an expected set, every card of it must lie in some pile and no other card may; cards
    // run 13 to a suit, hearts first and diamonds second, so 53 is the second deck's Ace of hearts
    // and 17 the 4 of diamonds.
    EXPECT_EQ(tableIsOk(piles, firstCards(52)), "");
    EXPECT_EQ(tableIsOk(piles, firstCards(104)), "the Ace of hearts (second deck) is in no pile");
    EXPECT_EQ(tableIsOk(piles, firstCards(51)), "the King of spades is not part of this game");
    removeCard(piles, 17, RemoveMode::LeaveSlot, 7);
    // The gap left by LeaveSlot passes the plain check; only the expected set misses card 17.
    EXPECT_EQ(tableIsOk(piles), "");
    EXPECT_EQ(tableIsOk(piles, firstCards(52)), "the 4 of diamonds is in no pile");
}

} // namespace
} // namespace kst
