#pragma once
// One program per data folder. A second launch on the same folder (a double click on a saved game
// while the program runs) hands its saved game to the program already running and ends, so that
// two programs never write the same statistics and preferences.

#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

namespace kst {

class LaunchChannel : public QObject
{
    Q_OBJECT

public:
    // The channel of the data folder; two programs on the same folder find the same channel.
    explicit LaunchChannel(const std::string& dataDir, QObject* parent = nullptr);
    ~LaunchChannel() override;

    // A later launch's side: true when a program runs on the folder and took the saved game (an
    // empty path: nothing to open, the running program only comes to the front).
    bool handOver(const std::string& savedGame) const;
    // The first launch's side: from now on `received` gets what each later launch hands over.
    // False when the channel cannot be opened (the program then runs without it).
    bool listen(std::function<void(const std::string& savedGame)> received);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
    std::function<void(const std::string&)> m_received;
};

} // namespace kst
