/*
 * Values a position as the sum of per-pile values, kept in m_pile with the running total m_total.
 * Only the piles whose bits are set in m_dirty are valued again before the total is read. Each
 * tableau pile also keeps an array of prefixes: for the bottom p cards, the summed weights, the
 * lowest rank per suit and the card on top. From these, valueAfter estimates a move's result
 * without making it. reset must come first. It stores a pointer to the RuleFacts, which must
 * outlive the object.
 */
#include "solver/Evaluation.h"

#include <bit>
#include <string>

#include "engine/Placement.h"
#include "engine/RuleCodes.h"

namespace kst::solver {
namespace {

namespace Weight {
inline constexpr int Home = 10;       // a card on a foundation
inline constexpr int FaceDown = -8;   // a card still face down
inline constexpr int Blocks = -4;     // a card above a lower card of its suit
inline constexpr int InOrder = 2;     // a face-up card on the card the tableau lets it sit on
inline constexpr int EmptyPile = 8;   // an empty tableau pile that takes any card
inline constexpr int EmptyKingPile = 4; // an empty tableau pile that takes some cards only
inline constexpr int FreeCell = 5;    // an empty reserve
} // namespace Weight

} // namespace

void Evaluation::reset(const Game& game, const RuleFacts& facts)
{
    m_facts = &facts;
    int up = 0, down = 0;
    for (int i = 0; i < foundationsInUse(game.rules); ++i)
        (game.rules[Rule::FoundationDirection + i] == BuildDown ? down : up) += 1;
    // Most foundations decide the direction, and a tie counts as upward: 4 up and 4 down is
    // upward.
    m_upward = up >= down;
    m_total = 0;
    m_dirty = 0;
    for (int slot = 0; slot < PileSlots; ++slot) {
        // Every slot is valued here, and m_dirty is emptied, so the cache starts whole.
        m_pile[std::size_t(slot)] = pileValue(game, slot);
        m_total += m_pile[std::size_t(slot)];
    }
}

void Evaluation::refresh(const Game& game)
{
    // Each pass clears the lowest set bit, and countr_zero names its slot: 0b1010 values slots 1
    // and 3.
    for (std::uint64_t dirty = m_dirty; dirty != 0; dirty &= dirty - 1) {
        const int slot = std::countr_zero(dirty);
        int& was = m_pile[std::size_t(slot)];
        const int now = pileValue(game, slot);
        // Only the difference goes into the total, so clean piles cost nothing.
        m_total += now - was;
        was = now;
    }
    m_dirty = 0;
}

int Evaluation::value(const Game& game)
{
    refresh(game);
    return m_total;
}

Evaluation::Prefix Evaluation::start() const
{
    Prefix prefix;
    // The sentinel lies beyond every rank (99 when upward, -1 when downward), so the first card of
    // a suit never counts as blocking.
    prefix.lowest.fill(std::int8_t(m_upward ? 99 : -1));
    return prefix;
}

void Evaluation::add(Prefix& prefix, const Game& game, int card, bool faceDown) const
{
    // A slot without a card number leaves the prefix's weights as they are, but drops the card
    // below so the next card earns no in-order weight.
    if (!isCardNumber(card)) {
        prefix.below = 0;
        return;
    }
    const int suit = game.rules.suitOf(card), r = rank(card);
    if (faceDown)
        prefix.value += Weight::FaceDown;
    else if (prefix.below > 0 && !prefix.belowDown && m_facts->supportsKnown
             && m_facts->supports[prefix.below].test(std::size_t(card)))
        prefix.value += Weight::InOrder;
    if (suit >= 0 && suit < 4) {
        std::int8_t& low = prefix.lowest[std::size_t(suit)];
        // Upward, a card above a lower card of its suit blocks it: 3H under 7H gives low 3 < 7, so
        // −4. low stays at 3.
        if (m_upward ? low < r : low > r)
            prefix.value += Weight::Blocks;
        low = std::int8_t(m_upward ? std::min(int(low), r) : std::max(int(low), r));
    }
    prefix.below = std::uint8_t(card);
    prefix.belowDown = faceDown;
}

int Evaluation::emptyValue(const Game& game, PileRef ref) const
{
    switch (ref.group) {
    case PileGroup::Reserve:
        // A closed reserve is worth nothing even when empty.
        return game.rules[Rule::ReserveRule + ref.index] != ReserveRules::Closed ? Weight::FreeCell : 0;
    case PileGroup::Tableau:
        if (game.rules[Rule::TableauBuildCode + ref.index] == BuildCodes::Closed)
            return 0;
        return game.rules[Rule::TableauEmptyRule + ref.index] == EmptyRules::AnyCard ? Weight::EmptyPile
                                                                                     : Weight::EmptyKingPile;
    default: return 0;
    }
}

int Evaluation::pileValue(const Game& game, int slot)
{
    const PileRef ref = pileOfSlot(slot);
    if (!pileInUse(game.rules, ref))
        return 0;
    const Pile& cards = game.pile(ref);
    const int n = cards.size();
    // Foundation cards count by number alone, not by order.
    if (ref.group == PileGroup::Foundation)
        return Weight::Home * n;
    if (n == 0)
        return emptyValue(game, ref);
    // A non-empty pile other than a tableau is worth 0.
    if (ref.group != PileGroup::Tableau)
        return 0;
    std::vector<Prefix>& prefix = m_prefix[std::size_t(slot)];
    // Holds n + 1 entries, where entry p covers the bottom p cards and entry n is the whole pile.
    prefix.resize(std::size_t(n) + 1);
    prefix[0] = start();
    for (int p = 0; p < n; ++p) {
        prefix[std::size_t(p) + 1] = prefix[std::size_t(p)];
        const int card = cards.at(p);
        add(prefix[std::size_t(p) + 1], game, card, game.cards.deck.isFaceDown(card));
    }
    return prefix[std::size_t(n)].value;
}

int Evaluation::valueAfter(const Game& game, const Move& drop, bool turnUps)
{
    refresh(game);
    const Pile& from = game.pile(drop.from);
    const Pile& to = game.pile(drop.to);
    const int position = from.find(drop.card);
    // If the card is not in its pile, the move has no target, or the tableau is fanned side by
    // side, the current total is returned unchanged.
    if (position < 0 || drop.to.isNone() || tableauFanCode(game.rules) == FanCode::SideBySide)
        return m_total; // grids: no estimate, the value as it is
    const int n = from.size();
    // Both piles' cached values come out, and estimates for them go back in.
    int value = m_total - m_pile[std::size_t(slotOf(drop.from))] - m_pile[std::size_t(slotOf(drop.to))];
    // The pile left behind, its new top turned up where the rules do it.
    if (drop.from.group == PileGroup::Foundation)
        value += Weight::Home * position;
    else if (position == 0)
        value += emptyValue(game, drop.from);
    else if (drop.from.group == PileGroup::Tableau) {
        // The entry below the new top is reused and the new top is added again, because its face
        // may turn up: moving from position 4 takes entry 3 (cards 0 to 2) and adds card 3.
        Prefix rest = m_prefix[std::size_t(slotOf(drop.from))][std::size_t(position) - 1];
        const int top = from.at(position - 1);
        // With turnUps, the new top counts as face up.
        add(rest, game, top, !turnUps && game.cards.deck.isFaceDown(top));
        value += rest.value;
    }
    // The pile the cards go to, with them face up on top.
    if (drop.to.group == PileGroup::Foundation)
        value += Weight::Home * (to.size() + n - position);
    else if (drop.to.group == PileGroup::Tableau) {
        // The target's whole prefix is taken, so a target of 5 cards uses entry 5, and the moved
        // cards are then added face up.
        Prefix joined = to.empty() ? start() : m_prefix[std::size_t(slotOf(drop.to))][std::size_t(to.size())];
        for (int p = position; p < n; ++p)
            add(joined, game, from.at(p), false);
        value += joined.value;
    }
    // Other pile groups add nothing, matching the 0 that pileValue gives them when they are not
    // empty.
    return value;
}

} // namespace kst::solver
