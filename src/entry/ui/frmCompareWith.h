/*
 * Declares a dialog that also implements the TabbedForm interface, so ShowTabbedForm can run it
 * like the profile windows although it has no tabs.
 */
#pragma once
// "New": which network the new analysis compares Corvane with.

#include "support/ui/QuillonDialog.h"
#include "support/ui/WindowUtil.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillon {

class frmCompareWith : public QuillonDialog, public TabbedForm {
    Q_OBJECT

public:
    explicit frmCompareWith(QWidget* parent = nullptr);
    // Opens the dialog modally; True when left with OK.
    static bool Show(QWidget* parent);

    QDialog* formDialog() override { return this; }
    void formLoad() override;

    void opt_Click(int index);
    void cmdOk_Click();
    void cmdCancel_Click();

    QRadioButton* opt(int i) const { return opt_[i]; }
    QLineEdit* txtOther() const { return txtOther_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

protected:
    // Escape arrives as reject(), so it leaves by the same way as the Cancel button.
    void reject() override { cmdCancel_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LocalizeForm();

    // Set by the first formLoad; later calls then do nothing.
    bool loaded_ = false;
    QGroupBox* fra0_;
    // Index 0 locks txtOther_, index 1 opens it for a name.
    QRadioButton* opt_[2];
    QLineEdit* txtOther_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

}  // namespace quillon
