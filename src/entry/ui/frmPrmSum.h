#pragma once
// Summary Profile: the cost of funds.

#include "entry/ui/ProfileForm.h"

namespace quillon {

class frmPrmSum : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmSum(QWidget* parent = nullptr);
    // Opens the window modally (page -1: its own first tab); True when left with OK.
    static bool Show(QWidget* parent, int page = -1);

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;

private:
    TnmLineEdit* tnm0_;
    QLabel* lbl0_;
    QGroupBox* fra0_;
};

}  // namespace quillon
