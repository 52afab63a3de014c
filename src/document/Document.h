#pragma once
// The steps of the open document, without windows: new, open, save and save as, and putting the
// analysis back as it was when an open does not complete. The File menu shows the dialogs before
// and the messages and windows after them.
//
// The steps return outcomes with the messages the caller shows (MsgBoxExclaim of
// FileMessageText): 1013 "This file is not a data file for this application.", 1014 "Could not
// load file:", 1015 "Could not save file:", 1017 "Could not find default parameter file.".

#include <QList>
#include <QString>
#include <functional>

#include "document/DocState.h"
#include "document/UserFile.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "support/Format.h"

namespace quillon {

// ---- What an open may change, to put back when it does not complete ---------------------------

struct AnalysisSnapshot {
    ParameterSet parms;
    RollbackParms rollback;
    DocState doc;
    IntlSettings intl;
};
AnalysisSnapshot TakeAnalysisSnapshot();
// Puts everything back and tells the document listener about the modified flag.
void RestoreAnalysisSnapshot(const AnalysisSnapshot& s);

enum class OpenOutcome {
    Refused,     // string 1013: not a common file, or its data file belongs to another program
    NewProfile,  // no usable data file: defaults and the common file's values are loaded; the
                 // caller runs the new-analysis questions, then AcceptNewProfile (the current
                 // common file and data file already name the opened file)
    Loaded,      // the data file and the common file were read (messages may report 1014)
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Refused;
    QList<FileMessage> messages;  // failures (1013, 1014, 1017), to show in this order
    // The analysis opened, but not quite as stored: the data file could not be used (the default
    // figures stand in for it), or values outside the entry fields' ranges were corrected (one
    // warning listing them all). Shown after the messages.
    QList<FileMessage> warnings;
};

// Opening an analysis: modified flag off, current common file = path, then the file steps. Nothing
// is ever written. Refused: the document state is put back as it was (the parameter set was not
// touched). NewProfile: the data file path is the common file's path with ".HX4"; featureHook
// (the feature part's file hook) runs after the defaults are loaded. Loaded: the document
// name and untitled switch are set as well. Values are then brought into the fields' ranges.
OpenResult OpenAnalysisFiles(const QString& commonFile,
                             const std::function<void()>& featureHook = {});
// The same for a file already checked (CheckUserFile), so that it is not checked again.
OpenResult OpenAnalysisFiles(const UserFile& common, const std::function<void()>& featureHook = {});
// Opening in the feature/benefit mode: LoadUserParameters(file) (failure: 1014 and the path).
OpenResult OpenFeatureFile(const QString& file);
// A data file of this program on its own, without its common file (quillon-report): the defaults,
// then the file, then the range checks. The document state is not touched beyond the data file.
OpenResult OpenDataFile(const QString& file);
OpenResult OpenDataFile(const UserFile& file);
// Document name = the file's name without directory; untitled switch off.
void SetOpenedDocument(const QString& file);
// A new profile opened from a common file and completed by the new-analysis questions: the
// document takes the file's name and is marked changed (it has not been saved in this form).
void AcceptNewProfile(const QString& file);

struct NewResult {
    QList<FileMessage> messages;  // 1014 when the defaults could not be loaded
};
// File New after the save question: modified flag off, no current file, the name of a new
// analysis (string 1099), untitled; the defaults loaded; the new-profile switch on. The caller then
// runs the new-analysis questions and marks the document changed when they were confirmed.
NewResult NewDocument();

enum class SaveOutcome {
    Saved,
    ReadOnlyDirectory,  // nothing written (Save As into a read-only directory)
    Failed,             // a file could not be written; the old files are as they were
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QList<FileMessage> messages;  // 1015 and the path of the file that failed
    bool ok() const { return outcome == SaveOutcome::Saved; }
};

// File Save for a titled document: analysis mode writes the data file, then the common file;
// when the common file fails after the data file was written, the old data file is put back. With
// a feature window open only the current file (Doc().commonFile) is written. A save that
// completes clears the modified flag; one that fails leaves it set.
SaveResult SaveDocument(bool featureWindow);
// File Save As, after the dialog chose newPath: the same path saves plainly; a read-only directory
// saves nothing; a saved analysis copies its family of files (RenameROIFiles), otherwise the
// current file (if any) is copied; the document then takes the new name and is saved. When that
// save fails, the document keeps the name and files it had (an untitled one stays untitled).
SaveResult SaveDocumentAs(const QString& newPath, bool featureWindow);
// Copies the current common file to newCommonPath and each tool's data file named in it
// ("PELNA", "DORKU", "TIVA", "MEXO" "File", names in the common file's directory only) to the new
// base name with its own extension, naming the copies in the new common file; sections whose file
// is missing are removed from the copy. False when a copy or the new common file failed.
bool RenameROIFiles(const QString& newCommonPath);

}  // namespace quillon
