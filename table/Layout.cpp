/*
 * Works out where the table's piles go and how big they may be drawn. Three card sizes are fixed
 * by letter. The fit size is searched for: widths are tried from largest to smallest, each laid
 * out by computeLayout and checked by cardFits against the window's bounds and a gap between
 * piles. Fan steps come from per-size tables and are scaled for the fit card. Pile positions use a
 * per-group marker for "not placed"; each routine here skips marked entries. The same fit test
 * gives the least table size, and at the end positions and steps are scaled to device pixels.
 */
#include "table/Layout.h"

#include "engine/RuleCodes.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kst {

// ---- card size and the screen-size rule --------------------------------------------------------

CardSize cardSizeFor(char letter, CardSize current)
{
    // Any other letter leaves the size as it is.
    switch (letter) {
    case 'B': return {71, 96};
    case 'M': return {59, 80};
    case 'L': return {25, 32};
    default: return current;
    }
}

CardSize fitCardOfWidth(int width)
{
    constexpr CardSize big{71, 96};
    // Keeps the big card's proportions: width 59 gives lround(59 * 96 / 71) = lround(79.77) = 80,
    // the medium card.
    return {width, int(std::lround(double(width) * big.height / big.width))};
}

namespace {

// A length of the big card's table scaled to a fit card (fan steps, gaps, the shadow).
int scaledToFit(int bigLength, CardSize card)
{
    constexpr int BigWidth = 71;
    // Never below 1: big length 18 on a 142-wide card gives 36, and any positive length scales to
    // at least 1.
    return std::max(1, int(std::lround(double(bigLength) * card.width / BigWidth)));
}

} // namespace

int cardShadowWidth(char cardSizeLetter, CardSize card)
{
    return cardSizeLetter == FitCardSize ? scaledToFit(CardShadowWidth, card) : CardShadowWidth;
}

ScreenSizeOutcome applyScreenSizeRule(int screenSizeClass, int screenWidth, const std::string& gameName,
                                      CardFields fields, ScreenSizeFlags flags)
{
    ScreenSizeOutcome out;
    // Width is judged by screen class: class 1 is too small under 650 pixels, class 2 under 810.
    const bool tooSmall = (screenWidth < 650 && screenSizeClass == 1) || (screenWidth < 810 && screenSizeClass == 2);
    if (!tooSmall) {
        // On a screen that fits, card fields saved earlier are restored and the saved copies
        // cleared.
        if (!trimRight(fields.savedCard).empty()) {
            fields.cardSize = fields.savedCardSize;
            fields.card = fields.savedCard;
            fields.backCard = fields.savedBackCard;
            fields.savedCardSize.clear();
            fields.savedCard.clear();
            fields.savedBackCard.clear();
        }
        out.enableCustomize = true;
    } else if (fields.cardSize == "B") {
        fields.savedCardSize = fields.cardSize;
        fields.savedCard = fields.card;
        fields.savedBackCard = fields.backCard;
        fields.card = "003";
        fields.backCard = "006";
        fields.cardSize = "M";
    } else {
        // A size other than "B" on a small screen marks forcedMedium without changing the fields,
        // and the warning below then stays off.
        flags.forcedMedium = true;
    }
    // The warning belongs to a screen that is too small; a game that fits never shows it.
    if (tooSmall && !flags.forcedMedium && (screenSizeClass == 1 || screenSizeClass == 2)) {
        flags.forcedMedium = true;
        // Each screen class has its own shown flag, so each warning appears at most once.
        bool& shown = screenSizeClass == 1 ? flags.shown640 : flags.shown800;
        if (!shown) {
            const std::string start = screenSizeClass == 1
                ? "Your video card's display is 640x480 pixels. For the best graphics display the screen "
                  "resolution should be set to 800x600 pixels or higher. However, it's possible to play "
                : "Your video card's display is 800x600 pixels. For the best graphics display of this game "
                  "the screen resolution should be set to 1024x768 pixels or higher. However, it's possible "
                  "to play ";
            // The game name is cut to 50 characters and its trailing spaces trimmed.
            out.message = start + trimRight(gameName.substr(0, 50)) + " " + "using predefined card and deck sets.";
            shown = true;
        }
    }
    out.fields = std::move(fields);
    out.flags = flags;
    return out;
}

// ---- fan steps -------------------------------------------------------------------------------

FanSteps setFanSteps(const RuleTable& rules, char cardSizeLetter, CardSize card)
{
    if (cardSizeLetter == FitCardSize) {
        // Fit steps are the big card's steps scaled to the fit card's width; zero steps stay zero,
        // because scaledToFit would raise them to 1.
        FanSteps big = setFanSteps(rules, 'B');
        for (int* length : {&big.upVertical, &big.upHorizontal, &big.downVertical, &big.downHorizontal, &big.bySizeUp,
                            &big.bySizeDown, &big.sideBySideGap, &big.tight})
            if (*length != 0)
                *length = scaledToFit(*length, card);
        return big;
    }
    struct Row {
        int up, down;
    };
    // Unknown letters get zero steps.
    const auto bySize = [cardSizeLetter](Row big, Row medium, Row little) -> Row {
        switch (cardSizeLetter) {
        case 'B': return big;
        case 'M': return medium;
        case 'L': return little;
        default: return {0, 0};
        }
    };
    FanSteps steps;
    const FanCode tableau = tableauFanCode(rules), reserve = reserveFanCode(rules);
    // Vertical steps are set only when the tableau or the reserve uses the plain Down code; codes
    // the tables below do not cover keep the FanSteps defaults.
    if (tableau == FanCode::Down || reserve == FanCode::Down) {
        const Row r = bySize({18, 4}, {14, 4}, {3, 3});
        steps.upVertical = r.up;
        steps.downVertical = r.down;
    }
    if (tableau == FanCode::Right || reserve == FanCode::Right) {
        const Row r = bySize({12, 4}, {10, 4}, {3, 3});
        steps.upHorizontal = r.up;
        steps.downHorizontal = r.down;
    }
    if (tableau == FanCode::RightBySize) {
        const Row r = bySize({7, 7}, {5, 5}, {3, 3});
        steps.bySizeUp = r.up;
        steps.bySizeDown = r.down;
    }
    return steps;
}

// ---- pile positions --------------------------------------------------------------------------

int notPlacedMarker(PileGroup group)
{
    switch (group) {
    case PileGroup::Stock: return StockNotPlaced;
    case PileGroup::Foundation: return FoundationNotPlaced;
    case PileGroup::Tableau: return TableauNotPlaced;
    case PileGroup::Reserve: return ReserveNotPlaced;
    // Any other group gets the stock's marker.
    default: return StockNotPlaced;
    }
}

void PilePositions::reset()
{
    stockGroup.fill({StockNotPlaced, StockNotPlaced});
    foundations.fill({FoundationNotPlaced, FoundationNotPlaced});
    tableau.fill({TableauNotPlaced, TableauNotPlaced});
    reserves.fill({ReserveNotPlaced, ReserveNotPlaced});
}

Point* PilePositions::entry(PileRef ref)
{
    const int i = ref.index;
    const auto pick = [i](auto& group) -> Point* {
        // Indexes outside the group give null instead of a slot.
        return i >= 0 && i < int(group.size()) ? &group[std::size_t(i)] : nullptr;
    };
    switch (ref.group) {
    case PileGroup::Stock: return pick(stockGroup);
    case PileGroup::Foundation: return pick(foundations);
    case PileGroup::Tableau: return pick(tableau);
    case PileGroup::Reserve: return pick(reserves);
    default: return nullptr;
    }
}

Point PilePositions::at(PileRef ref) const
{
    // entry only locates the slot; at reads it and writes nothing.
    if (const Point* p = const_cast<PilePositions*>(this)->entry(ref))
        return *p;
    // An unknown pile reads as the marker, so isPlaced reports it not placed.
    const int marker = notPlacedMarker(ref.group);
    return {marker, marker};
}

bool PilePositions::isPlaced(PileRef ref) const
{
    const Point p = at(ref);
    const int marker = notPlacedMarker(ref.group);
    // A position counts as placed only when neither coordinate equals the group's marker.
    return p.x != marker && p.y != marker;
}

// ---- the card that fits the window -----------------------------------------------------------

namespace {

// The cards a tableau pile is dealt, face down and face up, as the deal lays them.
struct DealtCards {
    int down = 0;
    int up = 0;
    int count() const { return down + up; }
};

DealtCards dealtTo(const RuleTable& rules, int tableau)
{
    // Per-tableau rules lie at consecutive indices after TableauDealt and TableauFaceUp. Dealt 7
    // with 1 face up gives down 6, up 1; a face-up count above the dealt count is clamped to it.
    const int dealt = std::max(0, int(rules[Rule::TableauDealt + tableau]));
    const int up = std::clamp(int(rules[Rule::TableauFaceUp + tableau]), 0, dealt);
    return {dealt - up, up};
}

// The length from a pile's position to the far edge of its last card, for `down` face-down cards
// under `up` face-up ones, along the spread of a layout code; the card itself when it stacks.
bool fansRight(FanCode code)
{
    // SideBySide counts as rightward, as do Right and RightBySize.
    return code == FanCode::Right || code == FanCode::SideBySide || code == FanCode::RightBySize;
}

int fanLength(FanCode code, DealtCards cards, const FanSteps& steps, CardSize card)
{
    if (cards.count() <= 1)
        return fansRight(code) ? card.width : card.height;
    const int gaps = cards.count() - 1;
    // The steps below the top card: face-down cards first, then face-up ones.
    const int downSteps = std::min(cards.down, gaps), upSteps = gaps - downSteps;
    switch (code) {
    case FanCode::Down:
    case FanCode::DownTopOnly: return downSteps * steps.downVertical + upSteps * steps.upVertical + card.height;
    case FanCode::Right: return downSteps * steps.downHorizontal + upSteps * steps.upHorizontal + card.width;
    case FanCode::RightBySize: return downSteps * steps.bySizeDown + upSteps * steps.bySizeUp + card.width;
    case FanCode::SideBySide: return gaps * (card.width + steps.sideBySideGap) + card.width;
    case FanCode::DownTight: return gaps * steps.tight + card.height;
    case FanCode::Stacked:
    case FanCode::GridSlots:
    case FanCode::GridSlotsToo: break;
    }
    // Stacked and grid codes take a single card's height.
    return card.height;
}

} // namespace

LayoutInputs withFitCard(LayoutInputs in, int width)
{
    in.card = fitCardOfWidth(width);
    in.shadowWidth = cardShadowWidth(FitCardSize, in.card);
    return in;
}

std::vector<PileArea> dealtPileAreas(const RuleTable& rules, const PilePositions& positions, CardSize card)
{
    // Steps are always those of the fit size, scaled to the card being tried.
    const FanSteps steps = setFanSteps(rules, FitCardSize, card);
    const FanCode tableauCode = tableauFanCode(rules);
    std::vector<PileArea> areas;
    // Only placed piles get an area, and every area is one card high.
    const auto add = [&](PileRef pile, int width) {
        if (positions.isPlaced(pile))
            areas.push_back({pile, {positions.at(pile).x, positions.at(pile).y, width, card.height}});
    };
    const auto count = [&rules](int index, int most) { return std::clamp(int(rules[index]), 0, most); };
    for (int i = 0; i < count(Rule::StockGroupPiles, PileGroups::StockEntries); ++i)
        add({PileGroup::Stock, std::int8_t(i)}, card.width);
    for (int i = 0; i < count(Rule::FoundationCount, Rule::MaxFoundations); ++i)
        add(foundationPile(i), card.width);
    for (int i = 0; i < count(Rule::ReserveCount, Rule::MaxReserves); ++i)
        add(reservePile(i), card.width);
    for (int i = 0; i < count(Rule::TableauCount, Rule::MaxTableaus); ++i)
        add(tableauPile(i), fansRight(tableauCode) ? fanLength(tableauCode, dealtTo(rules, i), steps, card) : card.width);
    return areas;
}

bool cardFits(const RuleTable& rules, const LayoutInputs& in, FitLevel level)
{
    const PilePositions positions = computeLayout(rules, in);
    const std::vector<PileArea> areas = dealtPileAreas(rules, positions, in.card);
    // As far from the right edge as the layout keeps from the left one.
    const int right = in.width - computeLayoutBase(rules, in).leftMargin;
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const Rect& area = areas[a].area;
        // Each area must lie within x ≥ 0, the right edge, the top row and bottom + 1.
        if (area.x < 0 || area.right() > right || area.y < in.top || area.bottom() > in.bottom + 1)
            return false;
        for (std::size_t b = 0; b < a; ++b) {
            const Rect& other = areas[b].area;
            // Two areas clash when they come closer than MinimumPileGap in both directions at
            // once.
            if (area.x < other.right() + MinimumPileGap && other.x < area.right() + MinimumPileGap
                && area.y < other.bottom() + MinimumPileGap && other.y < area.bottom() + MinimumPileGap)
                return false;
        }
    }
    if (level == FitLevel::Piles)
        return true;
    // A whole suit: a tableau fanned downward can take a run of thirteen cards on its dealt ones.
    constexpr int SuitCards = 13;
    const FanCode tableauCode = tableauFanCode(rules);
    // Only a downward tableau needs room to grow; every other code passes the piles test alone.
    if (tableauCode != FanCode::Down && tableauCode != FanCode::DownTopOnly)
        return true;
    const FanSteps steps = setFanSteps(rules, FitCardSize, in.card);
    for (const PileArea& a : areas) {
        if (a.pile.group != PileGroup::Tableau)
            continue;
        const DealtCards dealt = dealtTo(rules, a.pile.index);
        // Each pile's face-up count is raised to at least 13, on top of its dealt face-down cards.
        const DealtCards grown{dealt.down, std::max(dealt.up, SuitCards)};
        if (a.area.y + fanLength(tableauCode, grown, steps, in.card) > in.bottom + 1)
            return false;
    }
    return true;
}

CardSize fitCardSize(const RuleTable& rules, const LayoutInputs& in)
{
    // The largest width with room for a suit wins. When no width has that room, the largest width
    // whose piles simply fit is taken, and failing both, the minimum.
    for (const FitLevel level : {FitLevel::RoomToGrow, FitLevel::Piles})
        for (int width = FitWidthMaximum; width >= FitWidthMinimum; --width)
            if (cardFits(rules, withFitCard(in, width), level))
                return fitCardOfWidth(width);
    return fitCardOfWidth(FitWidthMinimum);
}

// ---- the room a table needs ------------------------------------------------------------------

namespace {

// Wider than any screen the program meets: the search for the least width starts here.
constexpr int WidestTable = 4096;
constexpr int TallestTable = 4096;

// The least value of a layout length from which up to `most` the piles fit; `fallback` when they
// do not fit even at `most`. Searched from the top down, as a few lengths (where a margin or gap
// changes with the window) may fit below lengths that do not.
template <typename Setter>
int leastFittingLength(const RuleTable& rules, LayoutInputs in, int most, int fallback, Setter set)
{
    set(in, most);
    // When even `most` does not fit, the fallback is returned without searching.
    if (!cardFits(rules, in, FitLevel::Piles))
        return fallback;
    int length = most;
    // Coarse steps first, then pixel by pixel below the last one that fitted.
    constexpr int Step = 32;
    // From 4096, steps of 32 go down to the last fitting length, then steps of 1 go down from
    // there. The search stops at the first failure, not at the true minimum.
    while (length > Step) {
        set(in, length - Step);
        if (!cardFits(rules, in, FitLevel::Piles))
            break;
        length -= Step;
    }
    while (length > 1) {
        set(in, length - 1);
        if (!cardFits(rules, in, FitLevel::Piles))
            break;
        --length;
    }
    return length;
}

void setWidth(LayoutInputs& in, int width) { in.width = width; }

} // namespace

int tableWidthNeeded(const RuleTable& rules, const LayoutInputs& in)
{
    LayoutInputs tall = in;
    // With the bottom at the tallest table, height never limits the width; a table that does not
    // fit even at 4096 wide keeps in.width.
    tall.bottom = TallestTable; // only the width is in question
    return leastFittingLength(rules, tall, WidestTable, in.width, setWidth);
}

Size minimumTableSize(const RuleTable& rules, const LayoutInputs& in)
{
    LayoutInputs smallest = withFitCard(in, FitWidthMinimum);
    // The rows below the table area are kept: with height 600 and bottom 579, outside is 21, so
    // table height 400 sets bottom 399 and height 421.
    const int outside = in.height - in.bottom;
    const auto setHeight = [outside](LayoutInputs& i, int height) {
        i.bottom = height - 1;
        i.height = height + outside;
    };
    setHeight(smallest, TallestTable);
    // The width is searched at full height first so that the height search does not fail on width.
    smallest.width = tableWidthNeeded(rules, smallest);
    const int height = leastFittingLength(rules, smallest, TallestTable, TallestTable, setHeight);
    setHeight(smallest, height);
    // A low window narrows the usable width: the width once more for the height found.
    smallest.width = tableWidthNeeded(rules, smallest);
    return {smallest.width, height};
}

// ---- device pixels ---------------------------------------------------------------------------

int scaledLength(int length, double scale)
{
    // Halves round away from zero: 5 at scale 1.5 gives 8.
    return int(std::lround(length * scale));
}

PilePositions scaledPositions(const PilePositions& positions, double scale)
{
    if (scale == 1)
        return positions;
    PilePositions scaled = positions;
    // An empty PileGroups is walked only to list every pile reference. Unplaced entries keep their
    // markers unscaled, so they are still recognised afterwards.
    forEachPile(PileGroups{}, [&](PileRef ref, const Pile&) {
        if (positions.isPlaced(ref)) {
            const Point at = positions.at(ref);
            *scaled.entry(ref) = {scaledLength(at.x, scale), scaledLength(at.y, scale)};
        }
    });
    return scaled;
}

FanSteps scaledSteps(const FanSteps& steps, double scale)
{
    FanSteps scaled = steps;
    // Every step is scaled, and zero steps stay zero.
    for (int* length : {&scaled.upVertical, &scaled.upHorizontal, &scaled.downVertical, &scaled.downHorizontal,
                        &scaled.bySizeUp, &scaled.bySizeDown, &scaled.sideBySideGap, &scaled.tight})
        *length = scaledLength(*length, scale);
    return scaled;
}

} // namespace kst
