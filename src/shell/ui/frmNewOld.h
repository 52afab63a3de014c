#pragma once
// The new-or-open question of the launcher's analysis command.

#include "support/ui/QuillonDialog.h"

class QRadioButton;
class QPushButton;

namespace quillon {

class frmNewOld : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmNewOld(QWidget* parent = nullptr);

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    QRadioButton* optNew_;
    QRadioButton* optOpen_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace quillon
