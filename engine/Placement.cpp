/*
 * Decides whether one card may be laid on a foundation or tableau pile under the rule table.
 * placementQuery gathers the pile's rule entries and its top card into a PlacementQuery. canPlace
 * checks that query, and answer then asks in turn the stock restriction, the build codes that
 * decide alone, the complete rule, the empty-pile rule, and last the suit and direction tests.
 * Where the answer reads only the query's own fields, questionKey packs them into one number, and
 * answers are remembered in per-thread tables: one per card (rememberedAnswer), or the set of
 * cards a pile takes (prepareQuery). PileQuestion keeps a key with the target left out, so one
 * pile can be asked about many target cards, and Context gives the tests bounds-checked access to
 * the piles.
 */
#include "engine/Placement.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/PlacementContext.h"
#include "engine/RuleCodes.h"

namespace kst {

using placement::Context;

namespace {

// The remainder always lies in 0..modulus-1 for a positive modulus: floorMod(-2, 12) is 10, where
// % alone gives -2.
int floorMod(int value, int modulus)
{
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// ---- the stock restriction -------------------------------------------------------------------

// The one tableau pile a waste card may go to while the restriction holds; -1 for none.
int wasteCardPile(const Context& c, int restriction)
{
    // Counts back from the dealt rule by the cards on the waste, wrapping over 12 piles:
    // WasteDealt 5 with 7 waste cards gives -2, so pile 10.
    if (restriction == StockRestrictions::WasteToCountedPile)
        return floorMod(c.rules[Rule::WasteDealt] - c.wasteCount(), 12);
    const int inUse = c.tableausInUse();
    if (inUse == 0)
        return -1;
    // Finds the fullest pile in use, a tie going to the later pile, and names the pile after it,
    // wrapping: sizes 3,5,5,2 give fullest 2, so pile 3.
    int fullest = 0;
    for (int i = 1; i < inUse; ++i) {
        if (c.tableau(i).size() >= c.tableau(fullest).size())
            fullest = i;
    }
    return (fullest + 1) % inUse;
}

// A decided answer, or nullopt when the restriction lets the other rules decide.
std::optional<bool> stockRestriction(const Context& c)
{
    // The two waste-to-pile restrictions hold back every move, TableauToFoundations holds back
    // only moves to a foundation, and every other code leaves the question to the later rules.
    const int restriction = c.rules[Rule::StockRestriction];
    const bool allMovesWait = restriction == StockRestrictions::WasteToCountedPile
        || restriction == StockRestrictions::WasteToPileAfterFullest;
    if (!allMovesWait && !(restriction == StockRestrictions::TableauToFoundations && c.q.toFoundation))
        return std::nullopt;
    // While the stock or the waste still holds cards, a restricted move may not come from the
    // tableau.
    if ((c.stockCount() > 0 || c.wasteCount() > 0) && c.fromTableau())
        return false;
    // Past this point only a waste-to-pile restriction remains, onto a tableau pile, with cards on
    // the waste: only the waste card may move, and only to the one pile wasteCardPile names.
    if (!allMovesWait || c.q.toFoundation || c.wasteCount() == 0)
        return std::nullopt;
    if (!c.fromWaste())
        return false;
    return c.q.pileIndex == wasteCardPile(c, restriction);
}

// ---- build codes that decide first -----------------------------------------------------------

// Each foundation keeps the suit it started with and may only repeat ranks the foundation before
// it already holds; rank order does not matter.
bool suitFollowsPreviousFoundation(const Context& c)
{
    // An empty target must start with the base rank; otherwise the card must match the suit of the
    // pile's bottom card.
    if (c.targetEmpty()) {
        if (c.cardRank() != c.q.baseRank)
            return false;
    } else if (c.rules.suitOf(placement::bottomCard(c.targetPile())) != c.rules.suitOf(c.card())) {
        return false;
    }
    // The first foundation has none before it, so its rank check passes; any other needs a card of
    // the same rank anywhere in the previous foundation.
    if (c.q.pileIndex == 0)
        return true;
    const Pile& previous = c.foundations(c.q.pileIndex - 1);
    for (int i = 0; i < previous.size(); ++i) {
        if (rank(previous.at(i)) == c.cardRank())
            return true;
    }
    return false;
}

std::optional<bool> earlyBuildCode(const Context& c)
{
    switch (c.q.buildCode) {
    case BuildCodes::Closed:
        return false;
    case BuildCodes::RanksOfPreviousFoundation:
        return suitFollowsPreviousFoundation(c);
    case BuildCodes::PlayerFillsAfterStock:
        // Played by hand, such a pile takes a card only when empty and only once the stock is out.
        if (c.q.byPlayer)
            return c.targetEmpty() && c.stockCount() == 0;
        // Placed automatically, such a pile is not decided here and the later rules answer.
        return std::nullopt;
    case BuildCodes::TakesAnything:
        return true;
    default:
        return std::nullopt;
    }
}

// ---- the suit test of the ordinary build codes -----------------------------------------------

bool suitsAllow(const Context& c)
{
    switch (c.q.buildCode) {
    case BuildCodes::SameSuit:
        return c.sameSuit();
    case BuildCodes::SameSuitNoQueenOnCourt:
        // Even in the same suit, a queen may not go on a king or a jack.
        return c.sameSuit() && !(c.cardRank() == Queen && (c.topRank() == King || c.topRank() == Jack));
    case BuildCodes::SameColour:
        return c.sameColour();
    case BuildCodes::AlternateColours:
        return !c.sameColour();
    // answer reaches suitsAllow only for a non-empty target, so this code refuses every card
    // there; empty piles are judged by emptyPileAccepts.
    case BuildCodes::OnlyWhenEmpty:
        return false;
    // Codes with no suit test, AnySuit among them, leave the answer to the direction test.
    default:
        return true;
    }
}

bool validQuery(const PlacementQuery& q)
{
    // pileIndex must lie inside the group the query is for; placementQuery sets it to -1 for any
    // other group, so such queries are refused.
    const int groupSize = q.toFoundation ? PileGroups::FoundationEntries : PileGroups::TableauEntries;
    return isCardNumber(q.card) && q.pileIndex >= 0 && q.pileIndex < groupSize;
}

} // namespace

// ---- the query -------------------------------------------------------------------------------

PlacementQuery placementQuery(const RuleTable& rules, const PileGroups& piles, PileRef target, int card,
                              bool byPlayer, bool foundationPass)
{
    PlacementQuery q;
    q.card = card;
    q.byPlayer = byPlayer;
    q.pileIndex = target.index;
    const Pile* pile = piles.pile(target);
    // Only foundations and tableau piles are targets; a missing pile or any other group gets
    // pileIndex -1, which validQuery rejects.
    if (pile == nullptr || (target.group != PileGroup::Foundation && target.group != PileGroup::Tableau)) {
        q.pileIndex = -1;
        return q;
    }
    q.target = pile->top();
    const int i = target.index;
    if (target.group == PileGroup::Foundation) {
        q.toFoundation = true;
        // Foundation rules are per-pile entries offset by the pile's index, but on the foundation
        // pass every foundation uses the first entry's base rank. Wrap is read only for tableau
        // piles.
        q.emptyRule = rules[Rule::BaseRank + i];
        q.direction = rules[Rule::FoundationDirection + i];
        q.buildCode = rules[Rule::FoundationBuildCode + i];
        q.baseRank = rules[foundationPass ? Rule::BaseRank : Rule::BaseRank + i];
    } else {
        q.emptyRule = rules[Rule::TableauEmptyRule + i];
        q.direction = rules[Rule::TableauDirection + i];
        q.buildCode = rules[Rule::TableauBuildCode + i];
        q.wrap = rules[Rule::WrapFlag + i];
        q.baseRank = rules[Rule::BaseRank];
    }
    return q;
}

// ---- the test --------------------------------------------------------------------------------

bool answerReadsOnlyTheCards(int code)
{
    // These codes are judged from the card, the target card and the query's rule fields alone, so
    // their answers may be remembered; questionKey gives every other code no key.
    switch (code) {
    case BuildCodes::OtherSuit:
    case BuildCodes::SameSuitDown:
    case BuildCodes::SameSuitUp:
    case BuildCodes::AlternateDownSingleCards:
    case BuildCodes::OneApartAnySuit:
    case BuildCodes::OneApartSameSuit:
    case BuildCodes::OneApartTurning:
    case BuildCodes::OneApartTurningToo:
    case BuildCodes::SameSuitTwoApart:
    case BuildCodes::SameSuitTwoApartTurning:
    case BuildCodes::SameRank:
    case BuildCodes::SameSuitTwoUp:
    case BuildCodes::SameSuit:
    case BuildCodes::SameColour:
    case BuildCodes::AnySuit:
    case BuildCodes::AlternateColours:
    case BuildCodes::SameSuitNoQueenOnCourt:
    case BuildCodes::OnlyWhenEmpty:
    case BuildCodes::Closed:
        return true;
    default:
        return false;
    }
}

namespace {

// The whole question in one number, for the answers remembered; 0 when it cannot be remembered.
std::uint64_t questionKey(const PlacementQuery& q, const RuleTable& rules)
{
    // An empty pile's start reads only the question under a rank, any card or any card too.
    const bool plainStart = q.emptyRule == EmptyRules::AnyCard || q.emptyRule == EmptyRules::AnyCardToo
        || (q.emptyRule >= Ace && q.emptyRule <= King);
    // No key when an empty pile's start rule is not a plain one, when the build code reads more
    // than the cards, or when any stock restriction is in force, since those answers depend on
    // other piles.
    if ((q.target <= 0 && !plainStart) || !answerReadsOnlyTheCards(q.buildCode) || rules[Rule::StockRestriction] != 0)
        return 0;
    // Each field is offset by half its range so small negative values fit, then masked: direction
    // -1 in 4 bits stores 7. Bit 0 is always set, so a key is never 0; the target takes bits 1..7,
    // then build code 15..22, direction 23..26, wrap 27..30, base rank 31..38 and empty rule
    // 39..46. The pile index is not in the key, so piles with the same rules share answers.
    const auto field = [](int value, int bits) { return std::uint64_t(value + (1 << (bits - 1))) & ((1u << bits) - 1); };
    // The card goes in bits 8..14 (withCard).
    return 1 | std::uint64_t(std::max(q.target, 0)) << 1 | field(q.buildCode, 8) << 15
         | field(q.direction, 4) << 23 | field(q.wrap, 4) << 27 | field(q.baseRank, 8) << 31
         | field(q.emptyRule, 8) << 39 | std::uint64_t(q.toFoundation) << 47 | std::uint64_t(q.byPlayer) << 48
         | field(int(rules.deckSuits()), 4) << 49;
}

bool answer(const PlacementQuery& query, const PileGroups& piles, const RuleTable& rules,
            const PlacementCounters& counters)
{
    // Each step may settle the question, so their order matters: the stock restriction overrides
    // even TakesAnything, and the empty-pile rule is reached only when no build code decided.
    const Context c{query, piles, rules, counters};
    if (const auto decided = stockRestriction(c))
        return *decided;
    if (const auto decided = earlyBuildCode(c))
        return *decided;
    if (const auto decided = placement::completeRule(c))
        return *decided;
    if (c.targetEmpty())
        return placement::emptyPileAccepts(c);
    return suitsAllow(c) && placement::directionAccepts(c);
}

// The tables hold 2^13 single answers and 2^10 accepted-card sets per thread.
constexpr std::size_t RememberedBits = 13;
constexpr std::size_t AcceptedBits = 10;
constexpr int CardShift = 8;

// The card's part of a question's key.
std::uint64_t withCard(std::uint64_t key, int card) { return key | std::uint64_t(card) << CardShift; }

// Searches ask the same questions of card onto card again and again: where the answer reads only
// the question, it is remembered (per thread, in a small table where a new answer takes the place
// of an old one).
bool rememberedAnswer(std::uint64_t key, const PlacementQuery& query, const PileGroups& piles, const RuleTable& rules,
                      const PlacementCounters& counters)
{
    thread_local std::array<std::uint64_t, std::size_t(1) << RememberedBits> remembered{};
    // Multiplying by a large odd constant and taking the top RememberedBits bits picks the slot.
    std::uint64_t& slot = remembered[(key * 0x9e3779b97f4a7c15ULL) >> (64 - RememberedBits)];
    // The slot keeps the key with bit 0 replaced by the answer, so comparing all bits but bit 0
    // checks the question; a different key found there is recomputed and overwritten.
    if ((slot >> 1) == key >> 1)
        return (slot & 1) != 0;
    const bool accepted = answer(query, piles, rules, counters);
    slot = (key & ~std::uint64_t(1)) | (accepted ? 1 : 0);
    return accepted;
}

} // namespace

bool canPlace(const PlacementQuery& query, const PileGroups& piles, const RuleTable& rules,
              const PlacementCounters& counters)
{
    // A card can never be placed on itself.
    if (!validQuery(query) || query.target == query.card)
        return false;
    // Key 0 means the answer depends on more than the cards, so it is worked out every time.
    const std::uint64_t key = questionKey(query, rules);
    return key == 0 ? answer(query, piles, rules, counters)
                    : rememberedAnswer(withCard(key, query.card), query, piles, rules, counters);
}

PreparedQuery prepareQuery(const PlacementQuery& query, const PileGroups& piles, const RuleTable& rules,
                           const PlacementCounters& counters)
{
    // The key is made without a card, so one slot covers the pile's question for every card.
    PlacementQuery withoutCard = query;
    withoutCard.card = 0;
    PreparedQuery prepared{query, questionKey(withoutCard, rules), {}};
    if (prepared.key == 0)
        return prepared;
    // The sets of cards accepted are remembered per thread like the single answers.
    struct Accepted {
        std::uint64_t key = 0;
        CardSet cards;
    };
    thread_local std::array<Accepted, std::size_t(1) << AcceptedBits> remembered{};
    Accepted& slot = remembered[(prepared.key * 0x9e3779b97f4a7c15ULL) >> (64 - AcceptedBits)];
    // Slot keys start at 0 and a real key has bit 0 set, so an unused slot never matches. On a
    // miss each card 1..CardsInDeckTable is asked once through canPlace, which may itself hit the
    // single-answer table.
    if (slot.key != prepared.key) {
        slot.key = prepared.key;
        slot.cards.reset();
        for (int card = 1; card <= CardsInDeckTable; ++card) {
            withoutCard.card = card;
            slot.cards[std::size_t(card)] = canPlace(withoutCard, piles, rules, counters);
        }
    }
    prepared.accepted = slot.cards;
    return prepared;
}

bool canPlace(const PreparedQuery& prepared, int card, const PileGroups& piles, const RuleTable& rules,
              const PlacementCounters& counters)
{
    // With a key the answer is one bit of the remembered set; without one the full query is asked
    // with the card filled in.
    if (prepared.key != 0)
        return isCardNumber(card) && prepared.accepted.test(std::size_t(card));
    PlacementQuery query = prepared.query;
    query.card = card;
    return canPlace(query, piles, rules, counters);
}

PileQuestion::PileQuestion(const PlacementQuery& query, const RuleTable& rules) : m_query(query)
{
    // The key of the question onto some card, with the card's bits (1..7) cleared.
    PlacementQuery ontoACard = query;
    ontoACard.target = 1;
    ontoACard.card = 0;
    const std::uint64_t key = questionKey(ontoACard, rules);
    ontoACard.card = 1;
    // Setting card 1 only checks that the pile index is valid; an invalid pile or an unkeyed
    // question keeps no key, and every call then asks canPlace in full.
    if (key != 0 && validQuery(ontoACard))
        m_key = key & ~(std::uint64_t(0x7f) << 1);
}

bool PileQuestion::canPlace(int target, int card, const PileGroups& piles, const RuleTable& rules,
                            const PlacementCounters& counters) const
{
    PlacementQuery query = m_query;
    query.target = target;
    query.card = card;
    // Without a key, or with a target or card that is not a card number (an empty pile), the
    // ordinary canPlace answers.
    if (m_key == 0 || !isCardNumber(target) || !isCardNumber(card))
        return kst::canPlace(query, piles, rules, counters);
    if (target == card)
        return false;
    // The target goes into bits 1..7 and the card into bits 8..14, giving the key questionKey
    // would build for this query.
    return rememberedAnswer(withCard(m_key | std::uint64_t(target) << 1, card), query, piles, rules, counters);
}

// Slots are numbered row by row in rows of `width`, and a jump two apart along a row or two rows
// apart in a column returns the slot between. With width 4, 5 to 7 gives 6 and 1 to 9 gives 5, but
// 3 to 5 crosses a row end and gives -1.
int jumpedSlot(int from, int to, int width)
{
    if (width <= 0 || from < 0 || to < 0)
        return -1;
    const bool alongRow = (to - from == 2 || from - to == 2) && from / width == to / width;
    const bool acrossRows = to - from == 2 * width || from - to == 2 * width;
    return alongRow || acrossRows ? (from + to) / 2 : -1;
}

// ---- the context -----------------------------------------------------------------------------

namespace placement {

namespace {
const Pile NoPile; // what a reference beyond a group reads
} // namespace

const Pile& Context::targetPile() const
{
    return q.toFoundation ? foundations(q.pileIndex) : tableau(q.pileIndex);
}

// An out-of-range index reads the empty NoPile rather than the array.
const Pile& Context::foundations(int index) const
{
    if (index < 0 || index >= PileGroups::FoundationEntries)
        return NoPile;
    return piles.foundations[std::size_t(index)];
}

const Pile& Context::tableau(int index) const
{
    if (index < 0 || index >= PileGroups::TableauEntries)
        return NoPile;
    return piles.tableau[std::size_t(index)];
}

int Context::foundationsInUse() const
{
    // The rule value is clamped to the group's size, so a bad count cannot reach past the arrays.
    return std::clamp(int(rules[Rule::FoundationCount]), 0, int(PileGroups::FoundationEntries));
}

int Context::tableausInUse() const
{
    return std::clamp(int(rules[Rule::TableauCount]), 0, int(PileGroups::TableauEntries));
}

const CardPlace& Context::source() const
{
    // The source is searched once per Context and kept, since several rules may ask for it.
    if (!m_source)
        m_source = locateCard(piles, q.card);
    return *m_source;
}

int bottomCard(const Pile& pile)
{
    // Gives 0 for an empty pile.
    return pile.empty() ? 0 : pile.at(0);
}

bool holdsCard(const Pile& pile)
{
    return isCardNumber(pile.top());
}

} // namespace placement
} // namespace kst
