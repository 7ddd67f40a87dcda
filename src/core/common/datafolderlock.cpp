#include "datafolderlock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace moratix {

namespace {

// What the first window is sent; anything else on its server is no start of ours.
const QByteArray kComeForward = QByteArrayLiteral("premier-plan\n");
constexpr int kTellTimeoutMs = 1000;

} // namespace

DataFolderLock::DataFolderLock(QString dataFolder, QObject *parent)
    : QObject(parent), folder_(std::move(dataFolder)), lock_(QDir(folder_).filePath(kLockFileName))
{
    // A window stays open for days: only a lock whose program is gone is stale, never one
    // merely old.
    lock_.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

QString DataFolderLock::serverName() const
{
    // The same folder reached by another path is the same folder.
    const QString canonical = QFileInfo(folder_).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QDir::cleanPath(folder_) : canonical).toUtf8();
    return QStringLiteral("moratix-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

DataFolderLock::Outcome DataFolderLock::acquire()
{
    QDir().mkpath(folder_);
    if (!lock_.tryLock(0)) {
        if (lock_.error() != QLockFile::LockFailedError)
            return Outcome::NotLockable;
        return tellTheFirst() ? Outcome::HeldElsewhere : Outcome::HeldElsewhereSilent;
    }
    server_ = std::make_unique<QLocalServer>();
    // A server left by a crash answers no one; the lock says it is ours to replace.
    QLocalServer::removeServer(serverName());
    if (server_->listen(serverName())) {
        connect(server_.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = server_->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->canReadLine() && socket->readLine() == kComeForward)
                        emit secondStartRefused();
                });
            }
        });
    }
    return Outcome::Held;
}

bool DataFolderLock::tellTheFirst() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(kTellTimeoutMs))
        return false;
    socket.write(kComeForward);
    const bool sent = socket.waitForBytesWritten(kTellTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

QString secondStartMessage(DataFolderLock::Outcome outcome, const QString &dataFolder)
{
    const QString first = QStringLiteral("Le programme est déjà ouvert sur le dossier de données %1.")
                              .arg(QDir::toNativeSeparators(dataFolder));
    if (outcome == DataFolderLock::Outcome::HeldElsewhere)
        return first + QStringLiteral(" Sa fenêtre a été mise au premier plan.");
    return first + QStringLiteral(" Veuillez utiliser la fenêtre déjà ouverte.");
}

} // namespace moratix
