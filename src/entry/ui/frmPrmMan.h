#pragma once
// Management Profile: network management hours per network.

#include "entry/ui/ProfileForm.h"

namespace quillon {

// Fields: network page n holds tnm(10n) .. tnm(10n+9) in the order server, desktop, licences,
// security, distribution, virus, print queues, routers, other, yearly increase.
class frmPrmMan : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmMan(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;

private:
    TnmLineEdit* tnm_[30] = {};
    QLabel* lbl_[30] = {};
    QGroupBox* fra_[3] = {};
};

}  // namespace quillon
