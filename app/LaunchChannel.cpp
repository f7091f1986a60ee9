#include "app/LaunchChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace kst {

namespace {

// How long a launch waits for the running program to answer; a program that does not answer
// in time is taken for gone.
constexpr int AnswerMs = 2000;
// The running program's answer once it has taken the message.
constexpr char Taken[] = "taken\n";

} // namespace

LaunchChannel::LaunchChannel(const std::string& dataDir, QObject* parent) : QObject(parent)
{
    // A short name from the folder's full path: the same folder however it was written.
    const QString folder = QDir::cleanPath(QDir(QString::fromStdString(dataDir)).absolutePath());
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_name = QStringLiteral("kestrane-") + QString::fromLatin1(digest);
}

LaunchChannel::~LaunchChannel() = default;

bool LaunchChannel::handOver(const std::string& savedGame) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(AnswerMs))
        return false;
    // One line: the saved game's path (UTF-8), or nothing.
    socket.write(QByteArray::fromStdString(savedGame) + '\n');
    if (!socket.waitForBytesWritten(AnswerMs))
        return false;
    while (socket.bytesAvailable() < qint64(sizeof(Taken) - 1))
        if (!socket.waitForReadyRead(AnswerMs))
            return false;
    return socket.readAll().startsWith(Taken);
}

bool LaunchChannel::listen(std::function<void(const std::string&)> received)
{
    m_received = std::move(received);
    m_server = new QLocalServer(this);
    // Only this user's programs may hand over files.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Left over by a program that ended without closing it (nobody answered handOver).
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray line = socket->readLine().trimmed();
                socket->write(Taken);
                socket->flush();
                socket->disconnectFromServer();
                m_received(line.toStdString());
            });
        }
    });
    return true;
}

} // namespace kst
