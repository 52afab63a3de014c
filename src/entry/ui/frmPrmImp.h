#pragma once
// Implementation Profile: implementation costs per network and year (one year at a time, on a
// working copy), and the current network profile. In the current-network mode (new-analysis flag
// set) it is the first question of a new analysis and shows only the current-network page.

#include <QComboBox>

#include "entry/ui/ProfileForm.h"
#include "model/Params.h"

namespace quillon {

// Controls: network page n (pnl0 Corvane, pnl1 existing, pnl2 other) holds cboYearSelector<n>,
// tnmNosLic<2n> (users), tnmNosLic<2n+1> (price per user), lblTotal<n>, and the cost fields
// tnm<13n> .. tnm<13n+12>; the current-network page pnl4 holds tnm52 .. tnm61 and lblTotal4.
class frmPrmImp : public ProfileForm {
    Q_OBJECT

public:
    explicit frmPrmImp(QWidget* parent = nullptr);
    // Opens the window modally; the mode follows the new-analysis flag.
    static bool Show(QWidget* parent, int page = -1);
    // Sets the new-analysis flag and opens the window in its current-network mode.
    static bool ShowCurrentNetwork(QWidget* parent);

    void formLoad() override;
    bool currentNetworkMode() const { return currentNetwork_; }

    // The checks of the current-network page: 52 (users), 59 (storage) or 0.
    int ValidateCommon();
    // 54 when tab is the last tab and the server total is below 1, else 0.
    int ValidateModelConstraints(int tab);
    void ShowYear(int n, int year);
    void StoreYear(int n, int year);
    void FillYearSelectors();
    void UpdateLicenseTotal(int n);
    void UpdateServerTotal();
    void cboYearSelector_Click(int n);

    int selectedYear(int n) const { return selectedYear_[n]; }
    int shownYear(int n) const { return shownYear_[n]; }
    double serverTotal() const { return serverTotal_; }
    QComboBox* yearSelector(int n) const { return cboYearSelector_[n]; }
    const NetArray<YearArray<ImpParmsRec>>& workingCopy() const { return work_; }

    bool itb_Switch(int oldTab, int newTab) override;
    void cmdOK_Click() override;

    static void CopyImpRecords(const NetArray<YearArray<ImpParmsRec>>& from,
                               NetArray<YearArray<ImpParmsRec>>& to, int numYears);

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    void AddCurrencyToLabels() override;
    bool ValidateModelConstraints() override {
        return ValidateModelConstraints(itb()->currentTab()) == 0;
    }
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildNetworkPage(int n);
    void buildCurrentNetworkPage();
    void SetCommonTags(bool zeroAllowed);
    TnmLineEdit* fieldByIndex(int index) const;
    // Shows a box of the window (exclamation, OK) titled "Parameter Error".
    void ParameterBox(const QString& text);
    // Refuses a tab switch or OK: focus the field and select its text.
    static void Refocus(TnmLineEdit* f);

    bool currentNetwork_ = false;
    bool firstShow_ = true;
    QString msgTitle_;
    NetArray<YearArray<ImpParmsRec>> work_{};
    int selectedYear_[3] = {1, 2, 1};
    int shownYear_[3] = {1, 2, 1};
    double serverTotal_ = 0;

    TnmLineEdit* tnm_[62] = {};
    TnmLineEdit* tnmNosLic_[6] = {};
    QLabel* lbl_[62] = {};
    QLabel* lblNosLic_[3] = {};
    QLabel* lblTitle_[9] = {};
    QLabel* lblTotal_[5] = {};
    QLabel* lblYear_[3] = {};
    QLabel* lblServerHead_ = nullptr;
    QLabel* lblTotalCaption4_ = nullptr;
    QComboBox* cboYearSelector_[3] = {};
    QGroupBox* fraNet_[3][3] = {};
    QGroupBox* fraCur_[3] = {};
};

}  // namespace quillon
