#pragma once
// The presentation-text window: the longer text of the current view, with a heading.

#include "support/ui/QuillonDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillon {

class frmPresentText : public QuillonDialog {
    Q_OBJECT
public:
    frmPresentText(const QString& heading, const QString& text, QWidget* parent = nullptr);

    // Help opens this topic.
    static constexpr int HelpContext = 42;

private:
    QLabel* lblHeading_;
    QPlainTextEdit* txtText_;
    QPushButton* cmdClose_;
    QPushButton* cmdHelp_;
};

// Opens the window modally over parent.
void ShowPresentText(const QString& heading, const QString& text, QWidget* parent);

}  // namespace quillon
