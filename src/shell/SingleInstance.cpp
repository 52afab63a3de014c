#include "shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace quillon {

namespace {

constexpr char kTag[] = "QUILLON-OPEN";
// A hand-over larger than this is not one of ours.
constexpr qsizetype kMaxMessage = 256 * 1024;

bool FillAddress(const QString& path, sockaddr_un& addr) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<size_t>(bytes.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// A connected stream socket to path, or -1.
int ConnectTo(const QString& path) {
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done,
                                 static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Whether the other end of a connection runs as this user.
bool SameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

}  // namespace

struct SingleInstance::Peer {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
};

SingleInstance::SingleInstance(const QString& programDir, const QString& runtimeDir,
                               QObject* parent)
    : QObject(parent) {
    // Qt makes the runtime directory the user's own, mode 0700; a directory that another user
    // could reach is not used.
    const QString dir = runtimeDir.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                            : runtimeDir;
    struct stat st {};
    if (dir.isEmpty() || ::stat(QFile::encodeName(dir).constData(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        return;
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(programDir).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    path_ = dir + QStringLiteral("/QUILLON-") + QString::fromLatin1(key);
    sockaddr_un addr;
    if (!FillAddress(path_, addr)) path_.clear();
}

SingleInstance::~SingleInstance() {
    for (Peer* p : std::as_const(peers_)) {
        ::close(p->fd);
        delete p;
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

QByteArray SingleInstance::Message(const QStringList& files) {
    QByteArray m(kTag, sizeof kTag);  // with its zero byte
    for (const QString& f : files) {
        m += QFile::encodeName(f);
        m += '\0';
    }
    return m;
}

std::optional<QStringList> SingleInstance::ReadMessage(const QByteArray& bytes) {
    const QByteArray tag(kTag, sizeof kTag);
    if (!bytes.startsWith(tag) || !bytes.endsWith('\0') || bytes.size() > kMaxMessage)
        return std::nullopt;
    QStringList files;
    qsizetype at = tag.size();
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\0', at);
        const QByteArray name = bytes.mid(at, end - at);
        // Only absolute names are taken: the sender resolved them in its own folder.
        if (name.isEmpty() || !name.startsWith('/')) return std::nullopt;
        files << QFile::decodeName(name);
        at = end + 1;
    }
    return files;
}

bool SingleInstance::handOver(const QStringList& files) {
    if (path_.isEmpty()) return false;
    const int fd = ConnectTo(path_);
    if (fd < 0) return false;
    const bool sent = WriteAll(fd, Message(files));
    ::shutdown(fd, SHUT_WR);
    // The first instance answers with one byte once it has the message; a dead or foreign
    // listener gives none, and this start then goes on by itself.
    char ack = 0;
    ssize_t n = -1;
    if (sent) {
        timeval wait{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        do n = ::recv(fd, &ack, 1, 0);
        while (n < 0 && errno == EINTR);
    }
    ::close(fd);
    return n == 1 && ack == '+';
}

bool SingleInstance::listen(std::function<void(const QStringList&)> arrived) {
    if (path_.isEmpty() || listenFd_ >= 0) return false;
    arrived_ = std::move(arrived);
    sockaddr_un addr;
    FillAddress(path_, addr);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const QByteArray name = QFile::encodeName(path_);
    int rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    if (rc != 0 && errno == EADDRINUSE) {
        // A socket left behind by an instance that ended without removing it: nobody answers
        // on it, so it is replaced. One that answers belongs to a running instance.
        const int probe = ConnectTo(path_);
        if (probe >= 0) {
            ::close(probe);
            ::close(fd);
            return false;
        }
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(name.constData());
        rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    }
    if (rc != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    ::chmod(name.constData(), 0600);
    listenFd_ = fd;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptPeers(); });
    return true;
}

void SingleInstance::acceptPeers() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (!SameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* peer = new Peer;
        peer->fd = fd;
        peer->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        peers_ << peer;
        connect(peer->notifier, &QSocketNotifier::activated, this,
                [this, peer] { readPeer(peer); });
    }
}

void SingleInstance::readPeer(Peer* peer) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(peer->fd, buf, sizeof buf, 0);
        if (n > 0) {
            peer->received.append(buf, n);
            if (peer->received.size() > kMaxMessage) return dropPeer(peer);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // more to come
        break;                                                           // the end, or an error
    }
    const std::optional<QStringList> files = ReadMessage(peer->received);
    if (files) {
        WriteAll(peer->fd, QByteArray(1, '+'));
        dropPeer(peer);
        if (arrived_) arrived_(*files);
        return;
    }
    dropPeer(peer);
}

void SingleInstance::dropPeer(Peer* peer) {
    peers_.removeOne(peer);
    peer->notifier->setEnabled(false);
    peer->notifier->deleteLater();
    ::close(peer->fd);
    delete peer;
}

}  // namespace quillon
