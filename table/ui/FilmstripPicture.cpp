/*
 * Paints one frame of a filmstrip, frame k being the slice k control widths into the bitmap. A
 * keyed copy with the transparent colour cleared is rebuilt whenever the strip or the colour
 * changes, and a timer drives step while playing with a positive interval.
 */
#include "table/ui/FilmstripPicture.h"

#include <QPainter>

namespace kst {

FilmstripPicture::FilmstripPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(30, 30);
    connect(&m_timer, &QTimer::timeout, this, &FilmstripPicture::step);
}

void FilmstripPicture::setBitMap(const QImage& bitmap)
{
    // ARGB32 lets setTransparentColor treat each scan line as an array of QRgb words.
    m_bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    setTransparentColor(m_transparent); // keys the new strip
    resize(width(), m_bitmap.isNull() ? 30 : m_bitmap.height());
    update();
}

void FilmstripPicture::setTransparentColor(int colour)
{
    m_transparent = colour;
    m_keyed = m_bitmap;
    if (colour >= 0 && !m_keyed.isNull()) {
        // Alpha is ignored on both sides: with colour 0xFF00FF, a pixel 0x80FF00FF matches too and
        // becomes fully transparent.
        const QRgb key = 0xff000000u | QRgb(colour);
        for (int y = 0; y < m_keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_keyed.scanLine(y));
            for (int x = 0; x < m_keyed.width(); ++x)
                if ((line[x] | 0xff000000u) == key)
                    line[x] = 0;
        }
    }
    update();
}

void FilmstripPicture::setFrameCount(int count)
{
    // Kept at least 1 so the modulo in setFrame never divides by zero; frame 5 with a new count of
    // 3 becomes frame 2.
    m_frameCount = std::max(count, 1);
    setFrame(m_frame);
}

void FilmstripPicture::setFrame(int frame)
{
    const int wrapped = frame < 0 ? m_frameCount - 1 : frame % m_frameCount;
    if (wrapped == m_frame)
        return;
    m_frame = wrapped;
    emit OnChangeFrame(this, frame);
    update();
}

void FilmstripPicture::setInterval(int ms)
{
    m_interval = ms;
    updateTimer();
}

void FilmstripPicture::setPlay(bool play)
{
    m_play = play;
    updateTimer();
}

void FilmstripPicture::updateTimer()
{
    if (m_play && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void FilmstripPicture::step()
{
    // Stepping back from frame 0 passes -1, which setFrame turns into the last frame.
    setFrame(m_reverse ? (m_frame == 0 ? -1 : m_frame - 1) : m_frame + 1);
    const int end = m_reverse ? 0 : m_frameCount - 1;
    if (!m_loop && m_frame == end)
        setPlay(false);
}

void FilmstripPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_bitmap.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    const QRect slice(m_frame * width(), 0, width(), height());
    // Filled first so the cleared pixels of the keyed strip show the widget's background.
    if (m_transparent >= 0)
        painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.drawImage(QPoint(0, 0), m_transparent >= 0 ? m_keyed : m_bitmap, slice);
}

} // namespace kst
