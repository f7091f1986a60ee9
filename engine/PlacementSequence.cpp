// What starts an empty pile, and which rank may follow which.

#include <array>

#include "engine/PlacementContext.h"
#include "engine/RuleCodes.h"

namespace kst::placement {

namespace {

// ---- balanced starts -------------------------------------------------------------------------

int balancedStartRank(int rule)
{
    // Rules not listed here give NoRank, so balancedStart refuses them at its first test unless a
    // card's rank equals NoRank.
    switch (rule) {
    case EmptyRules::BalancedAces:
    case EmptyRules::BalancedAcesSuitsOnce:
    case EmptyRules::FilledByCompletedRuns:   // a completed run's Ace on top
    case EmptyRules::FilledByCompletedRunsToo:
        return Ace;
    case EmptyRules::BalancedKings:
        return King;
    case EmptyRules::BalancedTwos:
        return Two;
    default:
        return NoRank;
    }
}

// The foundations sharing this start rule split their starting cards between red and black as the
// deck does (evenly, or all black in a deck of spades alone), and with some rules no suit may start
// two of them.
bool balancedStart(const Context& c, int rule)
{
    // The card must first be the rule's start rank. Only BalancedAces and the two
    // FilledByCompletedRuns rules let one suit start two piles; every other rule sets suitsOnce.
    if (c.cardRank() != balancedStartRank(rule))
        return false;
    const bool suitsOnce = rule != EmptyRules::BalancedAces && rule != EmptyRules::FilledByCompletedRuns
        && rule != EmptyRules::FilledByCompletedRunsToo;
    // The counts start with the card itself as one red or one black. sharing counts every
    // foundation in use whose BaseRank entry holds this rule, started or empty, the target pile
    // included when it shares the rule.
    int sharing = 0;
    int red = c.rules.isRedCard(c.card()) ? 1 : 0;
    int black = 1 - red;
    for (int i = 0; i < c.foundationsInUse(); ++i) {
        if (c.rules[Rule::BaseRank + i] != rule)
            continue;
        ++sharing;
        // An empty foundation, or one whose bottom is not a card number, adds to sharing but to
        // neither colour.
        const int bottom = bottomCard(c.foundations(i));
        if (!isCardNumber(bottom))
            continue;
        (c.rules.isRedCard(bottom) ? red : black) += 1;
        if (suitsOnce && c.rules.suitOf(bottom) == c.rules.suitOf(c.card()))
            return false;
    }
    // With a one-suit deck no red may appear. Otherwise each colour gets half the sharing piles:
    // four sharing piles already started red and black, plus a red card, give red 2 and black 1,
    // which is accepted; a second red card on the fourth pile would make red 3 and be refused.
    if (c.rules.deckSuits() == DeckSuits::One)
        return red == 0;
    return red <= sharing / 2 && black <= sharing / 2;
}

// Every started foundation must have begun with the card's rank.
bool sameRankAsFoundationBottoms(const Context& c)
{
    // Empty foundations are skipped, so while none has started, a card of any rank passes.
    for (int i = 0; i < c.foundationsInUse(); ++i) {
        const int bottom = bottomCard(c.foundations(i));
        if (isCardNumber(bottom) && rank(bottom) != c.cardRank())
            return false;
    }
    return true;
}

// ---- one step of the direction rule ----------------------------------------------------------

enum class Step { Accepted, Refused, RefusedOutright };

// Refused lets directionAccepts try the downward step next under BuildEither; RefusedOutright ends
// the test at once.
Step fromBool(bool accepted) { return accepted ? Step::Accepted : Step::Refused; }

Step upward(const Context& c)
{
    // On a foundation an Ace follows a King unless the pile's empty rule is Ace. On a tableau
    // pile, TurnAtEnds lets a Queen go back onto a King but never an Ace onto a King, since King +
    // 1 is no rank. Otherwise a King takes an Ace unless the King is the base rank under
    // RoundButNotOnBase.
    const int t = c.topRank();
    const int p = c.cardRank();
    if (c.q.toFoundation) {
        if (t == King)
            return fromBool(p == Ace && c.q.emptyRule != Ace);
        return fromBool(p == t + 1);
    }
    if (c.q.wrap == WrapRules::TurnAtEnds)
        return fromBool(p == t + 1 || (t == King && p == Queen));
    if (t == c.q.baseRank && c.q.wrap == WrapRules::RoundButNotOnBase)
        return Step::RefusedOutright;
    if (t == King && p == Ace)
        return Step::Accepted;
    return fromBool(p == t + 1);
}

bool downward(const Context& c)
{
    // This mirrors upward. A foundation turns from Ace to King unless its empty rule is King, and
    // TurnAtEnds puts a 2 back onto an Ace.
    const int t = c.topRank();
    const int p = c.cardRank();
    const int base = c.q.baseRank;
    if (c.q.toFoundation) {
        if (t == Ace)
            return p == King && c.q.emptyRule != King;
        return p == t - 1;
    }
    if (c.q.wrap == WrapRules::TurnAtEnds)
        return p == t - 1 || (t == Ace && p == Two);
    if (t == base && c.q.wrap == WrapRules::RoundButNotOnBase)
        return false;
    // Under these rules of foundation 1 a run ends at its Ace.
    const bool runsEndAtAce = base == EmptyRules::BalancedAces || base == EmptyRules::FilledByCompletedRuns
        || base == EmptyRules::FilledByCompletedRunsToo;
    // The base rank is compared with empty-rule codes here, not with a rank.
    if (t == Ace && c.q.wrap == WrapRules::RoundButNotOnBase && runsEndAtAce)
        return false;
    // Every other tableau wrap lets a King follow an Ace.
    if (t == Ace)
        return p == King;
    return p == t - 1;
}

} // namespace

// The two FilledByCompletedRuns rules refuse every single card. The default branch treats the rule
// as a rank 1..13 or AnyCard: rule 7 takes only a 7, and a base rank of AnyCard opens the pile to
// any card whatever its own rule.
bool emptyPileAccepts(const Context& c)
{
    const int rule = c.q.emptyRule;
    switch (rule) {
    case EmptyRules::BalancedAces:
    case EmptyRules::BalancedKings:
    case EmptyRules::BalancedAcesSuitsOnce:
    case EmptyRules::BalancedTwos:
        return balancedStart(c, rule);
    case EmptyRules::FilledByCompletedRuns:
    case EmptyRules::FilledByCompletedRunsToo:
        return false;
    case EmptyRules::AnyCardToo:
        return true;
    case EmptyRules::FromTableauOrReserve:
        return c.fromTableau() || c.fromReserve();
    case EmptyRules::RankOfStartedFoundations:
        return sameRankAsFoundationBottoms(c);
    case EmptyRules::RankOfStartedFoundationsNotTableau:
        return !c.fromTableau() && sameRankAsFoundationBottoms(c);
    default:
        return c.cardRank() == rule || rule == EmptyRules::AnyCard || c.q.baseRank == EmptyRules::AnyCard;
    }
}

// With BuildEither the upward step is tried first, then the downward one. A direction code other
// than BuildUp, BuildEither or BuildDown refuses every card.
bool directionAccepts(const Context& c)
{
    const int d = c.q.direction;
    if (d == BuildUp || d == BuildEither) {
        const Step up = upward(c);
        if (up == Step::Accepted)
            return true;
        if (d == BuildUp || up == Step::RefusedOutright)
            return false;
        return downward(c);
    }
    return d == BuildDown && downward(c);
}

} // namespace kst::placement

namespace kst {

// Wraps balancedStart for callers outside placement. The query carries only the card, and its
// other fields keep their defaults, with zeroed counters, since balancedStart reads only the card,
// the rules and the foundations.
bool balancedStartAllows(const PileGroups& piles, const RuleTable& rules, int card, int rule)
{
    PlacementQuery q;
    q.card = card;
    const PlacementCounters none;
    return placement::balancedStart(placement::Context(q, piles, rules, none), rule);
}

} // namespace kst
