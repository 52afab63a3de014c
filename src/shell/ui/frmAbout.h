#pragma once
// The about window: title, version, contact and credit lines, ownership, the legal notice and
// the special promotion.

#include "support/ui/QuillonDialog.h"

class QTextEdit;

namespace quillon {

class frmAbout : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    static constexpr int HelpContext = 24;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTextEdit* txtDisclaimer_;
};

// The promotion notice.
class frmDemo : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmDemo(QWidget* parent = nullptr);
};

}  // namespace quillon
