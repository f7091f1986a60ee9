#pragma once
// The cards the program shows moving on the table by themselves: the deal, card by card, and the
// cards of a move the player did not drag, each travelling from where it lay before the move to
// where it lies after it. Both work from games as they are, never from a game edited to look
// half done: what lies on the table meanwhile is a copy the animation changes as the cards land.

#include "engine/Game.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "table/TableView.h"

#include <functional>
#include <vector>

namespace kst {

// Where an animation draws: the window picture, which the screen shows at the pace of its frames.
struct AnimationScreen {
    Bitmap& window;
    int frameMs = 16;
    std::function<void(const Rect&)> showChanged; // a part of the window picture changed
    std::function<void()> showWindow;             // all of it changed
};

struct AnimationPorts {
    Graphics& graphics;
    Clock& clock;
    EventPump& events;
};

// ---- the deal ------------------------------------------------------------------------------------

// The table's game as dealt, shown card by card: the tableau row by row, then the reserves and
// the foundations, each card gliding from the stock to its place in its fan. The cards land on a
// table that starts with the stock alone. The table buffer ends with the last card landed; the
// caller repaints the game itself (shadows and all) afterwards.
void animateDeal(TableView& table, const AnimationPorts& ports, const AnimationScreen& screen);

// ---- cards travelling after a move ----------------------------------------------------------------

// A card that changed piles: from a position of one pile to a position of another.
struct CardTravel {
    int card = 0;
    PileRef from, to;
    int fromAt = 0, toAt = 0;
};

// The cards that lie on another pile in `after` than in `before`, both piles on the table: from
// each pile in order and its top card first, the order in which a press on the stock deals them,
// a waste turns over or a run goes home.
std::vector<CardTravel> cardTravels(const TableView& table, const Game& before, const Game& after);

struct TravelPace {
    int speed = 10;      // milliseconds each step of the glide lasts
    bool slow = false;   // a hint's cards, slow enough to be followed
    bool shadowed = true;
};

// The travels in turn, starting from the table of `before`: each card leaves its pile (which is
// repaired beneath it), glides across the table and is left lying at its place in `after`.
void animateTravels(TableView& table, const Game& before, const Game& after, const std::vector<CardTravel>& travels,
                    TravelPace pace, const AnimationPorts& ports, const AnimationScreen& screen);

} // namespace kst
