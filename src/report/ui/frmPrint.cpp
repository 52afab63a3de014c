#include "report/ui/frmPrint.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "document/DocState.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "report/ui/ReportPrinterDevice.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/OutputPath.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"
#include "support/ui/Keyboard.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {

constexpr const char* kModule = "frmPrint";

frmPrint::PathChooser& PdfPathChooser() {
    static frmPrint::PathChooser chooser;
    return chooser;
}

std::function<void(QWidget*)>& PrinterSetupCommand() {
    static std::function<void(QWidget*)> setup;
    return setup;
}

QString AskPdfPath(QWidget* parent) {
    QFileDialog dlg(parent, DllLoadString(23601));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilter(DllLoadString(23602));
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().first();
}

// A printer that can take a job: a printer of the system, or output to a file chosen in the
// printer dialog.
bool PrinterUsable(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    return printer.isValid() && !QPrinterInfo::availablePrinters().isEmpty();
}

// The toolkit's preview names its buttons after their commands but leaves the zoom box, the page
// number and the pages themselves without a name for the accessibility tree.
void NamePreviewControls(QPrintPreviewDialog& preview) {
    for (QComboBox* zoom : preview.findChildren<QComboBox*>()) {
        zoom->setAccessibleName(DllLoadString(26517));
        if (zoom->lineEdit()) zoom->lineEdit()->setAccessibleName(DllLoadString(26517));
    }
    for (QLineEdit* edit : preview.findChildren<QLineEdit*>()) {
        if (edit->accessibleName().isEmpty()) edit->setAccessibleName(DllLoadString(26518));
    }
    for (QPrintPreviewWidget* pages : preview.findChildren<QPrintPreviewWidget*>()) {
        pages->setAccessibleName(DllLoadString(26519));
        for (QAbstractScrollArea* view : pages->findChildren<QAbstractScrollArea*>()) {
            view->setAccessibleName(DllLoadString(26519));
            view->viewport()->setAccessibleName(DllLoadString(26519));
        }
    }
    NameOverflowButtons(&preview);
}

}  // namespace

void frmPrint::SetPdfPathChooser(PathChooser chooser) { PdfPathChooser() = std::move(chooser); }

void frmPrint::SetPrinterSetup(std::function<void(QWidget*)> setup) {
    PrinterSetupCommand() = std::move(setup);
}

frmPrint::frmPrint(QWidget* parent, int currentView) : QuillonDialog(parent), view_(currentView) {
    build();
}

frmPrint::frmPrint(QWidget* parent, const LiteratureSource& book)
    : QuillonDialog(parent), literature_(true), book_(book) {
    build();
}

frmPrint::frmPrint(QWidget* parent, const FeatureSource& comparison)
    : QuillonDialog(parent), feature_(true), comparison_(comparison) {
    build();
}

void frmPrint::build() {
    setObjectName(QStringLiteral("frmPrint"));
    SetHelpTopic(this, 50);
    setModal(true);
    auto* main = new QVBoxLayout(this);

    fraType_ = new QGroupBox(this);
    fraType_->setObjectName(QStringLiteral("fraType"));
    auto* typeLayout = new QVBoxLayout(fraType_);
    for (int i = 0; i < 4; ++i) {
        opt_[i] = new QRadioButton(fraType_);
        opt_[i]->setObjectName(QStringLiteral("opt%1").arg(i));
        // As wide as its caption: a click beside the caption is not a click on the option.
        typeLayout->addWidget(opt_[i], 0, Qt::AlignLeft);
        connect(opt_[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
    }
    main->addWidget(fraType_);

    fraOptions_ = new QGroupBox(this);
    fraOptions_->setObjectName(QStringLiteral("fraOptions"));
    auto* optLayout = new QHBoxLayout(fraOptions_);
    lblInclude_ = new QLabel(fraOptions_);
    lblInclude_->setObjectName(QStringLiteral("lblInclude"));
    chkParameterSummary_ = new QCheckBox(fraOptions_);
    chkParameterSummary_->setObjectName(QStringLiteral("chkParameterSummary"));
    chkDetailedViewSummary_ = new QCheckBox(fraOptions_);
    chkDetailedViewSummary_->setObjectName(QStringLiteral("chkDetailedViewSummary"));
    chkDetailedViewSummary_->hide();
    chkDetailedViewSummary_->setEnabled(false);
    optLayout->addWidget(lblInclude_);
    chkGlance_ = new QCheckBox(fraOptions_);
    chkGlance_->setObjectName(QStringLiteral("chkGlance"));
    optLayout->addWidget(chkGlance_);
    optLayout->addWidget(chkParameterSummary_);
    chkRiskAppendix_ = new QCheckBox(fraOptions_);
    chkRiskAppendix_->setObjectName(QStringLiteral("chkRiskAppendix"));
    optLayout->addWidget(chkRiskAppendix_);
    optLayout->addWidget(chkDetailedViewSummary_);
    optLayout->addStretch();
    main->addWidget(fraOptions_);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    main->addWidget(lblStatus_);
    pnlStatus_ = new QProgressBar(this);
    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setRange(0, 100);
    pnlStatus_->setValue(0);
    main->addWidget(pnlStatus_);

    auto* buttons = new QHBoxLayout();
    cmdPrint_ = new QPushButton(this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setDefault(true);
    cmdSavePdf_ = new QPushButton(this);
    cmdSavePdf_->setObjectName(QStringLiteral("cmdSavePdf"));
    cmdPreview_ = new QPushButton(this);
    cmdPreview_->setObjectName(QStringLiteral("cmdPreview"));
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdSetup_ = new QPushButton(this);
    cmdSetup_->setObjectName(QStringLiteral("cmdSetup"));
    for (QPushButton* b : {cmdPrint_, cmdSavePdf_, cmdPreview_, cmdCancel_, cmdSetup_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    cmdPrint_->setDefault(true);
    main->addLayout(buttons);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdSavePdf_, &QPushButton::clicked, this, &frmPrint::cmdSavePdf_Click);
    connect(cmdPreview_, &QPushButton::clicked, this, &frmPrint::cmdPreview_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    connect(cmdSetup_, &QPushButton::clicked, this, &frmPrint::cmdSetup_Click);

    lblCmd_ = new QLabel(literature_ ? QStringLiteral("2") : QStringLiteral("1"), this);
    lblCmd_->setObjectName(QStringLiteral("lblCmd"));
    lblCmd_->hide();
    // Literature mode offers the current topic and the whole book: the executive summary goes.
    if (literature_) opt_[0]->hide();
    // The business case at a glance belongs to an analysis.
    if (literature_ || feature_) {
        opt_[3]->hide();
        chkGlance_->hide();
    }
    // Feature mode prints the view the comparison window shows, and only that.
    if (feature_) {
        opt_[0]->hide();
        opt_[2]->hide();
    }

    Form_Load();
}

void frmPrint::Form_Load() {
    GuardedVoid(TraceCat::Events, kModule, "Form_Load", [&] {
        RemoveItemsFromSysmenu(this);
        PrintClearCancel();
        LocalizeForm();
        // A fixed border, sized from the localised captions: the layout keeps the dialog at the
        // size its controls need, and only then is it centred.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        adjustSize();
        CenterForm(parentWidget(), this);
        busy_ = false;
        cancelled_ = false;
        opt_[1]->setChecked(true);
        opt_Click(1);
        chkParameterSummary_->setChecked(false);
        cmdPrint_->setEnabled(true);
        cmdSavePdf_->setEnabled(true);
        cmdPreview_->setEnabled(true);
        cmdSetup_->setEnabled(true);
    });
}

void frmPrint::LocalizeForm() {
    setWindowTitle(DllLoadString(22300));
    fraType_->setTitle(DllLoadString(22306));
    opt_[0]->setText(DllLoadString(22340));
    opt_[1]->setText(DllLoadString(literature_ ? 1086 : feature_ ? 1087 : 22342));
    opt_[2]->setText(DllLoadString(22341));
    opt_[3]->setText(DllLoadString(26300));
    fraOptions_->setTitle(DllLoadString(22305));
    lblInclude_->setText(DllLoadString(22360));
    chkParameterSummary_->setText(DllLoadString(22321));
    chkRiskAppendix_->setText(DllLoadString(23982));
    chkGlance_->setText(DllLoadString(26318));
    chkDetailedViewSummary_->setText(DllLoadString(22320));
    lblStatus_->setText(DllLoadString(22363));
    cmdPrint_->setText(DllLoadString(160));
    cmdSavePdf_->setText(DllLoadString(23600));
    cmdPreview_->setText(DllLoadString(26356));
    cmdCancel_->setText(DllLoadString(161));
    cmdSetup_->setText(DllLoadString(22370));
    // The status line is as wide as its longest text, so the dialog keeps its size while it
    // prints and every status can be read.
    const QFontMetrics fm(lblStatus_->font());
    int width = 0;
    for (const int id : {22363, 22365, 22361, 23651, 23652})
        width = std::max(width, fm.horizontalAdvance(DllLoadString(id)));
    lblStatus_->setMinimumWidth(width + lblStatus_->contentsMargins().left() +
                                lblStatus_->contentsMargins().right());
}

void frmPrint::opt_Click(int index) {
    // The profile summary belongs to the analysis report only.
    const bool full = index == 2 && !literature_ && !feature_;
    fraOptions_->setEnabled(full);
    lblInclude_->setEnabled(full);
    chkParameterSummary_->setEnabled(full);
    if (!full) chkParameterSummary_->setChecked(false);
    chkRiskAppendix_->setEnabled(full);
    if (!full) chkRiskAppendix_->setChecked(false);
    chkGlance_->setEnabled(full);
    if (!full) chkGlance_->setChecked(false);
}

int frmPrint::progress() const { return pnlStatus_->value(); }

void frmPrint::setBusy(bool busy) {
    busy_ = busy;
    cmdPrint_->setEnabled(!busy);
    cmdSavePdf_->setEnabled(!busy);
    cmdPreview_->setEnabled(!busy);
    cmdSetup_->setEnabled(!busy);
    fraType_->setEnabled(!busy);
}

ReportRequest frmPrint::chosenRequest() const {
    ReportRequest request;
    if (literature_) {
        request.kind =
            opt_[1]->isChecked() ? ReportKind::LiteratureTopic : ReportKind::LiteratureBook;
        request.literature = book_;
    } else if (feature_) {
        request.kind = ReportKind::FeatureCurrentView;
        request.feature = comparison_;
    } else {
        request.kind = opt_[0]->isChecked()   ? ReportKind::ExecutiveSummary
                       : opt_[1]->isChecked() ? ReportKind::CurrentView
                       : opt_[3]->isChecked() ? ReportKind::Glance
                                              : ReportKind::Full;
        request.unusableDataFile = Doc().unusableDataFile;
    }
    request.view = view_;
    request.profileSummary = request.kind == ReportKind::Full && chkParameterSummary_->isChecked();
    request.riskAppendix = request.kind == ReportKind::Full && chkRiskAppendix_->isChecked();
    request.glance = request.kind == ReportKind::Full && chkGlance_->isChecked();
    return request;
}

template <typename Run>
void frmPrint::runReport(Run&& run) {
    if (busy_) return;
    PrintClearCancel();
    cancelled_ = false;
    setBusy(true);
    const ReportRequest request = chosenRequest();
    ReportCallbacks cb;
    cb.progress = [this](int value) { pnlStatus_->setValue(std::clamp(value, 0, 100)); };
    cb.status = [this](const QString& text) { lblStatus_->setText(text); };
    cb.cancelRequested = [] {
        QCoreApplication::processEvents();
        return PrintGetCancel();
    };
    const int graphPrint = PrefsGraphPrintForPrinting(App().settingsFile);
    HourglassShow();
    const bool close = run(request, cb, graphPrint);
    HourglassRelease();
    setBusy(false);
    if (close) accept();
}

void frmPrint::cmdPrint_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdPrint_Click", [&] {
        // No printer on this machine: say so, and that the report can still be saved as a PDF
        // file; the dialog stays open for that.
        if (!busy_ && QPrinterInfo::availablePrinters().isEmpty() &&
            !PrinterUsable(ReportPrinterDevice())) {
            MsgBoxExclaim(DllLoadString(23650));
            return;
        }
        runReport([this](const ReportRequest& request, const ReportCallbacks& cb, int graphPrint) {
            QPrinter& printer = ReportPrinterDevice();
            // No usable printer: the report's start reports the printer error.
            PrinterSurface surface(PrinterUsable(printer) ? &printer : nullptr);
            ReportPrinter report(surface, Parms(), Results(), cb, graphPrint);
            report.Run(request);
            return true;
        });
    });
}

void frmPrint::cmdSavePdf_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdSavePdf_Click", [&] {
        if (busy_) return;
        const QString path = PdfPathChooser() ? PdfPathChooser()(this) : AskPdfPath(this);
        if (path.isEmpty()) return;
        // Never written over a file the program reads, the open document's own files included.
        const QString refused =
            OutputPathProblem(path, QStringList{Doc().commonFile, Doc().dataFile} + ProgramFiles());
        if (!refused.isEmpty()) {
            MsgBoxExclaim(sPrint(DllLoadString(23603), {path, refused}));
            return;
        }
        runReport([&](const ReportRequest& request, const ReportCallbacks& cb, int graphPrint) {
            const bool existed = QFileInfo::exists(path);
            // The pages of the printer set-up: its paper size and orientation.
            const PdfReportResult r =
                WriteReportPdf(path, request, Parms(), Results(), cb, graphPrint,
                               ReportPrinterDevice().pageLayout());
            if (r.outcome == ReportOutcome::Cancelled) {
                // Nothing was written: the dialog stays open and says so, and what was at the
                // path before is still there, untouched.
                lblStatus_->setText(DllLoadString(existed ? 23652 : 23651));
                pnlStatus_->setValue(0);
                return false;
            }
            if (r.outcome == ReportOutcome::Failed) {
                lblStatus_->setText(DllLoadString(22363));
                pnlStatus_->setValue(0);
                // A report error was reported where it happened; a file that could not be
                // written is reported here. The dialog stays open for another try.
                if (!r.error.isEmpty())
                    MsgBoxExclaim(sPrint(DllLoadString(23603), {path, r.error}));
                return false;
            }
            return true;
        });
    });
}

void frmPrint::cmdPreview_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdPreview_Click", [&] {
        if (busy_) return;
        const ReportRequest request = chosenRequest();
        const int graphPrint = PrefsGraphPrintForPrinting(App().settingsFile);
        // The preview shows the program's printer with its paper, so what it prints is what the
        // print command prints. It draws the report again whenever its page set-up changes.
        QPrintPreviewDialog preview(&ReportPrinterDevice(), this);
        preview.setObjectName(QStringLiteral("frmPrintPreview"));
        preview.setWindowTitle(DllLoadString(26357));
        NamePreviewControls(preview);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* printer) {
            PrinterSurface surface(printer);
            ReportPrinter report(surface, Parms(), Results(), {}, graphPrint);
            HourglassShow();
            report.Run(request);
            HourglassRelease();
        });
        preview.exec();
    });
}

void frmPrint::cmdCancel_Click() {
    if (busy_) {
        lblStatus_->setText(DllLoadString(22361));
        PrintSetCancel();
        cancelled_ = true;
        return;
    }
    QDialog::reject();
}

void frmPrint::reject() {
    // Escape and the title bar's close act as Cancel: a running job is cancelled, not left.
    cmdCancel_Click();
}

void frmPrint::cmdSetup_Click() {
    if (busy_) return;
    if (PrinterSetupCommand()) {
        PrinterSetupCommand()(this);
        return;
    }
    QPageSetupDialog dlg(&ReportPrinterDevice(), this);
    dlg.exec();
}

}  // namespace quillon
