#pragma once
// The profile files of an analysis (module MODEL) and the file steps of the File menu (module
// MENUS), without windows.
//
//  - the defaults file (App().defaultsFile, from [Files] DefaultsFile): read at start, by File New
//    and by "Load Default Parameters"; never written;
//  - the common file (".KVT"): customer record, a few values shared with the other tools of the
//    family, the international settings and one section per tool naming that tool's data file;
//  - the data file (".HX4") beside it: the full parameter set and the feature data. In the
//    feature/benefit mode the ".HXF" file has the data-file layout and is used on its own.
//
// Every read and write goes through the INI routines. Each save writes each file once, inside an
// IniBatch, so a failed save leaves the old file as it was and is reported as a failure.
//
// The file steps return outcomes with the messages the caller shows (MsgBoxExclaim of
// FileMessageText): 1013 "This file is not a data file for this application.", 1014 "Could not
// load file:", 1015 "Could not save file:", 1017 "Could not find default parameter file.".

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "model/ModelRun.h"
#include "model/Params.h"
#include "document/DocState.h"
#include "support/Format.h"

namespace quillon {

// "General" "AppName" of a common file and of this program's data file.
QString CommonFileAppName();  // "Orvenco Common File"
QString DataFileAppName();    // "TIVA"

// [Files] DefaultsFile of a settings file: the name as written and its path, which is empty when
// the name is empty or lies outside the program directory (a sub-folder below it is fine).
struct DefaultsEntry {
    QString name;
    QString path;
};
DefaultsEntry ReadDefaultsEntry(const QString& programDir, const QString& settingsFile);

// The defaults file: App().defaultsFile, set at start from the settings (a relative name lives in
// the program directory); when that is empty, the settings file's entry as ReadDefaultsEntry
// gives it.
QString DefaultsFilePath();

// ---- The feature data seam ---------------------------------------------------------------------
// The feature part registers these; without them the feature data is left alone.
struct FeatureFileHooks {
    // Called by LoadDefaultParameters with the path of FEATURE.DAT in the program directory: load
    // the template, rebuild the feature summary, clear the feature set-up switch.
    std::function<void(const QString& templateFile)> loadTemplate;
    // Called by LoadUserParameters with the data file: load its "Views" section, rebuild the
    // feature summary, set the feature set-up switch.
    std::function<void(const QString& dataFile)> loadFromFile;
    // Called by SaveUserParameters after the parameters were written: write the "Views" section
    // with the INI routines. It runs inside the data file's IniBatch, so its writes go out in the
    // same single write. Returning false abandons the whole save (nothing is written).
    std::function<bool(const QString& dataFile)> save;
};
void SetFeatureFileHooks(FeatureFileHooks hooks);
const FeatureFileHooks& CurrentFeatureFileHooks();

// ---- The profile routines ----------------------------------------------------------------------
// All work on the program-wide parameter set Parms() (customer record, comparison choice and name,
// number of years included) and on the document state Doc().

// Reads a data-file layout profile. False (with only the customer record read) when
// "ComparisonNetwork" is missing, or when the file holds a comparison choice the program cannot
// use (damaged file; nothing but the customer record changed then). Missing or empty keys take the
// built-in default; every stored value is taken as it is (-1 included). A stored number of years
// outside 4..6 is brought into that range; years above it keep their values.
bool LoadParameters(const QString& file);
// Writes the parameter sections. Inside a batch for the file the writes collect; outside one the
// file is written once. False when the file could not be written.
bool SaveParameters(const QString& file);
// "Common Parameters" with the built-in defaults. True unless an error occurred.
bool LoadCommonDflts(const QString& file);
// Loads the defaults file, refreshes the rollback copy and loads the feature template.
bool LoadDefaultParameters();
// Defaults first (string 1017 shown when they fail, result False), the international settings of
// the current common file (when INTL.INI exists), then the data file and its feature data.
bool LoadUserParameters(const QString& dataFile);
// Writes the data file once ("General" AppName/AppVersion, customer, parameters, feature data) and
// clears the modified state. False for an empty path, a read-only directory or a failed write.
bool SaveUserParameters(const QString& dataFile);
// Customer record and the nine shared values; a missing key keeps the current value. An analysis
// period outside 4..6 is brought into that range.
bool LoadCommonUserParameters(const QString& commonFile);
// Writes the common file once (international settings when INTL.INI exists, AppName, "TIVA"
// File/AppVersion, customer, shared values) and clears the modified state. False for an empty
// path, a read-only directory or a failed write.
bool SaveCommonUserParameters(const QString& commonFile);
// "Company" section. Missing texts are empty; "Preparer0" defaults to the company name.
void CustomerLoadParameters(CustomerRec& rec, const QString& file);
bool CustomerSaveParameters(const CustomerRec& rec, const QString& file);
// True only when "General" "AppName" equals name exactly.
bool ValidUserFile(const QString& file, const QString& name);
// "NumServersYr1" / "LocalUsersHeadCountYr1" of the current common file's "Common Parameters",
// when present, become the Halvix 2 and 3 server count and the number of users (at least 1).
void SeedInitialParmsFromOpen();

// ---- File steps --------------------------------------------------------------------------------

// One message for an exclamation box: the text of the string, then a blank and the path when
// there is one, then the reason (the system's, such as "Permission denied") on a line of its own
// when there is one.
struct FileMessage {
    int32_t stringId = 0;
    QString path;
    QString detail = QString();  // further lines after a line break: the system's reason, a list
    bool operator==(const FileMessage&) const = default;
};
QString FileMessageText(const FileMessage& m);

// ---- Values the entry fields would not accept ----------------------------------------------------

// Brings every parameter an entry field edits into that field's range (ParamRanges: below Min
// gives Min, above Max gives Max, nan gives the built-in default) and the number of years into
// 4..6. One line per corrected value ("[section] key: old becomes new").
QStringList ClampToFieldRanges(ParameterSet& p);
// The international settings: rates into the exchange-rate field's range, the currency placement
// into 0..3, and texts that would read as numbers (digits, signs, "inf", "nan") or an empty decimal
// separator or unit symbol back to the built-in text.
QStringList ClampIntlSettings(IntlSettings& s);

// ---- Where the data file named by a common file is ---------------------------------------------

enum class DataFileState {
    Unnamed,     // the common file names no data file of ours
    Found,       // path names a readable regular file
    Refused,     // the name has a directory part or is "." or ".."; path is the name as stored
    Missing,     // nothing of that name (in any case) in the directory
    Unreadable,  // a regular file that could not be opened for reading
    NotAFile,    // a directory, a FIFO or another special file (never opened)
};
struct DataFileLookup {
    DataFileState state = DataFileState::Unnamed;
    QString path;
};
// The data file a name read from a common file names in dir: the bare name in dir only; when the
// exact name is not there, an entry whose name differs only in case is taken.
DataFileLookup LocateDataFile(const QString& dir, const QString& name);

// ---- What an open may change, to put back when it does not complete ---------------------------

struct AnalysisSnapshot {
    ParameterSet parms;
    RollbackParms rollback;
    DocState doc;
    IntlSettings intl;
    bool newProfile = false;
};
AnalysisSnapshot TakeAnalysisSnapshot();
// Puts everything back and tells the document listener about the modified flag.
void RestoreAnalysisSnapshot(const AnalysisSnapshot& s);

enum class OpenOutcome {
    Refused,     // string 1013: not a common file, or its data file belongs to another program
    NewProfile,  // no usable data file: defaults and the common file's values are loaded; the
                 // caller runs the new-analysis questions, then SetOpenedDocument and SetDirty
                 // (Doc().commonFile and Doc().dataFile already name the opened file)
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

// Opening an analysis: ClearDirty, current common file = path, then the file steps. Nothing is
// ever written. Refused: the document state is put back as it was (the parameter set was not
// touched). NewProfile: the data file path is the common file's path with ".HX4"; featureHook
// (the feature part's file hook, item 2) runs after the defaults are loaded. Loaded: the document
// name and untitled switch are set as well. Values are then brought into the fields' ranges.
OpenResult OpenAnalysisFiles(const QString& commonFile,
                             const std::function<void()>& featureHook = {});
// Opening in the feature/benefit mode: LoadUserParameters(file) (failure: 1014 and the path).
OpenResult OpenFeatureFile(const QString& file);
// A data file of this program on its own, without its common file (quillon-report): the defaults,
// then the file, then the range checks. The document state is not touched beyond the data file.
OpenResult OpenDataFile(const QString& file);
// Document name = the file's name without directory; untitled switch off.
void SetOpenedDocument(const QString& file);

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
// a feature window open only the current file (Doc().commonFile) is written.
SaveResult SaveDocument(bool featureWindow);
// File Save As, after the dialog chose newPath: the same path saves plainly; a read-only directory
// saves nothing; a saved analysis copies its family of files (RenameROIFiles), otherwise the
// current file (if any) is copied; the document then takes the new name and is saved.
SaveResult SaveDocumentAs(const QString& newPath, bool featureWindow);
// Copies the current common file to newCommonPath and each tool's data file named in it
// ("PELNA", "DORKU", "TIVA", "MEXO" "File", names in the common file's directory only) to the new
// base name with its own extension, naming the copies in the new common file; sections whose file
// is missing are removed from the copy. False when a copy or the new common file failed.
bool RenameROIFiles(const QString& newCommonPath);

}  // namespace quillon
