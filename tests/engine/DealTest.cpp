/*
 * Tests dealTable, which fills a CardTable from a RuleTable and a game number. It also updates the
 * placement counters and may rewrite some rule values, and it returns a result with a score or an
 * error message. Fixtures either use every shipped catalogue game or start from FreeCell's rules
 * (game 1) and reshape them with an edit. dealNothing clears the default deals, so an edit adds
 * only what the case needs. Most checks compare piles with tableIsOk, which returns an empty
 * string when the cards on the table are the expected set, or compare one deal with a plain deal
 * of the same number.
 */
#include "engine/Deal.h"

#include "storage/GameCatalogue.h"
#include "engine/GameNumber.h"
#include "platform/test/TestPorts.h"
#include "tests/support/ShippedGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kst {
namespace {

using test::rulesOf;
using test::shippedCatalogue;

// Everything one deal produces. The rules are kept because dealTable can change them, for example
// BaseRank or TableauEmptyRule. The counters start at 7 and 9, so the checks at the start of the
// file show the deal set them.
struct Dealt {
    CardTable table;
    RuleTable rules;
    PlacementCounters counters{7, 9};
    DealResult result;
};

// Deals into a fresh table with a copy of the rules. When no random source is given, a local
// ScriptedRandom with nothing queued is used.
Dealt deal(RuleTable rules, std::string_view number, RandomSource* random = nullptr)
{
    test::ScriptedRandom scripted;
    Dealt d;
    d.rules = rules;
    d.result = dealTable(d.table, d.rules, d.counters, number, random ? *random : scripted);
    return d;
}

using Edit = std::function<void(RuleTable&)>;

// Freecell's one deck and four foundations (Aces up in suit), reshaped by the edit.
RuleTable freecellWith(const Edit& edit)
{
    RuleTable rules = rulesOf(1);
    edit(rules);
    return rules;
}

// Sets count consecutive rule slots, starting at first, to one value. Used for per-pile blocks
// such as the dealt counts of each tableau pile.
void setBlock(RuleTable& rules, int first, int count, int value)
{
    for (int i = 0; i < count; ++i)
        rules.set(first + i, std::int16_t(value));
}

// No tableau, reserve or stock cards: a fixture then deals only what its edit asks for.
void dealNothing(RuleTable& rules)
{
    // Clearing both the dealt counts and the face-up counts leaves no tableau pile with leftover
    // face settings.
    setBlock(rules, Rule::TableauDealt, Rule::MaxTableaus, 0);
    setBlock(rules, Rule::TableauFaceUp, Rule::MaxTableaus, 0);
    setBlock(rules, Rule::ReserveDealt, Rule::MaxReserves, 0);
    rules.set(Rule::StockDealt, 0);
}

// Copies a pile into a vector so gtest can compare and print it.
std::vector<int> cardsOf(const Pile& pile) { return {pile.begin(), pile.end()}; }

// Counts only positive entries, because a 0 in a pile is a gap that deal mode 8 leaves, not a
// card.
int cardsOnTable(const PileGroups& piles)
{
    int n = 0;
    forEachPile(piles, [&](PileRef, const Pile& pile) {
        for (const int card : cardsOf(pile))
            n += card > 0 ? 1 : 0;
    });
    return n;
}

// ---- every shipped game ------------------------------------------------------------------------

TEST(DealCatalogue, EveryShippedGameDealsEachCardOnceAndAllOfThem)
{
    // Each shipped game is dealt with 300 numbers, and every deal must place every card of its
    // deck exactly once.
    for (const CatalogueGame& game : shippedCatalogue().games()) {
        SCOPED_TRACE(game.name);
        RuleTable rules = rulesOf(game.gameId);
        // The deck size comes from the game's own rules, for example 104 for a two-deck game, so
        // firstCards matches it.
        const int size = rules[Rule::DeckSize];
        for (int n = 0; n < 300; ++n) {
            rules.restoreRuleBlock();
            // Spreads the numbers widely: n = 0 gives "0" and n = 1 gives "7919023758".
            const std::string number = std::to_string(1'000'003ULL * std::uint64_t(n) * 7919ULL + std::uint64_t(n));
            const Dealt d = deal(rules, number);
            ASSERT_TRUE(d.result.ok);
            ASSERT_EQ(tableIsOk(d.table.piles, firstCards(size)), "") << number;
            // Each deal must leave DealCounter at 1 and SpecialCounter at 0, whatever the counters
            // held before.
            EXPECT_EQ(d.counters.DealCounter, 1);
            EXPECT_EQ(d.counters.SpecialCounter, 0);
        }
    }
}

TEST(DealCatalogue, TheSameNumberDealsTheSameTableAndFaces)
{
    for (const CatalogueGame& game : shippedCatalogue().games()) {
        SCOPED_TRACE(game.name);
        for (const char* number : {"1", "1234567890123", "9070000500300"}) {
            const Dealt a = deal(rulesOf(game.gameId), number);
            // A number and its normalGameNumber form must deal the same piles, the same face
            // states and the same score.
            const Dealt b = deal(rulesOf(game.gameId), normalGameNumber(number));
            EXPECT_EQ(a.table.piles, b.table.piles) << number;
            EXPECT_EQ(a.table.deck, b.table.deck) << number;
            EXPECT_EQ(a.result.score, b.result.score);
        }
    }
}

TEST(DealCatalogue, FreecellGolden)
{
    // Fixed expected piles for one FreeCell number catch any change in the shuffle or the dealing
    // order. The score is -52, with no card on a foundation.
    const Dealt d = deal(rulesOf(1), "1234567890123");
    EXPECT_EQ(d.table.piles.tableau[0], (Pile{5, 14, 28, 37, 35, 6, 2}));
    EXPECT_EQ(d.table.piles.tableau[7], (Pile{47, 7, 10, 24, 4, 25}));
    EXPECT_EQ(d.result.score, -52);
}

TEST(DealCatalogue, KingsGoUnderTheOtherCards)
{
    for (const char* number : {"5", "1234567890123", "42"}) {
        // In game 9, no King may lie above a non-King in any tableau pile, scanning from the
        // pile's bottom up.
        const Dealt d = deal(rulesOf(9), number);
        for (const Pile& tableau : d.table.piles.tableau) {
            bool otherSeen = false;
            for (const int card : cardsOf(tableau)) {
                if (rank(card) != 13)
                    otherSeen = true;
                else
                    EXPECT_FALSE(otherSeen) << number << ": " << tableau;
            }
        }
    }
}

// ---- foundation starts and the foundation pass ---------------------------------------------------

TEST(DealFoundations, StartCodesPickTheirCard)
{
    // The shuffle of "1234567890123": 005 014 028 037 035 006 002 043 ...; foundation 1 takes
    // the first card (005) when the case is about another foundation.
    const struct {
        // Each case sets one foundation's start code, with foundation 0 at code 20 unless the case
        // replaces it. For example, code 91 on foundation 0 gives 18, which is the first shuffled
        // card 5 plus 13; code 100 + 50 takes card 50.
        int code;
        int foundation;
        int card;
    } cases[] = {
        {20, 0, 5},   {21, 1, 14},  {52, 0, 28},  {100 + 50, 2, 50}, {5, 1, 18},
        {93, 3, 40},  {95, 2, 39},  {91, 0, 18},
    };
    for (const auto& c : cases) {
        const Dealt d = deal(freecellWith([&](RuleTable& r) {
                                 dealNothing(r);
                                 setBlock(r, Rule::FoundationStartCode, 4, 0);
                                 r.set(Rule::FoundationStartCode, 20);
                                 r.set(Rule::FoundationStartCode + c.foundation, std::int16_t(c.code));
                             }),
                             "1234567890123");
        EXPECT_EQ(cardsOf(d.table.piles.foundations[std::size_t(c.foundation)]), std::vector<int>{c.card}) << "code " << c.code;
        // The foundation's base rank becomes the rank of the card that started it, and that card
        // is face up.
        EXPECT_EQ(d.rules[Rule::BaseRank + c.foundation], rank(c.card)) << "code " << c.code;
        EXPECT_FALSE(d.table.deck.isFaceDown(c.card));
    }
}

TEST(DealFoundations, CyclicStartComesRoundToTheLastCardNotToNoCard)
{
    // A number whose shuffle starts with card 52.
    std::string number;
    // Searches numbers 0..99999 for one whose 52-card shuffle begins with card 52, so the
    // wrap-around case is certain to occur.
    for (int n = 0; n < 100000 && number.empty(); ++n)
        if (buildShuffleDeck(std::to_string(n), 52).cards.front() == 52)
            number = std::to_string(n);
    ASSERT_FALSE(number.empty());
    const Dealt d = deal(freecellWith([](RuleTable& r) {
                             dealNothing(r);
                             setBlock(r, Rule::FoundationStartCode, 4, 91);
                         }),
                         number);
    // 52 + 13, + 26, + 39 come round to 13, 26, 39; the fourth, 52 + 52, is card 52 itself.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cardsOf(d.table.piles.foundations[std::size_t(i)]), std::vector<int>{13 * (i + 1)}) << i;
}

// With code 93 on all four foundations, foundation i starts with card 13 * i + 1, and later cards
// rise by one in that suit. Each card on a foundation adds 5 to the score of -52.
TEST(DealFoundations, AcesStartTheFoundationsAndFittingTableauCardsFollow)
{
    for (const char* number : {"1", "1234567890123", "31415926"}) {
        const Dealt aces = deal(freecellWith([](RuleTable& r) { setBlock(r, Rule::FoundationStartCode, 4, 93); }), number);
        int onFoundations = 0;
        for (int i = 0; i < 4; ++i) {
            const std::vector<int> cards = cardsOf(aces.table.piles.foundations[std::size_t(i)]);
            ASSERT_FALSE(cards.empty());
            EXPECT_EQ(cards.front(), 13 * i + 1);
            for (std::size_t k = 1; k < cards.size(); ++k)
                EXPECT_EQ(cards[k], cards[k - 1] + 1) << "foundation " << i;
            onFoundations += int(cards.size());
        }
        EXPECT_EQ(tableIsOk(aces.table.piles, firstCards(52)), "");
        EXPECT_EQ(aces.result.score, -52 + 5 * onFoundations);
    }
}

TEST(DealFoundations, AcesFromTheTableauAreReplacedFromTheStock)
{
    // Only foundation 0 takes code 96, with four tableau piles of 8 and a stock of 20. Cards taken
    // up are replaced from the stock, so every pile keeps 8 cards and the stock shrinks by exactly
    // the number of foundation cards.
    const Dealt d = deal(freecellWith([](RuleTable& r) {
                             dealNothing(r);
                             r.set(Rule::StockDealt, 20);
                             setBlock(r, Rule::TableauDealt, 4, 8);
                             setBlock(r, Rule::FoundationStartCode, 4, 0);
                             r.set(Rule::FoundationStartCode, 96);
                         }),
                         "1234567890123");
    EXPECT_EQ(tableIsOk(d.table.piles, firstCards(52)), "");
    int acesUp = 0;
    for (int i = 0; i < 4; ++i)
        acesUp += d.table.piles.foundations[std::size_t(i)].size();
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(d.table.piles.tableau[std::size_t(j)].size(), 8);
        for (const int card : cardsOf(d.table.piles.tableau[std::size_t(j)]))
            EXPECT_NE(rank(card), 1) << "pile " << j;
    }
    EXPECT_EQ(d.table.piles.stock().size(), 20 - acesUp);
}

TEST(DealFoundations, ThePassOfCode94FeedsEachFoundationFromItsOwnPile)
{
    for (const char* number : {"1", "1234567890123", "31415926", "777"}) {
        // The same four Aces taken out by explicit codes: the table as it stands before the pass.
        const Dealt before = deal(freecellWith([](RuleTable& r) {
                                      for (int i = 0; i < 4; ++i)
                                          r.set(Rule::FoundationStartCode + i, std::int16_t(100 + 13 * i + 1));
                                  }),
                                  number);
        // Both values of FoundationPassOrder must keep the rule that every card after the Ace
        // comes from the pile with the foundation's own index.
        for (const int order : {0, 1}) {
            const Dealt after = deal(freecellWith([order](RuleTable& r) {
                                         setBlock(r, Rule::FoundationStartCode, 4, 94);
                                         r.set(Rule::FoundationPassOrder, std::int16_t(order));
                                     }),
                                     number);
            EXPECT_EQ(tableIsOk(after.table.piles, firstCards(52)), "");
            for (int j = 0; j < 4; ++j) {
                const std::vector<int> up = cardsOf(after.table.piles.foundations[std::size_t(j)]);
                const std::vector<int> pile = cardsOf(before.table.piles.tableau[std::size_t(j)]);
                for (std::size_t k = 1; k < up.size(); ++k)
                    EXPECT_NE(std::find(pile.begin(), pile.end(), up[k]), pile.end()) << number << " pile " << j;
            }
        }
    }
}

TEST(DealSteps, AcesOfTheReserveStartTheFoundationsAndTheWasteRefillsIt)
{
    for (const char* number : {"1", "1234567890123", "31415926", "777", "5"}) {
        SCOPED_TRACE(number);
        // GameType 11 with 13 reserve cards and 20 waste cards. The plain deal with GameType 0
        // shows where the Aces would have been.
        const RuleTable rules = freecellWith([](RuleTable& r) {
            dealNothing(r);
            r.set(Rule::GameType, 11);
            r.set(Rule::ReserveDealt, 13);
            r.set(Rule::WasteDealt, 20);
        });
        RuleTable plainRules = rules;
        plainRules.set(Rule::GameType, 0);
        const Dealt plain = deal(plainRules, number);
        const Dealt d = deal(rules, number);
        EXPECT_EQ(tableIsOk(d.table.piles), "");
        int acesInReserve = 0;
        for (const int card : cardsOf(plain.table.piles.reserves[0]))
            acesInReserve += rank(card) == 1 ? 1 : 0;
        // Each Ace found in the plain reserve starts one of foundations 1 onward, in order.
        for (int i = 1; i <= acesInReserve; ++i) {
            ASSERT_EQ(d.table.piles.foundations[std::size_t(i)].size(), 1);
            EXPECT_EQ(rank(d.table.piles.foundations[std::size_t(i)].at(0)), 1);
        }
        // No Ace is left in the reserve, and once any Ace has moved, the reserve cards are face
        // up.
        for (const int card : cardsOf(d.table.piles.reserves[0])) {
            EXPECT_NE(rank(card), 1);
            if (acesInReserve > 0) {
                EXPECT_FALSE(d.table.deck.isFaceDown(card));
            }
        }
        const std::vector<int> waste = cardsOf(plain.table.piles.waste());
        const bool wasteHadAce = std::any_of(waste.begin(), waste.end(), [](int c) { return rank(c) == 1; });
        // An Ace from the waste starts foundation 0.
        if (wasteHadAce) {
            EXPECT_EQ(rank(d.table.piles.foundations[0].at(0)), 1);
        }
        // The step moves cards without adding or losing any.
        EXPECT_EQ(cardsOnTable(d.table.piles), cardsOnTable(plain.table.piles));
    }
}

TEST(DealFoundations, ThePassOfCode95SplitsKingsAndAcesByTheGivenIndex)
{
    // Kings start foundations 1-4 and Aces foundations 5-8; the pass then keeps every card once.
    for (const char* number : {"1", "1234567890123", "777"}) {
        // Game 6 has two decks and eight foundations, all set to code 95. Kings 13, 26, 39 and 52
        // go to foundations 0..3 and Aces 1, 14, 27 and 40 to foundations 4..7, and all 104 cards
        // stay on the table once each.
        RuleTable rules = rulesOf(6);
        setBlock(rules, Rule::FoundationStartCode, 8, 95);
        const Dealt k = deal(rules, number);
        EXPECT_EQ(tableIsOk(k.table.piles, firstCards(104)), "") << number;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(k.table.piles.foundations[std::size_t(i)].at(0), 13 * (i + 1)) << number;
            EXPECT_EQ(k.table.piles.foundations[std::size_t(i + 4)].at(0), 13 * i + 1) << number;
        }
    }
}

// ---- DealModes ---------------------------------------------------------------------------------

RuleTable freecellMode(int mode, const Edit& edit = [](RuleTable&) {})
{
    // The mode is set before the edit, so an edit may still change it.
    return freecellWith([&](RuleTable& r) {
        r.set(Rule::DealMode, std::int16_t(mode));
        edit(r);
    });
}

// Each case deals with its mode and with DealMode 0 under the same rules and number, then checks
// the mode's arrangement against the plain deal.
TEST(DealModes, EachModeArrangesTheTableAsItSays)
{
    const std::vector<std::string> numbers{"1", "1234567890123", "9070000500300", "8675309"};
    const struct {
        const char* name;
        RuleTable rules;
        std::function<void(const Dealt& mode, const Dealt& plain)> check;
    } cases[] = {
        {"1: no pile starts with a King", freecellMode(1, [](RuleTable& r) {
             dealNothing(r);
             r.set(Rule::StockDealt, 40);
             // Twelve one-card piles plus 40 stock cards use all 52. Only the first 8 piles are
             // checked for a King.
             setBlock(r, Rule::TableauDealt, 12, 1);
         }),
         [](const Dealt& m, const Dealt&) {
             EXPECT_EQ(tableIsOk(m.table.piles, firstCards(52)), "");
             for (int j = 0; j < 8; ++j) {
                 ASSERT_EQ(m.table.piles.tableau[std::size_t(j)].size(), 1);
                 EXPECT_NE(rank(m.table.piles.tableau[std::size_t(j)].at(0)), 13);
             }
         }},
        {"2: runs split at the Kings", freecellMode(2, dealNothing),
         [](const Dealt& m, const Dealt&) {
             EXPECT_EQ(tableIsOk(m.table.piles, firstCards(52)), "");
             for (const Pile& tableau : m.table.piles.tableau)
                 for (int p = 1; p < tableau.size(); ++p)
                     EXPECT_NE(rank(tableau.at(p)), 13);
             // Mode 2 moves Kings to the bottoms, so pile 0 starts with one.
             EXPECT_EQ(rank(m.table.piles.tableau[0].at(0)), 13);
         }},
        {"4: runs split at the Queens", freecellMode(4, dealNothing),
         [](const Dealt& m, const Dealt&) {
             EXPECT_EQ(tableIsOk(m.table.piles, firstCards(52)), "");
             for (const Pile& tableau : m.table.piles.tableau)
                 for (int p = 1; p < tableau.size(); ++p)
                     EXPECT_NE(rank(tableau.at(p)), 12);
         }},
        {"1: a pile on a King goes under the stock whole", freecellMode(1, [](RuleTable& r) {
             dealNothing(r);
             r.set(Rule::StockDealt, 28);
             // Eight piles of 3 plus 28 stock cards make 52. A pile whose plain bottom is a King
             // keeps only that card, and every other pile matches the plain deal.
             setBlock(r, Rule::TableauDealt, 8, 3);
         }),
         [](const Dealt& m, const Dealt& plain) {
             EXPECT_EQ(tableIsOk(m.table.piles, firstCards(52)), "");
             for (int j = 0; j < 8; ++j) {
                 const Pile& was = plain.table.piles.tableau[std::size_t(j)];
                 if (rank(was.at(0)) == 13)
                     EXPECT_EQ(m.table.piles.tableau[std::size_t(j)].size(), 1);
                 else
                     EXPECT_EQ(m.table.piles.tableau[std::size_t(j)], was);
             }
         }},
        {"3: one card of a rank per pile", freecellMode(3),
         [](const Dealt& m, const Dealt& plain) {
             for (int j = 0; j < 8; ++j) {
                 const Pile& tableau = m.table.piles.tableau[std::size_t(j)];
                 // Mode 3 keeps each pile's size and allows no repeated rank within a pile. Gaps
                 // are skipped before sorting.
                 EXPECT_EQ(tableau.size(), plain.table.piles.tableau[std::size_t(j)].size());
                 std::vector<int> ranks;
                 for (const int card : cardsOf(tableau))
                     if (card > 0)
                         ranks.push_back(rank(card));
                 std::sort(ranks.begin(), ranks.end());
                 EXPECT_EQ(std::adjacent_find(ranks.begin(), ranks.end()), ranks.end()) << tableau;
             }
             EXPECT_EQ(tableIsOk(m.table.piles), "");
         }},
        {"6: rank r to pile r", freecellMode(6, dealNothing),
         [](const Dealt& m, const Dealt&) {
             // Mode 6 puts all four cards of rank j + 1 on pile j, face up.
             for (int j = 0; j < 13; ++j) {
                 const std::vector<int> cards = cardsOf(m.table.piles.tableau[std::size_t(j)]);
                 EXPECT_EQ(cards.size(), 4u);
                 for (const int card : cards) {
                     EXPECT_EQ(rank(card), j + 1);
                     EXPECT_FALSE(m.table.deck.isFaceDown(card));
                 }
             }
         }},
        {"5: rank r to pile r - 1 once the Aces are up", freecellMode(5, [](RuleTable& r) {
             dealNothing(r);
             setBlock(r, Rule::FoundationStartCode, 4, 93);
         }),
         [](const Dealt& m, const Dealt&) {
             EXPECT_EQ(tableIsOk(m.table.piles, firstCards(52)), "");
             // With the Aces already on the foundations, pile j holds rank j + 2, so 12 piles
             // cover Two to King.
             for (int j = 0; j < 12; ++j)
                 for (const int card : cardsOf(m.table.piles.tableau[std::size_t(j)]))
                     EXPECT_EQ(rank(card), j + 2);
         }},
        {"5: Aces left in the deck stay out", freecellMode(5, dealNothing),
         [](const Dealt& m, const Dealt&) {
             EXPECT_EQ(tableIsOk(m.table.piles), "");
             // Without code 93 the four Aces stay out, leaving 48 cards on the table.
             EXPECT_EQ(cardsOnTable(m.table.piles), 48);
         }},
        {"7: Ace bottoms go to their own foundation", freecellMode(7),
         [](const Dealt& m, const Dealt& plain) {
             for (int j = 0; j < 8; ++j) {
                 Pile expected = plain.table.piles.tableau[std::size_t(j)];
                 // Only piles 0..3 have a foundation of the same index to take an Ace bottom.
                 // Their other cards, and all cards of piles 4..7, stay as dealt.
                 if (j < 4 && rank(expected.at(0)) == 1) {
                     EXPECT_EQ(cardsOf(m.table.piles.foundations[std::size_t(j)]), std::vector<int>{expected.at(0)});
                     expected.erase(0);
                 }
                 EXPECT_EQ(m.table.piles.tableau[std::size_t(j)], expected) << j;
             }
         }},
        {"8: Aces leave gaps", freecellMode(8),
         [](const Dealt& m, const Dealt& plain) {
             int gaps = 0;
             int aces = 0;
             for (int j = 0; j < 8; ++j) {
                 EXPECT_EQ(m.table.piles.tableau[std::size_t(j)].size(), plain.table.piles.tableau[std::size_t(j)].size());
                 for (const int card : cardsOf(m.table.piles.tableau[std::size_t(j)]))
                     gaps += card == 0 ? 1 : 0;
                 for (const int card : cardsOf(plain.table.piles.tableau[std::size_t(j)]))
                     aces += rank(card) == 1 ? 1 : 0;
             }
             // Mode 8 keeps pile sizes and puts a 0 where each Ace was, so the gaps equal the
             // plain deal's Aces.
             EXPECT_EQ(gaps, aces);
         }},
        {"9: reduced deck, the pile of card T emptied", freecellMode(9, [](RuleTable& r) {
             dealNothing(r);
             setBlock(r, Rule::TableauDealt, 8, 1);
         }),
         [](const Dealt& m, const Dealt&) {
             EXPECT_EQ(tableIsOk(m.table.piles), "");
             // Eight one-card piles with one pile emptied leave 7 cards, all below 8.
             EXPECT_EQ(cardsOnTable(m.table.piles), 7);
             for (const Pile& tableau : m.table.piles.tableau)
                 for (const int card : cardsOf(tableau))
                     EXPECT_LT(card, 8);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuleTable plainRules = c.rules;
        plainRules.set(Rule::DealMode, 0);
        for (const std::string& number : numbers) {
            SCOPED_TRACE(number);
            c.check(deal(c.rules, number), deal(plainRules, number));
        }
    }
}

TEST(DealModes, TheRandomModeEmptiesTheChosenPileOnly)
{
    // The scripted source returns 3, so mode 10 empties tableau pile 3 and leaves the other piles
    // as plain FreeCell deals them.
    test::ScriptedRandom random;
    random.queue(3);
    const Dealt chosen = deal(freecellMode(10), "1234567890123", &random);
    const Dealt plain = deal(rulesOf(1), "1234567890123");
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(chosen.table.piles.tableau[std::size_t(j)], j == 3 ? Pile{} : plain.table.piles.tableau[std::size_t(j)]);
}

// ---- single steps --------------------------------------------------------------------------------

TEST(DealSteps, SpecialCountsJokersAndTheSecondWaste)
{
    // Shows dealt codes placing a given card with its face state, and a second waste starting from
    // a given card.
    const Dealt d = deal(freecellWith([](RuleTable& r) {
                             dealNothing(r);
                             r.set(Rule::TableauDealt + 0, 1013); // the first King
                             r.set(Rule::TableauDealt + 1, 1502); // joker 106
                             r.set(Rule::SecondWasteStartCard, 112);
                             r.set(Rule::SecondWasteDealt, 2);
                         }),
                         "1234567890123");
    EXPECT_EQ(d.table.piles.tableau[0], Pile{52});
    EXPECT_TRUE(d.table.deck.isFaceDown(52));
    EXPECT_EQ(d.table.piles.tableau[1], Pile{106});
    EXPECT_FALSE(d.table.deck.isFaceDown(106));
    // The second waste holds card 12 and then the first two shuffled cards, 5 and 14.
    EXPECT_EQ(d.table.piles.secondWaste(), (Pile{12, 5, 14}));
}

TEST(DealSteps, EmptyRuleBelowTheBaseRankAndTheShortDeck)
{
    const Dealt d = deal(freecellWith([](RuleTable& r) {
                             r.set(Rule::TableauEmptyRule + 2, 91);
                             r.set(Rule::BaseRank, 1);
                             r.set(Rule::StockDealt, 100);
                         }),
                         "1");
    // dealTable rewrites the empty-pile rule of tableau pile 2 from 91 to 13 when the base rank is
    // 1.
    EXPECT_EQ(d.rules[Rule::TableauEmptyRule + 2], 13);
    // The stock asked for more than the deck held and took all; the tableau, dealt after it, got none.
    EXPECT_EQ(d.table.piles.stock().size(), 52);
    EXPECT_TRUE(d.table.piles.tableau[0].empty());
    EXPECT_EQ(tableIsOk(d.table.piles, firstCards(52)), "");
}

TEST(DealSteps, QueenAndKingOfHearts)
{
    // GameType 22 puts card 13 at the bottom of the stock and card 12 on top of tableau pile 0.
    const Dealt d = deal(freecellWith([](RuleTable& r) { r.set(Rule::GameType, 22); r.set(Rule::StockDealt, 4); }), "1");
    EXPECT_EQ(d.table.piles.stock().at(0), 13);
    EXPECT_EQ(d.table.piles.tableau[0].top(), 12);
    EXPECT_EQ(tableIsOk(d.table.piles), "");
}

TEST(DealSteps, AnUnshuffleableDeckSizeLeavesTheTableEmpty)
{
    // A 60-card deck cannot be shuffled. The deal fails with a message and leaves every pile group
    // empty.
    const Dealt d = deal(freecellWith([](RuleTable& r) { r.set(Rule::DeckSize, 60); }), "1");
    EXPECT_FALSE(d.result.ok);
    EXPECT_EQ(d.result.message, "Error 01 - fnGameNumberCardsArray");
    EXPECT_EQ(d.table.piles, PileGroups{});
}

} // namespace
} // namespace kst
