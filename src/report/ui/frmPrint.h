#pragma once
// The print dialog: which report to print (executive summary, current view, full report with the
// optional profile summary; in literature mode the current topic or the whole book; in feature
// mode the comparison's view shown), progress
// and status while it prints, Cancel during a job, the printer set-up, the same report saved
// as a PDF file, and a preview of its pages.

#include <functional>

#include "report/Report.h"
#include "support/ui/QuillonDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quillon {

class frmPrint : public QuillonDialog {
    Q_OBJECT
public:
    // currentView: the view the analysis window shows (the current-view report).
    frmPrint(QWidget* parent, int currentView);
    // Literature mode: the current topic (selected when the dialog opens) or the whole book.
    frmPrint(QWidget* parent, const LiteratureSource& book);
    // Feature mode: the view the comparison window shows (its only report).
    frmPrint(QWidget* parent, const FeatureSource& comparison);

    bool literatureMode() const { return literature_; }
    bool featureMode() const { return feature_; }

    QRadioButton* opt(int index) const { return opt_[index]; }
    bool busy() const { return busy_; }
    bool cancelled() const { return cancelled_; }
    int progress() const;

    void cmdPrint_Click();
    void cmdSavePdf_Click();
    // Shows the pages of the chosen report in a print preview, from which they can be printed.
    void cmdPreview_Click();
    void cmdCancel_Click();
    void cmdSetup_Click();

    // Where the PDF goes: a file dialog unless a test installed another chooser ("" = cancel).
    using PathChooser = std::function<QString(QWidget*)>;
    static void SetPdfPathChooser(PathChooser chooser);
    // The printer set-up command (File > Print Setup); the dialog's own page set-up when none.
    static void SetPrinterSetup(std::function<void(QWidget*)> setup);

private:
    void build();
    void Form_Load();
    void LocalizeForm();
    void opt_Click(int index);
    void setBusy(bool busy);
    // The report the dialog's choices ask for.
    ReportRequest chosenRequest() const;
    // Runs the chosen report on a surface made by makeSurface; closes the dialog at the end.
    template <typename Run>
    void runReport(Run&& run);
    void reject() override;

    int view_ = 7;
    bool literature_ = false;
    LiteratureSource book_;
    bool feature_ = false;
    FeatureSource comparison_;
    bool busy_ = false;
    bool cancelled_ = false;
    QGroupBox* fraType_;
    // Executive summary, current view, full report, business case at a glance.
    QRadioButton* opt_[4];
    QGroupBox* fraOptions_;
    QLabel* lblInclude_;
    QCheckBox* chkParameterSummary_;
    QCheckBox* chkRiskAppendix_;
    QCheckBox* chkGlance_;  // the full report has the glance page as page 2
    QCheckBox* chkDetailedViewSummary_;
    QLabel* lblStatus_;
    QProgressBar* pnlStatus_;
    QPushButton* cmdPrint_;
    QPushButton* cmdSavePdf_;
    QPushButton* cmdPreview_;
    QPushButton* cmdCancel_;
    QPushButton* cmdSetup_;
    QLabel* lblCmd_;  // hidden: the mode, "1" analysis, "2" literature
};

}  // namespace quillon
