#pragma once
// The profile files of an analysis (module MODEL), without windows. The steps of opening and
// saving a document that use them are in document/Document.h.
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
// Failures are reported as FileMessages, which the caller shows (MsgBoxExclaim of
// FileMessageText): 1013 "This file is not a data file for this application.", 1014 "Could not
// load file:", 1015 "Could not save file:", 1017 "Could not find default parameter file.".

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "model/ModelRun.h"
#include "model/Params.h"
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

// ---- The profile routines ----------------------------------------------------------------------
// Each works on the parameter set it is given (customer record, comparison choice and name,
// number of years included); the document steps pass the program-wide one.

// Reads a data-file layout profile. False (with only the customer record read) when
// "ComparisonNetwork" is missing, or when the file holds a comparison choice the program cannot
// use (damaged file; nothing but the customer record changed then). Missing or empty keys take the
// built-in default; every stored value is taken as it is (-1 included). A stored number of years
// outside 4..6 is brought into that range; years above it keep their values.
bool LoadParameters(ParameterSet& p, const QString& file);
// Writes the parameter sections. Inside a batch for the file the writes collect; outside one the
// file is written once. False when the file could not be written.
bool SaveParameters(const ParameterSet& p, const QString& file);
// "Common Parameters" with the built-in defaults. True unless an error occurred.
bool LoadCommonDflts(ParameterSet& p, const QString& file);
// Loads the defaults file into p, refreshes the rollback copy from it and loads the feature
// template. The form without arguments loads into the program-wide set.
bool LoadDefaultParameters(ParameterSet& p);
bool LoadDefaultParameters();
// Defaults first (string 1017 when they fail, result False), the international settings of
// commonFile (when INTL.INI exists and commonFile is not empty), then the data file and its
// feature data. The failure of the defaults is added to *messages when given, else shown.
bool LoadUserParameters(ParameterSet& p, const QString& dataFile, const QString& commonFile,
                        QList<FileMessage>* messages = nullptr);
// Writes the data file once ("General" AppName/AppVersion, customer, parameters, feature data).
// False for an empty path, a read-only directory or a failed write. The document step that
// calls it clears the modified flag.
bool SaveUserParameters(const ParameterSet& p, const QString& dataFile);
// Customer record and the nine shared values; a missing key keeps the current value. An analysis
// period outside 4..6 is brought into that range.
bool LoadCommonUserParameters(ParameterSet& p, const QString& commonFile);
// Writes the common file once (international settings when INTL.INI exists, AppName, "TIVA"
// File/AppVersion, customer, shared values). False for an empty path, a read-only directory or a
// failed write.
bool SaveCommonUserParameters(const ParameterSet& p, const QString& commonFile);
// "Company" section. Missing texts are empty; "Preparer0" defaults to the company name.
void CustomerLoadParameters(CustomerRec& rec, const QString& file);
bool CustomerSaveParameters(const CustomerRec& rec, const QString& file);
// True only when "General" "AppName" equals name exactly.
bool ValidUserFile(const QString& file, const QString& name);
// "NumServersYr1" / "LocalUsersHeadCountYr1" of commonFile's "Common Parameters", when present,
// become the Halvix 2 and 3 server count and the number of users (at least 1).
void SeedInitialParmsFromOpen(ParameterSet& p, const QString& commonFile);
// False for an empty path or a file in a read-only directory (the write test of the saves).
bool ProfileDirectoryWritable(const QString& file);

// While one lives, the loaders note here what they brought into range (a number of years outside
// 4..6), one line each ("[section] key: old becomes new"). Scopes nest; the innermost collects.
class LoadCorrections {
public:
    LoadCorrections();
    ~LoadCorrections();
    LoadCorrections(const LoadCorrections&) = delete;
    LoadCorrections& operator=(const LoadCorrections&) = delete;
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
    QStringList* previous_;
};
// Notes one such line in the innermost LoadCorrections (nothing outside one).
void NoteLoadCorrection(const QString& line);

// ---- Values the entry fields would not accept
// ----------------------------------------------------

// Brings every parameter an entry field edits into that field's range (ParamRanges: below Min
// gives Min, above Max gives Max, nan gives the built-in default) and the number of years into
// 4..6. One line per corrected value ("[section] key: old becomes new").
QStringList ClampToFieldRanges(ParameterSet& p);

// The keys of the data file's "Common Parameters" section, in the file's order, and the value of
// one of them set in p (false for a key that is not one).
QStringList CommonParameterKeys();
bool SetCommonParameter(ParameterSet& p, const QString& key, double value);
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

// Every number of two parameter sets, field by field, under the section and key the data file
// stores it by (the implementation keys carry their year; every year 1..MaxYears is visited), in
// the order a save writes them. For comparisons that must name the field that differs.
using ParameterPairVisitor =
    std::function<void(const QString& section, const QString& key, double a, double b)>;
void VisitParameterPairs(const ParameterSet& a, const ParameterSet& b,
                         const ParameterPairVisitor& visit);

}  // namespace quillon
