#pragma once
// International Settings: country, exchange rate, currency symbol and placement, separators, the
// thousand/million/billion symbols and the date format. With no analysis open it edits the
// settings of INTL.INI; with an analysis open those that travel with the document, and a new
// exchange rate rescales the analysis' money parameters.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "entry/ui/ProfileForm.h"
#include "support/Format.h"

namespace quillon {

class frmIntl : public ProfileForm {
    Q_OBJECT

public:
    explicit frmIntl(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

    // The four samples of the currency placements, in the order of their codes.
    static QStringList PlacementSamples();

    void cboCountry_Click();
    const IntlSettings& workingCopy() const { return work_; }

    QComboBox* cboCountry() const { return cboCountry_; }
    QComboBox* cboPlace() const { return cboPlace_; }
    TnmLineEdit* tnmRate() const { return tnmRate_; }
    QLineEdit* txtCurr() const { return txtCurr_; }
    QLineEdit* txtSep(int i) const { return txtSep_[i]; }
    QLineEdit* txtMult(int i) const { return txtMult_[i]; }
    QRadioButton* optDate(int i) const { return optDate_[i]; }

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;
    // Only an open analysis is marked changed.
    void MarkDocumentChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IntlLoadControls();
    QLineEdit* makeText(const QString& name, int maxLength);

    IntlSettings work_;
    bool intlFile_ = false;
    QString dateCaption_[2];

    QComboBox* cboCountry_;
    QComboBox* cboPlace_;
    TnmLineEdit* tnmRate_;
    QLineEdit* txtCurr_;
    QLineEdit* txtSep_[2];
    QLineEdit* txtMult_[3];
    QRadioButton* optDate_[2];
    QLabel* lbl_[12];
    QLabel* lblNote_;
    QGroupBox* fraCurr_;
    QGroupBox* fraDate_;
};

}  // namespace quillon
