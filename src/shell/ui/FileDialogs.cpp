/*
 * Runs the open, save and page set-up dialogs, either as Qt windows or from prepared answers.
 * Callers go through CurrentFileDialogs(), which hands out the object in g_dialogs or, when that
 * is null, one shared real implementation. A ScriptedFileDialogs puts itself into g_dialogs on
 * construction and puts the earlier pointer back on destruction. Both kinds report a cancel the
 * same way, as an empty path or false.
 */
#include "shell/ui/FileDialogs.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>

#include "report/ui/ReportPrinterDevice.h"

namespace quillon {

namespace {

class RealFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget* parent, const FileDialogRequest& r) override {
        QFileDialog dlg(parent, r.title);
        prepare(dlg, r);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().first();
    }

    QString saveFile(QWidget* parent, const FileDialogRequest& r) override {
        QFileDialog dlg(parent, r.title);
        prepare(dlg, r);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        return dlg.selectedFiles().first();
    }

    bool printSetup(QWidget* parent) override {
        // The program's printer settings for the whole run, shared with the print dialog.
        QPageSetupDialog dlg(&ReportPrinterDevice(), parent);
        return dlg.exec() == QDialog::Accepted;
    }

private:
    static void prepare(QFileDialog& dlg, const FileDialogRequest& r) {
        dlg.setNameFilter(QtFileFilter(r.filter));
        dlg.setDefaultSuffix(r.defaultExt);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        const QFileInfo fi(r.fileName);
        // A name that starts with * is a pattern such as *.KVT, not a file, so nothing is
        // preselected for it. A bare file name takes its directory from the current directory
        // through absolutePath().
        if (!r.fileName.isEmpty() && !r.fileName.startsWith(QLatin1Char('*'))) {
            dlg.setDirectory(fi.absolutePath());
            dlg.selectFile(fi.fileName());
        }
    }
};

RealFileDialogs& Real() {
    static RealFileDialogs d;
    return d;
}

FileDialogs* g_dialogs = nullptr;

}  // namespace

FileDialogs& CurrentFileDialogs() { return g_dialogs ? *g_dialogs : Real(); }

void SetFileDialogs(FileDialogs* dialogs) { g_dialogs = dialogs; }

QString QtFileFilter(const QString& vbFilter) {
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts pair up as name and patterns, and an unpaired last part is dropped. "ROI
    // Files|*.KVT|All Files|*.*" becomes "ROI Files (*.KVT *.kvt);;All Files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // In Qt's matching *.* would miss names without a dot, so it becomes a plain *.
            if (p == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            patterns << p;
            if (p.toLower() != p) patterns << p.toLower();
        }
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

// previous_ is read before this object installs itself, so nested instances must be destroyed in
// reverse order to restore the right pointer.
ScriptedFileDialogs::ScriptedFileDialogs() : previous_(g_dialogs) { SetFileDialogs(this); }

ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogs(previous_); }

QString ScriptedFileDialogs::openFile(QWidget*, const FileDialogRequest& request) {
    openRequests.append(request);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedFileDialogs::saveFile(QWidget*, const FileDialogRequest& request) {
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

bool ScriptedFileDialogs::printSetup(QWidget*) {
    ++printSetups;
    return printAnswers.isEmpty() ? false : printAnswers.takeFirst();
}

}  // namespace quillon
