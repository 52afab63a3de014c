#pragma once
// Customer Information: the customer record that the report prints and the files store.

#include <QComboBox>
#include <QLineEdit>

#include "entry/ui/ProfileForm.h"

namespace quillon {

class frmCustomer : public ProfileForm {
    Q_OBJECT

public:
    explicit frmCustomer(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

    QComboBox* cboIndustry() const { return cboIndustry_; }
    QLineEdit* txtBusinessOther() const { return txtBusinessOther_; }
    void cmdCancel_Click() override;
    void cboIndustry_Click();

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillIndustries();
    QString SelectedIndustryText() const;
    bool LastItemSelected() const;
    QLineEdit* makeText(const QString& name);
    // The text box of that name (every binding names one the window made).
    QLineEdit* textBox(const char* name) const;

    QLineEdit* txtName_;
    QLineEdit* txtCompany_;
    QLineEdit* txtAdr_[3];
    QLineEdit* txtPhone_;
    QLineEdit* txtFax_;
    QComboBox* cboIndustry_;
    QLineEdit* txtBusinessOther_;
    QLineEdit* txtPreparer_[4];
    QLabel* lbl_[7];
};

}  // namespace quillon
