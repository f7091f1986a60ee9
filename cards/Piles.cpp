#include "cards/Piles.h"

#include <algorithm>
#include <charconv>

namespace kst {

// ---- pile texts ------------------------------------------------------------------------------

void setFaces(DeckTable& deck, std::string_view pile, int n, Face face)
{
    const int count = cardCount(pile);
    if (n >= 1) {
        for (int i = std::max(0, count - n); i < count; ++i)
            deck.setFace(cardAt(pile, i), face);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const bool evenFromBottom = i % 2 == 0;
        switch (n) {
        case AlternateUpFirst:
            deck.setFace(cardAt(pile, i), evenFromBottom ? Face::Up : Face::Down);
            break;
        case AlternateDownFirst:
            deck.setFace(cardAt(pile, i), evenFromBottom ? Face::Down : Face::Up);
            break;
        case OnlyBottomUp:
            deck.setFace(cardAt(pile, i), i == 0 ? Face::Up : Face::Down);
            break;
        default:
            return;
        }
    }
}

// ---- pile names ------------------------------------------------------------------------------

namespace {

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
    for (const WholeName& w : WholeNames) {
        if (w.ref == ref)
            return std::string(w.name);
    }
    for (const NumberedGroup& g : NumberedGroups) {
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
        if (!name.starts_with(g.word))
            continue;
        const std::string_view digits = name.substr(g.word.size());
        if (digits.empty() || digits.size() > 2 || digits.front() == '0')
            return {};
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc{} || end != digits.data() + digits.size() || number < 1 || number > g.entries)
            return {};
        return {g.group, std::int8_t(number - 1)};
    }
    return {};
}

// ---- changing the table ----------------------------------------------------------------------

std::string cardDigits(int card)
{
    const int v = std::clamp(card, 0, 999);
    return {char('0' + v / 100), char('0' + v / 10 % 10), char('0' + v % 10)};
}

int countCards(std::string_view pile)
{
    // Every move asks for the score again: the digits are looked at, not read as numbers.
    int n = 0;
    for (std::size_t at = 0; at + 3 <= pile.size(); at += 3) {
        const unsigned a = unsigned(pile[at] - '0'), b = unsigned(pile[at + 1] - '0');
        const unsigned c = unsigned(pile[at + 2] - '0');
        n += a <= 9 && b <= 9 && c <= 9 && (a | b | c) != 0 ? 1 : 0;
    }
    return n;
}

int findCard(std::string_view pile, int card)
{
    if (card < 0 || card > 999) { // only a malformed element reads as such a number
        for (int i = 0; i < cardCount(pile); ++i)
            if (cardAt(pile, i) == card)
                return i;
        return -1;
    }
    // Searches ask this very often: the digits are compared, not read. A card lies at most once on
    // the table, and the one asked for is most often near the top, so a card is looked for from the
    // top down; a gap ("000", which a grid may hold many times) from the bottom up.
    const char d0 = char('0' + card / 100), d1 = char('0' + card / 10 % 10), d2 = char('0' + card % 10);
    const std::size_t whole = pile.size() / 3 * 3;
    if (card == 0) {
        for (std::size_t at = 0; at < whole; at += 3)
            if (pile[at + 2] == d2 && pile[at + 1] == d1 && pile[at] == d0)
                return int(at / 3);
        return -1;
    }
    for (std::size_t at = whole; at >= 3; at -= 3)
        if (pile[at - 1] == d2 && pile[at - 2] == d1 && pile[at - 3] == d0)
            return int(at / 3) - 1;
    return -1;
}

namespace {

struct Found {
    CardPlace place;
    std::string* pile = nullptr;
};

Found locate(PileGroups& piles, int card, int tableauInUse)
{
    if (!isCardNumber(card))
        return {};
    const auto tryPile = [&](PileRef ref, Found& found) {
        std::string* text = piles.pile(ref);
        const int position = findCard(*text, card);
        if (position < 0)
            return false;
        found = {{ref, position}, text};
        return true;
    };
    Found found;
    if (tryPile(WastePile, found))
        return found;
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

// Whether the pile holds the card whose three digits are given; compared, not read, as searches
// ask this very often.
bool holdsDigits(std::string_view pile, char d0, char d1, char d2)
{
    for (std::size_t at = 0; at + 3 <= pile.size(); at += 3) {
        if (pile[at] == d0 && pile[at + 1] == d1 && pile[at + 2] == d2)
            return true;
    }
    return false;
}

} // namespace

CardPlace locateCard(const PileGroups& piles, int card)
{
    if (!isCardNumber(card))
        return Nowhere;
    const char d0 = char('0' + card / 100), d1 = char('0' + card / 10 % 10), d2 = char('0' + card % 10);
    // The groups in the order of forEachPile; the search stops at the first pile holding the card.
    const auto search = [&](PileGroup group, const auto& entries) -> CardPlace {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (holdsDigits(entries[i], d0, d1, d2))
                return {PileRef{group, std::int8_t(i)}, findCard(entries[i], card)};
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
    std::string* pile = piles.pile(ref);
    if (pile == nullptr || card < 0 || card > CardsInDeckTable)
        return false;
    pile->append(cardDigits(card));
    return true;
}

bool appendCard(PileGroups& piles, DeckTable& deck, PileRef ref, int card, Face face)
{
    if (!appendCard(piles, ref, card))
        return false;
    deck.setFace(card, face);
    return true;
}

RemovedFrom removedFromCode(PileRef pile)
{
    switch (pile.group) {
    case PileGroup::Stock:
        return pile == StockPile ? RemovedFrom::Stock : pile == WastePile ? RemovedFrom::Waste : RemovedFrom::SecondWaste;
    case PileGroup::Tableau: return RemovedFrom::Tableau;
    case PileGroup::Foundation: return RemovedFrom::Foundation;
    case PileGroup::Reserve: return RemovedFrom::Reserve;
    default: return RemovedFrom::NotFound;
    }
}

CardPlace removeCard(PileGroups& piles, int card, RemoveMode mode, int tableauInUse)
{
    const Found found = locate(piles, card, tableauInUse);
    if (found.pile == nullptr)
        return {};
    const std::size_t at = std::size_t(found.place.position) * 3;
    if (mode == RemoveMode::LeaveSlot)
        found.pile->replace(at, 3, EmptySlot);
    else
        found.pile->erase(at, 3);
    return found.place;
}

CardPlace removeCardFromGrid(PileGroups& piles, int card, int tableauInUse)
{
    const Found found = locate(piles, card, tableauInUse);
    if (found.pile == nullptr)
        return {};
    std::size_t at = std::size_t(found.place.position) * 3;
    std::size_t length = 3;
    if (found.place.position > 0 && cardAt(*found.pile, found.place.position - 1) == 0) {
        at -= 3;
        length += 3;
    }
    found.pile->erase(at, length);
    return found.place;
}

void clearTable(PileGroups& piles)
{
    // clear() rather than a fresh value keeps each text's storage for the next deal.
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

std::string savedPileString(const DeckTable& deck, std::string_view pile)
{
    std::string out;
    out.reserve(pile.size() / 3 * 4);
    for (std::size_t at = 0; at + 3 <= pile.size(); at += 3) {
        const std::string_view digits = pile.substr(at, 3);
        const int card = parseCardDigits(digits);
        out += digits;
        out += card > 0 && !deck.isFaceDown(card) ? '1' : '0';
    }
    return out;
}

bool restoreSavedPile(DeckTable& deck, std::string& pile, std::string_view saved)
{
    pile.clear();
    for (std::size_t at = 0; at + 4 <= saved.size(); at += 4) {
        const int card = parseCardDigits(saved.substr(at, 3));
        const char face = saved[at + 3];
        if (card < 0 || card > CardsInDeckTable || (face != '0' && face != '1'))
            return false;
        pile += saved.substr(at, 3);
        if (card > 0)
            deck.setFace(card, face == '1' ? Face::Up : Face::Down);
    }
    return saved.size() % 4 == 0;
}

// ---- checks ----------------------------------------------------------------------------------

CardSet firstCards(int count)
{
    CardSet cards;
    for (int card = 1; card <= std::min(count, CardsInDeckTable); ++card)
        cards.set(std::size_t(card));
    return cards;
}

namespace {

std::string checkPiles(const PileGroups& piles, CardSet& seen)
{
    std::array<PileRef, CardsInDeckTable + 1> where{};
    std::string problem;
    forEachPile(piles, [&](PileRef ref, const std::string& text) {
        if (!problem.empty())
            return;
        if (text.size() % 3 != 0) {
            problem = pileName(ref) + " has a length of " + std::to_string(text.size()) + ", not a multiple of 3";
            return;
        }
        for (int i = 0; i < cardCount(text); ++i) {
            const int card = cardAt(text, i);
            if (card < 0 || card > CardsInDeckTable) {
                problem = pileName(ref) + " holds \"" + text.substr(std::size_t(i) * 3, 3) + "\", which is no card";
                return;
            }
            if (card == 0)
                continue;
            if (seen.test(std::size_t(card))) {
                problem = "card " + text.substr(std::size_t(i) * 3, 3) + " is in " + pileName(where[card])
                    + " and again in " + pileName(ref);
                return;
            }
            seen.set(std::size_t(card));
            where[card] = ref;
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
    for (int card = 1; card <= CardsInDeckTable; ++card) {
        if (expected.test(std::size_t(card)) && !seen.test(std::size_t(card)))
            return "card " + std::to_string(card) + " is in no pile";
        if (!expected.test(std::size_t(card)) && seen.test(std::size_t(card)))
            return "card " + std::to_string(card) + " is not part of this game";
    }
    return {};
}

} // namespace kst
