#pragma once
// The trace dialog: the traced categories and the flush-after-write switch.

#include "support/ui/QuillonDialog.h"

class QCheckBox;
class QPushButton;

namespace quillon {

class frmTrace : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmTrace(QWidget* parent = nullptr);
    QCheckBox* levelBox(int index) const { return chkLevels_[index]; }

private:
    void LocalizeForm();
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QCheckBox* chkLevels_[12];
    QCheckBox* chkFlush_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace quillon
