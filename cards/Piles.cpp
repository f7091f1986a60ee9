/*
 * Implements the table helpers declared with the pile groups: setting faces, translating pile
 * references to names and player words and back, finding, adding and removing cards, the
 * four-character saved form, and table checks. pileName and parsePileName share the WholeNames and
 * NumberedGroups tables and try them in the same order, so each reads back what the other writes.
 * Removal finds its card through locate, whose search order differs from the group order that
 * locateCard and the checks follow. tableIsOk first collects every card seen through checkPiles,
 * then compares that set with the expected one.
 */
#include "cards/Piles.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kst {

// ---- faces -----------------------------------------------------------------------------------

void setFaces(DeckTable& deck, const Pile& pile, int n, Face face)
{
    const int count = pile.size();
    if (n >= 1) {
        // Counting starts n below the top, clamped at the bottom: with 5 elements, n 2 sets
        // positions 3 and 4, and n 9 sets all five.
        for (int i = std::max(0, count - n); i < count; ++i)
            deck.setFace(pile.at(i), face);
        return;
    }
    // Reached for n 0 or below; an n that is no mode reaches the default on the first element and
    // returns with nothing set.
    for (int i = 0; i < count; ++i) {
        const bool evenFromBottom = i % 2 == 0;
        switch (n) {
        // Even positions from the bottom (0, 2, 4) are up and odd ones are down.
        case AlternateUpFirst:
            deck.setFace(pile.at(i), evenFromBottom ? Face::Up : Face::Down);
            break;
        case AlternateDownFirst:
            deck.setFace(pile.at(i), evenFromBottom ? Face::Down : Face::Up);
            break;
        case OnlyBottomUp:
            deck.setFace(pile.at(i), i == 0 ? Face::Up : Face::Down);
            break;
        default:
            return;
        }
    }
}

// ---- pile names ------------------------------------------------------------------------------

namespace {

// A group named by a word and a 1-based number; entries bounds the number in both directions.
struct NumberedGroup {
    std::string_view word;
    PileGroup group;
    int entries;
};

constexpr std::array<NumberedGroup, 3> NumberedGroups{{
    {"Dest", PileGroup::Foundation, PileGroups::FoundationEntries},
    {"Fila", PileGroup::Tableau, PileGroups::TableauEntries},
    {"Appogg", PileGroup::Reserve, PileGroups::ReserveEntries},
}};

struct WholeName {
    std::string_view name;
    PileRef ref;
};

// The stock group and the two selection targets have whole names, so pileName names the selections
// even though PileGroups::pile gives them no pile.
constexpr std::array<WholeName, 5> WholeNames{{
    {"Mazzo", StockPile},
    {"Mazzo_Vis", WastePile},
    {"Mazzo_Waste", SecondWastePile},
    {"Selezionate_Dest", SelectionToFoundation},
    {"Selezionate_Fila", SelectionToTableau},
}};

} // namespace

std::string pileName(PileRef ref)
{
    // A stock-group reference beyond its three entries matches no whole name, and no numbered
    // group covers the stock, so it gets the empty name.
    for (const WholeName& w : WholeNames) {
        if (w.ref == ref)
            return std::string(w.name);
    }
    for (const NumberedGroup& g : NumberedGroups) {
        // The 0-based index becomes the 1-based number: tableauPile(6) gives "Fila7".
        if (g.group == ref.group && ref.index >= 0 && ref.index < g.entries)
            return std::string(g.word) + std::to_string(ref.index + 1);
    }
    return {};
}

PileRef parsePileName(std::string_view name)
{
    for (const WholeName& w : WholeNames) {
        if (w.name == name)
            return w.ref;
    }
    for (const NumberedGroup& g : NumberedGroups) {
        // The three words are not prefixes of one another, so once a word matches, a bad number
        // ends the search as no pile.
        if (!name.starts_with(g.word))
            continue;
        const std::string_view digits = name.substr(g.word.size());
        // Rejects "Fila" with no number, "Fila007" and "Fila07", so only the forms pileName writes
        // can pass.
        if (digits.empty() || digits.size() > 2 || digits.front() == '0')
            return {};
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // from_chars stops at the first non-digit, and the end check rejects "Fila7x"; "Dest12"
        // gives foundation index 11, while "Fila29" exceeds 28 and gives no pile.
        if (error != std::errc{} || end != digits.data() + digits.size() || number < 1 || number > g.entries)
            return {};
        return {g.group, std::int8_t(number - 1)};
    }
    return {};
}

std::string pileWords(PileRef ref)
{
    switch (ref.group) {
    case PileGroup::Stock:
        // Any stock-group reference other than the stock and the waste reads as the second waste.
        return ref == StockPile ? "the stock" : ref == WastePile ? "the waste" : "the second waste";
    case PileGroup::Foundation: return "foundation " + std::to_string(ref.index + 1);
    case PileGroup::Tableau: return "tableau " + std::to_string(ref.index + 1);
    case PileGroup::Reserve: return "reserve " + std::to_string(ref.index + 1);
    case PileGroup::None:
    case PileGroup::SelectionToFoundation:
    case PileGroup::SelectionToTableau: break;
    }
    return "no pile";
}

std::string cardWords(int card)
{
    if (isJoker(card))
        return "a joker";
    if (!isCardNumber(card))
        return "no card (" + std::to_string(card) + ")";
    constexpr const char* ranks[] = {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};
    constexpr const char* suits[] = {"hearts", "diamonds", "clubs", "spades"};
    // Ranks 1..13 index the names from Ace, and the suit index picks from hearts, diamonds, clubs
    // and spades.
    return std::string("the ") + ranks[rank(card) - 1] + " of " + suits[suitIndex(card)]
        + (card > CardsPerDeck ? " (second deck)" : "");
}

// ---- changing the table ----------------------------------------------------------------------

namespace {

// A pile pointer of nullptr marks a card that was not found.
struct Found {
    CardPlace place;
    Pile* pile = nullptr;
};

// Only card numbers are searched, so 0 is never found and gaps are never removed. The first pile
// holding the card wins.
Found locate(PileGroups& piles, int card, int tableauInUse)
{
    if (!isCardNumber(card))
        return {};
    const auto tryPile = [&](PileRef ref, Found& found) {
        // Every reference tried here lies within its group, so the pointer is never nullptr.
        Pile* pile = piles.pile(ref);
        const int position = pile->find(card);
        if (position < 0)
            return false;
        found = {{ref, position}, pile};
        return true;
    };
    Found found;
    if (tryPile(WastePile, found))
        return found;
    // A negative count searches no tableau pile, and a count above 28 searches all 28.
    for (int i = 0; i < std::clamp(tableauInUse, 0, PileGroups::TableauEntries); ++i) {
        if (tryPile(tableauPile(i), found))
            return found;
    }
    for (int i = 0; i < PileGroups::FoundationEntries; ++i) {
        if (tryPile(foundationPile(i), found))
            return found;
    }
    if (tryPile(StockPile, found) || tryPile(SecondWastePile, found))
        return found;
    for (int i = 0; i < PileGroups::ReserveEntries; ++i) {
        if (tryPile(reservePile(i), found))
            return found;
    }
    return {};
}

} // namespace

CardPlace locateCard(const PileGroups& piles, int card)
{
    if (!isCardNumber(card))
        return Nowhere;
    // The groups in the order of forEachPile; the search stops at the first pile holding the card.
    const auto search = [&](PileGroup group, const auto& entries) -> CardPlace {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (const int position = entries[i].find(card); position >= 0)
                return {PileRef{group, std::int8_t(i)}, position};
        return Nowhere;
    };
    if (const CardPlace place = search(PileGroup::Stock, piles.stockGroup); !place.isNowhere())
        return place;
    if (const CardPlace place = search(PileGroup::Foundation, piles.foundations); !place.isNowhere())
        return place;
    if (const CardPlace place = search(PileGroup::Tableau, piles.tableau); !place.isNowhere())
        return place;
    return search(PileGroup::Reserve, piles.reserves);
}

bool appendCard(PileGroups& piles, PileRef ref, int card)
{
    Pile* pile = piles.pile(ref);
    // Card 0 passes and puts a gap; selection targets and out-of-range entries have no pile and
    // are refused.
    if (pile == nullptr || card < 0 || card > CardsInDeckTable)
        return false;
    pile->push(card);
    return true;
}

bool appendCard(PileGroups& piles, DeckTable& deck, PileRef ref, int card, Face face)
{
    if (!appendCard(piles, ref, card))
        return false;
    // The face is set only after the push succeeded.
    deck.setFace(card, face);
    return true;
}

CardPlace removeCard(PileGroups& piles, int card, RemoveMode mode, int tableauInUse)
{
    const Found found = locate(piles, card, tableauInUse);
    if (found.pile == nullptr)
        return {};
    // A slot keeps the positions of the cards above; Delete moves each of them down by one.
    if (mode == RemoveMode::LeaveSlot)
        found.pile->leaveGap(found.place.position);
    else
        found.pile->erase(found.place.position);
    // The place is where the card lay before the change.
    return found.place;
}

CardPlace removeCardFromGrid(PileGroups& piles, int card, int tableauInUse)
{
    const Found found = locate(piles, card, tableauInUse);
    if (found.pile == nullptr)
        return {};
    const int position = found.place.position;
    found.pile->erase(position);
    // After the erase, position - 1 is the element just below: [5, 0, 9] losing 9 at position 2
    // becomes [5, 0], then [5]. A card at position 0 has nothing below it.
    if (position > 0 && found.pile->at(position - 1) == 0)
        found.pile->erase(position - 1);
    return found.place;
}

void clearTable(PileGroups& piles)
{
    // clear() rather than a fresh value keeps each pile's storage for the next deal.
    for (auto& p : piles.stockGroup)
        p.clear();
    for (auto& p : piles.foundations)
        p.clear();
    for (auto& p : piles.tableau)
        p.clear();
    for (auto& p : piles.reserves)
        p.clear();
}

// ---- the saved form ----

std::string savedPileString(const DeckTable& deck, const Pile& pile)
{
    std::string out;
    out.reserve(std::size_t(pile.size()) * 4);
    for (const int card : pile) {
        out += cardDigits(card);
        // Gaps and face-down cards write '0': card 17 face up gives "0171", and a gap gives
        // "0000".
        out += card > 0 && !deck.isFaceDown(card) ? '1' : '0';
    }
    return out;
}

bool restoreSavedPile(DeckTable& deck, Pile& pile, std::string_view saved)
{
    // The pile is emptied first, so on failure it holds exactly the groups read before the bad
    // one.
    pile.clear();
    for (std::size_t at = 0; at + 4 <= saved.size(); at += 4) {
        const int card = parseCardDigits(saved.substr(at, 3));
        const char face = saved[at + 3];
        // A gap's face character must still be '0' or '1', though no face is set for it.
        if (card < 0 || card > CardsInDeckTable || (face != '0' && face != '1'))
            return false;
        pile.push(card);
        if (card > 0)
            deck.setFace(card, face == '1' ? Face::Up : Face::Down);
    }
    // The loop skips a trailing group shorter than four characters; "0171" followed by "01" keeps
    // card 17 and gives false.
    return saved.size() % 4 == 0;
}

// ---- checks ----------------------------------------------------------------------------------

CardSet firstCards(int count)
{
    CardSet cards;
    // Capped at the deck table; a count of 0 or less gives the empty set. Bit 0 is never set.
    for (int card = 1; card <= std::min(count, CardsInDeckTable); ++card)
        cards.set(std::size_t(card));
    return cards;
}

namespace {

// Fills seen with every card met, in forEachPile order, and keeps the first pile of each card in
// where, so a duplicate can name both piles. forEachPile cannot stop early, so the visits after
// the first problem return at once.
std::string checkPiles(const PileGroups& piles, CardSet& seen)
{
    std::array<PileRef, CardsInDeckTable + 1> where{};
    std::string problem;
    forEachPile(piles, [&](PileRef ref, const Pile& pile) {
        if (!problem.empty())
            return;
        for (const int card : pile) {
            // Elements read as 0..255, so a stored number above the deck table is reported here
            // instead of being used as an index.
            if (card > CardsInDeckTable) {
                problem = pileWords(ref) + " holds " + std::to_string(card) + ", which is no card";
                return;
            }
            // Gaps are skipped, so any number of them may appear.
            if (card == 0)
                continue;
            if (seen.test(std::size_t(card))) {
                const PileRef first = where[std::size_t(card)];
                problem = cardWords(card) + " appears twice ("
                    + (first == ref ? "both in " + pileWords(ref) : pileWords(first) + " and " + pileWords(ref)) + ")";
                return;
            }
            seen.set(std::size_t(card));
            where[std::size_t(card)] = ref;
        }
    });
    return problem;
}

} // namespace

std::string tableIsOk(const PileGroups& piles)
{
    CardSet seen;
    return checkPiles(piles, seen);
}

std::string tableIsOk(const PileGroups& piles, const CardSet& expected)
{
    CardSet seen;
    if (std::string problem = checkPiles(piles, seen); !problem.empty())
        return problem;
    // Cards are checked in rising order, so the lowest mismatch is reported. With firstCards(52)
    // expected, a table holding card 53 gives "is not part of this game".
    for (int card = 1; card <= CardsInDeckTable; ++card) {
        if (expected.test(std::size_t(card)) && !seen.test(std::size_t(card)))
            return cardWords(card) + " is in no pile";
        if (!expected.test(std::size_t(card)) && seen.test(std::size_t(card)))
            return cardWords(card) + " is not part of this game";
    }
    return {};
}

} // namespace kst
