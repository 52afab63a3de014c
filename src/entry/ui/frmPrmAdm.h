#pragma once
// Administration Profile: administration task times and counts for Corvane and the compared
// network, and the administrator salary.

#include "entry/ui/ProfileForm.h"

namespace quillon {

// Fields: task page p (0 Corvane, 1 the compared network) holds, for task row r = 0..5,
// tnm(14p + 2r) the task time and tnm(14p + 2r + 1) the count, then tnm(14p + 12) the servers
// and tnm(14p + 13) the yearly increase; the salary page tnm(28) salary and tnm(29) growth.
class frmPrmAdm : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmAdm(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

    // The network that page 1 edits: 1 when the compared name is "Existing NOS", else 2.
    static int ComparedNetworkOfPage1();

protected:
    void LocalizeForm() override;
    void itbSetup() override {}
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    void AddCurrencyToLabels() override;

private:
    TnmLineEdit* tnm_[30] = {};
    QLabel* lbl_[30] = {};
    QLabel* lblHead_[4] = {};
    QGroupBox* fra_[3] = {};
    QLabel* lblNote_ = nullptr;
};

}  // namespace quillon
