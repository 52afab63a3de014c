#pragma once
// Adds a feature to a category, or shows the name and benefit of an existing one (read-only).

#include "support/ui/QuillonDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace quillon {

class frmFBAadd : public QuillonDialog {
    Q_OBJECT
public:
    // name / benefit: the texts to show; an empty one gives an editable box with its label word.
    frmFBAadd(const QString& name, const QString& benefit, QWidget* parent = nullptr);
    // The trimmed texts after OK.
    QString featureName() const { return name_; }
    QString benefitText() const { return benefit_; }
    QLineEdit* nameBox() const { return txtName_; }
    QPlainTextEdit* benefitBox() const { return txtBenefit_; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtName_;
    QPlainTextEdit* txtBenefit_;
    QString name_;
    QString benefit_;
};

}  // namespace quillon
