#pragma once
// The base of every modal dialog of the program. Its done() is the one place that records how the
// last modal dialog was closed; ShowTabbedForm and the commands that open a dialog read it.

#include <QDialog>

namespace quillon {

class QuillonDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Records the result (OK for Accepted, Cancel otherwise) and closes the dialog.
    void done(int r) override;
};

// True when the last modal dialog was closed with OK; false after Cancel, Close or Escape and
// before any dialog was closed.
bool LastDialogAccepted();

}  // namespace quillon
