#pragma once
// The file and printer dialogs of the File menu behind one replaceable seam, so that tests can
// answer them. The program uses QFileDialog and QPageSetupDialog.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace quillon {

struct FileDialogRequest {
    QString title;
    QString fileName;    // initial file name ("*.KVT" or the current file)
    QString filter;      // "ROI Files|*.KVT|All Files|*.*"
    QString defaultExt;  // "KVT"
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or empty when the dialog was cancelled. Open: the file must exist.
    virtual QString openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Save: confirms overwriting, the directory must exist.
    virtual QString saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Printer set-up; false when cancelled.
    virtual bool printSetup(QWidget* parent) = 0;
};

// The dialogs in use (the real ones unless a test installed others).
FileDialogs& CurrentFileDialogs();
void SetFileDialogs(FileDialogs* dialogs);  // nullptr restores the real dialogs

// "Name|*.KVT|All Files|*.*" as a Qt name filter list; extensions match in either case.
QString QtFileFilter(const QString& vbFilter);

// Answers from queues and records each request. Installs itself while it lives.
class ScriptedFileDialogs : public FileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    QString openFile(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFile(QWidget* parent, const FileDialogRequest& request) override;
    bool printSetup(QWidget* parent) override;

    QStringList openAnswers;  // "" = cancel; an empty queue cancels
    QStringList saveAnswers;
    QList<bool> printAnswers;
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    int printSetups = 0;

private:
    FileDialogs* previous_;
};

}  // namespace quillon
