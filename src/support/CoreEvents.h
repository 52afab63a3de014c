#pragma once
// The one object through which the window-free core tells the windows that something happened.
// Any number of windows may listen; each connects with itself as the context object, so that a
// closed window stops listening on its own. The core emits these without knowing who listens.

#include <QObject>

namespace quillon {

class CoreEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // After every run of the models (a run that rolled back or fell back to the defaults too):
    // the open results views show the new figures.
    void modelsRan();
    // After every change of the document's modified flag: the frame's indicator and title follow.
    void documentStateChanged();
    // A help button or key asked for a topic (0: the contents).
    void helpRequested(int topic);
    // An error message is about to show while the splash window is up: the splash moves to the
    // bottom of the window order, so the message is not hidden behind it.
    void errorShowing();
    // The hourglass: the outermost HourglassShow, the release that ends the last one (also one
    // release too many), and HourglassReset. The program shows the wait pointer by them
    // (ConnectHourglassCursor), so that the core needs no GUI library for it.
    void hourglassShown();
    void hourglassReleased();
    void hourglassReset();
};

// The program-wide instance.
CoreEvents& Events();

}  // namespace quillon
