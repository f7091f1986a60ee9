#include "engine/Stock.h"

#include <algorithm>

#include "engine/RuleCodes.h"

namespace kst {
namespace {

// Redeal modes (RuleTable[14]) with steps of their own; every other positive mode gathers the
// tableau, reorders it and deals it again one card to a pile in turn.
enum class RedealMode : int {
    None = 0,
    FillPilesInTurn = 1,                    // each pile up to its dealt count before the next
    GatherToStock = 4,                      // the tableau back into the stock, to be dealt again
    GatherToStockToo = 5,
    EveryPress = 6,                         // as 1, on every press, without wrapping round
    BottomCardToTop = 7,
    RowsWithGaps = 8,
    GridColumns = 9,
};

// Pile flags of the deals onto piles (RuleTable[219 + k], [255 + k]).
constexpr int DealsOnPile = 1;
constexpr int DealsWhenNoGap = 2;
constexpr int ReservesTwiceOrTableauLast = 3;
constexpr int ReservesInTurn = 4;
constexpr bool flagDeals(int flag) { return flag >= 1 && flag <= 4; }

constexpr int RowLength = 13;        // slots of a row in the rows-with-gaps game
constexpr int GridColumnCount = 7;   // columns of the 28-pile grid
constexpr int CardsForTableauLast = 8;

class StockRun {
public:
    explicit StockRun(Game& game) : m_game(game), m_r(game.rules), m_piles(game.cards.piles) {}

    std::vector<PileRef> run(StockCommand command)
    {
        switch (command) {
        case StockCommand::Waste:
            if (stock().empty())
                turnWasteOver();
            else
                dealTo(WastePile);
            break;
        case StockCommand::SecondWaste: dealTo(SecondWastePile); break;
        case StockCommand::Redeal: redeal(); break;
        case StockCommand::AddTableaus: dealOntoTableaus([&](int k) { return flagDeals(m_r[Rule::StockToTableau + k]); }); break;
        case StockCommand::AddTableausLast: dealOntoTableaus([](int) { return true; }); break;
        case StockCommand::FillTableaus: dealOntoTableaus([&](int k) { return tableau(k).empty(); }); break;
        case StockCommand::AddReservesTwice: dealOntoReserves(); [[fallthrough]];
        case StockCommand::AddReserves: dealOntoReserves(); break;
        case StockCommand::AlternateReserve: alternateReserve(); break;
        case StockCommand::CloseUpGrid: closeUpGrid(); break;
        case StockCommand::None:
        case StockCommand::FillGapsFirst: break;
        }
        return m_received;
    }

private:
    Pile& stock() { return m_piles.stock(); }
    Pile& tableau(int k) { return m_piles.tableau[std::size_t(k)]; }
    int tableaus() const { return tableausInUse(m_r); }
    void setFace(int card, bool up) { m_game.cards.deck.setFace(card, up ? Face::Up : Face::Down); }

    void append(PileRef to, int card, bool faceUp)
    {
        m_game.pile(to).push(card);
        setFace(card, faceUp);
    }

    // The stock's top card onto the pile, face up.
    bool dealOne(PileRef to)
    {
        if (stock().empty())
            return false;
        append(to, stock().take(), true);
        if (to.group == PileGroup::Tableau || to.group == PileGroup::Reserve)
            m_received.push_back(to);
        return true;
    }

    // ---- the waste ----

    void dealTo(PileRef waste)
    {
        for (int i = 0; i < std::max(1, int(m_r[Rule::CardsPerStockClick])); ++i)
            if (!dealOne(waste))
                break;
        if (gameType(m_r) == GameType::CountedDeals)
            ++m_game.counters.SpecialCounter;
    }

    // The waste back into the stock from its top down, so the stock is the waste reversed.
    void turnWasteOver()
    {
        ++m_game.counters.DealCounter;
        Pile& waste = m_piles.waste();
        const bool faceUp = m_r[Rule::StockFace] == 0;
        while (!waste.empty())
            append(StockPile, waste.take(), faceUp);
    }

    // ---- deals onto piles ----

    template <typename Takes>
    void dealOntoTableaus(Takes takes)
    {
        for (int k = 0; k < tableaus(); ++k) {
            if (!takes(k) || !dealOne(tableauPile(k)))
                continue;
            // In the grid of rows the first row keeps a gap for every card dealt.
            if (tableauFanCode(m_r) == FanCode::GridSlots)
                tableau(0).push(0);
        }
    }

    void dealOntoReserves()
    {
        for (int k = 0; k < reservesInUse(m_r); ++k)
            if (flagDeals(m_r[Rule::StockToReserve + k]))
                dealOne(reservePile(k));
    }

    // Turn about, up to three cards onto the first reserve, then the second, and so on.
    void alternateReserve()
    {
        const int counter = ++m_game.counters.SpecialCounter;
        const int reserve = counter % 2 == 1 ? 0 : 1;
        if (reserve >= reservesInUse(m_r) || !flagDeals(m_r[Rule::StockToReserve + reserve]))
            return;
        for (int i = 0; i < 3; ++i)
            if (!dealOne(reservePile(reserve)))
                break;
    }

    // Each empty slot takes the card of the next occupied slot after it; then the stock fills the
    // empty slots left, in order.
    void closeUpGrid()
    {
        const int n = tableaus();
        for (int i = 0; i < n; ++i) {
            if (!tableau(i).empty())
                continue;
            for (int j = i + 1; j < n; ++j) {
                if (!tableau(j).empty()) {
                    std::swap(tableau(i), tableau(j));
                    break;
                }
            }
        }
        for (int i = 0; i < n; ++i)
            if (tableau(i).empty())
                dealOne(tableauPile(i));
    }

    // ---- redeals ----

    void redeal()
    {
        ++m_game.counters.DealCounter;
        switch (RedealMode(m_r[Rule::RedealMode])) {
        case RedealMode::GatherToStock:
        case RedealMode::GatherToStockToo: gatherToStock(); break;
        case RedealMode::BottomCardToTop: bottomCardsToTop(); break;
        case RedealMode::RowsWithGaps: rowsWithGaps(); break;
        case RedealMode::GridColumns: gridColumns(); break;
        default: gatherAndDealAgain(); break;
        }
    }

    std::vector<int> takeAll(Pile& pile)
    {
        std::vector<int> cards;
        while (!pile.empty())
            cards.push_back(pile.take());
        return cards; // top first
    }

    void gatherAndDealAgain()
    {
        const int n = tableaus();
        std::vector<int> gathered;
        for (int k = 0; k < n; ++k)
            for (const int card : takeAll(tableau(k)))
                gathered.push_back(card);
        const std::vector<int> order = reorderGathered(std::move(gathered));
        const int dealt = m_r[Rule::TableauDealt], faceUpCount = m_r[Rule::TableauFaceUp];
        const bool faceUp = dealt == faceUpCount;
        const RedealMode mode = RedealMode(m_r[Rule::RedealMode]);
        std::size_t next = 0;
        if (n > 0 && (mode == RedealMode::FillPilesInTurn || mode == RedealMode::EveryPress)) {
            const int each = std::max(1, dealt);
            do {
                for (int k = 0; k < n && next < order.size(); ++k)
                    for (int c = 0; c < each && next < order.size(); ++c)
                        append(tableauPile(k), order[next++], faceUp);
            } while (mode == RedealMode::FillPilesInTurn && next < order.size());
            // Without wrapping round, what is left waits in the stock for the next press.
            while (next < order.size())
                append(StockPile, order[next++], false);
        } else {
            for (int k = 0; next < order.size() && n > 0; k = (k + 1) % n)
                append(tableauPile(k), order[next++], faceUp);
        }
        if (faceUpCount != dealt && faceUpCount == 1)
            for (int k = 0; k < n; ++k)
                if (const int top = tableau(k).top(); isCardNumber(top))
                    setFace(top, true);
    }

    // Every tableau card back into the stock face down, the last pile first, each from its top
    // (onto the waste face up where the stock deals there and is not shown).
    void gatherToStock()
    {
        const bool toWaste = m_r[Rule::StockGroupPiles] == 1 && m_r[Rule::StockClickPlace] == 0
            && m_r[Rule::StockToWaste] == 1;
        for (int k = tableaus() - 1; k >= 0; --k)
            for (const int card : takeAll(tableau(k)))
                append(toWaste ? WastePile : StockPile, card, toWaste);
    }

    void bottomCardsToTop()
    {
        for (int k = 0; k < tableaus(); ++k) {
            Pile& pile = tableau(k);
            if (pile.size() <= 1)
                continue;
            const int bottom = pile.at(0);
            pile.erase(0);
            append(tableauPile(k), bottom, true);
        }
    }

    // Rows of slots: each row keeps its run from a 2 upward in suit and a gap after it; the rest
    // is gathered, reordered and dealt again to fill every row to its length.
    void rowsWithGaps()
    {
        const int n = tableaus();
        std::vector<int> gathered;
        for (int k = 0; k < n; ++k) {
            Pile& row = tableau(k);
            int run = 0;
            if (rank(row.at(0)) == Two) {
                run = 1;
                while (run < row.size()) {
                    const int below = row.at(run - 1), card = row.at(run);
                    if (!isCardNumber(card) || suitIndex(card) != suitIndex(below) || rank(card) != rank(below) + 1)
                        break;
                    ++run;
                }
            }
            if (run == row.size())
                continue;
            for (int p = row.size() - 1; p >= run; --p)
                if (const int card = row.at(p); isCardNumber(card))
                    gathered.push_back(card);
            row.keepBottom(run);
            row.push(0); // the gap after the run
        }
        const std::vector<int> order = reorderGathered(std::move(gathered));
        std::size_t next = 0;
        for (int k = 0; k < n; ++k)
            while (tableau(k).size() < RowLength && next < order.size())
                append(tableauPile(k), order[next++], true);
    }

    // A grid of seven columns: the piles between the first and the last column give their cards,
    // which go under the waste in their new order and come back one to each such pile.
    void gridColumns()
    {
        const auto inner = [](int k) { return k % GridColumnCount != 0 && k % GridColumnCount != GridColumnCount - 1; };
        const int n = tableaus();
        std::vector<int> gathered;
        for (int k = 0; k < n; ++k) {
            if (!inner(k))
                continue;
            Pile& pile = tableau(k);
            for (int p = 0; p < pile.size(); ++p)
                gathered.push_back(pile.at(p));
            pile.clear();
        }
        const std::vector<int> order = reorderGathered(std::move(gathered));
        Pile under;
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            under.push(*it);
        m_piles.waste().putUnder(under);
        for (const int card : order)
            setFace(card, true);
        for (int k = 0; k < n; ++k) {
            if (!inner(k) || m_r[Rule::TableauDealt + k] == 0 || m_piles.waste().empty())
                continue;
            append(tableauPile(k), m_piles.waste().take(), true);
        }
    }

    Game& m_game;
    const RuleTable& m_r;
    PileGroups& m_piles;
    std::vector<PileRef> m_received;
};

// The flag of the first or of the last pile of a group in use.
bool firstOrLastIs(const RuleTable& r, int first, int inUse, int flag)
{
    return inUse > 0 && (r[first] == flag || r[first + inUse - 1] == flag);
}

bool closeUpPossible(const Game& game)
{
    const int n = tableausInUse(game.rules);
    bool emptySeen = false, gapBeforeCard = false;
    for (int k = 0; k < n; ++k) {
        const bool empty = game.cards.piles.tableau[std::size_t(k)].empty();
        gapBeforeCard = gapBeforeCard || (emptySeen && !empty);
        emptySeen = emptySeen || empty;
    }
    return emptySeen && (!game.cards.piles.stock().empty() || gapBeforeCard);
}

} // namespace

bool redealAllowed(const Game& game)
{
    const int deals = game.rules[Rule::Deals];
    return deals == -1 || game.counters.DealCounter < deals;
}

StockCommand stockCommand(const Game& game)
{
    const RuleTable& r = game.rules;
    const PileGroups& piles = game.cards.piles;
    const bool stockEmpty = piles.stock().empty();
    const GameType type = gameType(r);
    if (type == GameType::PairsOfThirteenRows && !stockEmpty && !piles.foundations[0].empty())
        return StockCommand::None; // the press selects the stock's card instead
    if (type == GameType::MonteCarlo)
        return closeUpPossible(game) ? StockCommand::CloseUpGrid : StockCommand::None;
    if (r[Rule::StockToWaste] == 1 && (r[Rule::StockToWasteCondition] == 0 || piles.waste().empty())) {
        if (!stockEmpty)
            return StockCommand::Waste;
        const bool turns = r[Rule::RedealMode] < 1 && piles.waste().size() > 1 && redealAllowed(game);
        return turns ? StockCommand::Waste : StockCommand::None;
    }
    const int mode = r[Rule::RedealMode];
    if ((mode > 0 && stockEmpty) || RedealMode(mode) == RedealMode::EveryPress)
        return redealAllowed(game) ? StockCommand::Redeal : StockCommand::None;
    if (stockEmpty)
        return StockCommand::None; // nothing left to deal onto piles
    const int tableaus = tableausInUse(r), reserves = reservesInUse(r);
    if (firstOrLastIs(r, Rule::StockToTableau, tableaus, DealsOnPile))
        return StockCommand::AddTableaus;
    if (firstOrLastIs(r, Rule::StockToTableau, tableaus, DealsWhenNoGap))
        return emptyTableaus(game) > 0 ? StockCommand::FillGapsFirst : StockCommand::AddTableaus;
    if (firstOrLastIs(r, Rule::StockToReserve, reserves, DealsOnPile))
        return StockCommand::AddReserves;
    if (r[Rule::StockToReserve] == ReservesTwiceOrTableauLast)
        return piles.stock().size() == CardsForTableauLast ? StockCommand::AddTableausLast
                                                                : StockCommand::AddReservesTwice;
    if (r[Rule::StockToReserve] == ReservesInTurn)
        return StockCommand::AlternateReserve;
    if (r[Rule::SecondWasteScheme] != 0)
        return StockCommand::SecondWaste;
    return StockCommand::None;
}

StockCommand wasteCommand(const Game& game)
{
    const PileGroups& piles = game.cards.piles;
    if (!piles.stock().empty() || !piles.waste().empty() || game.rules[Rule::RedealMode] <= 0)
        return StockCommand::None;
    return redealAllowed(game) ? StockCommand::Redeal : StockCommand::None;
}

std::vector<PileRef> runStockCommand(Game& game, StockCommand command)
{
    return StockRun(game).run(command);
}

std::vector<int> reorderGathered(std::vector<int> cards)
{
    std::vector<int> order;
    order.reserve(cards.size());
    std::size_t q = cards.size() / 2;
    while (!cards.empty()) {
        if (q >= cards.size())
            q = 0;
        order.push_back(cards[q]);
        cards.erase(cards.begin() + std::ptrdiff_t(q));
        q += order.size() % 2 == 1 ? 2 : 5;
    }
    return order;
}

} // namespace kst
