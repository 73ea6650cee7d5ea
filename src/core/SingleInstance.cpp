#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

QString Canonical(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

} // namespace

TSingleInstance::TSingleInstance(const QString &folder, QObject *parent)
    : QObject(parent), fFolder(Canonical(folder)), fLock(fFolder + QStringLiteral("/KKAL.mdb.lock"))
{
    // A lock is stale only when the copy that took it is gone, however long it has run.
    fLock.setStaleLockTime(0);
    connect(&fServer, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
}

QString TSingleInstance::ServerName(const QString &folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(Canonical(folder).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("sytomir-") + QString::fromLatin1(hash.toHex().left(16));
}

bool TSingleInstance::Claim()
{
    if (!fLock.tryLock(0)) {
        if (fLock.error() == QLockFile::LockFailedError) {
            CallRunning();
            return false;
        }
        // A folder where no lock can be written (read-only) cannot be written by a second
        // copy either: the program runs unguarded.
    }
    const QString name = ServerName(fFolder);
    // Holding the lock, a socket left by a copy that crashed is ours to replace.
    QLocalServer::removeServer(name);
    fServer.setSocketOptions(QLocalServer::UserAccessOption);
    fServer.listen(name);
    return true;
}

void TSingleInstance::Accept()
{
    while (QLocalSocket *client = fServer.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (client->canReadLine() && client->readLine() == RaiseRequest)
                Q_EMIT Raise();
        });
    }
}

void TSingleInstance::CallRunning()
{
    // The running copy may be starting up and not listening yet: it is given a moment.
    const QDeadlineTimer deadline(2000);
    QLocalSocket socket;
    while (!deadline.hasExpired()) {
        socket.connectToServer(ServerName(fFolder));
        if (socket.waitForConnected(200)) {
            socket.write(RaiseRequest);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(50);
    }
}
