/*
 * Turns the layout codes of the rules into a spread for each pile group and lays out the cards of
 * a pile along it. The offsets and bands that fanOf returns drive both painting and hit testing.
 * Each card's step comes from FanSteps and depends on whether the card is face down.
 */
#include "table/Fans.h"

namespace kst {

FanStyle tableauFan(const RuleTable& rules)
{
    const FanCode code = tableauFanCode(rules);
    switch (code) {
    case FanCode::Down:
    case FanCode::DownTopOnly:
    case FanCode::DownTight: return {Spread::Down, code};
    case FanCode::Right:
    case FanCode::SideBySide:
    case FanCode::RightBySize: return {Spread::Right, code};
    case FanCode::Stacked:
    case FanCode::GridSlots:
    case FanCode::GridSlotsToo: break;
    }
    // Stacked piles, the grid slots and codes no game uses: the cards lie on their position.
    return {Spread::Stacked, code};
}

FanStyle foundationFan(const RuleTable& rules)
{
    const FanCode code = foundationFanCode(rules);
    // A downward foundation always takes the plain Down steps, even when its code is DownTopOnly.
    if (code == FanCode::Down || code == FanCode::DownTopOnly)
        return {Spread::Down, FanCode::Down};
    const FanCode tableau = tableauFanCode(rules);
    if (tableau == FanCode::Right || tableau == FanCode::RightBySize)
        return {Spread::Right, tableau};
    return {Spread::Stacked, code};
}

FanStyle reserveFan(const RuleTable& rules)
{
    const FanCode code = reserveFanCode(rules);
    if (code == FanCode::Down || code == FanCode::DownTopOnly || code == FanCode::DownTight)
        return {Spread::Down, code == FanCode::DownTopOnly ? FanCode::Down : code};
    if (code == FanCode::Right)
        return {Spread::Right, code};
    return {Spread::Stacked, code};
}

Fan fanOf(const Pile& pile, FanStyle style, const DeckTable& deck, const FanSteps& steps, CardSize card)
{
    Fan fan;
    const int count = pile.size();
    // The card's length along the spread; a stacked pile measures along its height.
    const int whole = style.spread == Spread::Right ? card.width : card.height;
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const int number = pile.at(i);
        // Numbers of 0 or less are never looked up in the deck and count as face up.
        const bool down = number > 0 && deck.isFaceDown(number);
        int step = 0;
        if (style.spread != Spread::Stacked) {
            switch (style.code) {
            case FanCode::Down:
            case FanCode::DownTopOnly: step = down ? steps.downVertical : steps.upVertical; break;
            case FanCode::Right: step = down ? steps.downHorizontal : steps.upHorizontal; break;
            case FanCode::RightBySize: step = down ? steps.bySizeDown : steps.bySizeUp; break;
            // Side by side, each card moves on by its full width plus the gap, so cards never
            // overlap.
            case FanCode::SideBySide: step = card.width + steps.sideBySideGap; break;
            case FanCode::DownTight: step = steps.tight; break;
            case FanCode::Stacked:
            case FanCode::GridSlots:
            case FanCode::GridSlotsToo: break;
            }
        }
        fan.offsets.push_back(offset);
        // The top card shows whole; its band stops one pixel short so that it covers exactly
        // the card (bands are inclusive at both ends).
        fan.bands.push_back(i + 1 == count ? whole - 1 : step);
        // There is no step after the top card. Three face-up cards fanned Down with step 18 and
        // height 96 give offsets 0, 18, 36, bands 18, 18, 95 and length 132.
        if (i + 1 < count)
            offset += step;
    }
    fan.length = offset + whole;
    return fan;
}

} // namespace kst
