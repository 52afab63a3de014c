#pragma once
// Single instance: the first instance listens on a local socket named after the user and the
// program directory; a second instance asks it to raise its window and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace quillon {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& programDir, QObject* parent = nullptr);
    // True when another instance answered (it has been asked to raise itself).
    bool askRunningInstance();
    // Starts listening for later instances; raise is called when one asks.
    void listen(std::function<void()> raise);

private:
    QString name_;
    QLocalServer server_;
    std::function<void()> raise_;
};

}  // namespace quillon
