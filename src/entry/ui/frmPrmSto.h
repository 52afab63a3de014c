#pragma once
// Storage Profile: hard-disk prices and disk-space savings.

#include "entry/ui/ProfileForm.h"

namespace quillon {

// Fields: Corvane page tnm(0) disk price, tnm(1) suballocation savings, tnm(2) compression
// savings; existing page tnm(3) disk price; other page tnm(4) disk price, tnm(5) compression.
class frmPrmSto : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmSto(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    void AddCurrencyToLabels() override;

private:
    TnmLineEdit* tnm_[6] = {};
    QLabel* lbl_[6] = {};
};

}  // namespace quillon
