/*
 * Shows a bitmap sized in device pixels inside the widget, and batches repaint requests so that
 * changes reach the screen at most about once per display frame. showChanged turns a picture
 * rectangle into widget pixels and adds it to m_changed. If no frame is pending, it starts the
 * single-shot timer, timed from the last frame. showFrame then hands the whole region to Qt in one
 * update and empties it. paintEvent copies each rectangle out of the picture, and when the picture
 * no longer matches the widget's size or density it queues one refit. Mouse events go to whichever
 * callbacks are set.
 */
#include "shell/TableWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace kst {

TableWidget::TableWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tableWidget"));
    // Qt does not erase the area before paintEvent, which draws over each rectangle of the region
    // from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking is on so onMove also receives moves made with no button held.
    setMouseTracking(true);
    // Single-shot, so at most one frame is pending. The precise timer keeps the millisecond delay
    // close.
    m_nextFrame.setSingleShot(true);
    m_nextFrame.setTimerType(Qt::PreciseTimer);
    connect(&m_nextFrame, &QTimer::timeout, this, &TableWidget::showFrame);
}

int TableWidget::frameMs() const
{
    const QScreen* display = screen();
    // With no screen, or a rate of 1 Hz or less, 60 Hz is assumed.
    const qreal hertz = display && display->refreshRate() > 1 ? display->refreshRate() : 60;
    // Rounded to whole milliseconds: 60 Hz gives 16.67 + 0.5, so 17; 144 Hz gives 7; 300 Hz gives
    // 3, clamped to 4; 10 Hz gives 100, clamped to 50.
    return std::clamp(int(1000 / hertz + 0.5), 4, 50);
}

Point TableWidget::pictureAt(QPointF at) const
{
    const double scale = deviceScale();
    // Floor picks the device pixel that holds the point: at scale 1.5, x = 3.5 becomes 5.25, so 5.
    return {int(std::floor(at.x() * scale)), int(std::floor(at.y() * scale))};
}

void TableWidget::showChanged(const Rect& area)
{
    // In widget pixels, rounded outward.
    const double scale = deviceScale();
    // The left and top edges round down and the right and bottom edges round up, so the widget
    // rectangle covers every device pixel that changed. At scale 2, x = 3 gives floor(1.5) = 1.
    const int left = int(std::floor(area.x / scale)), top = int(std::floor(area.y / scale));
    const int right = int(std::ceil(area.right() / scale)), bottom = int(std::ceil(area.bottom() / scale));
    m_changed += QRect(left, top, right - left, bottom - top);
    // A frame is already pending, and this area joins its region.
    if (m_nextFrame.isActive())
        return;
    // Before any frame, the full interval counts as elapsed, so the first change shows at once.
    const qint64 sinceLast = m_lastFrame.isValid() ? m_lastFrame.elapsed() : frameMs();
    // For example, with 17 ms frames and 5 ms since the last frame, the delay is 12 ms; after 30
    // ms it is 0.
    m_nextFrame.start(int(std::max<qint64>(frameMs() - sinceLast, 0)));
}

void TableWidget::showFrame()
{
    // The clock restarts when the update is requested, not when Qt paints.
    m_lastFrame.start();
    update(m_changed);
    // Emptied, so the next change starts a new region and a new timer.
    m_changed = QRegion();
}

void TableWidget::paintEvent(QPaintEvent* event)
{
    // Only the changed rectangles: a moving card and the place it left are far apart. Each
    // picture pixel lands on one device pixel.
    if (!pictureFits() && !m_refitting) {
        // Moved to a screen of another density: the table is drawn again for it, first.
        m_refitting = true;
        // The refit runs after this paint returns, and this paint still draws from the old
        // picture. m_refitting keeps further paints from queueing more refits until it runs.
        QTimer::singleShot(0, this, [this] {
            m_refitting = false;
            fitPicture();
            if (onResize)
                onResize();
        });
    }
    QPainter painter(this);
    const double scale = deviceScale();
    // Region rectangles are in widget pixels and the source is scaled into picture pixels. At
    // scale 2, (10,10,5,5) is read from (20,20,10,10).
    for (const QRect& area : event->region())
        painter.drawImage(QRectF(area), m_picture.image(),
                          QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale));
}

void TableWidget::fitPicture()
{
    const double scale = deviceScale();
    // Ceil covers a partial last pixel: a width of 101 at scale 1.5 is 151.5, so 152.
    m_picture.resize(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)));
}

void TableWidget::resizeEvent(QResizeEvent*)
{
    fitPicture();
    if (onResize)
        onResize();
}

bool TableWidget::pictureFits() const
{
    const double scale = deviceScale();
    // Uses the same formula as fitPicture, so it is true exactly when the picture was sized for
    // the current size and scale.
    return m_picture.width() == int(std::ceil(width() * scale))
        && m_picture.height() == int(std::ceil(height() * scale));
}

void TableWidget::mousePressEvent(QMouseEvent* event)
{
    // With no callback set, the event is dropped. The same holds for the three handlers below.
    if (onPress)
        onPress(event);
}

void TableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event);
}

void TableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event);
}

void TableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (onDoubleClick)
        onDoubleClick(event);
}

} // namespace kst
