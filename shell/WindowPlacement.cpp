/*
 * Restores and saves the main window's place, size and maximised switch in the "Preference"
 * section of the config. restore reads the four numbers, with defaults drawn from the primary
 * screen's available area, pulls the position back onto that screen, applies a minimum size, and
 * maximises if the switch is on. save always writes the switch, but writes the geometry only for a
 * window that is not maximised, so the last normal geometry survives a maximised session.
 */
#include "shell/WindowPlacement.h"

#include "storage/Preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kst {

void WindowPlacement::restore(QWidget& window) const
{
    // With no primary screen, a 1280 by 1024 area stands in for it.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    const int left = int(m_config.readNumber("Preference", "MainWindowState_Left", 50));
    const int top = int(m_config.readNumber("Preference", "MainWindowState_Top", 50));
    // The default size leaves a 150-pixel margin: a 1920 by 1080 area gives 1770 by 930.
    const int width = int(m_config.readNumber("Preference", "MainWindowState_Width", screen.width() - 150));
    // The corner is clamped into the screen, at least 100 pixels before its right and bottom
    // edges. The max keeps the clamp range valid on very small screens. Width and height are at
    // least 320 by 240.
    const int height = int(m_config.readNumber("Preference", "MainWindowState_Height", screen.height() - 150));
    // A placement from another screen is brought back where the window can be reached.
    window.setGeometry(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - 100)),
                       std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() - 100)),
                       std::max(width, 320), std::max(height, 240));
    // The flag is added to the window's current state, not put in place of it.
    if (isOn(m_config, Switch::MainWindowMaximized))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WindowPlacement::save(const QWidget& window)
{
    const bool maximised = window.isMaximized();
    setOn(m_config, Switch::MainWindowMaximized, maximised);
    // A maximised window's geometry is not stored; the values saved before it was maximised stay.
    if (maximised)
        return;
    const QRect placed = window.geometry();
    m_config.writeNumber("Preference", "MainWindowState_Left", placed.x());
    m_config.writeNumber("Preference", "MainWindowState_Top", placed.y());
    m_config.writeNumber("Preference", "MainWindowState_Width", placed.width());
    m_config.writeNumber("Preference", "MainWindowState_Height", placed.height());
}

} // namespace kst
