// The build codes that are complete rules of their own. A rule that compares the card with the
// target's top card leaves an empty target to the empty-pile rule unless it says otherwise; a rule
// that looks only at where the card comes from or at counters applies to any target.

#include "engine/PlacementContext.h"
#include "engine/RuleCodes.h"

namespace kst::placement {

namespace {

// ---- small rank relations --------------------------------------------------------------------

bool oneUp(const Context& c) { return c.cardRank() == c.topRank() + 1; }
// A one-down test is true only when the card's rank is the top's minus one. No wrap is applied
// here, so wraps such as King onto Ace are added by callers through kingOnAce or aceKingEitherWay.
bool oneDown(const Context& c) { return c.cardRank() == c.topRank() - 1; }
bool oneApart(const Context& c) { return oneUp(c) || oneDown(c); }
bool aceKingEitherWay(const Context& c)
{
    return (c.topRank() == King && c.cardRank() == Ace) || (c.topRank() == Ace && c.cardRank() == King);
}
bool kingOnAce(const Context& c) { return c.topRank() == Ace && c.cardRank() == King; }
// Accepts the rank step places above the top, wrapping by remainder mod 13. With step 2, a top of
// rank 12 reaches 14, whose remainder 1 is accepted; a reach of exactly 13 is matched by the first
// comparison, since its remainder is 0.
bool stepUpCyclic(const Context& c, int step)
{
    const int reached = c.topRank() + step;
    return c.cardRank() == reached || reached % 13 == c.cardRank();
}

// onCard is evaluated by the caller even when the target is empty, but its value is then ignored:
// an empty target is judged only by the empty-pile rule.
bool onEmptyOr(const Context& c, bool onCard)
{
    return c.targetEmpty() ? emptyPileAccepts(c) : onCard;
}

bool hasCards(const Pile& pile) { return pile.size() > 0; }

// ---- the waste row ---------------------------------------------------------------------------

// While the waste has cards, cards of the row's rank open the first empty pile and the others
// extend the last started pile of the row of eight.
bool wasteRow(const Context& c, int rowRank)
{
    // Cards from the tableau and moves to a foundation are refused outright while the waste row is
    // being built.
    if (c.fromTableau() || c.q.toFoundation)
        return false;
    const int i = c.q.pileIndex;
    // A card of the row's rank may open only the first empty pile among the piles in use. If none
    // is empty, it is refused.
    if (c.cardRank() == rowRank) {
        for (int pile = 0; pile < c.tableausInUse(); ++pile) {
            if (!hasCards(c.tableau(pile)))
                return pile == i;
        }
        return false;
    }
    // Any other card goes only to the last pile of the leading run of started piles among piles 0
    // to 7. For example, with piles 0 and 2 started and pile 1 empty, pile 0 accepts (nothing
    // after it holds cards), while pile 2 refuses because pile 1 before it is empty.
    if (!hasCards(c.tableau(i)) || i > 7)
        return false;
    const bool beforeHolds = i == 0 || hasCards(c.tableau(i - 1));
    const bool afterEmpty = i == 7 || !hasCards(c.tableau(i + 1));
    return beforeHolds && afterEmpty;
}

// ---- rules of a few cards on a pile ----------------------------------------------------------

// 38 and 48: a lone King (Queen) takes one card that is not of the row's ranks.
bool loneRowCard(const Context& c, int rowRank)
{
    // While the waste holds cards, the waste-row rule decides. After that, an empty pile takes
    // only the row's rank.
    if (c.wasteCount() > 0)
        return wasteRow(c, rowRank);
    if (c.targetEmpty())
        return c.cardRank() == rowRank;
    // Queens are always refused here, and Kings only when the row's rank is King. So a lone Queen
    // can still take a King.
    const bool forbidden = c.cardRank() == Queen || (rowRank == King && c.cardRank() == King);
    return c.targetPile().size() == 1 && c.topRank() == rowRank && !forbidden;
}

bool kingRow(const Context& c)
{
    if (c.wasteCount() > 0)
        return wasteRow(c, King);
    if (c.targetEmpty())
        return c.cardRank() == King;
    // A King never goes onto a card. A pile of one card takes any other rank; a longer pile needs
    // one down.
    if (c.cardRank() == King)
        return false;
    return c.targetPile().size() == 1 || oneDown(c);
}

bool followsLastTwo(const Context& c)
{
    if (!c.sameSuit() || aceKingEitherWay(c))
        return false;
    const Pile& pile = c.targetPile();
    const int count = pile.size();
    // The two top cards set the direction. With fewer than two cards, or two of equal rank, either
    // direction is allowed. For example, a 5 below a 6 asks for a 7.
    const int below = count >= 2 ? rank(pile.at(count - 2)) : NoRank;
    if (below == NoRank || below == c.topRank())
        return oneApart(c);
    return below < c.topRank() ? oneUp(c) : oneDown(c);
}

// 29: up to the King, a second King, then back down.
bool doubleFoundation(const Context& c)
{
    if (c.targetEmpty())
        return emptyPileAccepts(c);
    if (!c.sameSuit())
        return false;
    const int count = c.targetPile().size();
    // Ace up to Queen is 12 cards, so a pile of 12 or fewer needs one up, and the thirteenth card
    // is the King. A 13-card pile then takes a second King, and from 14 cards on the build goes
    // down from that King.
    if (count <= 12)
        return oneUp(c);
    if (count == 13)
        return c.cardRank() == King;
    return oneDown(c);
}

// ---- counters --------------------------------------------------------------------------------

bool counterRank(const Context& c)
{
    // The last card left in stock and waste together is always accepted.
    if (c.stockCount() + c.wasteCount() == 1)
        return true;
    // The wanted rank is the counter mod 13, with a remainder of 0 meaning King and a negative
    // remainder shifted up by 13. A counter of 26 wants a King, and a counter of -3 wants rank 10.
    const int r = c.counters.SpecialCounter % 13;
    const int wanted = r == 0 ? King : (r < 0 ? r + 13 : r);
    return c.cardRank() == wanted;
}

// ---- foundations that look at other piles ----------------------------------------------------

bool baseRankOnEmpty(const Context& c) { return c.cardRank() == c.q.baseRank; }

// 41: an empty pile's base rank in a suit no foundation of its group of four shows on top.
bool twoUpGroupOfFour(const Context& c)
{
    if (!c.targetEmpty())
        return c.sameSuit() && stepUpCyclic(c, 2);
    if (!baseRankOnEmpty(c))
        return false;
    // Foundations 0 to 3 form one group of four and the rest form the other. Only the current top
    // cards are compared, so a suit whose card is buried does not block the new pile.
    const int first = c.q.pileIndex < 4 ? 0 : 4;
    for (int i = first; i < first + 4; ++i) {
        const int topOf = c.foundations(i).top();
        if (isCardNumber(topOf) && c.rules.suitOf(topOf) == c.rules.suitOf(c.card()))
            return false;
    }
    return true;
}

bool kingAfterPartner(const Context& c)
{
    if (c.targetEmpty())
        return emptyPileAccepts(c);
    if (!c.sameSuit() || !oneUp(c))
        return false;
    // The King waits for the foundation six places on: foundation 0 takes its King only after
    // foundation 6 shows a King.
    return c.cardRank() != King || rank(c.foundations(c.q.pileIndex + 6).top()) == King;
}

// 49 to 52: an empty pile opens only beside a started tableau pile, 51 and 52 in its suit.
bool emptyBesideTableau(const Context& c, int tableau, bool needsPile, bool needsSuit)
{
    if (!baseRankOnEmpty(c))
        return false;
    if (!needsPile)
        return true;
    const Pile& pile = c.tableau(tableau);
    // A negative tableau index is refused here. This happens for downNoQueen, where foundation 8
    // pairs with tableau 0, so foundations below 8 have no partner. The pile read just before is
    // empty for such an index.
    if (tableau < 0 || !hasCards(pile))
        return false;
    return !needsSuit || c.rules.suitOf(bottomCard(pile)) == c.rules.suitOf(c.card());
}

bool upNoCourt(const Context& c, bool needsPile, bool needsSuit)
{
    if (c.targetEmpty())
        return emptyBesideTableau(c, c.q.pileIndex, needsPile, needsSuit);
    // The build goes one up and stops at the Jack. Ranks above it are refused, and so is any wrap.
    return oneUp(c) && c.cardRank() != Queen && c.cardRank() != King;
}

bool downNoQueen(const Context& c, bool needsPile, bool needsSuit)
{
    if (c.targetEmpty())
        return emptyBesideTableau(c, c.q.pileIndex - 8, needsPile, needsSuit);
    // Queens are refused anywhere. King onto Ace is the only wrap accepted.
    return c.cardRank() != Queen && (oneDown(c) || kingOnAce(c));
}

bool afterFirstFoundationFull(const Context& c)
{
    // Every foundation but the first stays closed until foundation 0 holds 13 cards. Foundation 0
    // itself may wrap from King onto Ace.
    if (c.q.pileIndex > 0 && c.foundations(0).size() < 13)
        return false;
    if (c.targetEmpty())
        return baseRankOnEmpty(c);
    return oneUp(c) || (c.topRank() == King && c.cardRank() == Ace);
}

bool downAfterPreviousFoundation(const Context& c)
{
    // Empty foundations open in order: each needs the one before it to hold cards.
    if (c.targetEmpty())
        return baseRankOnEmpty(c) && (c.q.pileIndex == 0 || hasCards(c.foundations(c.q.pileIndex - 1)));
    return oneDown(c) || kingOnAce(c);
}

// 58 and 64: two Ace foundations of one colour and two King foundations of the other, one suit
// each; while the stock lasts, tableau piles 5 to 8 feed only their own foundation.
bool pairedFoundations(const Context& c)
{
    const int i = c.q.pileIndex;
    const int from = c.sourceTableau();
    // While the stock has cards, a card from tableau piles 4 to 7 may go only to foundation
    // (source minus 4). For example, tableau 5 feeds only foundation 1; tableau targets are
    // refused for these cards.
    if (c.stockCount() > 0 && from >= 4 && from <= 7 && !(c.q.toFoundation && i == from - 4))
        return false;
    if (!c.targetEmpty())
        return c.sameSuit() && (c.q.direction == BuildUp ? oneUp(c) : oneDown(c));
    // Only foundations 0 to 3 open. Foundations 0 and 1 open with Aces, 2 and 3 with Kings.
    if (i > 3 || c.cardRank() != (i < 2 ? Ace : King))
        return false;
    const bool red = c.rules.isRedCard(c.card());
    // Partners are 0 with 1 and 2 with 3. A started partner must share the card's colour, and the
    // other pair's tops must be of the other colour.
    const int partner = i ^ 1;
    const int otherPair = i < 2 ? 2 : 0;
    const int partnerTop = c.foundations(partner).top();
    if (isCardNumber(partnerTop) && c.rules.isRedCard(partnerTop) != red)
        return false;
    for (int j = otherPair; j < otherPair + 2; ++j) {
        const int otherTop = c.foundations(j).top();
        if (isCardNumber(otherTop) && c.rules.isRedCard(otherTop) == red)
            return false;
    }
    // Each suit may start at most one of the four foundations. This is checked by the bottom cards
    // of the other foundations.
    for (int j = 0; j < 4; ++j) {
        const int bottom = bottomCard(c.foundations(j));
        if (j != i && isCardNumber(bottom) && c.rules.suitOf(bottom) == c.rules.suitOf(c.card()))
            return false;
    }
    return true;
}

// 62: a Jack or King opens its foundation only while its Ace or Queen is free to come along.
bool bringsCompanion(const Context& c)
{
    const int p = c.cardRank();
    // The rule applies only in the Companions game type. Aces and Queens are always refused by it.
    if (gameType(c.rules) != GameType::Companions || p == Ace || p == Queen)
        return false;
    if (p == Jack || p == King) {
        // A Jack or King opens only an empty foundation whose base rank is its own. Its same-suit
        // Ace or Queen must be the top of the waste or of a tableau pile in use.
        if (!c.targetEmpty() || c.q.baseRank != p)
            return false;
        const int companion = cardOf(p == Jack ? Ace : Queen, c.rules.suitOf(c.card()));
        const auto isCompanion = [&](int top) { return isCardNumber(top) && rank(top) == rank(companion)
                                                    && c.rules.suitOf(top) == c.rules.suitOf(companion); };
        if (isCompanion(c.piles.waste().top()))
            return true;
        for (int i = 0; i < c.tableausInUse(); ++i) {
            if (isCompanion(c.tableau(i).top()))
                return true;
        }
        return false;
    }
    // The remaining ranks build one down in suit, for example a Ten onto a Jack.
    return !c.targetEmpty() && c.sameSuit() && c.topRank() == p + 1;
}

// 63: in the first pass through the stock the left and right tableau halves feed their own
// foundations.
bool halvesFeedOwnFoundations(const Context& c)
{
    // The restriction applies while DealCounter is at most 1. Tableau 0 to 3 may feed only
    // foundations 0 to 3, and tableau 6 to 9 only foundations 4 and up; tableau 4, 5 and piles of
    // other groups are free.
    if (c.counters.DealCounter <= 1) {
        const int from = c.sourceTableau();
        const bool lowFoundation = c.q.toFoundation && c.q.pileIndex < 4;
        const bool highFoundation = c.q.toFoundation && c.q.pileIndex >= 4;
        if (from >= 0 && from <= 3 && !lowFoundation)
            return false;
        if (from >= 6 && from <= 9 && !highFoundation)
            return false;
    }
    return onEmptyOr(c, c.sameSuit() && directionAccepts(c));
}

// ---- grids -----------------------------------------------------------------------------------

bool gridStep(const Context& c)
{
    const int width = c.rules[Rule::GridWidth];
    if (c.q.toFoundation || !c.targetEmpty() || width <= 0 || !c.fromTableau())
        return false;
    const int to = c.q.pileIndex;
    const int from = c.sourceTableau();
    // Neighbours left and right must share a row. With width 4, slots 3 and 4 are adjacent numbers
    // but lie in rows 0 and 1, so the step is refused. Up and down are a whole width apart.
    const bool sameRow = from / width == to / width;
    return ((from == to - 1 || from == to + 1) && sameRow) || from == to - width || from == to + width;
}

bool gridJump(const Context& c)
{
    if (c.q.toFoundation || !c.targetEmpty() || !c.fromTableau())
        return false;
    const int between = jumpedSlot(c.sourceTableau(), c.q.pileIndex, c.rules[Rule::GridWidth]);
    // The slot between must hold a real card, not an empty slot. A pair that is not a jump gives
    // -1 and is refused.
    return between >= 0 && holdsCard(c.tableau(between));
}

} // namespace

std::optional<bool> completeRule(const Context& c)
{
    const bool empty = c.targetEmpty();
    const int p = c.cardRank();
    const int t = c.topRank();
    const bool onTableau = !c.q.toFoundation;
    switch (c.q.buildCode) {
    case BuildCodes::TwoUpAnySuit:
        return onEmptyOr(c, stepUpCyclic(c, 2));
    case BuildCodes::ThreeUpAnySuit:
        return onEmptyOr(c, stepUpCyclic(c, 3));
    case BuildCodes::FourUpAnySuit:
        return onEmptyOr(c, stepUpCyclic(c, 4));
    case BuildCodes::NotFromTableau:
        return !c.fromTableau();
    case BuildCodes::TableauCardsOnlyToEmpty:
        return !c.fromTableau() || (onTableau && empty);
    case BuildCodes::NotFromTableauOrReserve:
        return !c.fromTableau() && !c.fromReserve();
    case BuildCodes::NotFromTableauOntoOne:
        return !c.fromTableau() && c.targetPile().size() <= 1;
    case BuildCodes::RoundAndRound:
        // An Ace goes onto an empty pile or a King. Every other card needs a card one below it, so
        // ranks wrap from King to Ace.
        return p == Ace ? empty || t == King : !empty && oneUp(c);
    case BuildCodes::OtherSuit:
        return onEmptyOr(c, !c.sameSuit() && directionAccepts(c));
    case BuildCodes::SameSuitUpAfterWaste:
        return c.wasteCount() == 0 && onEmptyOr(c, c.sameSuit() && oneUp(c));
    case BuildCodes::SameSuitNoKingQueenStep:
        return onEmptyOr(c, c.sameSuit() && directionAccepts(c)
                                && !(p == King && t == Queen) && !(p == Queen && t == King));
    case BuildCodes::SameSuitTwoApart:
    case BuildCodes::SameSuitTwoApartTurning: {
        // Any direction other than up counts as down here. The turning variant also joins King to
        // Two and Queen to Ace.
        const bool twoApart = c.q.direction == BuildUp ? p == t + 2 : p == t - 2;
        const bool turning = c.q.buildCode == BuildCodes::SameSuitTwoApartTurning
                             && ((p == Two && t == King) || (p == Ace && t == Queen));
        return onEmptyOr(c, c.sameSuit() && (twoApart || turning));
    }
    case BuildCodes::OneApartOnShortPile:
        return !empty && c.targetPile().size() < 3 && oneApart(c);
    case BuildCodes::AlternateColoursNotFromReserve:
        return !c.fromReserve() && onEmptyOr(c, !c.sameColour() && directionAccepts(c));
    case BuildCodes::OneApartAnySuit:
    case BuildCodes::OneApartSameSuit: {
        // Empty targets take anything; the empty-pile rule is not consulted. There is no wrap, so
        // an Ace takes only a Two and a King only a Queen.
        if (empty)
            return true;
        if (c.q.buildCode == BuildCodes::OneApartSameSuit && !c.sameSuit())
            return false;
        if (t == Ace)
            return p == Two;
        if (t == King)
            return p == Queen;
        return oneApart(c);
    }
    case BuildCodes::UpToKingThenDown:
        return doubleFoundation(c);
    case BuildCodes::SameSuitKeepsDirection:
        return onEmptyOr(c, followsLastTwo(c));
    case BuildCodes::SameSuitDown:
        return onEmptyOr(c, c.sameSuit() && oneDown(c));
    case BuildCodes::SameSuitUp:
        return onEmptyOr(c, c.sameSuit() && oneUp(c));
    case BuildCodes::AlternateDownSingleCards:
        return onEmptyOr(c, !c.sameColour() && oneDown(c));
    case BuildCodes::OneApartTurning:
    case BuildCodes::OneApartTurningToo:
        return onEmptyOr(c, oneApart(c) || aceKingEitherWay(c));
    case BuildCodes::DownAfterPreviousFoundation:
        return downAfterPreviousFoundation(c);
    case BuildCodes::DoubleRank:
        // This reads as (2 × top) mod 13. A 7 takes an Ace (14 mod 13) and a 6 takes a Queen. No
        // remainder is 13, so a King is accepted only after foundation 0 holds more than 47 cards.
        return onEmptyOr(c, p == 2 * t % 13 || (p == King && c.foundations(0).size() > 47));
    case BuildCodes::LoneKingTakesOne:
        return loneRowCard(c, King);
    case BuildCodes::LoneQueenTakesOne:
        return loneRowCard(c, Queen);
    case BuildCodes::AceUpToJack:
        // Empty piles take only an Ace, whatever the empty-pile rule says.
        return empty ? p == Ace : oneUp(c) && p != Queen && p != King;
    case BuildCodes::AceUpToQueen:
        return empty ? p == Ace : oneUp(c) && p != King;
    case BuildCodes::KingRow:
        return kingRow(c);
    case BuildCodes::CounterRank:
        return counterRank(c);
    case BuildCodes::TwoUpGroupOfFour:
        return twoUpGroupOfFour(c);
    case BuildCodes::KingAfterPartner:
        return kingAfterPartner(c);
    case BuildCodes::SameSuitTwoUp:
        return onEmptyOr(c, c.sameSuit() && p == t + 2);
    case BuildCodes::UpToJack:
        return upNoCourt(c, false, false);
    case BuildCodes::UpToJackBesideTableau:
        return upNoCourt(c, true, false);
    case BuildCodes::UpToJackBesideTableauSuit:
        return upNoCourt(c, true, true);
    case BuildCodes::DownNoQueen:
        return downNoQueen(c, false, false);
    case BuildCodes::DownNoQueenBesideTableau:
        return downNoQueen(c, true, false);
    case BuildCodes::DownNoQueenBesideTableauSuit:
        return downNoQueen(c, true, true);
    case BuildCodes::AfterFirstFoundationFull:
        return afterFirstFoundationFull(c);
    case BuildCodes::DownNotFromReserve:
        return !c.fromReserve() && onEmptyOr(c, oneDown(c) || (c.q.wrap == WrapRules::Round && kingOnAce(c)));
    case BuildCodes::SameColourUpLastWasteCard:
        // With more than one waste card everything is refused. With exactly one, only that card
        // itself may move.
        if (c.wasteCount() > 1 || (c.wasteCount() == 1 && c.card() != c.piles.waste().top()))
            return false;
        return onEmptyOr(c, c.sameColour() && oneUp(c));
    case BuildCodes::SameRank:
        return onEmptyOr(c, p == t);
    case BuildCodes::OneApartTurningAfterStock:
        return c.stockCount() == 0 && onEmptyOr(c, oneApart(c) || aceKingEitherWay(c));
    case BuildCodes::PairedFoundations:
    case BuildCodes::PairedFoundationsToo:
        return pairedFoundations(c);
    case BuildCodes::BringsCompanion:
        return bringsCompanion(c);
    case BuildCodes::HalvesFeedOwnFoundations:
        return halvesFeedOwnFoundations(c);
    case BuildCodes::EmptyTableauNotFromTableau:
        return onTableau && empty && !c.fromTableau();
    case BuildCodes::EmptyTableauOnly:
        return onTableau && empty;
    case BuildCodes::GridStep:
        return gridStep(c);
    case BuildCodes::GridJump:
        return gridJump(c);
    // Here the caller falls back to the general rules, since nullopt marks a code without a rule
    // of its own.
    default:
        // 13 and the codes without a rule of their own build in any suit by the direction rule.
        return std::nullopt;
    }
}

} // namespace kst::placement
