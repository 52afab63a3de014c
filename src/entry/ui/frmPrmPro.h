#pragma once
// Productivity Profile: time savings from network applications per network, and the user salary.

#include "entry/ui/ProfileForm.h"

namespace quillon {

// Fields: network page n holds tnm(6n) .. tnm(6n+4) (mail, scheduling, collaboration, documents,
// forms), tnm(6n+5) the users implementing the applications, and the total caption lblTotal(n);
// the salary page tnm(18) salary and tnm(19) salary growth.
class frmPrmPro : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmPro(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

    // Recomputes the total caption of network page n.
    void UpdateTotal(int n);

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    void AddCurrencyToLabels() override;

private:
    TnmLineEdit* tnm_[20] = {};
    QLabel* lbl_[20] = {};  // captions of the fields (lbl(6n+5) is the users caption)
    QLabel* lblTotalCap_[3] = {};
    QLabel* lblTotal_[3] = {};
    QLabel* lblIntro_[3] = {};
    QGroupBox* fra_[4] = {};
    QLabel* lblNote_ = nullptr;
};

}  // namespace quillon
