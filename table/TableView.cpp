/*
 * Holds the card table for one window: it lays out the game it is given, paints the table into a
 * pair of off-screen buffers and scrolls them down and across. The game is only pointed to, never
 * owned or changed, and the rule and card tables fall back to empty ones while none is shown.
 * resized stores the window's measures and sizes the buffers, then relayoutAndRepaint runs up to
 * four rounds of picture fitting, the bar across, the layout, a paint into the table buffer and
 * the bar down, until the bar down stops changing. The positions, fan steps and scroll offset it
 * leaves behind are what cardCorner, hitAt, the painters and showOn read, so they agree with what
 * was last painted.
 */
#include "table/TableView.h"

#include "storage/Preferences.h"

#include <algorithm>

namespace kst {

namespace {

// The buffers reach past the screen by this much each way.
constexpr int BufferMargin = 30;

} // namespace

// Both buffers start at zero size; sizeBuffers, updateAcrossBar and updateScrollBar give them
// their sizes later.
TableView::TableView(AppearanceContext& context)
    : m_context(context), m_background(context.graphics.createBitmap(0, 0)),
      m_table(context.graphics.createBitmap(0, 0))
{
}

void TableView::showGame(const Game* game)
{
    // Only the pointer changes: the layout, pictures and buffers stay as they were until
    // prepareTable or relayoutAndRepaint runs.
    m_game = game;
}

void TableView::clearGame()
{
    m_game = nullptr;
    // The old game's positions are dropped so nothing is placed by them, and the relayout without
    // a game copies the bare background into the table buffer and hides the bar across.
    m_positions.reset();
    relayoutAndRepaint();
}

const RuleTable& TableView::rules() const
{
    // A static empty table lets callers take a reference whether or not a game is shown.
    static const RuleTable none;
    return m_game ? m_game->rules : none;
}

const CardTable& TableView::cards() const
{
    static const CardTable none;
    return m_game ? m_game->cards : none;
}

int TableView::topCardOf(std::string_view pileName) const
{
    // A name that parses to no pile, or a pile the table does not hold, ends as 0.
    const PileRef pile = parsePileName(pileName);
    const Pile* held = pile.isNone() ? nullptr : cards().piles.pile(pile);
    return held ? held->top() : 0;
}

bool TableView::isTableauTop(int card) const
{
    // Only the tableau piles in use are checked, and empty ones are skipped before top() is read.
    for (int i = 0; i < tableausInUse(rules()); ++i)
        if (const Pile& pile = cards().piles.tableau[std::size_t(i)]; pile.size() > 0 && pile.top() == card)
            return true;
    return false;
}

FanStyle TableView::fanStyleOf(PileRef pile) const
{
    // Piles of any other group get a default style.
    switch (pile.group) {
    case PileGroup::Tableau: return tableauFan(rules());
    case PileGroup::Foundation: return foundationFan(rules());
    case PileGroup::Reserve: return reserveFan(rules());
    default: return {};
    }
}

Point TableView::cardCorner(const CardTable& shown, PileRef pile, int position) const
{
    // The pile's own place, already shifted by the scroll offset; it is returned as is for a
    // missing pile, a stacked spread or a position outside 0..size-1.
    const Point base = pileOnWindow(m_positions, pile, m_scrollOffset);
    const FanStyle style = fanStyleOf(pile);
    const Pile* held = shown.piles.pile(pile);
    if (!held || style.spread == Spread::Stacked || position < 0 || position >= held->size())
        return base;
    // The fan is worked out for the whole pile on each call, so runPicture works it out once per
    // card it lists.
    const Fan fan = fanOf(*held, style, shown.deck, m_steps, m_pictures.size());
    return cornerOf(base, style.spread, fan.offsets[std::size_t(position)]);
}

std::vector<MovingCard> TableView::runPicture(const CardTable& shown, PileRef pile, int position) const
{
    std::vector<MovingCard> cards;
    const Pile* held = shown.piles.pile(pile);
    if (!held)
        return cards;
    // Only a downward fan gives the cards different heights; for any other spread every card gets
    // offset 0 and lies on the first.
    const bool fannedDown = fanStyleOf(pile).spread == Spread::Down;
    const Point first = cardCorner(shown, pile, position);
    for (int p = position; p < held->size(); ++p)
        cards.push_back({held->at(p), fannedDown ? cardCorner(shown, pile, p).y - first.y : 0});
    return cards;
}

Rect TableView::pileArea(PileRef pile) const
{
    const Pile* held = cards().piles.pile(pile);
    if (!held || !m_positions.isPlaced(pile))
        return {};
    // The top card's corner; for an empty pile the position is -1, so cardCorner returns the
    // pile's own place.
    const Point at = cardCorner(cards(), pile, held->size() - 1);
    return {at.x, at.y, m_pictures.size().width, m_pictures.size().height};
}

PileHit TableView::hitAt(Point at) const
{
    // The same positions, steps, card size and scroll offset as the painting, so a hit matches
    // what is drawn.
    return hitTest({rules(), cards(), m_positions, m_steps, m_pictures.size(), m_scrollOffset}, at);
}

// ---- the game -----------------------------------------------------------------------------------

void TableView::applyCardSize()
{
    m_pictures.request(m_pictures.requestedFitCard(), m_deviceScale);
    loadCardPictures(m_context, m_pictures);
}

void TableView::setDeviceScale(double scale)
{
    // A scale of zero or less falls back to 1.
    m_deviceScale = scale > 0 ? scale : 1;
}

bool TableView::fitPictures()
{
    const char letter = cardSizeLetter(m_context.store);
    if (letter == FitCardSize && gameOnTable()) {
        // Laid out as if the scroll bar were shown, so that the bar coming and going never
        // changes the card size.
        LayoutInputs in = windowInputs();
        in.width = m_window.clientWidth - m_window.scrollBarWidth;
        m_pictures.request(fitCardSize(rules(), in), m_deviceScale);
    } else {
        m_pictures.request(m_pictures.tableSize(), m_deviceScale);
    }
    // Pictures already loaded for this letter are kept, and the return value tells whether they
    // were reloaded.
    if (m_pictures.loadedFor(letter))
        return false;
    applyCardSize();
    return true;
}

void TableView::computeLayout()
{
    const double scale = m_pictures.scale();
    // Steps and positions are both scaled by the pictures' scale into device pixels; the layout
    // reads layoutInputs, so it spans the width hidden behind the bar across.
    m_steps = scaledSteps(setFanSteps(rules(), m_pictures.sizeLetter(), m_pictures.tableSize()), scale);
    m_positions = scaledPositions(kst::computeLayout(rules(), layoutInputs()), scale);
}

void TableView::prepareTable(std::string& screenMessage)
{
    SessionStore& store = m_context.store;
    // All six card fields go to the screen-size rule, and all six are written back afterwards,
    // changed or not.
    CardFields fields{store.text(Fld::Card_Size), store.text(Fld::Card), store.text(Fld::Back_Card),
                      store.text(Fld::SavedCardSize), store.text(Fld::SavedCard),
                      store.text(Fld::SavedBackCard)};
    const ScreenSizeOutcome screen = applyScreenSizeRule(rules()[Rule::ScreenSize],
                                                         m_context.graphics.screenSize().width,
                                                         store.text(Fld::Game_name), fields, m_screenFlags);
    store.setText(Fld::Card_Size, screen.fields.cardSize);
    store.setText(Fld::Card, screen.fields.card);
    store.setText(Fld::Back_Card, screen.fields.backCard);
    store.setText(Fld::SavedCardSize, screen.fields.savedCardSize);
    store.setText(Fld::SavedCard, screen.fields.savedCard);
    store.setText(Fld::SavedBackCard, screen.fields.savedBackCard);
    // The flags are kept and handed back to the rule at the next preparation.
    m_screenFlags = screen.flags;
    screenMessage = screen.message;
    // The pictures follow a change of size, and the fit size follows the game's layout.
    fitPictures();
    // fitPictures runs before computeLayout, which reads the pictures' size letter and table size.
    m_pictures.showDeck(rules().deckSuits());
    m_positions.reset();
    computeLayout();
}

// ---- the window -----------------------------------------------------------------------------------

LayoutInputs TableView::windowInputs() const
{
    // The table area is the client's: a window frame's borders are no part of it.
    LayoutInputs in;
    // The bar's width is taken off only while the bar down is shown; the bottom is the client's
    // last row.
    in.width = m_window.clientWidth - (m_bar.visible ? m_window.scrollBarWidth : 0);
    in.height = m_window.height;
    in.top = m_window.top;
    in.bottom = m_window.clientHeight - 1;
    in.screen = m_context.graphics.screenSize();
    in.card = m_pictures.tableSize();
    in.shadow = isOn(m_context.store, Switch::CardsShadowed);
    in.shadowWidth = cardShadowWidth(m_pictures.sizeLetter(), m_pictures.tableSize());
    return in;
}

LayoutInputs TableView::layoutInputs() const
{
    LayoutInputs in = windowInputs();
    if (m_acrossBar.visible) {
        // The layout spans the window plus the hidden width, e.g. 900 shown and 200 hidden lay out
        // 1100.
        in.width += m_acrossBar.maximum;
        in.bottom -= m_window.scrollBarWidth; // the bar across covers the bottom rows
    }
    return in;
}

void TableView::updateAcrossBar()
{
    const LayoutInputs in = windowInputs();
    // Without a game the needed width equals the window's, so the bar is hidden.
    const int needed = gameOnTable() ? tableWidthNeeded(rules(), in) : in.width;
    if (needed <= in.width) {
        m_acrossBar = {};
        m_scrollOffset.x = 0;
        return;
    }
    // For example 1100 needed in 900 gives a maximum of 200, and the old position is clamped into
    // 0..200.
    const int hidden = needed - in.width;
    m_acrossBar = {true, std::clamp(m_acrossBar.position, 0, hidden), hidden};
    m_scrollOffset.x = scaledLength(m_acrossBar.position, m_pictures.scale());
    // Here the buffers only grow in width; a resized background is repainted.
    const int bufferWidth = scaledLength(needed + BufferMargin, m_deviceScale);
    if (m_background->width() < bufferWidth) {
        m_background->resize(bufferWidth, m_background->height());
        m_table->resize(bufferWidth, m_background->height());
        repaintBackground();
    }
}

Size TableView::minimumTableArea() const
{
    if (!gameOnTable())
        return {};
    const Size table = minimumTableSize(rules(), windowInputs());
    // The bar down's width is added so the area holds the bar as well.
    return {table.width + m_window.scrollBarWidth, table.height};
}

Size TableView::paintPreview(Bitmap& picture)
{
    const double scale = m_pictures.scale();
    LayoutInputs in = layoutInputs();
    // The picture's device pixels go back to table pixels for the layout.
    in.width = int(picture.width() / scale);
    in.height = int(picture.height() / scale);
    in.top = PreviewTop;
    in.bottom = in.height - 1; // the last row, as for the window
    // The window's positions are kept aside and restored after painting, so the window's layout is
    // untouched.
    const PilePositions onWindow = m_positions;
    m_positions = scaledPositions(kst::computeLayout(rules(), in), scale);

    const std::unique_ptr<Bitmap> background = m_context.graphics.createBitmap(picture.width(), picture.height());
    BackgroundRequest request;
    request.fadeHeight = picture.height();
    paintBackground(m_context, *background, request);
    // The picture takes the table buffer's place, with no window picture and no scroll offset
    // passed.
    TablePainter p({nullptr, picture, *background}, scene());
    p.paintTable();

    m_positions = onWindow;
    return {p.tableRight(), p.tableBottom()};
}

TableScene TableView::scene() const
{
    return sceneOf(cards());
}

TableScene TableView::sceneOf(const CardTable& shown) const
{
    // The deal counter reads 1 without a game.
    return {rules(), shown, m_positions, m_steps, m_pictures, m_game ? m_game->counters.DealCounter : 1,
            isOn(m_context.store, Switch::CardsShadowed)};
}

TablePainter TableView::painter(Bitmap* window)
{
    return painter(window, cards());
}

TablePainter TableView::painter(Bitmap* window, const CardTable& shown)
{
    // Every painter shares the same two buffers and the current scroll offset.
    return TablePainter({window, *m_table, *m_background}, sceneOf(shown), m_scrollOffset);
}

void TableView::resized(const TableWindow& window)
{
    m_window = window;
    // While the bar down is shown the buffers keep their grown height here; updateScrollBar
    // decides whether they shrink.
    if (!m_bar.visible)
        sizeBuffers();
    repaintBackground();
    relayoutAndRepaint();
}

TableWindow TableView::deviceWindow() const
{
    const double scale = m_pictures.scale();
    TableWindow w = m_window;
    // Each length is scaled by the pictures' scale, not by the device scale set through
    // setDeviceScale.
    for (int* length : {&w.width, &w.height, &w.clientWidth, &w.clientHeight, &w.top, &w.scrollBarWidth})
        *length = scaledLength(*length, scale);
    return w;
}

void TableView::sizeBuffers()
{
    // As large as the screen and more, never smaller than the window itself, whatever the
    // screen says; in device pixels.
    const Size screen = m_context.graphics.screenSize();
    // For example a screen 1280 wide and a window 1400 wide give 1430 table pixels, then scaled to
    // device pixels.
    const int w = scaledLength(std::max(screen.width, m_window.width) + BufferMargin, m_deviceScale);
    // A table wider than the window keeps its width (the bar across).
    const int width = std::max(w, m_acrossBar.visible ? m_background->width() : 0);
    const int h = scaledLength(std::max(screen.height, m_window.height) + BufferMargin, m_deviceScale);
    // Both buffers are resized only on a change, and always to the same size.
    if (m_background->width() != width || m_background->height() != h) {
        m_background->resize(width, h);
        m_table->resize(width, h);
    }
}

void TableView::repaintBackground()
{
    BackgroundRequest request;
    request.demoPlaying = m_demoPlaying;
    request.fadeHeight = scaledLength(m_window.clientHeight, m_deviceScale);
    paintBackground(m_context, *m_background, request);
}

void TableView::drawRandomLook()
{
    const SessionStore& store = m_context.store;
    // Nothing is drawn unless at least one of the three random switches is on.
    if (!isOn(store, Switch::RandomBackground) && !isOn(store, Switch::RandomCard)
        && !isOn(store, Switch::RandomDeck))
        return;
    BackgroundRequest request;
    request.demoPlaying = m_demoPlaying;
    request.fadeHeight = scaledLength(m_window.clientHeight, m_deviceScale);
    randomAppearance(m_context, m_pictures, *m_background, request);
}

void TableView::relayoutAndRepaint()
{
    // A table that grows or shrinks past the window changes the bar, and the bar the width:
    // a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        // Each round starts scrolled to the top, so a relayout loses the position down.
        m_bar.position = 0;
        m_scrollOffset.y = 0;
        if (!gameOnTable()) {
            m_table->copyFrom(*m_background, {0, 0, m_background->width(), m_background->height()}, {0, 0});
            m_tableBottom = 0;
            m_acrossBar = {};
            m_scrollOffset.x = 0;
        } else {
            // The fit size follows the window; the pictures are made once for each new size.
            fitPictures();
            updateAcrossBar();
            computeLayout();
            // With no window picture the paint goes to the table buffer only, and it measures the
            // table bottom.
            TablePainter p = painter(nullptr);
            p.paintTable();
            m_tableBottom = p.tableBottom();
        }
        // The loop ends when the bar needs no change; after four rounds it ends whatever the bar
        // asks.
        if (!updateScrollBar())
            return;
    }
}

bool TableView::updateScrollBar()
{
    ScrollInputs in;
    in.vertScrollBar = isOn(m_context.store, Switch::VertScrollBar);
    in.tableauLayout = tableauFanCode(rules());
    in.cardHeight = m_pictures.size().height;
    in.tableBottom = m_tableBottom;
    // The client height is scaled to device pixels to compare with the table bottom and buffer
    // height, which are in device pixels.
    in.clientHeight = scaledLength(m_window.clientHeight, m_pictures.scale());
    in.backBufferHeight = m_table->height();
    const ScrollDecision decision = decideScrollBar(in, m_bar);
    switch (decision.action) {
    case ScrollDecision::Action::None: return false;
    case ScrollDecision::Action::Reset:
        m_bar = decision.bar;
        m_scrollOffset.y = 0;
        sizeBuffers(); // back to the plain buffers of a window without the bar
        repaintBackground();
        return true;
    case ScrollDecision::Action::Grow:
        m_bar = decision.bar;
        // For example cards 100 high, a table bottom of 900 and a client 700 high grow the buffer
        // by 200 + 900 - 700 = 400 and the bar's maximum by 370.
        m_background->resize(m_background->width(), m_background->height() + decision.bufferGrowth);
        m_table->resize(m_table->width(), m_background->height());
        repaintBackground();
        return true;
    }
    return false;
}

void TableView::scrollTo(int position)
{
    // A negative maximum is treated as 0; syncScrollOffset returns the bar position as the offset,
    // and its change is not used here.
    m_bar.position = std::clamp(position, 0, std::max(m_bar.maximum, 0));
    m_scrollOffset.y = syncScrollOffset(m_scrollOffset.y, m_bar.position).scrollOffset;
}

void TableView::scrollAcrossTo(int position)
{
    // Nothing moves while the bar across is hidden.
    if (!m_acrossBar.visible)
        return;
    m_acrossBar.position = std::clamp(position, 0, m_acrossBar.maximum);
    m_scrollOffset.x = scaledLength(m_acrossBar.position, m_pictures.scale());
}

void TableView::showOn(Bitmap& window) const
{
    // A window-sized rectangle is copied from the table buffer at the scroll offset to the
    // window's corner.
    window.copyFrom(*m_table, {m_scrollOffset.x, m_scrollOffset.y, window.width(), window.height()}, {0, 0});
}

} // namespace kst
