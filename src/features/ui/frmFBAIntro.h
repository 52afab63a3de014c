#pragma once
// Asks for the name of the product the comparison is made against, with an introductory text.

#include "support/ui/QuillonDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace quillon {

class frmFBAIntro : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmFBAIntro(QWidget* parent = nullptr);
    QLineEdit* nameBox() const { return txtName_; }
    QPlainTextEdit* introBox() const { return txtIntro_; }
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    QLineEdit* txtName_;
    QPlainTextEdit* txtIntro_;
};

}  // namespace quillon
