/*
 * Plans the automatic moves the rules make without making them: each function reads the game and
 * returns moves, or a yes or no, for a caller to make. fillMoves works on a copy of the game, so
 * each planned filling sees its source as the fillings before it left it. completedRunMoves checks
 * the top thirteen cards of one tableau pile against the rule of the first empty foundation that
 * collects runs. collectsCompletedRuns and playerStartsFoundation read the foundation rules for
 * other callers.
 */
#include "engine/AutoMoves.h"

#include "engine/Moves.h"
#include "engine/Placement.h"
#include "engine/RuleCodes.h"

namespace kst {
namespace {

// Where an empty tableau pile is filled from (RuleTable[21]).
enum class FillSource : int {
    None = 0,
    FirstReserve = 1,
    WasteThenStock = 2,
    StockThenWaste = 3,
    WasteThenStockUntilPlaced = 4,          // as 2 (the quota game also stops it)
    ThreeFromWaste = 5,
    WasteToEndColumns = 6,                  // piles 1, 7, 8, 14, 15, 21, 22 and 28 only
    StockToLowerPiles = 7,                  // piles 11 and up only
};

// RunLength is one run from Ace to King; FirstLowerPile is the zero-based index of pile 11;
// GridColumns is the row width the end-column filling uses.
constexpr int RunLength = 13;
constexpr int FirstLowerPile = 10;
constexpr int GridColumns = 7;

// True for the foundation codes under which a foundation takes completed runs.
bool collectsRuns(int rule)
{
    return rule == EmptyRules::FilledByCompletedRuns || rule == EmptyRules::FilledByCompletedRunsToo
        || rule == EmptyRules::FilledByRunsKingOnTop;
}

// The source of the filling of empty pile k and how many cards it gives; none when the pile is
// not filled from anywhere now.
struct Fill {
    // from stays none when nothing fills the pile now; cards is 3 only for ThreeFromWaste.
    PileRef from;
    int cards = 1;
};

Fill fillFor(const Game& game, int k)
{
    const PileGroups& piles = game.cards.piles;
    const bool wasteHas = !piles.waste().empty(), stockHas = !piles.stock().empty();
    // Each source falls back to the other when it is empty, and is none when both are.
    const PileRef wasteOrStock = wasteHas ? WastePile : stockHas ? StockPile : PileRef{};
    const PileRef stockOrWaste = stockHas ? StockPile : wasteHas ? WastePile : PileRef{};
    switch (FillSource(game.rules[Rule::AutoFill])) {
    case FillSource::FirstReserve: return {piles.reserves[0].empty() ? PileRef{} : reservePile(0)};
    case FillSource::WasteThenStock:
    case FillSource::WasteThenStockUntilPlaced:
        // Piles the rules mark as blocked get nothing from the waste or the stock.
        return {inBlockedArea(game.rules, k) ? PileRef{} : wasteOrStock};
    case FillSource::StockThenWaste: return {stockOrWaste};
    case FillSource::ThreeFromWaste: return {wasteHas ? WastePile : PileRef{}, 3};
    case FillSource::WasteToEndColumns: {
        // k is zero-based, so k 7 gives 0 and k 13 gives 6, both end columns (piles 8 and 14).
        const bool endColumn = k % GridColumns == 0 || k % GridColumns == GridColumns - 1;
        return {endColumn && wasteHas ? WastePile : PileRef{}};
    }
    case FillSource::StockToLowerPiles: return {k >= FirstLowerPile && stockHas ? StockPile : PileRef{}};
    case FillSource::None: break;
    }
    return {}; // no filling, as for codes no game uses
}

} // namespace

std::vector<Move> fillMoves(const Game& game)
{
    std::vector<Move> moves;
    if (FillSource(game.rules[Rule::AutoFill]) == FillSource::None)
        return moves;
    // With a first-move restriction, nothing is filled before the first move.
    if (game.rules[Rule::FirstMoveRestriction] != 0 && game.movesMade == 0)
        return moves;
    // The fillings change the sources as they go: each is planned on the game as the ones before
    // it leave it.
    Game next = game;
    for (int k = 0; k < tableausInUse(next.rules); ++k) {
        if (!next.cards.piles.tableau[std::size_t(k)].empty())
            continue;
        const Fill fill = fillFor(next, k);
        // A source that runs out stops this pile; each later empty pile gets its own fillFor on
        // the updated copy.
        for (int i = 0; i < fill.cards && !fill.from.isNone(); ++i) {
            Pile& from = next.pile(fill.from);
            if (from.empty())
                break;
            const int card = from.top();
            moves.push_back({MoveKind::Automatic, std::uint8_t(card), fill.from, tableauPile(k)});
            from.dropTop(1);
            next.cards.piles.tableau[std::size_t(k)].push(card);
        }
    }
    return moves;
}

bool collectsCompletedRuns(const RuleTable& rules)
{
    for (int i = 0; i < foundationsInUse(rules); ++i)
        if (collectsRuns(rules[Rule::BaseRank + i]))
            return true;
    return false;
}

std::vector<Move> completedRunMoves(const Game& game, PileRef pile)
{
    std::vector<Move> moves;
    if (pile.group != PileGroup::Tableau || !pileInUse(game.rules, pile))
        return moves;
    const Pile& cards = game.pile(pile);
    const int n = cards.size();
    int target = -1;
    // The run goes to the first foundation in use that collects runs and is still empty; with no
    // such foundation, or fewer than 13 cards, there are no moves.
    for (int i = 0; i < foundationsInUse(game.rules) && target < 0; ++i)
        if (collectsRuns(game.rules[Rule::BaseRank + i]) && game.cards.piles.foundations[std::size_t(i)].empty())
            target = i;
    if (n < RunLength || target < 0)
        return moves;
    const int rule = game.rules[Rule::BaseRank + target];
    const int build = game.rules[Rule::TableauBuildCode + pile.index];
    const bool kingOnTop = rule == EmptyRules::FilledByRunsKingOnTop;
    // Only FilledByCompletedRuns lets the build code decide the suit check; the other run codes
    // always need one suit.
    const bool oneSuit = rule != EmptyRules::FilledByCompletedRuns || build == BuildCodes::SameSuit;
    const bool alternate = rule == EmptyRules::FilledByCompletedRuns && build == BuildCodes::AlternateColours;
    const int top = cards.top();
    // k walks down from the top: with kingOnTop the top is a King and the thirteenth card an Ace,
    // otherwise the top is an Ace, the next a Two, and so on up to a King; a face-down card or a
    // non-card ends the check with no moves.
    for (int k = 0; k < RunLength; ++k) {
        const int card = cards.at(n - 1 - k);
        if (!isCardNumber(card) || game.cards.deck.isFaceDown(card) || rank(card) != (kingOnTop ? King - k : Ace + k))
            return {};
        if (oneSuit && game.rules.suitOf(card) != game.rules.suitOf(top))
            return {};
        // Each card's colour is compared with the card just above it.
        if (alternate && k > 0 && game.rules.isRedCard(card) == game.rules.isRedCard(cards.at(n - k)))
            return {};
    }
    if (!kingOnTop && !balancedStartAllows(game.cards.piles, game.rules, top, rule))
        return {};
    // The moves are listed top card first, matching the order the loop checked.
    for (int k = 0; k < RunLength; ++k)
        moves.push_back({MoveKind::Automatic, std::uint8_t(cards.at(n - 1 - k)), pile, foundationPile(target)});
    return moves;
}

// True only when foundation i takes its rank from the first foundation the player starts and no
// foundation with such a code holds a card yet.
bool playerStartsFoundation(const Game& game, int i)
{
    const auto chosen = [&](int f) {
        const int rule = game.rules[Rule::BaseRank + f];
        return rule == EmptyRules::RankOfStartedFoundations || rule == EmptyRules::RankOfStartedFoundationsNotTableau;
    };
    if (!chosen(i))
        return false;
    for (int f = 0; f < foundationsInUse(game.rules); ++f)
        if (chosen(f) && !game.cards.piles.foundations[std::size_t(f)].empty())
            return false;
    return true;
}

} // namespace kst
