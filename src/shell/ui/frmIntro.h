#pragma once
// The introduction window: the introduction text, "Always show on startup", Help and, when the
// international settings file exists, International.

#include "support/ui/QuillonDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace quillon {

class frmIntro : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmIntro(QWidget* parent = nullptr);
    // Fills the window for DisplayIntroText: caption, title, Continue, the text.
    void setIntroText(const QString& text);
    static constexpr int HelpContext = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    void Form_Load();
    void LocalizeForm();
    void cmdClose_Click();

    QLabel* lblTitle_;
    QTextEdit* txtIntro_;
    QCheckBox* chkAlwaysShow_;
    QPushButton* cmdClose_;
    QPushButton* cmdHelp_;
    QPushButton* cmdInternational_;
    bool unloaded_ = false;
};

}  // namespace quillon
