#pragma once
// ROI Analysis Period: the number of years of the analysis (3, 4 or 5 years after today).

#include <QComboBox>

#include "entry/ui/ProfileForm.h"

namespace quillon {

class frmAnalysisPeriod : public ProfileForm {
    Q_OBJECT

public:
    explicit frmAnalysisPeriod(QWidget* parent = nullptr);
    static bool Show(QWidget* parent, int page = -1);

    QComboBox* cbo0() const { return cbo0_; }

protected:
    void LocalizeForm() override;
    void itbSetup() override;
    void LoadCtlsFromParms() override;
    void SaveParmsFromCtls() override;

private:
    QComboBox* cbo0_;
    QLabel* lbl0_;
    QGroupBox* fra0_;
};

}  // namespace quillon
