#pragma once
// One running program per user and program directory. The first instance listens on a Unix
// socket in the user's runtime directory (mode 0700); a later start connects, hands over the
// files named on its command line and ends, and the first instance comes to the front and opens
// them. Only connections from the same user are heard.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace quillon {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // runtimeDir empty: the user's runtime directory (QStandardPaths::RuntimeLocation).
    explicit SingleInstance(const QString& programDir, const QString& runtimeDir = QString(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's path; empty when no usable one could be made (the program then runs on its
    // own, without a hand-over).
    QString socketPath() const { return path_; }

    // True when another instance took the hand-over: it comes to the front and opens the files
    // (absolute paths).
    bool handOver(const QStringList& files);
    // Starts listening for later starts; arrived is called with the files of each (none: just
    // come to the front). False when the socket could not be set up.
    bool listen(std::function<void(const QStringList&)> arrived);

    // The hand-over message and its reading, for the tests: a tag, then each file's name as its
    // bytes, each ending in a zero byte. Nothing when the message is not one.
    static QByteArray Message(const QStringList& files);
    static std::optional<QStringList> ReadMessage(const QByteArray& bytes);

private:
    struct Peer;
    void acceptPeers();
    void readPeer(Peer* peer);
    void dropPeer(Peer* peer);

    QString path_;
    int listenFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QList<Peer*> peers_;
    std::function<void(const QStringList&)> arrived_;
};

}  // namespace quillon
