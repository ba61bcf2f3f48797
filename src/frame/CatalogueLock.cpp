/*
 * Keeps a second copy of the program off a catalogue folder. acquire takes a lock file beside the
 * database and, once it holds it, opens a local server whose name comes from the folder. A copy
 * that fails to get the lock calls askHolderToShow, which writes a short message to that server.
 * The holder emits showRequested when it reads the message. release closes the server and gives up
 * the lock.
 */
#include "frame/CatalogueLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace vindel {

namespace {

const QByteArray kShow = "zeigen\n";

// One name per catalogue folder, short enough for a socket path.
QString serverNameFor(const QString &programDir)
{
    // The canonical path is empty when the folder does not exist, and the cleaned path is used
    // instead. The name is "vindel-" plus the first 20 hex digits of the hash, 27 characters in
    // all.
    const QString folder = QFileInfo(programDir).canonicalFilePath().isEmpty()
                               ? QDir::cleanPath(programDir)
                               : QFileInfo(programDir).canonicalFilePath();
    return QStringLiteral("vindel-")
           + QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace

CatalogueLock::CatalogueLock(const QString &programDir)
    : m_lock(programDir + QStringLiteral("Pflanzen.mdb.lock")), m_serverName(serverNameFor(programDir))
{
    // Never stale by age: a lock is given up only when its program no longer runs.
    m_lock.setStaleLockTime(0);
}

CatalogueLock::~CatalogueLock()
{
    if (m_server)
        m_server->close();
}

bool CatalogueLock::acquire()
{
    // A zero timeout tries only once. Only LockFailedError, another process holding the lock,
    // gives false; any other error lets this copy go on with neither lock nor server.
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    m_server = new QLocalServer(this);
    // A socket a crashed copy left behind would keep the name taken.
    QLocalServer::removeServer(m_serverName);
    if (m_server->listen(m_serverName)) {
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *caller = m_server->nextPendingConnection()) {
                connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
                connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
                    // Matches the message without its newline anywhere in what has arrived.
                    if (caller->readAll().contains(kShow.trimmed()))
                        emit showRequested();
                });
            }
        });
    }
    return true;
}

void CatalogueLock::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock.isLocked())
        m_lock.unlock();
}

void CatalogueLock::askHolderToShow() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(1000))
        return;
    socket.write(kShow);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
}

} // namespace vindel
