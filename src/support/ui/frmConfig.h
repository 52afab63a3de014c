#pragma once
// The preferences dialog: tooltips, exit confirmation, the introduction window and graph
// printing.

#include "support/ui/QuillonDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quillon {

class frmConfig : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmConfig(QWidget* parent = nullptr);
    static constexpr int HelpContext = 25;

private:
    void LocalizeForm();
    void Form_Load();
    void cmdOK_Click();

    QTabWidget* itb_;
    QComboBox* cboTipDelay_;
    QCheckBox* chkConfirmExit_;
    QCheckBox* chkAlwaysShowIntro_;
    QRadioButton* optGraphPrint_[2];
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
};

}  // namespace quillon
