/*
 * Covers the table widget's picture with plain green, then draws two pause pictures from the
 * resources on it, centred across the width and stacked with a gap. On a device scale other than
 * 1, each picture is scaled by the card art when both exist. The pictures are uncovered in eight
 * steps, each showing a taller band around their middle rows, with a 25 ms delay between steps
 * only when animated.
 */
#include "shell/PauseCover.h"

#include "platform/CardArt.h"
#include "shell/TableWidget.h"
#include "storage/Routines.h"
#include "table/Layout.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace kst {

void PauseCover::paint(int windowHeight, bool animated)
{
    const Colour PauseGreen = rgb(0, 128, 0);
    QtBitmap& window = m_table.picture();
    window.fillRect({0, 0, window.width(), window.height()}, PauseGreen);
    // On a finer screen the pictures are scaled to it; they lie on the cover's own green.
    const double scale = m_table.deviceScale();
    const auto picture = [&](const char* name) {
        std::unique_ptr<Bitmap> drawn = m_ports.resources.bitmap(name);
        CardArt* art = m_ports.graphics.cardArt();
        if (drawn && art && scale != 1)
            if (std::unique_ptr<Bitmap> scaled = art->scaled(
                    *drawn, {scaledLength(drawn->width(), scale), scaledLength(drawn->height(), scale)}))
                drawn = std::move(scaled);
        return drawn;
    };
    const std::unique_ptr<Bitmap> first = picture("BMP_PAUSE_1");
    const std::unique_ptr<Bitmap> second = picture("BMP_PAUSE_2");
    // This update comes before the pictures are checked, so a missing picture still leaves a green
    // cover on screen.
    m_table.update();
    if (!first || !second)
        return;
    // At scale 1, with windowHeight 600 and pictures 100 and 80 high: (600 - 100 - 80 - 45) / 2 =
    // 187. A short window never puts the top above 100.
    const int top = std::max((scaledLength(windowHeight, scale) - first->height() - second->height() - scaledLength(45, scale)) / 2,
                             scaledLength(100, scale));
    const Point at1{(window.width() - first->width()) / 2, top};
    const Point at2{(window.width() - second->width()) / 2, top + first->height() + scaledLength(15, scale)};
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        for (const auto& [picture, at] : {std::pair{first.get(), at1}, {second.get(), at2}}) {
            // For a picture 80 high at step 2: shown = 20 and from = 30, so rows 30 to 49 are
            // copied. Step 8 copies every row.
            const int shown = picture->height() * step / Steps;
            const int from = (picture->height() - shown) / 2;
            window.copyTransparent(*picture, {0, from, picture->width(), shown}, {at.x, at.y + from}, PauseGreen);
        }
        m_table.update();
        if (step < Steps && animated)
            delay(m_ports.clock, m_ports.events, 25);
    }
}

} // namespace kst
