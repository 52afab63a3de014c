#pragma once
// Downtime Analysis Profile: downtime per network and the user salary.

#include "entry/ui/ProfileForm.h"

namespace quillon {

// Fields: network page n holds tnm(3n) downtime minutes, tnm(3n+1) users unproductive,
// tnm(3n+2) yearly increase; the salary page tnm(9) salary and tnm(10) salary growth.
class frmPrmDwn : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmDwn(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    void AddCurrencyToLabels() override;

private:
    TnmLineEdit* tnm_[11] = {};
    QLabel* lbl_[11] = {};
    QGroupBox* fra_[4] = {};
    QLabel* lblNote_ = nullptr;
};

}  // namespace quillon
