/*
 * Lets a second start reach the first over a local socket whose name both derive from the same
 * user and directory. Ask before listening: listen removes whatever server holds the name, which
 * would cut off an instance still running.
 */
#include "shell/main_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace quillon {

namespace {
constexpr char kRaise[] = "raise\n";
}

SingleInstance::SingleInstance(const QString& programDir, QObject* parent) : QObject(parent) {
    // cleanPath gives "dir/" and "dir" the same key, and twelve hex digits of the hash keep the
    // socket name short.
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(programDir).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = QStringLiteral("user");
    name_ = QStringLiteral("QUILLON-%1-%2").arg(user, QString::fromLatin1(key));
}

bool SingleInstance::askRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(500)) return false;
    socket.write(kRaise);
    socket.flush();
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen(std::function<void()> raise) {
    raise_ = std::move(raise);
    // A server left behind by an instance that crashed would refuse the name.
    QLocalServer::removeServer(name_);
    // Must precede listen, since the option applies when the socket is created.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* s = server_.nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("raise") && raise_) raise_();
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

}  // namespace quillon
