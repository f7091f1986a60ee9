// Which pile and card lie under a point of the window.

#include "table/Fans.h"
#include "table/Layout.h"

#include <algorithm>
#include <vector>

namespace kst {
namespace {

// Both ends are included: the test spans card width + 1 pixels.
bool within(int value, int low, int high) { return value >= low && value <= high; }

// A foundation or reserve: only its top card can be hit, at the end of its fan.
bool hitTopCard(const HitTestTable& t, PileRef ref, FanStyle style, Point point, PileHit& hit)
{
    // A pile with no position can never be hit.
    if (!t.positions.isPlaced(ref))
        return false;
    const Pile& pile = *t.cards.piles.pile(ref);
    const Point base = pileOnWindow(t.positions, ref, t.scrollOffset);
    Point corner = base;
    // A stacked or empty pile keeps its top card at the pile's own position.
    if (style.spread != Spread::Stacked && pile.size() > 0) {
        const Fan fan = fanOf(pile, style, t.cards.deck, t.steps, t.card);
        corner = cornerOf(base, style.spread, fan.offsets.back());
    }
    if (!within(point.x, corner.x, corner.x + t.card.width) || !within(point.y, corner.y, corner.y + t.card.height))
        return false;
    // The position is size - 1, which is -1 for an empty pile.
    hit = {{ref, pile.size() - 1}, pile.top(), corner};
    return true;
}

} // namespace

PileHit hitTest(const HitTestTable& t, Point point)
{
    const int cardWidth = t.card.width, cardHeight = t.card.height;
    PileHit hit;

    // The stock group is tested first, so it wins over any pile that overlaps it.
    for (int i = 0; i < PileGroups::StockEntries; ++i) {
        const PileRef ref{PileGroup::Stock, std::int8_t(i)};
        if (!t.positions.isPlaced(ref))
            continue;
        const Point p = pileOnWindow(t.positions, ref, t.scrollOffset);
        if (within(point.x, p.x, p.x + cardWidth) && within(point.y, p.y, p.y + cardHeight)) {
            const Pile& pile = *t.cards.piles.pile(ref);
            return {{ref, pile.size() - 1}, pile.top(), p};
        }
    }

    const FanStyle style = tableauFan(t.rules);
    const FanCode code = style.code;
    const Spread spread = style.spread;
    const int n = std::clamp(int(t.rules[Rule::TableauCount]), 0, Rule::MaxTableaus);
    for (int k = 0; k < n; ++k) {
        // Side-by-side tableaus are scanned from the last pile back to the first.
        const int i = code == FanCode::SideBySide ? n - 1 - k : k;
        const PileRef ref = tableauPile(i);
        if (!t.positions.isPlaced(ref))
            continue;
        const Pile& pile = t.cards.piles.tableau[std::size_t(i)];
        const Point p = pileOnWindow(t.positions, ref, t.scrollOffset);
        // A stacked pile has no fan; its hit area is a single card.
        const Fan fan = spread == Spread::Stacked ? Fan{} : fanOf(pile, style, t.cards.deck, t.steps, t.card);
        const int alongLength = spread == Spread::Stacked ? cardHeight : fan.length;
        const bool right = spread == Spread::Right;
        // Along runs with the spread and across runs over it, so one test serves both downward and
        // rightward fans.
        const int along = right ? point.x - p.x : point.y - p.y;
        const int across = right ? point.y - p.y : point.x - p.x;
        const int acrossLength = right ? cardHeight : cardWidth;
        if (!within(along, 0, alongLength) || !within(across, 0, acrossLength))
            continue;
        // In a DownTopOnly fan, a press anywhere on the pile takes the top card.
        if (spread == Spread::Stacked || code == FanCode::DownTopOnly)
            return {{ref, pile.size() - 1}, pile.top(), p};
        // Adjacent bands share their boundary pixel, and the lower card, found first, takes it.
        // With offsets 0 and 18, along = 18 hits card 0.
        for (std::size_t c = 0; c < fan.offsets.size(); ++c)
            if (within(along, fan.offsets[c], fan.offsets[c] + fan.bands[c]))
                return {{ref, int(c)}, pile.at(int(c)), cornerOf(p, spread, fan.offsets[c])};
        // An empty pile has no bands, so a press inside its card area returns the pile with
        // position -1 and card 0. A gap between side-by-side cards lets the scan go on to the
        // other piles.
        if (code != FanCode::SideBySide) // a press between cards side by side finds none
            return {{ref, -1}, 0, p};
    }

    // Foundations are tested before reserves; when neither is hit, the empty PileHit is returned.
    const FanStyle foundationStyle = foundationFan(t.rules);
    for (int i = 0; i < PileGroups::FoundationEntries; ++i)
        if (hitTopCard(t, foundationPile(i), foundationStyle, point, hit))
            return hit;

    const FanStyle reserveStyle = reserveFan(t.rules);
    const int a = std::clamp(int(t.rules[Rule::ReserveCount]), 0, Rule::MaxReserves);
    for (int i = 0; i < a; ++i)
        if (hitTopCard(t, reservePile(i), reserveStyle, point, hit))
            return hit;
    return {};
}

} // namespace kst
