/*
 * Computes the table's score and decides whether the game is won, both from the game value alone.
 * tableScore gives each game type with a formula of its own its own branch, and otherwise counts
 * the cards on the foundations and the second waste. recomputeScore chooses whether that result
 * replaces game.score, by game type and score mode. isWon tests each special type its own way.
 * Every other type must have its stock, waste, tableau and reserves cleared; foundations are not
 * checked.
 */
#include "engine/Scoring.h"

#include "engine/RuleCodes.h"

namespace kst {
namespace {

// Five points for a row starting with a 2 and five more for each card after it, short of the
// row's last place, that follows the one before in suit and rank.
int runsFromTwoScore(const PileGroups& piles, int tableaus)
{
    // Empty slots hold 0, so a card <= 0 ends the run. Example: a row 2♥ 3♥ 4♥ and a slot scores 5
    // for the 2 and 5 each for the 3 and 4, 15 in all; the last place is never counted.
    int score = 0;
    for (int j = 0; j < tableaus; ++j) {
        const Pile& tableau = piles.tableau[std::size_t(j)];
        if (rank(tableau.at(0)) != Two)
            continue;
        score += 5;
        for (int p = 1; p < tableau.size() - 1; ++p) {
            const int below = tableau.at(p - 1);
            const int card = tableau.at(p);
            if (card <= 0 || suitIndex(card) != suitIndex(below) || rank(card) != rank(below) + 1)
                break;
            score += 5;
        }
    }
    return score;
}

// Ten points for each pile, from the first, whose bottom card is its own number's card of the
// first or second suit.
int orderedBottomsScore(const PileGroups& piles, int tableaus)
{
    int score = 0;
    for (int r = 0; r < tableaus; ++r) {
        const int bottom = piles.tableau[std::size_t(r)].at(0);
        // Pile r must have card number r+1 or r+14 at the bottom: 1 or 14 for the first pile, 3 or
        // 16 for the third. The first pile that fails stops the count, so later piles score
        // nothing.
        if (bottom <= 0 || (bottom != r + 1 && bottom != r + 14))
            break;
        score += 10;
    }
    return score;
}

// A row complete up to its gap: a 2 at the bottom, then its suit upward, then one empty slot.
bool rowCompleteToGap(const Pile& tableau)
{
    const int n = tableau.size();
    // At least a 2 and a gap; a row of a 2 and its slot alone is already complete.
    if (n < 2 || tableau.at(n - 1) != 0 || rank(tableau.at(0)) != Two)
        return false;
    for (int p = 1; p < n - 1; ++p) {
        const int below = tableau.at(p - 1), card = tableau.at(p);
        if (card <= 0 || suitIndex(card) != suitIndex(below) || rank(card) != rank(below) + 1)
            return false;
    }
    return true;
}

template <typename Pred>
bool everyTableau(const Game& game, Pred pred)
{
    for (int i = 0; i < tableausInUse(game.rules); ++i)
        if (!pred(game.cards.piles.tableau[std::size_t(i)]))
            return false;
    return true;
}

bool onlySlots(const Pile& pile)
{
    for (int p = 0; p < pile.size(); ++p)
        if (pile.at(p) != 0)
            return false;
    return true;
}

} // namespace

int tableScore(const PileGroups& piles, const RuleTable& rules)
{
    // Ordinary example: a deck of 52, both score constants 0 and 10 cards on the foundations give
    // 0 - 52 - 0 + 0 + 50 = -2.
    const int n = rules[Rule::DeckSize];
    const int k39 = rules[Rule::ScoreConstant];
    const int tableaus = tableausInUse(rules);
    switch (gameType(rules)) {
    case GameType::RunsFromTwo: return 5 * k39 - n + runsFromTwoScore(piles, tableaus);
    case GameType::OrderedBottoms: return -n + orderedBottomsScore(piles, tableaus);
    case GameType::SecondWasteScore: return -n + 10 * piles.secondWaste().countCards();
    case GameType::Poker: return 0;
    default: break;
    }
    int onFoundations = 0;
    for (int i = 0; i < foundationsInUse(rules); ++i)
        onFoundations += piles.foundations[std::size_t(i)].countCards();
    return 5 * k39 - n - 5 * rules[Rule::ScoreConstant2] + 5 * piles.secondWaste().countCards() + 5 * onFoundations;
}

void recomputeScore(Game& game)
{
    // The poker score belongs to its panel and is left untouched. The three own-formula types are
    // always recomputed. Any other type changes only under StandardScoring; under other modes the
    // score stays as it is.
    switch (gameType(game.rules)) {
    case GameType::Poker: return;
    case GameType::RunsFromTwo:
    case GameType::OrderedBottoms:
    case GameType::SecondWasteScore: game.score = tableScore(game.cards.piles, game.rules); return;
    default: break;
    }
    if (game.scoreMode == StandardScoring)
        game.score = tableScore(game.cards.piles, game.rules);
}

bool scoreFollowsHomeOnly(const Game& game)
{
    // Only the three own-formula types answer false; every other type, Poker included, answers
    // true.
    switch (gameType(game.rules)) {
    case GameType::RunsFromTwo:
    case GameType::OrderedBottoms:
    case GameType::SecondWasteScore: return false;
    default: return true;
    }
}

bool isWon(const Game& game)
{
    const PileGroups& piles = game.cards.piles;
    const bool stockEmpty = piles.stock().empty();
    switch (gameType(game.rules)) {
    // Poker is won when every tableau slot holds a card. OrderedBottoms and SecondWasteScore need
    // the score to equal the target exactly, so recomputeScore must run before this test.
    case GameType::Poker: return everyTableau(game, [](const Pile& p) { return p.size() >= 1; });
    case GameType::RowDiscards:
    case GameType::QueenAndKing: return stockEmpty && piles.tableau[0].size() <= 4;
    case GameType::OneCardEach: return everyTableau(game, [](const Pile& p) { return p.size() == 1; });
    case GameType::AcesAlone:
        return stockEmpty
            && everyTableau(game, [](const Pile& p) { return p.size() == 1 && rank(p.at(0)) == Ace; });
    case GameType::RunsFromTwo: return everyTableau(game, rowCompleteToGap);
    case GameType::OrderedBottoms:
    case GameType::SecondWasteScore: return game.score == game.rules[Rule::TargetScore];
    default: break;
    }
    if (!stockEmpty || !piles.waste().empty())
        return false;
    // For PairsOfThirteenRows a pile of 0 slots counts as cleared; an empty pile also passes,
    // since onlySlots finds no card.
    const bool slotsOnly = gameType(game.rules) == GameType::PairsOfThirteenRows;
    if (!everyTableau(game, [slotsOnly](const Pile& p) { return slotsOnly ? onlySlots(p) : p.empty(); }))
        return false;
    for (int i = 0; i < reservesInUse(game.rules); ++i)
        if (!piles.reserves[std::size_t(i)].empty())
            return false;
    return true;
}

} // namespace kst
