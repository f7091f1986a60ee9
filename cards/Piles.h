#pragma once
// The table's piles, as every part of the program names them (in saved games and the command
// language by the words in quotes, which stay as files and scripts know them):
//   the stock group  the stock ("Mazzo"): face-down cards dealt from by clicking it;
//                    the waste ("Mazzo_Vis"): the face-up cards dealt from the stock;
//                    the second waste ("Mazzo_Waste"): discards some games keep apart.
//   foundations      ("Dest1".."Dest16") built up (or down) from a base rank to the end of the suit.
//   tableau piles    ("Fila1".."Fila28") columns, rows or grid slots, where the cards are played.
//   reserves         ("Appogg1".."Appogg8") free cells and the like, holding cards aside.
// A game uses only the first RuleTable[278] foundations, [279] tableau piles and [280] reserves.
//
// A pile (cards/Pile.h) holds card numbers bottom first, and 0 for an empty slot that keeps the
// other cards of a fixed grid in their positions. The table is four groups of piles with a fixed
// number of entries each; a pile is named by its group word and 1-based number ("Fila7",
// "Dest12", "Appogg3") or, in the stock group, by "Mazzo", "Mazzo_Vis" and "Mazzo_Waste"
// (pileName and parsePileName below are the glossary between the two).

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "cards/Card.h"
#include "cards/DeckTable.h"
#include "cards/Pile.h"

namespace kst {

// Face modes of setFaces besides a count of top cards.
inline constexpr int AlternateUpFirst = -1;   // bottom card up, next down, ...
inline constexpr int AlternateDownFirst = -2; // bottom card down, next up, ...
inline constexpr int OnlyBottomUp = -3;       // bottom card up, every other card down

// Sets the faces of the pile's cards; the text itself stays. n >= 1 gives the top n cards (all of
// them when n is larger) the face; the three modes above ignore it; any other n does nothing.
void setFaces(DeckTable& deck, const Pile& pile, int n, Face face = Face::Up);

// ---- groups and references -------------------------------------------------------------------

// SelectionToFoundation and SelectionToTableau are no piles: they are where the cards selected in a
// pairing game may be sent.
enum class PileGroup : std::int8_t { None, Stock, Foundation, Tableau, Reserve, SelectionToFoundation, SelectionToTableau };

// A pile by group and 0-based entry; the default value is no pile.
struct PileRef {
    PileGroup group = PileGroup::None;
    std::int8_t index = 0;

    constexpr bool isNone() const { return group == PileGroup::None; }
    friend constexpr bool operator==(const PileRef&, const PileRef&) = default;
};

inline constexpr PileRef StockPile{PileGroup::Stock, 0};
inline constexpr PileRef WastePile{PileGroup::Stock, 1};
inline constexpr PileRef SecondWastePile{PileGroup::Stock, 2};
inline constexpr PileRef SelectionToFoundation{PileGroup::SelectionToFoundation, 0};
inline constexpr PileRef SelectionToTableau{PileGroup::SelectionToTableau, 0};
constexpr PileRef foundationPile(int index) { return {PileGroup::Foundation, std::int8_t(index)}; }
constexpr PileRef tableauPile(int index) { return {PileGroup::Tableau, std::int8_t(index)}; }
constexpr PileRef reservePile(int index) { return {PileGroup::Reserve, std::int8_t(index)}; }

struct PileGroups {
    static constexpr int StockEntries = 3;
    static constexpr int FoundationEntries = 16;
    static constexpr int TableauEntries = 28;
    static constexpr int ReserveEntries = 8;

    std::array<Pile, StockEntries> stockGroup; // the stock, the waste, the second waste
    std::array<Pile, FoundationEntries> foundations;
    std::array<Pile, TableauEntries> tableau;
    std::array<Pile, ReserveEntries> reserves;

    Pile& stock() { return stockGroup[0]; }
    Pile& waste() { return stockGroup[1]; }
    Pile& secondWaste() { return stockGroup[2]; }
    const Pile& stock() const { return stockGroup[0]; }
    const Pile& waste() const { return stockGroup[1]; }
    const Pile& secondWaste() const { return stockGroup[2]; }

    // The pile; nullptr when the reference names no pile or an entry beyond its group. Searches
    // ask this all the time: it is inline.
    Pile* pile(PileRef ref)
    {
        switch (ref.group) {
        case PileGroup::Stock: return entry(stockGroup, ref.index);
        case PileGroup::Foundation: return entry(foundations, ref.index);
        case PileGroup::Tableau: return entry(tableau, ref.index);
        case PileGroup::Reserve: return entry(reserves, ref.index);
        default: return nullptr;
        }
    }
    const Pile* pile(PileRef ref) const { return const_cast<PileGroups*>(this)->pile(ref); }

    friend bool operator==(const PileGroups&, const PileGroups&) = default;

private:
    template <std::size_t N>
    static Pile* entry(std::array<Pile, N>& group, int index)
    {
        return index >= 0 && index < int(N) ? &group[std::size_t(index)] : nullptr;
    }
};

// Every entry of every group, in group order (stock, foundations, tableau, reserves).
template <typename Visit>
void forEachPile(const PileGroups& piles, Visit&& visit)
{
    for (int i = 0; i < PileGroups::StockEntries; ++i)
        visit(PileRef{PileGroup::Stock, std::int8_t(i)}, piles.stockGroup[i]);
    for (int i = 0; i < PileGroups::FoundationEntries; ++i)
        visit(foundationPile(i), piles.foundations[i]);
    for (int i = 0; i < PileGroups::TableauEntries; ++i)
        visit(tableauPile(i), piles.tableau[i]);
    for (int i = 0; i < PileGroups::ReserveEntries; ++i)
        visit(reservePile(i), piles.reserves[i]);
}

// ---- where a card lies ------------------------------------------------------------------------

// A pile and a 0-based position in it from the bottom; the default value is nowhere.
struct CardPlace {
    PileRef pile;
    int position = -1;

    constexpr bool isNowhere() const { return pile.isNone(); }
    friend constexpr bool operator==(const CardPlace&, const CardPlace&) = default;
};

inline constexpr CardPlace Nowhere{};

// Searched in group order: stock, waste, second waste, foundations, tableau, reserves. Nowhere for
// a number that is no card.
CardPlace locateCard(const PileGroups& piles, int card);

// ---- pile names ------------------------------------------------------------------------------

// Empty for no pile.
std::string pileName(PileRef ref);
// Only the exact names pileName gives are accepted (no leading zeros, nothing after the number,
// the number within its group); anything else is no pile.
PileRef parsePileName(std::string_view name);

// The pile and the card as a player reads them in a message: "tableau 5", "foundation 2",
// "reserve 1", "the stock", "the waste", "the second waste"; "the Ace of hearts", "the 10 of
// spades (second deck)", "a joker".
std::string pileWords(PileRef ref);
std::string cardWords(int card);

// ---- changing the table ----------------------------------------------------------------------

// Puts the card on top of the pile (0 puts an empty slot). A face, when given, is also set on the
// card. False, and nothing changed, for a reference that is no pile or a number beyond 108.
bool appendCard(PileGroups& piles, PileRef ref, int card);
bool appendCard(PileGroups& piles, DeckTable& deck, PileRef ref, int card, Face face);

enum class RemoveMode : std::int8_t { Delete = 1, LeaveSlot = 2 };

// Takes the card out of the first pile that holds it, searched in this order: the waste, the
// tableau piles in use, all foundations, the stock, the second waste, all reserves. LeaveSlot
// leaves an empty slot in its place. Card 0 is no card and is never found. Gives where the card
// was; nowhere when it was not found.
CardPlace removeCard(PileGroups& piles, int card, RemoveMode mode, int tableauInUse);
// As removeCard with Delete, and an empty slot just below the card goes with it: taking a card
// back off a grid also takes back the gap it was moved into.
CardPlace removeCardFromGrid(PileGroups& piles, int card, int tableauInUse);

// Empties every pile; the entries stay.
void clearTable(PileGroups& piles);

// ---- the saved form ----

// A pile as saved games and table images keep it: per element its three digits and the card's
// face flag ("1" up, "0" down); an empty slot is "0000".
std::string savedPileString(const DeckTable& deck, const Pile& pile);
// The pile from its saved form, the faces of its cards set as saved. Groups of four characters;
// a short or malformed group ends the reading (what came before it stays). False when the text
// was not read whole.
bool restoreSavedPile(DeckTable& deck, Pile& pile, std::string_view saved);

// ---- checks ----------------------------------------------------------------------------------

using CardSet = std::bitset<CardsInDeckTable + 1>;
// Cards 1..count.
CardSet firstCards(int count);
// Calls visit(card) for each card of the set, in rising order, looking only at the cards set.
template <typename Visit>
void forEachCard(const CardSet& set, Visit&& visit)
{
    static_assert(CardsInDeckTable + 1 <= 128);
    const std::uint64_t words[2] = {(set & CardSet(~0ULL)).to_ullong(), (set >> 64).to_ullong()};
    for (int w = 0; w < 2; ++w)
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
            visit(w * 64 + std::countr_zero(bits));
}

// The first fault found in the piles, as a message in a player's words ("the Ace of hearts
// appears twice (tableau 1 and tableau 5)"); empty when there is none. No element may lie beyond
// 108 and no card may appear twice. With the
// expected cards given, exactly those cards must appear.
std::string tableIsOk(const PileGroups& piles);
std::string tableIsOk(const PileGroups& piles, const CardSet& expected);

// ---- the cards of the running game -----------------------------------------------------------

// The faces and the piles.
struct CardTable {
    DeckTable deck;
    PileGroups piles;

    friend bool operator==(const CardTable&, const CardTable&) = default;
};

} // namespace kst
