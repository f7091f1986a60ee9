/*
 * Turns pointer presses, drags and releases on the card table into game-session calls, keeping the
 * game untouched while cards are carried. A left press either marks the stock as pressed, passes a
 * click to the session, or lifts cards: the lifted cards are removed from a private copy of the
 * table (m_shown), their pile is repaired on the window and table buffer, and a MovingImage
 * follows the pointer. On release the image is offered to the piles it overlaps, largest overlap
 * first, or travels back, and release() always clears the held state afterwards. While cards are
 * held, the stock is pressed or a peek is showing (m_held, m_stockPressed, m_peeking), no new
 * press starts.
 */
#include "table/Pointer.h"

#include <algorithm>

#include "engine/RuleQuestions.h"
#include "engine/Sounds.h"
#include "storage/Preferences.h"
#include "storage/TextUtils.h"

namespace kst {
namespace {

// The area two rectangles share, with right() and bottom() as their far edges; zero when they only
// touch or lie apart. Example: a spanning x 0..10 and b spanning x 5..15 give w = 10 - 5 = 5.
int overlap(const Rect& a, const Rect& b)
{
    const int w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

// Candidates are gathered in the order foundations, tableau piles, reserves, waste. stable_sort
// keeps that order among equal areas, so on a tie a foundation is tried before a tableau pile. If
// `most` is 0 the result is empty.
std::vector<PileRef> dropCandidates(const TableView& table, const Rect& dragged, std::size_t most)
{
    struct Candidate {
        PileRef pile;
        int area;
    };
    std::vector<Candidate> found;
    const auto consider = [&](PileRef pile) {
        if (const int area = overlap(table.pileArea(pile), dragged); area > 0)
            found.push_back({pile, area});
    };
    const RuleTable& rules = table.rules();
    for (int i = 0; i < foundationsInUse(rules); ++i)
        consider(foundationPile(i));
    for (int i = 0; i < tableausInUse(rules); ++i)
        consider(tableauPile(i));
    for (int i = 0; i < reservesInUse(rules); ++i)
        consider(reservePile(i));
    if (wasteInPlay(rules))
        consider(WastePile);
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.area > b.area; });
    std::vector<PileRef> piles;
    for (std::size_t i = 0; i < found.size() && i < most; ++i)
        piles.push_back(found[i].pile);
    return piles;
}

TablePointer::TablePointer(PointerContext context) : m_c(std::move(context)) {}

TablePointer::~TablePointer() = default;

bool TablePointer::shadowed() const { return isOn(m_c.look.store, Switch::CardsShadowed); }

void TablePointer::pointerDown(const PointerEvent& event)
{
    if (m_held || m_stockPressed || m_peeking)
        return; // while a card is held nothing new starts
    // Without a game in progress only a Ctrl right press does anything: it opens the popup menu.
    if (!m_c.table.gameOnTable() || !m_c.session.inProgress()) {
        if (event.button == PointerButton::Right && event.ctrl && onPopupMenu)
            onPopupMenu(event.at);
        return;
    }
    const PileHit hit = m_c.table.hitAt(event.at);
    const Game& game = m_c.session.game();
    if (event.button == PointerButton::Right) {
        // A plain right press goes to the session even when no card is hit; with Ctrl, an empty
        // place opens the menu and anything else is peeked at.
        if (!event.ctrl)
            m_c.session.rightClick(hit.card);
        else if (hit.place.pile.isNone() && onPopupMenu)
            onPopupMenu(event.at);
        else
            peek(hit);
        return;
    }
    if (event.button != PointerButton::Left)
        return;
    // In games where a click moves cards there is no dragging; a refused click on a card beeps.
    if (clickMovesCards(game.rules)) {
        if (isCardNumber(hit.card) && !m_c.session.click(hit.card))
            m_c.look.messages.beep();
        return;
    }
    if (hit.place.pile == StockPile) {
        // The stock acts on release, not here; pointerMove withdraws the press if the pointer
        // leaves the stock.
        m_stockPressed = true;
        return;
    }
    if (hit.place.pile == WastePile && !isCardNumber(hit.card)) {
        m_c.session.pressStock(WastePile); // the empty waste asks for the tableau's redeal
        return;
    }
    if (!isCardNumber(hit.card))
        return;
    if (!pressMove(game, hit.card).isNone()) {
        m_c.session.click(hit.card);
        return;
    }
    const PickUp carried = pickUp(game, hit.place.pile, hit.card);
    if (!carried) {
        m_c.look.messages.beep();
        return;
    }
    lift(carried, hit, event.at);
}

void TablePointer::lift(const PickUp& carried, const PileHit& hit, Point at)
{
    TableView& table = m_c.table;
    m_held = carried;
    // The grab offset keeps the card where it was under the pointer. Example: a press at (105,
    // 210) on a card whose corner is (100, 200) gives (5, 10); a move to (150, 260) draws the
    // image at (145, 250).
    m_grab = {at.x - hit.corner.x, at.y - hit.corner.y};
    m_origin = hit.corner;
    m_moved = false;

    // The table is drawn without the lifted cards; the game itself keeps them.
    const std::vector<MovingCard> cards = table.runPicture(table.cards(), carried.from, carried.position);
    // The pile's old cards are copied before m_shown is cut down, because repairPile needs them to
    // know the area the lifted cards covered. keepBottom trims only the drawn copy.
    const Pile before = *table.cards().piles.pile(carried.from);
    m_shown = table.cards();
    m_shown.piles.pile(carried.from)->keepBottom(carried.position);
    TablePainter painter = table.painter(&m_c.window, m_shown);
    painter.repairPile(carried.from, before, Target::Both);
    m_image = std::make_unique<MovingImage>(TableSurfaces{&m_c.window, table.tableBuffer(), table.backgroundBuffer()},
                                            table.pictures(), m_c.look.graphics, cards);
    m_image->onDrawn = m_c.showArea;
    // The whole window is shown because the repair may have touched any part of it.
    m_c.showArea({0, 0, m_c.window.width(), m_c.window.height()}); // the repaired pile is on the window picture
    const bool shadow = shadowed();
    m_image->showAt(m_origin, shadow, table.scrollOffset());
    if (shadow)
        playSound(m_c.look.store, m_c.sound, SoundEvent::CardUp);
}

void TablePointer::pointerMove(const PointerEvent& event)
{
    if (m_held && m_image) {
        m_moved = true;
        m_image->dragTo({event.at.x - m_grab.x, event.at.y - m_grab.y}, shadowed(),
                        m_c.table.scrollOffset());
        return;
    }
    if (m_stockPressed) {
        const Point stock = m_c.table.positions().at(StockPile);
        const CardSize size = m_c.table.pictures().size();
        // Pile positions are in table coordinates; subtracting the scroll offset makes them
        // comparable with the window point.
        const Point stockOnWindow = stock - m_c.table.scrollOffset();
        const Rect area{stockOnWindow.x, stockOnWindow.y, size.width, size.height};
        if (!area.contains(event.at))
            m_stockPressed = false; // leaving the stock takes the press back
    }
}

void TablePointer::tableScrolled()
{
    if (!m_held || !m_image)
        return;
    // The window now shows the table at its new offset; the picture goes back on top of it.
    const Point at = m_image->position();
    const bool shadow = shadowed();
    m_image->showAt(at, shadow, m_c.table.scrollOffset());
}

void TablePointer::pointerUp(const PointerEvent&)
{
    if (m_peeking) {
        m_peeking = false;
        // The peeked card was drawn on the window only; copying the table buffer back lowers it.
        m_c.showTable();
        return;
    }
    if (m_stockPressed) {
        m_stockPressed = false;
        m_c.session.pressStock();
        return;
    }
    if (!m_held)
        return;
    // A press with no move is never dropped. It goes through travelBack, which skips the animation
    // and only repaints, and release() always follows.
    if (!(m_moved && dropHeld()))
        travelBack();
    release();
}

bool TablePointer::dropHeld()
{
    const CardSize size = m_c.table.pictures().size();
    const Point at = m_image->position();
    // A copy is used because a successful drop lets the session repaint and change state while the
    // loop still runs.
    const PickUp held = m_held;
    // The first candidate that takes the cards; the session's move repaints the whole table.
    for (const PileRef pile : dropCandidates(m_c.table, {at.x, at.y, size.width, size.height}))
        if (m_c.session.drop(held.card, pile))
            return true;
    return false;
}

void TablePointer::travelBack()
{
    TableView& table = m_c.table;
    const bool shadow = shadowed();
    if (m_image && m_moved) {
        MotionPace pace(m_c.clock, m_c.events, m_c.frameMs);
        const MotionTiming timing{pace, moveStepMs(m_c.look.store), shadow,
                                  table.scrollOffset()};
        MotionRequest request;
        request.from = m_image->position();
        request.to = m_origin;
        // commit false: the motion only draws, and the game is not changed.
        request.commit = false;
        moveCard(*m_image, request, timing, table.pictures().size());
    }
    // The game never changed: the table is drawn as it is again.
    table.relayoutAndRepaint();
    m_c.showTable();
    if (shadow)
        playSound(m_c.look.store, m_c.sound, SoundEvent::CardDown);
}

void TablePointer::release()
{
    m_image.reset();
    m_held = {};
    m_moved = false;
    m_shown = {};
}

void TablePointer::doubleClick(const PointerEvent& event)
{
    // A double click during a drag is ignored, so the held cards stay consistent with the image.
    if (m_held || !m_c.table.gameOnTable() || !m_c.session.inProgress())
        return;
    const PileHit hit = m_c.table.hitAt(event.at);
    if (isCardNumber(hit.card))
        m_c.session.doubleClick(hit.card);
}

void TablePointer::peek(const PileHit& hit)
{
    const Game& game = m_c.session.game();
    const FanCode layout = reserveFanCode(game.rules);
    // A fanned reserve shows its cards, so a peek may raise one.
    const bool fannedReserve =
        hit.place.pile.group == PileGroup::Reserve && (layout == FanCode::Down || layout == FanCode::Right);
    // Only a face-up card in a tableau pile, or in a reserve fanned down or right, can be raised;
    // any other hit beeps.
    const bool shows = isCardNumber(hit.card) && !game.cards.deck.isFaceDown(hit.card)
        && (hit.place.pile.group == PileGroup::Tableau || fannedReserve);
    if (!shows) {
        m_c.look.messages.beep();
        return;
    }
    // Raised on the window only, until the button comes up.
    m_peeking = true;
    TablePainter painter = m_c.table.painter(&m_c.window);
    // Drawn on the window only, so the table buffer keeps the true layout to restore from on
    // release.
    painter.drawCard(hit.card, hit.corner.x, hit.corner.y, false, Target::Window);
    const CardSize size = m_c.table.pictures().size();
    m_c.showArea({hit.corner.x, hit.corner.y, size.width, size.height});
}

} // namespace kst
