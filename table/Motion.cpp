/*
 * Moves card pictures across the table window. motionStep and motionPath turn a start and an end
 * into a list of points, with steps taken along the axis of the longer distance. MovingImage
 * builds one bitmap from the dragged cards and redraws it on the window, giving covered areas back
 * from the table buffer and reporting each change through onDrawn. MotionPace keeps a millisecond
 * time line and decides which states a display frame would show. moveCard and animateDealtCard
 * join these: each path point is offered to the pace, only the points it accepts are dragged to,
 * and the end position is always drawn.
 */
#include "table/Motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kst {

// ---- the path -------------------------------------------------------------------------------------

int motionStep(int distance, bool fine)
{
    if (distance <= 0)
        return 0;
    // The step grows with the distance, but ever more slowly. For 100 pixels, 100 / 5.28 + 0.5 =
    // 19.44 gives 19, and a fine move then takes int(19 * 0.3) = 5.
    int step = int(distance / (distance * 0.0128 + 4) + 0.5);
    if (fine)
        step = int(step * 0.3);
    // A step of 0 would never arrive: short fine moves still go one pixel at a time.
    return std::clamp(step, 1, distance);
}

std::vector<Point> motionPath(Point from, Point to, bool fine)
{
    const int dx = to.x - from.x, dy = to.y - from.y;
    // The axis with the larger distance leads and moves a whole step each time, while the other
    // follows in proportion; a tie goes to x.
    const bool leadingX = std::abs(dx) >= std::abs(dy);
    const int lead = leadingX ? dx : dy, other = leadingX ? dy : dx;
    const int leadFrom = leadingX ? from.x : from.y, otherFrom = leadingX ? from.y : from.x;
    const int distance = std::abs(lead);
    const int step = motionStep(distance, fine);
    std::vector<Point> path;
    int travelled = 0;
    // Worked: from (0,0) to (10,3) the step is 2, giving percents 20, 40, 60, 80 and 100 and the
    // points (2,0), (4,1), (6,1), (8,2), (10,3). The follower is truncated, and at 100 percent it
    // is set exactly, so the path ends on the target.
    while (travelled < distance) {
        travelled = std::min(travelled + step, distance);
        const int percent = int(travelled * 100.0 / distance + 0.5);
        const int leadAt = leadFrom + (lead < 0 ? -travelled : travelled);
        const int otherAt = percent >= 100 ? otherFrom + other : otherFrom + int(other * percent / 100.0);
        path.push_back(leadingX ? Point{leadAt, otherAt} : Point{otherAt, leadAt});
    }
    // When from equals to, the loop never runs, and the path is just the target.
    if (path.empty() || !(path.back() == to))
        path.push_back(to);
    return path;
}

// ---- the moving picture ---------------------------------------------------------------------------

MovingImage::MovingImage(TableSurfaces surfaces, const CardPictures& pictures, Graphics& graphics,
                         const std::vector<MovingCard>& cards)
    : m_surfaces(surfaces), m_pictures(pictures)
{
    // The bitmap is one card wide and tall enough for the lowest card: offsets 0 and 20 with
    // 96-pixel cards give 116 rows.
    const CardSize size = pictures.size();
    int height = size.height;
    for (const MovingCard& c : cards)
        height = std::max(height, c.offset + size.height);
    m_image = graphics.createBitmap(size.width, height);
    // Cards are copied in order, so each later card lies over the earlier ones.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const MovingCard& c = cards[i];
        const Bitmap* picture = c.card < 0 ? pictures.back() : pictures.face(c.card);
        // A card without a picture is left out, and the bitmap keeps its size.
        if (!picture)
            continue;
        const Corners& corners = c.card < 0 ? pictures.backCorners() : pictures.faceCorners(c.card);
        // Corners over the card below take its colours now; corners over the table (the top of
        // the first card, the bottom of the last) are blended with the table wherever it moves.
        std::vector<Colour> beneath;
        // These colours are read before the copy, because the copy overwrites these pixels.
        for (const CornerPixel& p : corners)
            beneath.push_back(m_image->pixel(p.x, c.offset + p.y));
        m_image->copyFrom(*picture, {0, 0, size.width, size.height}, {0, c.offset});
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const CornerPixel& p = corners[k];
            // A corner in the upper half of the card counts as a top corner.
            const bool top = 2 * p.y < size.height;
            const bool overTable = (top && i == 0) || (!top && i + 1 == cards.size());
            if (overTable)
                m_corners.push_back({p.x, c.offset + p.y, p.pixel});
            else
                m_image->setPixel(p.x, c.offset + p.y, blendOver(p.pixel, {beneath[k], 255}).colour);
        }
    }
}

Rect MovingImage::coveredAt(Point at, bool shadow) const
{
    // The shadow adds its width to the right and the bottom, the two sides it is drawn on.
    const int margin = shadow ? m_pictures.shadowWidth() : 0;
    return {at.x, at.y, width() + margin, height() + margin};
}

void MovingImage::restore(const Rect& area, Point scrollOffset)
{
    if (!m_surfaces.window || area.isEmpty())
        return;
    // Window point p shows table-buffer point p plus the scroll offset, which is why the source is
    // shifted.
    m_surfaces.window->copyFrom(m_surfaces.table, {area.x + scrollOffset.x, area.y + scrollOffset.y, area.width, area.height},
                                {area.x, area.y});
    if (onDrawn)
        onDrawn(area);
}

void MovingImage::drawAt(Point at, Point scrollOffset)
{
    if (!m_surfaces.window)
        return;
    // What lies beneath the picture on the window is the table buffer.
    drawCardPicture(*m_surfaces.window, *m_image, m_corners, at, height(), [&](const CornerPixel& c) {
        return m_surfaces.table.pixel(at.x + scrollOffset.x + c.x, at.y + scrollOffset.y + c.y);
    });
    if (onDrawn)
        onDrawn(coveredAt(at, true));
}

void MovingImage::showAt(Point at, bool shadow, Point scrollOffset)
{
    // The old place is given back before the new drawing, so the picture is not erased where the
    // old and new places overlap.
    if (m_shown)
        restore(coveredAt(m_at, m_shadowShown), scrollOffset);
    m_shown = true;
    m_at = at;
    m_shadowShown = shadow;
    drawAt(at, scrollOffset);
    if (shadow && m_surfaces.window)
        drawCardShadow(*m_surfaces.window, m_pictures, {at.x, at.y, width(), height()});
}

void MovingImage::dragTo(Point at, bool shadow, Point scrollOffset)
{
    // If the picture is not shown yet, this is the first show. If the place and shadow are
    // unchanged, there is nothing to redraw.
    if (!m_shown || (at == m_at && shadow == m_shadowShown)) {
        if (!m_shown)
            showAt(at, shadow, scrollOffset);
        return;
    }
    // What the picture itself no longer covers is given back: at most four strips around the
    // new place. The shadow is see-through, so its place is given back too and drawn afresh.
    const Rect before = coveredAt(m_at, m_shadowShown), after = coveredAt(at, false);
    const int top = std::max(before.y, after.y), bottom = std::min(before.bottom(), after.bottom());
    // Worked: the old place at (0,0) with a 3-pixel shadow covers 73x103, and the new place at
    // (5,2) covers 70x100 up to (75,102). The strips given back are the 2 rows above it, the 1 row
    // below it and the 5 columns to its left.
    if (after.x >= before.right() || before.x >= after.right() || top >= bottom) {
        restore(before, scrollOffset);
    } else {
        restore({before.x, before.y, before.width, after.y - before.y}, scrollOffset);
        restore({before.x, after.bottom(), before.width, before.bottom() - after.bottom()}, scrollOffset);
        restore({before.x, top, after.x - before.x, bottom - top}, scrollOffset);
        restore({after.right(), top, before.right() - after.right(), bottom - top}, scrollOffset);
    }
    // The place is updated only after the strips, which are computed from the old place.
    m_at = at;
    m_shadowShown = shadow;
    drawAt(at, scrollOffset);
    if (shadow && m_surfaces.window)
        drawCardShadow(*m_surfaces.window, m_pictures, {at.x, at.y, width(), height()});
}

void MovingImage::hide(Point scrollOffset)
{
    if (m_shown)
        restore(coveredAt(m_at, m_shadowShown), scrollOffset);
    m_shown = false;
    m_shadowShown = false;
}

void MovingImage::commit(Point scrollOffset)
{
    Bitmap& table = m_surfaces.table;
    // The window position is turned into table-buffer coordinates. The corners blend with what the
    // table buffer already holds there, and no shadow is drawn.
    const Point at = m_at + scrollOffset;
    drawCardPicture(table, *m_image, m_corners, at, height(),
                    [&](const CornerPixel& c) { return table.pixel(at.x + c.x, at.y + c.y); });
}

// ---- the pace ----------------------------------------------------------------------------------

MotionPace::MotionPace(Clock& clock, EventPump& events, int frameMs)
    : m_clock(clock), m_events(events), m_start(clock.tickMs()), m_frameMs(std::max(frameMs, 1))
{
}

bool MotionPace::show(double lasting)
{
    const double begins = m_time;
    // A negative length counts as zero, so the time line never goes back.
    m_time += std::max(lasting, 0.0);
    // Worked with 16 ms frames: a state from 10 to 20 ms holds the frame at 16, so the call waits
    // until 10 and returns true. A state from 20 to 30 holds none, because the next frame is at
    // 32, so the call returns false without waiting. With 0.3 ms fine steps, about one state in 53
    // is drawn.
    const double firstFrame = std::ceil(begins / m_frameMs) * m_frameMs;
    if (firstFrame >= m_time)
        return false;
    // A late state is drawn all the same: there is at most one a frame.
    waitUntil(begins);
    return true;
}

void MotionPace::reach()
{
    waitUntil(m_time);
}

void MotionPace::waitUntil(double moment)
{
    // Time is counted from the pace's construction. Pending events are pumped with the remaining
    // milliseconds, rounded up, until the clock reaches the moment; a moment already past returns
    // at once.
    for (double now = double(m_clock.tickMs() - m_start); now < moment; now = double(m_clock.tickMs() - m_start))
        m_events.processPendingEvents(int(std::ceil(moment - now)));
}

// ---- the glide ----------------------------------------------------------------------------------

void moveCard(MovingImage& image, const MotionRequest& request, const MotionTiming& timing, CardSize card)
{
    MotionPace& pace = timing.pace;
    // A fine request, or a speed of 0 or less, uses FineStepMs for each step.
    const double step = request.fine || timing.speed <= 0 ? FineStepMs : double(timing.speed);
    const int s = timing.shadowed ? image.shadowWidth() : 0;
    // A coordinate below -9999 on either axis marks an unplaced target.
    const bool placed = !(request.to.x < -9999 || request.to.y < -9999);
    Point to = request.to;
    // With shadows on, the glide aims s pixels up and to the left of the target. With shadows off,
    // s is 0 and the glide aims at the target itself.
    if (request.targetHasShadow)
        to = {to.x - s, to.y - s};
    if (!placed)
        to = {-3 * card.width, -3 * card.height}; // off the table at the top left

    // No shadow while moving: the start is shown bare.
    if (pace.show(step))
        image.showAt(request.from, false, timing.scrollOffset);
    const std::vector<Point> path = motionPath(request.from, to, request.fine);
    // The path's last point is left out of this loop; it is drawn below, after waiting, whatever
    // the frames.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (pace.show(step))
            image.dragTo(path[i], false, timing.scrollOffset);
    Point final = to;
    // The pause at the near point lasts two steps before the picture settles onto the real target.
    // For an unplaced target the settle is skipped, and the card ends off the table.
    if (request.targetHasShadow && placed) {
        if (pace.show(2 * step))
            image.dragTo(to, false, timing.scrollOffset);
        final = request.to;
    }
    pace.reach();
    // The end state is always drawn, with the shadow when shadows are on. dragTo also shows the
    // picture if no frame has shown it yet.
    image.dragTo(final, timing.shadowed, timing.scrollOffset);
    if (request.commit)
        image.commit(timing.scrollOffset);
}

void animateDealtCard(MovingImage& image, bool faceUp, Point stock, Point target, const MotionTiming& timing,
                      CardSize card)
{
    MotionPace& pace = timing.pace;
    // The leaving point is a seventh of the card's size below and to the right of the stock: 71x96
    // cards give 10 and 13 pixels.
    const Point leaving{stock.x + card.width / 7, stock.y + card.height / 7};
    // 2 ms pass on the time line before the card appears.
    pace.pass(2);
    if (faceUp) {
        if (pace.show(2))
            image.showAt(stock, false, timing.scrollOffset);
        if (pace.show(1)) {
            image.hide(timing.scrollOffset); // the stock shows its back again
            image.showAt(leaving, false, timing.scrollOffset);
        }
    }
    // The glide is fine, has no shadow and is committed to the table buffer. The copy leaves the
    // caller's timing as it was.
    MotionTiming fine = timing;
    fine.shadowed = false;
    moveCard(image, {.from = leaving, .to = target, .fine = true, .commit = true}, fine, card);
}

} // namespace kst
