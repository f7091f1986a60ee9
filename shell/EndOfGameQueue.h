#pragma once
// What the end of a game shows (the hi-score congratulation, the winning display and the game-won
// dialog) waits here until the window is done with the work that ended the game. A move, the
// solution played, automatic play, a hint's move and a deal all turn the event loop inside them
// while cards glide, so a dialog merely posted to the event loop could still open inside them,
// under the input filter that holds the player off meanwhile, and nobody could close it. The
// shows run in order from the event loop once the outermost piece of work has returned and the
// window is idle.

#include <QObject>

#include <deque>
#include <functional>

namespace kst {

class EndOfGameQueue : public QObject
{
public:
    // idle: whether the window may open a dialog now (no cards moving, no input filter, no
    // dialog or popup menu open).
    explicit EndOfGameQueue(std::function<bool()> idle, QObject* parent = nullptr);

    // A piece of work under way, for its scope; pieces nest.
    class Work {
    public:
        explicit Work(EndOfGameQueue& queue) : m_queue(queue) { m_queue.begin(); }
        ~Work() { m_queue.end(); }
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

    private:
        EndOfGameQueue& m_queue;
    };
    // The same for work that starts and ends in different places.
    void begin();
    void end();
    bool working() const { return m_depth > 0; }

    // Shown after what waits already.
    void add(std::function<void()> show);
    bool waiting() const { return !m_shows.empty(); }
    // The window is closing and will show nothing later: what waits is shown now if the window
    // is idle, whatever command it is in.
    void showBeforeClosing();

private:
    void post(int delayMs);
    void run();
    void showWhileIdle();

    std::function<bool()> m_idle;
    std::deque<std::function<void()>> m_shows;
    int m_depth = 0;
    bool m_posted = false;
    bool m_showing = false;
};

} // namespace kst
