/*
 * Animates cards moving across the table without a drag: the deal, card by card, and the cards a
 * move sends from one pile to another. Both draw onto a copy of the table (`landed`, `shown`) that
 * grows one card at a time, so each repaint shows only the cards that have already arrived. Each
 * moving card is a MovingImage over the window, table and background buffers, and every frame it
 * draws is passed on through the screen's showChanged. `cardTravels` lists what moved, and
 * `animateTravels` then plays that list in order.
 */
#include "table/CardAnimations.h"

#include "engine/Moves.h"
#include "table/Motion.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace kst {

namespace {

// A hint's cards glide this many times slower than the player's speed, and never fast.
constexpr int HintGlideSlowdown = 4;
// The floor, in milliseconds, that a hint's step time is raised to before the slowdown is applied.
constexpr int SlowestHintStepMs = 10;

// A face-down card is passed as -1 instead of its number. onDrawn forwards every changed part of
// the window picture to the screen.
MovingImage movingCard(TableView& table, const AnimationPorts& ports, const AnimationScreen& screen, int card,
                       bool faceUp)
{
    MovingImage image({&screen.window, table.tableBuffer(), table.backgroundBuffer()}, table.pictures(),
                      ports.graphics, {{faceUp ? card : -1, 0}});
    image.onDrawn = screen.showChanged;
    return image;
}

} // namespace

void animateDeal(TableView& table, const AnimationPorts& ports, const AnimationScreen& screen)
{
    // A copy of the dealt piles: `landed` starts with only the stock group, so the first paint
    // shows an empty table apart from the stock.
    const PileGroups dealt = table.cards().piles;
    CardTable landed{table.cards().deck, {}};
    landed.piles.stockGroup = dealt.stockGroup;
    table.painter(nullptr, landed).paintTable();
    table.showOn(screen.window);
    screen.showWindow();

    const CardSize card = table.pictures().size();
    // When the stock has no place on the table, cards fly in from a point near the left of the
    // window's top row.
    const Point stock =
        table.positions().isPlaced(StockPile) ? table.positions().at(StockPile) : Point{5, table.deviceWindow().top};
    MotionPace pace(ports.clock, ports.events, screen.frameMs);
    // The deal glides with speed 0, no shadow and no scroll offset.
    const MotionTiming timing{pace, 0, false, 0};
    // The card is appended before the fan is computed, so fan.offsets.back() is the new card's own
    // offset in its pile as it has grown so far.
    const auto dealOne = [&](PileRef pile, int number) {
        appendCard(landed.piles, pile, number);
        const FanStyle style = pile.group == PileGroup::Tableau ? tableauFan(table.rules())
            : pile.group == PileGroup::Foundation                  ? foundationFan(table.rules())
                                                                   : reserveFan(table.rules());
        const Fan fan = fanOf(*landed.piles.pile(pile), style, landed.deck, table.steps(), card);
        const Point to = cornerOf(table.positions().at(pile), style.spread, fan.offsets.back());
        const bool faceUp = !landed.deck.isFaceDown(number);
        MovingImage image = movingCard(table, ports, screen, number, faceUp);
        animateDealtCard(image, faceUp, stock, to, timing, card);
    };
    // Dealt row by row: with tableau piles of 1, 2 and 3 cards, row 0 deals three cards, row 1 two
    // and row 2 one.
    std::size_t longest = 0;
    for (const auto& pile : dealt.tableau)
        longest = std::max(longest, std::size_t(pile.size()));
    for (std::size_t row = 0; row < longest; ++row)
        for (int i = 0; i < PileGroups::TableauEntries; ++i)
            if (dealt.tableau[std::size_t(i)].size() > int(row))
                dealOne(tableauPile(i), dealt.tableau[std::size_t(i)].at(int(row)));
    for (int i = 0; i < PileGroups::ReserveEntries; ++i)
        for (int k = 0; k < dealt.reserves[std::size_t(i)].size(); ++k)
            dealOne(reservePile(i), dealt.reserves[std::size_t(i)].at(k));
    for (int i = 0; i < PileGroups::FoundationEntries; ++i)
        for (int k = 0; k < dealt.foundations[std::size_t(i)].size(); ++k)
            dealOne(foundationPile(i), dealt.foundations[std::size_t(i)].at(k));
}

std::vector<CardTravel> cardTravels(const TableView& table, const Game& before, const Game& after)
{
    std::vector<CardTravel> travels;
    forEachPile(before.cards.piles, [&](PileRef pile, const Pile& cards) {
        // The top card comes first, so a run leaves a pile in the order it lay.
        for (int p = cards.size() - 1; p >= 0; --p) {
            const int card = cards.at(p);
            const CardPlace now = locateCard(after, card);
            // Cards that left the table, stayed on their pile, or involve a pile with no position
            // are not animated.
            if (isCardNumber(card) && !now.pile.isNone() && now.pile != pile && table.positions().isPlaced(pile)
                && table.positions().isPlaced(now.pile))
                travels.push_back({card, pile, now.pile, p, now.position});
        }
    });
    return travels;
}

void animateTravels(TableView& table, const Game& before, const Game& after, const std::vector<CardTravel>& travels,
                    TravelPace pace, const AnimationPorts& ports, const AnimationScreen& screen)
{
    int speed = pace.speed;
    // With speed 2, a hint glides max(2, 10) * 4 = 40 ms per step; with speed 20 it glides 80 ms.
    if (pace.slow)
        speed = std::max(speed, SlowestHintStepMs) * HintGlideSlowdown;
    MotionPace motion(ports.clock, ports.events, screen.frameMs);
    const MotionTiming timing{motion, speed, pace.shadowed, table.scrollOffset()};
    // The table as the cards landed so far: before's, changed one travel at a time.
    CardTable shown = before.cards;
    for (const CardTravel& t : travels) {
        // Off its pile, across the table, and left lying where it arrives.
        const Point start = table.cardCorner(shown, t.from, shown.piles.pile(t.from)->find(t.card));
        // The pile as it was before the removal, which repairPile needs to cover everything the
        // old pile drew.
        const Pile left = *shown.piles.pile(t.from);
        removeCard(shown.piles, t.card, RemoveMode::Delete, PileGroups::TableauEntries);
        table.painter(&screen.window, shown).repairPile(t.from, left, Target::Both);
        const Face face = after.cards.deck.isFaceDown(t.card) ? Face::Down : Face::Up;
        // The card lands in `shown` at once, so later travels measure their piles with it already
        // in place.
        appendCard(shown.piles, shown.deck, t.to, t.card, face);
        // The end corner is read from `after`, which gives the card's final slot even while
        // `shown` is not yet complete.
        const Point end = table.cardCorner(after.cards, t.to, t.toAt);
        MovingImage image = movingCard(table, ports, screen, t.card, face == Face::Up);
        screen.showWindow(); // the repaired pile, drawn on the window picture already
        MotionRequest request;
        request.from = start;
        request.to = end;
        // The card is drawn at its start first; moveCard then glides it from there.
        image.showAt(start, pace.shadowed, table.scrollOffset());
        moveCard(image, request, timing, table.pictures().size());
    }
}

} // namespace kst
