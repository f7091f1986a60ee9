#pragma once
// Where the main window stood and how big it was, kept in the preferences between runs.

#include "storage/ProfileFile.h"

class QWidget;

namespace kst {

class WindowPlacement {
public:
    explicit WindowPlacement(ProfileFile& config) : m_config(config) {}

    // The window placed as the last run left it (maximised unless it was not), brought back onto
    // the screen when it stood on another one.
    void restore(QWidget& window) const;
    // Maximised or not; the place and size only of a window that is not maximised.
    void save(const QWidget& window);

private:
    ProfileFile& m_config;
};

} // namespace kst
