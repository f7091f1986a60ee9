#include "engine/Moves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <string_view>

#include "engine/Placement.h"
#include "engine/RuleCodes.h"
#include "engine/RuleQuestions.h"
#include "engine/Scoring.h"
#include "engine/Stock.h"

namespace kst {
namespace {

bool faceUp(const Game& g, int card) { return isCardNumber(card) && !g.cards.deck.isFaceDown(card); }

// Until the first move, some games let only tableau cards go to the foundations.
bool firstMoveRestricted(const Game& g) { return g.rules[Rule::FirstMoveRestriction] == 1 && g.movesMade == 0; }

bool isTop(const Game& g, PileRef pile, int position) { return position == g.pile(pile).size() - 1; }

// The lowest position of a tableau pile from which the cards up to the top form a run the sequence
// rule lets move as a unit; the pile's size when not even the top card is face up.
int runStart(const Game& g, PileRef pile, bool* readsOnlyTheCards = nullptr)
{
    const Pile& cards = g.pile(pile);
    const int n = cards.size();
    int position = n;
    const int rule = g.rules[Rule::RunRule];
    // The card above must go on this one by the pile's own rules (in suit with rule 10).
    PlacementQuery q = placementQuery(g.rules, g.cards.piles, pile, 0, false);
    if (rule == RunRules::PlaceableInSuit)
        q.buildCode = BuildCodes::SameSuit;
    const PileQuestion question(q, g.rules);
    if (readsOnlyTheCards)
        *readsOnlyTheCards = rule == RunRules::AnyFaceUpRun || question.readsOnlyTheCards();
    int above = 0;
    while (position > 0) {
        const int card = cards.at(position - 1);
        if (!faceUp(g, card))
            break;
        if (position < n && rule != RunRules::AnyFaceUpRun
            && !question.canPlace(card, above, g.cards.piles, g.rules, g.counters))
            break;
        above = card;
        --position;
    }
    return position;
}

// What the run-size rules read of the table besides the run: counted once for all the runs of a
// listing.
struct RunRoom {
    int emptyTableaus = 0; // empty tableau piles
    int emptyReserves = 0; // empty reserves
    int cells = 0;         // empty reserves that take any card
    int spaces = 0;        // empty tableau piles that take any card
};

bool isOpenSpace(const Game& game, int i)
{
    return game.cards.piles.tableau[std::size_t(i)].empty()
           && game.rules[Rule::TableauEmptyRule + i] == EmptyRules::AnyCard
           && game.rules[Rule::TableauBuildCode + i] != BuildCodes::Closed;
}

RunRoom runRoomOf(const Game& game)
{
    RunRoom room;
    for (int r = 0; r < reservesInUse(game.rules); ++r) {
        if (!game.cards.piles.reserves[std::size_t(r)].empty())
            continue;
        ++room.emptyReserves;
        const int rule = game.rules[Rule::ReserveRule + r];
        room.cells += rule != ReserveRules::Closed && rule != ReserveRules::KingsUpToThree
                      && rule != ReserveRules::FaceCardsWhenEmpty;
    }
    for (int i = 0; i < tableausInUse(game.rules); ++i) {
        room.emptyTableaus += game.cards.piles.tableau[std::size_t(i)].empty() ? 1 : 0;
        room.spaces += isOpenSpace(game, i) ? 1 : 0;
    }
    return room;
}

// (free cells + 1) x 2^spaces, the target space not among the spaces.
int doublingRoom(const RunRoom& room, bool targetIsSpace)
{
    return (room.cells + 1) << std::min(room.spaces - (targetIsSpace ? 1 : 0), 16); // 2^16 is past any run
}

bool runSizeAllows(const Game& game, const RunRoom& room, int count, int card, bool toEmptyTableau)
{
    const int rule = game.rules[Rule::RunSize];
    if (count <= 1 && rule != 0)
        return true; // a card alone moves under every rule but a largest run of none
    switch (rule) {
    case RunSizes::Any: return true;
    case RunSizes::KingsOrSingles: return rank(card) == King || count == 1;
    // Into an empty pile, one space less holds the cards in between.
    case RunSizes::Doubling: return count <= doublingRoom(room, toEmptyTableau && room.spaces > 0);
    default: break;
    }
    if (rule >= 0)
        return count <= rule;
    const int piles = room.emptyTableaus, reserves = room.emptyReserves;
    switch (rule) {
    case RunSizes::FreeCellsAndPiles:
        if (piles == 0)
            return count <= reserves + 1;
        return toEmptyTableau ? count <= reserves + piles : count <= reserves + piles + 1;
    case RunSizes::FreeCellsOrPiles: return piles == 0 ? count <= reserves + 1 : count <= reserves + piles;
    default: return count <= std::max(piles, 1);
    }
}

// ---- the pick-up rules, pile kind by pile kind ----

PickUp carried(PileRef from, int card, int position, int count) { return {from, card, position, count}; }

// start: the pile's runStart when the caller knows it, else -1.
PickUp pickUpFromTableau(const Game& g, const RunRoom& room, PileRef from, int card, int position, int start)
{
    const int n = g.pile(from).size();
    if (!faceUp(g, card))
        return {};
    if (inBlockedArea(g.rules, from.index)) {
        // Taken alone, without the run rules, once the block's column below is clear.
        return isTop(g, from, position) && isFreeInBlock(g, from.index) ? carried(from, card, position, 1) : PickUp{};
    }
    // A face-up top card is a run of its own.
    const bool inRun = position == n - 1 || position >= (start >= 0 ? start : runStart(g, from));
    if (!inRun || !runSizeAllows(g, room, n - position, card, false))
        return {};
    return carried(from, card, position, n - position);
}

PickUp pickUpFromReserve(const Game& g, PileRef from, int card, int position)
{
    if (!faceUp(g, card))
        return {};
    const int n = g.pile(from).size();
    if (isTop(g, from, position))
        return carried(from, card, position, 1);
    if (g.rules[Rule::ReserveAccess] == ReserveAnyCard)
        return carried(from, card, position, n - position);
    return {};
}

PickUp pickUpFromFoundation(const Game& g, PileRef from, int card, int position)
{
    const int takeBack = g.rules[Rule::FoundationTakeBack];
    const int n = g.pile(from).size();
    const bool allowed = takeBack == TakeBackAlways || (takeBack == TakeBackFromTwo && n > 1);
    return allowed && faceUp(g, card) && isTop(g, from, position) ? carried(from, card, position, 1) : PickUp{};
}

PickUp pickUpFromWaste(const Game& g, PileRef from, int card, int position)
{
    const bool allowed = from == WastePile && g.rules[Rule::WasteUse] != WasteTopFixed;
    return allowed && faceUp(g, card) && isTop(g, from, position) ? carried(from, card, position, 1) : PickUp{};
}

// What may move from a place, by the pile's rules alone (the drag and click-to-move share these).
PickUp movableAt(const Game& g, const RunRoom& room, PileRef from, int card, int position, int start = -1)
{
    if (position < 0 || !isCardNumber(card))
        return {};
    switch (from.group) {
    case PileGroup::Tableau: return pickUpFromTableau(g, room, from, card, position, start);
    case PileGroup::Reserve: return pickUpFromReserve(g, from, card, position);
    case PileGroup::Foundation: return pickUpFromFoundation(g, from, card, position);
    case PileGroup::Stock: return pickUpFromWaste(g, from, card, position);
    default: return {};
    }
}

PickUp movable(const Game& g, PileRef from, int card)
{
    if (!pileInUse(g.rules, from))
        return {};
    return movableAt(g, runRoomOf(g), from, card, g.pile(from).find(card));
}

// A press picks up only in games whose presses do not act at once or select.
bool pressesPickUp(const Game& g, PileRef from)
{
    return !clickMovesCards(g.rules)
        && !(from.group == PileGroup::Tableau && (isPairingGame(g.rules) || isDiscardGame(g.rules)));
}

// ---- the drop rules, destination by destination ----

// A destination with its placement question prepared once, for whatever card comes.
struct Destination {
    PileRef pile;
    PreparedQuery query; // for foundations and tableau piles
    int top = 0;         // the pile's top card and size when it was prepared
    int held = 0;
    // With `answered`, no single card outside `accepted` may go there (the placement answer of a
    // foundation or tableau pile that reads only the cards, a reserve's rule).
    bool answered = false;
    CardSet accepted;
    bool takesMany = false; // answered, and more than a few cards accepted (an empty free cell)
};

inline constexpr std::size_t FewCards = 8;

CardSet reserveAccepts(const Game& g, int r);

Destination destinationOf(const Game& g, PileRef pile)
{
    const PlacementQuery q = placementQuery(g.rules, g.cards.piles, pile, 0, true);
    Destination d;
    d.pile = pile;
    d.query = prepareQuery(q, g.cards.piles, g.rules, g.counters);
    d.top = g.pile(pile).top();
    d.held = g.pile(pile).size();
    if (pile.group == PileGroup::Reserve) {
        d.answered = true;
        d.accepted = reserveAccepts(g, pile.index);
    } else if (d.query.key != 0) {
        d.answered = true;
        d.accepted = d.query.accepted;
    }
    d.takesMany = d.answered && d.accepted.count() > FewCards;
    return d;
}

bool placeable(const Game& g, const PreparedQuery& q, int card)
{
    return canPlace(q, card, g.cards.piles, g.rules, g.counters);
}

bool foundationTakes(const Game& g, const Destination& d, int card)
{
    const int i = d.pile.index;
    const int code = g.rules[Rule::FoundationBuildCode + i];
    const Pile& pile = g.pile(d.pile);
    if (code == BuildCodes::QueenOnEmptyOnly)
        return pile.empty() && rank(card) == Queen;
    if (code == BuildCodes::SuitUnderTableau) {
        for (int j = 0; j < tableausInUse(g.rules); ++j) {
            const int top = g.cards.piles.tableau[std::size_t(j)].top();
            if (isCardNumber(top) && g.rules.suitOf(top) == g.rules.suitOf(card)
                && (rank(top) > rank(card) || rank(top) == Ace))
                return true;
        }
        return false;
    }
    const int held = pile.size();
    // These go on past the King, so the capacity does not hold them.
    const bool pastKing = code == BuildCodes::RoundAndRound || code == BuildCodes::UpToKingThenDown;
    if (!pastKing && held >= g.rules[Rule::FoundationCapacity])
        return false;
    if (code == BuildCodes::RoundAndRound && held >= CardsPerDeck)
        return false;
    return placeable(g, d.query, card);
}

// What is carried passed the sequence rule when it was picked up.
bool tableauTakes(const Game& g, const RunRoom& room, const PickUp& c, const Destination& d)
{
    const int i = d.pile.index;
    const Pile& pile = g.cards.piles.tableau[std::size_t(i)];
    if (g.cards.deck.isFaceDown(d.query.query.target) || !placeable(g, d.query, c.card))
        return false;
    if (c.count > 1) {
        if (g.rules[Rule::TableauBuildCode + i] == BuildCodes::AlternateDownSingleCards && !pile.empty())
            return false;
        if (g.rules[Rule::RunSize] == RunSizes::FreeCellsAndPiles && pile.empty()
            && !runSizeAllows(g, room, c.count, c.card, true))
            return false;
        if (g.rules[Rule::RunSize] == RunSizes::Doubling && pile.empty()
            && c.count > doublingRoom(room, isOpenSpace(g, i)))
            return false;
    }
    return true;
}

// The cards whose rank is at least `lowest` (NoRank: every card, jokers too).
CardSet cardsFromRank(int lowest)
{
    CardSet cards;
    for (int card = 1; card <= CardsInDeckTable; ++card)
        cards[std::size_t(card)] = rank(card) >= lowest;
    return cards;
}

// The cards reserve r takes now: its rule and the cards it holds decide.
CardSet reserveAccepts(const Game& g, int r)
{
    static const CardSet any = cardsFromRank(NoRank), faceCards = cardsFromRank(Jack), kings = cardsFromRank(King);
    const int held = g.cards.piles.reserves[std::size_t(r)].size();
    switch (const int rule = g.rules[Rule::ReserveRule + r]) {
    case ReserveRules::Closed: return {};
    case ReserveRules::KingsUpToThree: return held < 3 ? kings : CardSet{};
    case ReserveRules::AnyUpToFive: return held < 5 ? any : CardSet{};
    default: return held > 0 ? CardSet{} : rule == ReserveRules::FaceCardsWhenEmpty ? faceCards : any;
    }
}

bool reserveTakes(const Game& g, int r, int card)
{
    return isCardNumber(card) && reserveAccepts(g, r).test(std::size_t(card));
}

bool wasteTakes(const Game& g, int card)
{
    if (g.rules[Rule::WasteDrops] != WasteTakesNeighbours)
        return false;
    const int top = g.cards.piles.waste().top();
    if (!isCardNumber(top) || g.rules.suitOf(top) != g.rules.suitOf(card))
        return false;
    return rank(card) == nextRank(rank(top)) || rank(card) == previousRank(rank(top));
}

// ---- the discard games ----

bool aceAndKing(int a, int b)
{
    return (rank(a) == Ace && rank(b) == King) || (rank(a) == King && rank(b) == Ace);
}

// May the tableau top card go onto the second waste's top card?
bool discardAllowed(const Game& g, int card)
{
    const int top = g.cards.piles.secondWaste().top();
    if (!isCardNumber(top))
        return false;
    if (gameType(g.rules) == GameType::DiscardTurning)
        return std::abs(rank(card) - rank(top)) == 1 || aceAndKing(card, top);
    // One rank apart by the placement test, either card on the other.
    const auto oneUp = [&](int below, int above) {
        PlacementQuery q;
        q.target = below;
        q.card = above;
        q.byPlayer = true;
        q.buildCode = BuildCodes::AnySuit;
        q.direction = BuildUp;
        return canPlace(q, g.cards.piles, g.rules, g.counters);
    };
    if (aceAndKing(card, top))
        return gameType(g.rules) != GameType::DiscardUpOrDown;
    return oneUp(top, card) || oneUp(card, top);
}

// ---- destinations in their order ----

// The destinations in their order: foundations, tableau piles, reserves, the waste.
template <typename Visit>
void forEachDestination(const Game& g, Visit&& visit)
{
    for (int i = 0; i < foundationsInUse(g.rules); ++i)
        visit(foundationPile(i));
    for (int i = 0; i < tableausInUse(g.rules); ++i)
        visit(tableauPile(i));
    for (int i = 0; i < reservesInUse(g.rules); ++i)
        visit(reservePile(i));
    if (wasteInPlay(g.rules))
        visit(WastePile);
}

// The destination is one in use; room is that of the table as it stands.
bool takes(const Game& g, const RunRoom& room, const PickUp& c, const Destination& d)
{
    const PileRef to = d.pile;
    if (!c || to == c.from)
        return false;
    if (firstMoveRestricted(g) && (to.group != PileGroup::Foundation || c.from.group != PileGroup::Tableau))
        return false;
    switch (to.group) {
    case PileGroup::Foundation: return c.count == 1 && foundationTakes(g, d, c.card);
    case PileGroup::Tableau: return tableauTakes(g, room, c, d);
    case PileGroup::Reserve: return c.count == 1 && reserveTakes(g, to.index, c.card);
    case PileGroup::Stock: return to == WastePile && wasteInPlay(g.rules) && c.count == 1 && wasteTakes(g, c.card);
    default: return false;
    }
}

// The destinations in their order, each with its placement question asked once for every card
// that comes.
struct Destinations {
    explicit Destinations(const Game& g) { prepare(g, false); }
    // With `again`, for a later position of the same game: a destination whose top card is the
    // same keeps its question.
    void prepare(const Game& g, bool again)
    {
        room = runRoomOf(g);
        if (!again)
            runStarts = {};
        const std::size_t before = count;
        count = 0;
        bool sameList = again;
        forEachDestination(g, [&](PileRef to) {
            const std::size_t at = count++;
            Destination& d = list[at];
            const Pile& cards = g.pile(to);
            if (!again || at >= before || d.pile != to) {
                d = destinationOf(g, to);
                sameList = false;
            } else if (d.top != cards.top() || d.held != cards.size()) {
                learn(at, false);
                d = destinationOf(g, to);
                learn(at, true);
            }
        });
        if (!sameList || count != before) {
            takers.fill(0);
            unanswered = tableaus = broad = 0;
            for (std::size_t at = 0; at < count; ++at) {
                learn(at, true);
                if (list[at].pile.group == PileGroup::Tableau)
                    tableaus |= std::uint64_t(1) << at;
            }
        }
    }
    // The destination's part of the sets below added, or taken away.
    void learn(std::size_t at, bool add)
    {
        const std::uint64_t bit = std::uint64_t(1) << at;
        const Destination& d = list[at];
        const auto mark = [&](std::uint64_t& set) { set = add ? set | bit : set & ~bit; };
        if (!d.answered)
            mark(unanswered);
        else if (d.takesMany)
            mark(broad);
        else
            forEachCard(d.accepted, [&](int card) { mark(takers[std::size_t(card)]); });
    }
    // The destinations that may take the card: those whose accepted set names it, those that take
    // many cards and those without a set, which are asked card by card.
    std::uint64_t askedFor(int card) const { return takers[std::size_t(card)] | broad | unanswered; }
    // The tableau pile's runStart, found again only where the cards it reads changed: those from
    // the run's first card (and the one below it, which ends it) up, their faces, and the pile's
    // size. Kept only where the sequence rule reads nothing but the cards.
    int runStartOf(const Game& g, PileRef pile) const
    {
        RunStartFound& found = runStarts[std::size_t(pile.index)];
        const Pile& cards = g.pile(pile);
        const int n = cards.size();
        const auto faces = [&](int from) {
            std::uint64_t bits = 0;
            for (int p = std::max(from, 0); p < n && p - from < 64; ++p)
                bits |= std::uint64_t(g.cards.deck.isFaceDown(cards.at(p))) << (p - from);
            return bits;
        };
        const int from = found.start - 1;
        if (found.start >= 0 && found.held == n
            && found.cards == cards.elementsFrom(std::max(from, 0))
            && found.faceDown == faces(from))
            return found.start;
        bool kept = false;
        const int start = runStart(g, pile, &kept);
        kept = kept && n - (start - 1) <= 64; // the faces fit the bits
        found.start = kept ? start : -1;
        if (kept) {
            found.held = n;
            found.cards.assign(cards.elementsFrom(std::max(start - 1, 0)));
            found.faceDown = faces(start - 1);
        }
        return start;
    }
    struct RunStartFound {
        int start = -1; // -1: nothing kept
        int held = 0;
        std::string cards;          // the pile's elements from the card below the run up
        std::uint64_t faceDown = 0; // their faces
    };
    mutable std::array<RunStartFound, PileGroups::TableauEntries> runStarts;

    RunRoom room; // the run-size rules' counts, for every run listed
    Destination list[PileGroups::FoundationEntries + PileGroups::TableauEntries + PileGroups::ReserveEntries + 1];
    std::size_t count = 0;
    // A bit each: the destinations without an accepted set; those whose set holds more than a few
    // cards (an empty free cell takes any); the tableau piles, the only ones that take more than
    // one card.
    std::uint64_t unanswered = 0, broad = 0, tableaus = 0;
    // For each card, the destinations whose set of a few cards holds it.
    std::array<std::uint64_t, CardsInDeckTable + 1> takers{};
};

// The drops of the cards the pile lets go, destination by destination.
void dropsFrom(const Game& game, PileRef pile, const Destinations& destinations, std::vector<Move>& out)
{
    const Pile& cards = game.pile(pile);
    if (cards.empty() || !pressesPickUp(game, pile))
        return;
    // Only the run at the top of a tableau pile can move, and only the top card of a foundation or
    // the waste; a reserve's pick-up rule decides card by card.
    const int n = cards.size();
    const int start = pile.group == PileGroup::Tableau ? destinations.runStartOf(game, pile)
                    : pile.group == PileGroup::Reserve ? 0
                                                      : n - 1;
    for (int p = start; p < n; ++p) {
        const PickUp c = movableAt(game, destinations.room, pile, cards.at(p), p, start);
        if (!c)
            continue;
        // A destination with its set of accepted cards refuses most cards at a glance.
        std::uint64_t asked = destinations.askedFor(c.card);
        if (c.count > 1)
            asked &= destinations.tableaus;
        for (; asked != 0; asked &= asked - 1) {
            const Destination& d = destinations.list[std::countr_zero(asked)];
            if (d.answered && !d.accepted.test(std::size_t(c.card)))
                continue;
            if (takes(game, destinations.room, c, d))
                out.push_back({MoveKind::Drop, std::uint8_t(c.card), c.from, d.pile});
        }
    }
}

// The presses that send the pile's cards at once, in the click-to-move games.
void clicksFrom(const Game& game, PileRef pile, std::vector<Move>& out)
{
    const Pile& cards = game.pile(pile);
    for (int p = 0; p < cards.size(); ++p)
        if (const Move m = pressMove(game, cards.at(p)); m.kind == MoveKind::Click)
            out.push_back(m);
}

// The tableau pile's top card sent to the second waste, in the discard games.
void discardFrom(const Game& game, PileRef pile, std::vector<Move>& out)
{
    if (const Move m = pressMove(game, game.pile(pile).top()); m.kind == MoveKind::Click)
        out.push_back(m);
}

} // namespace

// ---- where a card lies ---------------------------------------------------------------------------

// ---- picking up ----------------------------------------------------------------------------------

PickUp pickUp(const Game& game, PileRef from, int card)
{
    return pressesPickUp(game, from) ? movable(game, from, card) : PickUp{};
}

bool sequenceAllows(const Game& game, PileRef pile, int position)
{
    return pile.group == PileGroup::Tableau && pileInUse(game.rules, pile) && position >= runStart(game, pile)
        && position < game.pile(pile).size();
}

int doublingRoom(const Game& game, int target)
{
    return doublingRoom(runRoomOf(game), target >= 0 && isOpenSpace(game, target));
}

bool runSizeAllows(const Game& game, int count, int card, bool toEmptyTableau)
{
    return runSizeAllows(game, runRoomOf(game), count, card, toEmptyTableau);
}

bool inBlockedArea(const RuleTable& rules, int tableauIndex)
{
    const int rows = rules[Rule::BlockedRows], width = rules[Rule::BlockedPiles];
    return rows > 0 && width > 0 && tableauIndex >= 0 && tableauIndex < rows * width;
}

bool isFreeInBlock(const Game& game, int tableauIndex)
{
    const int rows = game.rules[Rule::BlockedRows], width = game.rules[Rule::BlockedPiles];
    for (int below = tableauIndex + width; below < rows * width && below < PileGroups::TableauEntries; below += width)
        if (!game.cards.piles.tableau[std::size_t(below)].empty())
            return false;
    return true;
}

// ---- dropping ------------------------------------------------------------------------------------

bool mayDrop(const Game& game, const PickUp& c, PileRef to)
{
    return pileInUse(game.rules, to) && takes(game, runRoomOf(game), c, destinationOf(game, to));
}

Move dropMove(const Game& game, int card, PileRef to)
{
    const CardPlace place = locateCard(game, card);
    if (place.pile.isNone())
        return NoMove;
    const PickUp c = pickUp(game, place.pile, card);
    if (!mayDrop(game, c, to))
        return NoMove;
    return {MoveKind::Drop, std::uint8_t(card), place.pile, to};
}

Move pressMove(const Game& game, int card)
{
    const CardPlace place = locateCard(game, card);
    if (place.pile.isNone() || !pileInUse(game.rules, place.pile))
        return NoMove;
    const bool tableauTop = place.pile.group == PileGroup::Tableau && isTop(game, place.pile, place.position);
    if (tableauTop && game.cards.deck.isFaceDown(card))
        return {MoveKind::TurnUp, std::uint8_t(card), place.pile, {}};
    if (clickMovesCards(game.rules)) {
        Move move = autoMove(game, card, {true, true});
        if (!move.isNone())
            move.kind = MoveKind::Click;
        return move;
    }
    if (isDiscardGame(game.rules) && tableauTop && faceUp(game, card) && discardAllowed(game, card))
        return {MoveKind::Click, std::uint8_t(card), place.pile, SecondWastePile};
    return NoMove;
}

Move stockMove(const Game& game, PileRef pressed)
{
    const StockCommand command = pressed == StockPile ? stockCommand(game)
        : pressed == WastePile                    ? wasteCommand(game)
                                                  : StockCommand::None;
    if (command == StockCommand::None || command == StockCommand::FillGapsFirst)
        return NoMove;
    return {MoveKind::Stock, std::uint8_t(command), pressed, {}};
}

Move fillTableausMove(const Game& game)
{
    if (game.cards.piles.stock().empty() || emptyTableaus(game) == 0)
        return NoMove;
    return {MoveKind::Stock, std::uint8_t(StockCommand::FillTableaus), {}, {}};
}

// ---- click to move -------------------------------------------------------------------------------

Move autoMove(const Game& game, int card, TargetKinds kinds)
{
    const CardPlace place = locateCard(game, card);
    if (place.pile.isNone() || !faceUp(game, card))
        return NoMove;
    PickUp c = movable(game, place.pile, card);
    if (!c)
        return NoMove;
    const auto drop = [&](PileRef to) { return Move{MoveKind::Drop, std::uint8_t(card), place.pile, to}; };
    if (kinds.foundations && c.count == 1)
        for (int i = 0; i < foundationsInUse(game.rules); ++i)
            if (mayDrop(game, c, foundationPile(i)))
                return drop(foundationPile(i));
    if (kinds.tableaus) {
        for (const bool empty : {false, true})
            for (int i = 0; i < tableausInUse(game.rules); ++i)
                if (game.cards.piles.tableau[std::size_t(i)].empty() == empty && mayDrop(game, c, tableauPile(i)))
                    return drop(tableauPile(i));
    }
    if (kinds.foundations && c.count == 1)
        for (int i = 0; i < reservesInUse(game.rules); ++i)
            if (mayDrop(game, c, reservePile(i)))
                return drop(reservePile(i));
    if (kinds.tableaus && wasteInPlay(game.rules) && mayDrop(game, c, WastePile))
        return drop(WastePile);
    return NoMove;
}

// ---- every legal move ----------------------------------------------------------------------------

namespace {

void listMoves(const Game& game, const Destinations& destinations, std::vector<Move>& out)
{
    out.clear();
    const PileGroups& piles = game.cards.piles;
    const int tableaus = tableausInUse(game.rules);
    for (int i = 0; i < tableaus; ++i) {
        const int top = piles.tableau[std::size_t(i)].top();
        if (isCardNumber(top) && game.cards.deck.isFaceDown(top))
            out.push_back({MoveKind::TurnUp, std::uint8_t(top), tableauPile(i), {}});
    }
    const auto eachSource = [&](auto&& visitPile) {
        for (int i = 0; i < tableaus; ++i)
            visitPile(tableauPile(i));
        for (int i = 0; i < reservesInUse(game.rules); ++i)
            visitPile(reservePile(i));
        visitPile(WastePile);
        for (int i = 0; i < foundationsInUse(game.rules); ++i)
            visitPile(foundationPile(i));
    };
    if (clickMovesCards(game.rules)) {
        eachSource([&](PileRef pile) { clicksFrom(game, pile, out); });
        return;
    }
    if (isDiscardGame(game.rules))
        for (int i = 0; i < tableaus; ++i)
            discardFrom(game, tableauPile(i), out);
    eachSource([&](PileRef pile) { dropsFrom(game, pile, destinations, out); });
    if (const Move press = stockMove(game, StockPile); !press.isNone())
        out.push_back(press);
}

} // namespace

void legalMoves(const Game& game, std::vector<Move>& out)
{
    listMoves(game, Destinations(game), out);
}

namespace {

void movesFrom(const Game& game, PileRef from, const Destinations& destinations, std::vector<Move>& out)
{
    out.clear();
    if (!pileInUse(game.rules, from) || from == StockPile || from == SecondWastePile)
        return;
    if (clickMovesCards(game.rules)) {
        clicksFrom(game, from, out);
        return;
    }
    if (isDiscardGame(game.rules) && from.group == PileGroup::Tableau)
        discardFrom(game, from, out);
    dropsFrom(game, from, destinations, out);
}

} // namespace

struct PreparedDestinations::List : Destinations {
    using Destinations::Destinations;
};

PreparedDestinations::PreparedDestinations() = default;
PreparedDestinations::~PreparedDestinations() = default;

void PreparedDestinations::prepare(const Game& game)
{
    if (m_list)
        m_list->prepare(game, &game.rules == m_rules);
    else
        m_list = std::make_unique<List>(game);
    m_rules = &game.rules;
}

void PreparedDestinations::legalMoves(const Game& game, std::vector<Move>& out)
{
    prepare(game);
    listMoves(game, *m_list, out);
}

void PreparedDestinations::movesFrom(const Game& game, PileRef from, std::vector<Move>& out) const
{
    assert(m_list);
    kst::movesFrom(game, from, *m_list, out);
}

std::vector<Move> legalMoves(const Game& game)
{
    std::vector<Move> moves;
    legalMoves(game, moves);
    return moves;
}

bool isLegal(const Game& game, const Move& move)
{
    switch (move.kind) {
    case MoveKind::Drop: {
        const PickUp c = pickUp(game, move.from, move.card);
        return c && mayDrop(game, c, move.to);
    }
    case MoveKind::Click:
    case MoveKind::TurnUp: return pressMove(game, move.card) == move;
    case MoveKind::Stock: return move == stockMove(game, move.from) || move == fillTableausMove(game);
    case MoveKind::Automatic:
        // The rules' own moves: a top card to another pile in use.
        return move.from != move.to && pileInUse(game.rules, move.from) && pileInUse(game.rules, move.to)
            && isCardNumber(move.card) && game.pile(move.from).top() == move.card;
    case MoveKind::None: break;
    }
    return false;
}

// ---- making and taking back ----------------------------------------------------------------------

namespace {

// The card, with every card above it, from its pile onto `to`, face up; a grid jump discards the
// card jumped over.
void moveCards(Game& game, const Move& move, MoveUndo& u)
{
    DeckTable& deck = game.cards.deck;
    Pile& from = game.pile(move.from);
    Pile& to = game.pile(move.to);
    const int position = from.find(move.card);
    assert(position >= 0);
    const bool leaveSlot = tableauFanCode(game.rules) == FanCode::SideBySide && move.from.group == PileGroup::Tableau;
    const int count = leaveSlot ? 1 : from.size() - position;
    u.count = std::uint8_t(count);
    u.position = std::uint8_t(position);
    u.leftSlot = leaveSlot;
    const int start = to.size();
    to.pushFrom(from, position, count);
    if (leaveSlot)
        from.leaveGap(position);
    else
        from.keepBottom(position);
    for (int k = 0; k < count; ++k) {
        const int card = to.at(start + k);
        if (deck.isFaceDown(card)) {
            deck.setFace(card, Face::Up);
            u.flipped.set(std::size_t(card));
        }
    }
    if (move.from.group == PileGroup::Tableau && move.to.group == PileGroup::Tableau
        && game.rules[Rule::TableauBuildCode + move.to.index] == BuildCodes::GridJump) {
        const int slot = jumpedSlot(move.from.index, move.to.index, game.rules[Rule::GridWidth]);
        if (slot >= 0 && slot < tableausInUse(game.rules)) {
            Pile& jumped = game.cards.piles.tableau[std::size_t(slot)];
            if (const int card = jumped.top(); isCardNumber(card)) {
                jumped.dropTop(1);
                game.cards.piles.secondWaste().push(card);
                u.jumpedPile = std::int8_t(slot);
                u.jumpedCard = std::uint8_t(card);
            }
        }
    }
}

void takeCardsBack(Game& game, const MoveUndo& u)
{
    if (u.jumpedPile >= 0) {
        Pile& waste = game.cards.piles.secondWaste();
        waste.dropTop(1);
        game.cards.piles.tableau[std::size_t(u.jumpedPile)].push(u.jumpedCard);
    }
    Pile& from = game.pile(u.move.from);
    Pile& to = game.pile(u.move.to);
    if (u.leftSlot)
        from.replace(u.position, to.top());
    else
        from.pushFrom(to, to.size() - u.count, u.count);
    to.dropTop(u.count);
}

// The top card of one pile onto the other, `count` times.
void moveTops(Pile& from, Pile& to, int count)
{
    for (int i = 0; i < count && !from.empty(); ++i)
        to.push(from.take());
}

// A stock command may rearrange the stock group, the tableau and the reserves: the piles it
// changed are kept as they were, and the faces it turned. Dealing to a waste and turning it over
// keep only how many cards went.
void runStock(Game& game, const Move& move, MoveUndo& u)
{
    const StockCommand command = StockCommand(move.card);
    PileGroups& piles = game.cards.piles;
    DeckTable& deck = game.cards.deck;
    if (command == StockCommand::Waste || command == StockCommand::SecondWaste) {
        u.dealtTo = command == StockCommand::Waste ? WastePile : SecondWastePile;
        u.turnedOver = command == StockCommand::Waste && piles.stock().empty();
        // Only the cards that go can turn: the waste's when it is turned over, else the stock's top.
        const Pile& source = u.turnedOver ? game.pile(u.dealtTo) : piles.stock();
        const int going = u.turnedOver ? source.size() : std::max(1, int(game.rules[Rule::CardsPerStockClick]));
        CardSet down;
        for (int p = std::max(0, source.size() - going); p < source.size(); ++p)
            if (deck.isFaceDown(source.at(p)))
                down.set(std::size_t(source.at(p)));
        const int stockBefore = piles.stock().size();
        runStockCommand(game, command);
        u.count = std::uint8_t(std::abs(piles.stock().size() - stockBefore));
        const Pile& moved = u.turnedOver ? piles.stock() : game.pile(u.dealtTo);
        for (int p = moved.size() - u.count; p < moved.size(); ++p)
            if (const int card = moved.at(p); down.test(std::size_t(card)) != deck.isFaceDown(card))
                u.flipped.set(std::size_t(card));
        return;
    }
    const DeckTable faces = deck;
    std::vector<std::pair<PileRef, Pile>> before;
    const auto keep = [&](PileRef pile) { before.emplace_back(pile, game.pile(pile)); };
    for (int i = 0; i < PileGroups::StockEntries; ++i)
        keep({PileGroup::Stock, std::int8_t(i)});
    for (int i = 0; i < tableausInUse(game.rules); ++i)
        keep(tableauPile(i));
    for (int i = 0; i < reservesInUse(game.rules); ++i)
        keep(reservePile(i));
    runStockCommand(game, command);
    for (auto& [ref, pile] : before)
        if (game.pile(ref) != pile)
            u.piles.emplace_back(ref, std::move(pile));
    for (int card = 1; card <= CardsInDeckTable; ++card)
        if (faces.isFaceDown(card) != deck.isFaceDown(card))
            u.flipped.set(std::size_t(card));
}

// Whether the move may change the score: most moves touch neither a foundation nor the second
// waste, which the ordinary score counts.
bool mayChangeScore(const Game& game, const MoveUndo& u)
{
    if (!scoreFollowsHomeOnly(game))
        return true;
    const Move& m = u.move;
    const auto counted = [](PileRef p) { return p.group == PileGroup::Foundation || p == SecondWastePile; };
    switch (m.kind) {
    case MoveKind::TurnUp: return false;
    case MoveKind::Stock: return u.dealtTo != WastePile; // dealt to the waste or turned it over
    default: return counted(m.from) || counted(m.to) || u.jumpedPile >= 0;
    }
}

} // namespace

MoveUndo apply(Game& game, const Move& move)
{
    assert(isLegal(game, move));
    MoveUndo u;
    u.move = move;
    u.movesMade = std::uint8_t(game.movesMade);
    u.won = game.won;
    u.score = game.score;
    u.counters = game.counters;
    switch (move.kind) {
    case MoveKind::TurnUp:
        game.cards.deck.setFace(move.card, Face::Up);
        u.flipped.set(move.card);
        break;
    case MoveKind::Stock: runStock(game, move, u); break;
    case MoveKind::Drop:
    case MoveKind::Click:
    case MoveKind::Automatic: moveCards(game, move, u); break;
    case MoveKind::None: break;
    }
    if (move.kind != MoveKind::TurnUp)
        game.movesMade = std::min(game.movesMade + 1, 2);
    if (mayChangeScore(game, u))
        recomputeScore(game);
    game.won = isWon(game);
    return u;
}

void undo(Game& game, const MoveUndo& u)
{
    switch (u.move.kind) {
    case MoveKind::Stock:
        if (u.turnedOver)
            moveTops(game.cards.piles.stock(), game.pile(u.dealtTo), u.count);
        else if (!u.dealtTo.isNone())
            moveTops(game.pile(u.dealtTo), game.cards.piles.stock(), u.count);
        for (const auto& [ref, pile] : u.piles)
            game.pile(ref) = pile;
        break;
    case MoveKind::Drop:
    case MoveKind::Click:
    case MoveKind::Automatic: takeCardsBack(game, u); break;
    case MoveKind::TurnUp:
    case MoveKind::None: break;
    }
    forEachCard(u.flipped, [&](int card) {
        game.cards.deck.setFace(card, game.cards.deck.isFaceDown(card) ? Face::Up : Face::Down);
    });
    game.score = u.score;
    game.movesMade = u.movesMade;
    game.won = u.won;
    game.counters = u.counters;
}

} // namespace kst
