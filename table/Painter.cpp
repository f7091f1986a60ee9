/*
 * Paints the card table into the window, the table buffer or both. placements turns a window point
 * into up to two drawing places, and the table buffer's place is shifted by the scroll offset.
 * Cards are copied with their corner pixels blended against what lies beneath, empty piles get a
 * mark chosen from the rules, and piles are drawn either as a top card or as a fan. paintTable
 * repaints the whole buffer from the background in a fixed order, while repairPile clears one
 * changed pile and redraws it together with the piles that reach into it. Each drawn card and each
 * counting mark extends the reach kept in m_tableRight and m_tableBottom.
 */
#include "table/Painter.h"

#include "cards/Card.h"
#include "engine/RuleCodes.h"

#include <algorithm>
#include <string>

namespace kst {

namespace {

// A coordinate below this on either axis means the item is not placed, and nothing is drawn for
// it.
constexpr int NotPlacedBelow = -9999;
constexpr Colour Silver = rgb(192, 192, 192);
constexpr Colour White = rgb(255, 255, 255);
constexpr Colour Black = rgb(0, 0, 0);
constexpr Colour CountBox = rgb(40, 40, 96);

bool placed(int x, int y)
{
    return x >= NotPlacedBelow && y >= NotPlacedBelow;
}

Rect intersection(const Rect& a, const Rect& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    // A rectangle with no overlap gets a width or height of zero, never a negative one.
    return {x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
}

EmptyKind stockGroupKind(int index)
{
    // Only the first two stock-group piles have their own kind; any further pile gets Other.
    return index == 0 ? EmptyKind::Stock : index == 1 ? EmptyKind::Waste : EmptyKind::Other;
}

} // namespace

// ---- empty marks ------------------------------------------------------------------------------

EmptyMark rankMark(int rankCode)
{
    switch (rankCode) {
    case 1:
    case 58:
    case 81:
    case 85: return {"010", true};
    case 2:
    case 90: return {"012", true};
    case 11: return {"006", true};
    case 12: return {"003", true};
    case 13:
    case 64:
    case 84: return {"011", true};
    // Code 94 gives a counting mark with no picture: the place still extends the reach, but only
    // the background is drawn there.
    case 94: return {"", true};
    default: break;
    }
    // Codes 3 to 10 are mapped by arithmetic: 3 gives "013" and 10 gives "020".
    if (rankCode >= 3 && rankCode <= 10)
        return {"0" + std::to_string(10 + rankCode), true};
    // Any other code gives a default-constructed mark.
    return {};
}

bool redealsRemain(const RuleTable& rules, int dealCounter)
{
    // A Deals rule of -1 means no limit; otherwise the deal counter must still be below the rule's
    // value.
    return rules[Rule::Deals] == -1 || dealCounter < rules[Rule::Deals];
}

EmptyMark emptyMarkFor(EmptyKind kind, int pileIndex, const TableScene& scene)
{
    const RuleTable& rules = scene.rules;
    const auto mark = [](const char* code) { return EmptyMark{code, true}; };
    switch (kind) {
    case EmptyKind::Stock:
        if (gameType(rules) == GameType::MonteCarlo)
            return mark("021");
        return mark(redealsRemain(rules, scene.dealCounter) ? "022" : "008");
    case EmptyKind::Waste:
        // The waste rules are tried in this order and the first that applies decides. When none
        // applies, the waste gets a default mark.
        if (rules[Rule::StockClickPlace] == 1)
            return mark("_WASTE");
        if (rules[Rule::Deals] == 0)
            return mark("008");
        if (rules[Rule::RedealMode] >= 1)
            return mark(redealsRemain(rules, scene.dealCounter) ? "022" : "008");
        return {};
    case EmptyKind::Foundation: {
        // A start code of 10 shows the Queen's mark before the base rank is looked at.
        if (rules[Rule::FoundationStartCode + pileIndex] == 10)
            return rankMark(Queen);
        const EmptyMark rank = rankMark(rules[Rule::BaseRank + pileIndex]);
        // A base rank that has no rank mark falls back to "004".
        return rank.counts ? rank : mark("004");
    }
    case EmptyKind::Slot: return mark("001");
    case EmptyKind::Reserve: {
        const int rule = rules[Rule::ReserveRule + pileIndex];
        return mark(rule == 9 ? "009" : rule == 8 ? "011" : "001");
    }
    case EmptyKind::Tableau: {
        const EmptyMark rank = rankMark(rules[Rule::TableauEmptyRule + pileIndex]);
        if (rank.counts)
            return rank;
        return mark(rules[Rule::TableauEmptyRule] != 0 ? "004" : "_TABLEAU");
    }
    case EmptyKind::Other: return mark("_WASTE");
    }
    return {};
}

// ---- the painter ------------------------------------------------------------------------------

TablePainter::TablePainter(TableSurfaces surfaces, const TableScene& scene, Point scrollOffset)
    : m_surfaces(surfaces), m_scene(scene), m_scrollOffset(scrollOffset)
{
}

int TablePainter::placements(Target target, Point window, Placement (&out)[2]) const
{
    int n = 0;
    // When both are drawn, the window comes first, and only if it exists. The table buffer
    // receives the point plus the scroll offset. The return value, from 0 to 2, is how many
    // entries of out are filled.
    if (target != Target::Table && m_surfaces.window)
        out[n++] = {m_surfaces.window, window};
    if (target != Target::Window)
        out[n++] = {&m_surfaces.table, window + m_scrollOffset};
    return n;
}

void TablePainter::extendReach(int x, int y, int width, int height)
{
    // The reach is kept in table-buffer coordinates and only grows here.
    m_tableBottom = std::max(m_tableBottom, y + height + m_scrollOffset.y);
    m_tableRight = std::max(m_tableRight, x + width + m_scrollOffset.x);
}

void drawCardPicture(Bitmap& target, const Bitmap& picture, const Corners& corners, Point at, int height,
                     const std::function<Colour(const CornerPixel&)>& beneath)
{
    // Kept between calls: painting a card should not allocate.
    static thread_local std::vector<Colour> under;
    under.clear();
    // Colours are collected before the copy, because the copy overwrites those pixels. Corners
    // below the drawn height are skipped in both loops, so k stays in step with the colours
    // collected.
    for (const CornerPixel& c : corners)
        if (c.y < height)
            under.push_back(beneath(c));
    // Only the top height rows are copied, so a shortened picture shows its upper part.
    target.copyFrom(picture, {0, 0, picture.width(), height}, at);
    std::size_t k = 0;
    for (const CornerPixel& c : corners)
        if (c.y < height)
            target.setPixel(at.x + c.x, at.y + c.y, blendOver(c.pixel, {under[k++], 255}).colour);
}

// Corners show, at the top, the surface itself (the card below in a fan), at the bottom the
// background; a card lying over another has a silver bottom-right corner.
void TablePainter::drawPicture(const Bitmap& picture, const Corners& corners, int x, int y, int height,
                               bool overlapped, Target target)
{
    if (!placed(x, y))
        return;
    const int w = picture.width(), h = picture.height();
    // A height beyond the picture is cut to the picture's height, and a negative one to 0.
    height = std::clamp(height, 0, h);
    Placement at[2];
    const int n = placements(target, {x, y}, at);
    for (int p = 0; p < n; ++p) {
        const Bitmap& surface = *at[p].surface;
        const Point o = at[p].at;
        drawCardPicture(*at[p].surface, picture, corners, o, height, [&](const CornerPixel& c) {
            // The corner pixel itself and its two neighbours, not a see-through edge above it.
            if (overlapped && (w - 1 - c.x) + (h - 1 - c.y) <= 1)
                return Silver;
            // Bottom-half corners take the background at table-buffer coordinates, so an old card
            // there cannot show through. Top-half corners take the surface itself at this
            // placement's point.
            return 2 * c.y >= h ? m_surfaces.background.pixel(x + m_scrollOffset.x + c.x, y + m_scrollOffset.y + c.y)
                                : surface.pixel(o.x + c.x, o.y + c.y);
        });
    }
    // The reach counts only the rows drawn.
    extendReach(x, y, w, height);
}

void TablePainter::drawCard(int card, int x, int y, bool overlapped, Target target)
{
    if (!placed(x, y))
        return;
    // Number 0 draws the Slot mark, and only when the PairingSum rule is nonzero.
    if (card == 0) {
        if (m_scene.rules[Rule::PairingSum] != 0)
            drawEmptyMark(EmptyKind::Slot, x, y, target);
        return;
    }
    // A card with no face picture draws nothing and leaves the reach as it was.
    if (const Bitmap* face = m_scene.pictures.face(card))
        drawPicture(*face, m_scene.pictures.faceCorners(card), x, y, face->height(), overlapped, target);
}

void TablePainter::drawBack(int x, int y, int height, bool overlapped, Target target)
{
    if (const Bitmap* back = m_scene.pictures.back())
        drawPicture(*back, m_scene.pictures.backCorners(), x, y, height, overlapped, target);
}

void TablePainter::drawEmptyMark(EmptyKind kind, int x, int y, Target target, int pileIndex)
{
    if (!placed(x, y))
        return;
    const EmptyMark mark = emptyMarkFor(kind, pileIndex, m_scene);
    const CardSize size = m_scene.pictures.size();
    // Only counting marks extend the reach, but a non-counting mark is still drawn.
    if (mark.counts)
        extendReach(x, y, size.width, size.height);
    // An empty code means no picture, so the place gets only the background.
    const Bitmap* picture = mark.code.empty() ? nullptr : m_scene.pictures.mark(mark.code);
    Placement at[2];
    const int n = placements(target, {x, y}, at);
    for (int p = 0; p < n; ++p) {
        // The mark is see-through: it goes over the bare background, never over an old mark.
        at[p].surface->copyFrom(m_surfaces.background, {x + m_scrollOffset.x, y + m_scrollOffset.y, size.width, size.height}, at[p].at);
        if (picture)
            at[p].surface->blendFrom(*picture, {0, 0, picture->width(), picture->height()}, at[p].at);
    }
}

void drawCardShadow(Bitmap& surface, const CardPictures& pictures, const Rect& image)
{
    const int s = pictures.shadowWidth();
    const int left = image.x, top = image.y, right = image.right(), bottom = image.bottom();
    // A picture no taller than one card uses the two shadow bitmaps, with white as the see-through
    // colour. A taller picture, of several fanned cards, gets a drawn band instead.
    if (image.height <= pictures.size().height) {
        if (const Bitmap* side = pictures.shadow(1))
            surface.copyTransparent(*side, {0, 0, side->width(), side->height()}, {right, top + s - 2}, White);
        if (const Bitmap* under = pictures.shadow(2))
            surface.copyTransparent(*under, {0, 0, under->width(), under->height()}, {left + s - 1, bottom}, White);
    } else {
        // Several cards: a see-through band of every second pixel, following the corner.
        const int band = s - 2;
        // Worked with s = 5: the band is 3 pixels wide. The right column runs from top + 3 down to
        // bottom, and the bottom rows run from left + 4 to right - 2. The parity of x + y makes a
        // checkerboard.
        for (int y = top + band; y < bottom + band - 2; ++y)
            for (int x = right; x < right + band; ++x)
                if ((x + y) % 2 == 0)
                    surface.setPixel(x, y, Black);
        for (int y = bottom; y < bottom + band; ++y)
            for (int x = left + s - 1; x < right - 1; ++x)
                if ((x + y) % 2 == 0)
                    surface.setPixel(x, y, Black);
    }
    // The rounded corner shows the shadow, not the table.
    surface.setPixel(right - 1, bottom - 1, Black);
    surface.setPixel(right - 2, bottom - 1, Black);
}

void TablePainter::drawShadow(const Rect& image, Target target)
{
    // Nothing is drawn when the scene has shadows turned off.
    if (!m_scene.shadowed)
        return;
    Placement at[2];
    const int n = placements(target, {image.x, image.y}, at);
    for (int p = 0; p < n; ++p)
        drawCardShadow(*at[p].surface, m_scene.pictures, {at[p].at.x, at[p].at.y, image.width, image.height});
}

// ---- piles --------------------------------------------------------------------------------------

Point TablePainter::pileCorner(PileRef pile) const
{
    return pileOnWindow(m_scene.positions, pile, m_scrollOffset);
}

FanStyle TablePainter::fanStyleOf(PileRef pile) const
{
    switch (pile.group) {
    case PileGroup::Tableau: return tableauFan(m_scene.rules);
    case PileGroup::Foundation: return foundationFan(m_scene.rules);
    case PileGroup::Reserve: return reserveFan(m_scene.rules);
    // Groups without a fan rule of their own, such as the stock, get a default style.
    default: return {};
    }
}

Rect TablePainter::pileExtent(PileRef pile, const Pile& cards) const
{
    const Point base = pileCorner(pile);
    const CardSize card = m_scene.pictures.size();
    const FanStyle style = fanStyleOf(pile);
    // Stacked piles and empty piles cover exactly one card.
    if (style.spread == Spread::Stacked || cards.size() == 0)
        return {base.x, base.y, card.width, card.height};
    const Fan fan = fanOf(cards, style, m_scene.cards.deck, m_scene.steps, card);
    // A downward fan grows in height; any other fan grows in width.
    if (style.spread == Spread::Down)
        return {base.x, base.y, card.width, fan.length};
    return {base.x, base.y, fan.length, card.height};
}

void TablePainter::drawPile(PileRef pile, Target target)
{
    if (!m_scene.positions.isPlaced(pile))
        return;
    const Pile* cards = m_scene.cards.piles.pile(pile);
    // A pile the scene does not have is skipped.
    if (!cards)
        return;
    const Point base = pileCorner(pile);
    const CardSize card = m_scene.pictures.size();
    const int count = cards->size();
    if (count == 0) {
        const EmptyKind kind = pile.group == PileGroup::Stock ? stockGroupKind(pile.index)
            : pile.group == PileGroup::Foundation                   ? EmptyKind::Foundation
            : pile.group == PileGroup::Reserve                 ? EmptyKind::Reserve
                                                              : EmptyKind::Tableau;
        drawEmptyMark(kind, base.x, base.y, target, pile.index);
        return;
    }
    const auto drawOne = [&](int number, Point at, bool overlapped) {
        // Only positive numbers are checked against the deck. A face-down card is drawn as its
        // back at full card height.
        if (number > 0 && m_scene.cards.deck.isFaceDown(number))
            drawBack(at.x, at.y, card.height, overlapped, target);
        else
            drawCard(number, at.x, at.y, overlapped, target);
    };
    const FanStyle style = fanStyleOf(pile);
    if (style.spread == Spread::Stacked) {
        // Only the top card of a stack shows; underneath, the empty place is never seen.
        drawOne(cards->top(), base, false);
        // Among stacked piles, only the stock gets a shadow.
        if (pile == StockPile)
            drawShadow({base.x, base.y, card.width, card.height}, target);
        // A squared reserve hides how many cards wait under its top one; the player needs to know.
        if (pile.group == PileGroup::Reserve && count > 1)
            drawPileCount(base, count, target);
        return;
    }
    const Fan fan = fanOf(*cards, style, m_scene.cards.deck, m_scene.steps, card);
    // Every card of a fan except the first is drawn as overlapped, with the silver corner. Later
    // cards cover earlier ones.
    for (int i = 0; i < count; ++i)
        drawOne(cards->at(i), cornerOf(base, style.spread, fan.offsets[std::size_t(i)]), i > 0);
}

void TablePainter::paintTable()
{
    const RuleTable& rules = m_scene.rules;
    // The reach is reset because the whole buffer is redrawn from the background.
    resetTableBottom();
    m_surfaces.table.copyFrom(m_surfaces.background, {0, 0, m_surfaces.background.width(), m_surfaces.background.height()},
                              {0, 0});
    // This is the paint order: foundations, then reserves, then tableaus, then the stock and
    // wastes on top. The counts are clamped to the range from 0 to the rule maximums.
    for (int i = 0; i < PileGroups::FoundationEntries; ++i)
        drawPile(foundationPile(i), Target::Table);
    for (int i = 0; i < std::clamp(int(rules[Rule::ReserveCount]), 0, Rule::MaxReserves); ++i)
        drawPile(reservePile(i), Target::Table);
    for (int i = 0; i < std::clamp(int(rules[Rule::TableauCount]), 0, Rule::MaxTableaus); ++i)
        drawPile(tableauPile(i), Target::Table);
    for (const PileRef pile : {StockPile, WastePile, SecondWastePile})
        drawPile(pile, Target::Table);
    // Next-rank labels are drawn last, above the piles.
    if (gameType(rules) == GameType::NextRankLabels)
        drawFoundationLabels(Target::Table);
}

void TablePainter::repairPile(PileRef pile, const Pile& oldCards, Target target)
{
    if (!m_scene.positions.isPlaced(pile))
        return;
    const Pile& newCards = *m_scene.cards.piles.pile(pile);
    const FanStyle style = fanStyleOf(pile);
    // A nonempty tableau with the DownTopOnly fan is left as it is and not repainted here.
    if (pile.group == PileGroup::Tableau && style.code == FanCode::DownTopOnly && newCards.size() > 0)
        return;
    const Rect before = pileExtent(pile, oldCards);
    const Rect after = pileExtent(pile, newCards);
    // The part the old pile covered beyond the new one (and the new top card, which shows whole
    // now); a little wider, for the shadow pixels at the edges.
    Rect cleared = before;
    // Worked: with 96-pixel cards, if the new fan ends at 300 and the old one at 350, the new top
    // card starts at 204. The cleared area then runs from 204 down 146 rows, 2 pixels wider on
    // each side.
    if (newCards.size() > 0 && style.spread == Spread::Down) {
        const int newTop = after.bottom() - m_scene.pictures.size().height;
        cleared = {before.x - 2, newTop, before.width + 4, before.bottom() - newTop};
    } else if (newCards.size() > 0 && style.spread == Spread::Right) {
        // A rightward fan is cleared from the new top card's left edge to the old right edge.
        const int newLeft = after.right() - m_scene.pictures.size().width;
        cleared = {newLeft, before.y, before.right() - newLeft, before.height};
    }
    Placement at[2];
    const int n = placements(target, {cleared.x, cleared.y}, at);
    // The cleared area goes back to the bare background before anything is redrawn.
    for (int p = 0; p < n; ++p)
        at[p].surface->copyFrom(m_surfaces.background,
                                {cleared.x + m_scrollOffset.x, cleared.y + m_scrollOffset.y, cleared.width, cleared.height}, at[p].at);

    drawPile(pile, target);
    // Whatever else reached into the cleared area is drawn again over it, in paint order.
    const RuleTable& rules = m_scene.rules;
    // Only the changed pile is skipped. Other piles are redrawn if their current extent overlaps
    // the cleared area. The stock, the wastes and the labels are not checked here.
    const auto redrawIfTouched = [&](PileRef other) {
        if (other == pile || !m_scene.positions.isPlaced(other))
            return;
        if (!intersection(pileExtent(other, *m_scene.cards.piles.pile(other)), cleared).isEmpty())
            drawPile(other, target);
    };
    for (int i = 0; i < PileGroups::FoundationEntries; ++i)
        redrawIfTouched(foundationPile(i));
    for (int i = 0; i < std::clamp(int(rules[Rule::ReserveCount]), 0, Rule::MaxReserves); ++i)
        redrawIfTouched(reservePile(i));
    for (int i = 0; i < std::clamp(int(rules[Rule::TableauCount]), 0, Rule::MaxTableaus); ++i)
        redrawIfTouched(tableauPile(i));
    // In this game type, the stock is always redrawn.
    if (gameType(rules) == GameType::PairsOfFourteen)
        drawPile(StockPile, target);
}

void TablePainter::drawLabel(const Rect& box, std::string_view text, const TextStyle& style, Colour fill, Colour ink,
                             Target target)
{
    Placement at[2];
    const int n = placements(target, {box.x, box.y}, at);
    for (int p = 0; p < n; ++p) {
        Bitmap& surface = *at[p].surface;
        const Rect here{at[p].at.x, at[p].at.y, box.width, box.height};
        surface.fillRect(here, fill);
        // The text is centred and then moved one pixel to the left: in a 21-pixel box, 9-pixel
        // text starts 5 pixels in.
        surface.drawText({here.x + (box.width - surface.textWidth(text, style)) / 2 - 1, here.y}, text, style, ink);
    }
}

void TablePainter::drawPileCount(Point card, int count, Target target)
{
    // The box grows with a card larger than the big one and with the screen's pixels, as the
    // foundation labels do, and keeps two pixels inside the card's rounded corner; dark, so that
    // it stands out from the white card it lies on.
    const double k = m_scene.pictures.measureScale();
    const auto scaled = [k](int length) { return scaledLength(length, k); };
    const TextStyle style{scaled(TextStyle{}.points)};
    const CardSize size = m_scene.pictures.size();
    // Two-digit counts get a wider box, 17 pixels instead of 12 before scaling.
    const int inset = scaled(2), width = scaled(count >= 10 ? 17 : 12), height = scaled(13);
    // The box sits in the card's bottom-right corner, inset by the same amount from both edges.
    drawLabel({card.x + size.width - inset - width, card.y + size.height - inset - height, width, height},
              std::to_string(count), style, CountBox, White, target);
}

void TablePainter::drawFoundationLabels(Target target)
{
    const RuleTable& rules = m_scene.rules;
    const CardSize card = m_scene.pictures.size();
    // The box and its text grow with a card larger than the big one, and with the screen's pixels.
    const double k = m_scene.pictures.measureScale();
    const auto scaled = [k](int length) { return scaledLength(length, k); };
    const TextStyle style{scaled(TextStyle{}.points)};
    for (int i = 0; i < 4; ++i) {
        const PileRef pile = foundationPile(i);
        if (!m_scene.positions.isPlaced(pile))
            continue;
        const Point base = pileCorner(pile);
        // The box is centred over the foundation: half a card in, minus 10 of its 21 scaled
        // pixels, and 18 scaled pixels above the card.
        const Rect box{base.x + card.width / 2 - scaled(10), base.y - scaled(18), scaled(21), scaled(14)};
        const Pile& foundation = m_scene.cards.piles.foundations[std::size_t(i)];
        const int count = foundation.size();
        // An empty or full foundation has no label. Its box goes back to the background, which
        // erases any old label.
        if (count == 0 || count >= rules[Rule::FoundationCapacity]) {
            Placement at[2];
            const int n = placements(target, {box.x, box.y}, at);
            for (int p = 0; p < n; ++p)
                at[p].surface->copyFrom(m_surfaces.background,
                                        {box.x + m_scrollOffset.x, box.y + m_scrollOffset.y, box.width, box.height}, at[p].at);
            continue;
        }
        // Foundation i is labelled i + 1 ranks above its top card, wrapping past 13. For example,
        // foundation 3 with a top rank of 12 gives 16 - 13 = 3.
        int needed = rank(foundation.top()) + i + 1;
        if (needed > 13)
            needed -= 13;
        drawLabel(box, rankLabel(needed), style, White, Black, target);
    }
}

} // namespace kst
