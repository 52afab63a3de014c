#pragma once
// The splash window: title, version, ownership and liability notice, shown top-most while the
// program starts; it closes after five seconds, on a click or on any key.

#include <QWidget>

class QLabel;
class QTimer;

namespace quillon {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    void Form_Load();
    // Whether a splash window is up: from its creation until it closes.
    static bool Showing();
    static constexpr int ShowMs = 5000;

Q_SIGNALS:
    void unloaded();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QLabel* lblOwnership_;
    QLabel* lblNotice_;
    QLabel* imgLogo_;
    QTimer* timer_;
    bool done_ = false;
    static inline bool showing_ = false;
};

}  // namespace quillon
