#include "shell/EndOfGameQueue.h"

#include <QTimer>

#include <utility>

namespace kst {

namespace {

// An animation, an input filter or a dialog the player has open does not say when it ends: the
// queue looks again this much later.
constexpr int RetryMs = 50;

} // namespace

EndOfGameQueue::EndOfGameQueue(std::function<bool()> idle, QObject* parent)
    : QObject(parent), m_idle(std::move(idle))
{
}

void EndOfGameQueue::begin()
{
    ++m_depth;
}

void EndOfGameQueue::end()
{
    if (m_depth > 0 && --m_depth == 0 && waiting())
        post(0);
}

void EndOfGameQueue::add(std::function<void()> show)
{
    m_shows.push_back(std::move(show));
    if (m_depth == 0)
        post(0);
}

void EndOfGameQueue::showBeforeClosing()
{
    showWhileIdle();
}

void EndOfGameQueue::post(int delayMs)
{
    if (m_posted)
        return;
    m_posted = true;
    QTimer::singleShot(delayMs, this, [this] {
        m_posted = false;
        run();
    });
}

void EndOfGameQueue::run()
{
    // Come inside a piece of work or a show (both turn the event loop): their end goes on.
    if (m_depth > 0 || m_showing)
        return;
    showWhileIdle();
    if (waiting())
        post(RetryMs);
}

void EndOfGameQueue::showWhileIdle()
{
    // One at a time: a show may open a dialog whose event loop comes back here.
    while (!m_shows.empty() && !m_showing && m_idle()) {
        std::function<void()> show = std::move(m_shows.front());
        m_shows.pop_front();
        m_showing = true;
        show();
        m_showing = false;
    }
}

} // namespace kst
