#include "shell/ui/ExportCommands.h"

#include <QDir>
#include <QFileInfo>

#include "document/DocState.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/TableExport.h"
#include "results/ViewCommon.h"
#include "results/ui/ResultGridWidget.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Mdi.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/OutputPath.h"
#include "support/Util.h"
#include "workbook/Workbook.h"

namespace quillon {

namespace {

frmView* AnalysisView() {
    AnalysisWindow* w = TheAnalysisWindow();
    return w ? w->view() : nullptr;
}

// The file name the export dialog offers: beside the analysis, named after it (and after the
// view when one view is exported); "*.<ext>" for an analysis never saved.
QString SuggestedName(int view, const QString& ext = QStringLiteral("csv")) {
    if (Doc().untitled || Doc().commonFile.isEmpty()) return QStringLiteral("*.") + ext;
    const QFileInfo fi(Doc().commonFile);
    QString name = fi.completeBaseName();
    if (view != 0) {
        const QString tab = DllLoadString(22502).split(QLatin1Char('|')).value(view - 1);
        if (!tab.isEmpty()) name += QLatin1Char(' ') + tab;
    }
    return fi.dir().filePath(name + QLatin1Char('.') + ext);
}

// The files an export must not replace: the analysis and the program's own.
QStringList ReadFiles() { return QStringList{Doc().commonFile, Doc().dataFile} + ProgramFiles(); }

}  // namespace

void CopyResultTable() {
    frmView* v = AnalysisView();
    if (!v) return;
    if (auto* grid = v->findChild<ResultGridWidget*>(QStringLiteral("tgrdView")))
        grid->copyToClipboard();
}

void ExportResults(bool allViews) {
    frmView* v = AnalysisView();
    if (!v) return;
    const int view = allViews ? 0 : v->currentView();

    FileDialogRequest request;
    request.title = DllLoadString(allViews ? 23704 : 23702).remove(QLatin1Char('&'));
    request.defaultExt = QStringLiteral("csv");
    request.fileName = SuggestedName(view);
    request.filter = DllLoadString(23706) + DllLoadString(1084) + QStringLiteral("|*.csv|") +
                     DllLoadString(1085) + QStringLiteral("|*.*");
    const QString path = CurrentFileDialogs().saveFile(v, request);
    if (path.isEmpty()) return;

    HourglassShow();
    ClearCalcError();
    const QString csv = ResultsCsv(view, Parms(), Results());
    const std::optional<FileMessage> failed = SaveResultsCsv(path, csv, ReadFiles());
    HourglassRelease();
    if (failed) MsgBoxExclaim(FileMessageText(*failed));
    // Figures that could not be computed are written as the window shows them, and reported once
    // as a refresh reports them.
    const CalcError e = RecordedCalcError();
    if (e.number != 0) {
        ClearCalcError();
        DisplayViewCalcErrorMsg(e.number, e.text);
    }
}

void ExportWorkbook() {
    frmView* v = AnalysisView();
    if (!v) return;
    FileDialogRequest request;
    request.title = DllLoadString(26243).remove(QLatin1Char('&'));
    request.defaultExt = QStringLiteral("xlsx");
    request.fileName = SuggestedName(0, request.defaultExt);
    request.filter = DllLoadString(26245) + DllLoadString(1084) + QStringLiteral("|*.xlsx|") +
                     DllLoadString(1085) + QStringLiteral("|*.*");
    const QString path = CurrentFileDialogs().saveFile(v, request);
    if (path.isEmpty()) return;

    // The save message of the program: the reason after the file's name.
    constexpr int32_t kCouldNotSave = StrId(1015);
    const QString refused = OutputPathProblem(path, ReadFiles());
    if (!refused.isEmpty()) {
        MsgBoxExclaim(FileMessageText(FileMessage{kCouldNotSave, path, refused}));
        return;
    }
    HourglassShow();
    const QString failed = WriteAnalysisWorkbook(path, Parms(), Results());
    HourglassRelease();
    if (!failed.isEmpty()) MsgBoxExclaim(FileMessageText(FileMessage{kCouldNotSave, path, failed}));
}

}  // namespace quillon
