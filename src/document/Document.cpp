#include "document/Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <optional>

#include "document/DocStateEdit.h"
#include "model/FileProblems.h"
#include "model/ModelRun.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

// The tool sections of a common file, in the order a Save As copies their files.
const std::array<const char*, 4> kToolSections{"PELNA", "DORKU", "TIVA", "MEXO"};
const QString kTiva = QStringLiteral("TIVA");

// Texts of the string library.
constexpr int32_t kStrNotDataFile = StrId(1013);
constexpr int32_t kStrCouldNotLoad = StrId(1014);
constexpr int32_t kStrCouldNotSave = StrId(1015);
constexpr int32_t kStrNoDefaults = StrId(1017);
constexpr int32_t kStrNewDocument = StrId(1099);
constexpr int32_t kStrDataNameRefused = StrId(23050);
constexpr int32_t kStrDataMissing = StrId(23051);
constexpr int32_t kStrDataUnreadable = StrId(23052);
constexpr int32_t kStrDataNotAFile = StrId(23053);
constexpr int32_t kStrCorrected = StrId(23055);

QString DirOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// path without its extension (directory kept).
QString PathWithoutExt(const QString& path) {
    const QFileInfo fi(path);
    return CreateFileName(fi.absolutePath(), fi.completeBaseName());
}

// The existing regular file that a name read from a profile names in dir (LocateDataFile's
// rules: the bare name only, its case may differ), or empty.
QString FindFileInDir(const QString& dir, const QString& name) {
    const DataFileLookup found = LocateDataFile(dir, name);
    return found.state == DataFileState::Found ? found.path : QString();
}

bool SamePath(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Copies a file atomically; the target is replaced only when the whole copy was written.
bool CopyFileAtomic(const QString& from, const QString& to) {
    if (SamePath(from, to)) return QFileInfo(from).isFile();
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    in.close();
    return WriteFileAtomic(to, bytes);
}

// The bytes of a file before it is replaced, to put it back when a later step of a save fails.
struct FileSnapshot {
    bool existed = false;
    QByteArray bytes;
};

bool TakeSnapshot(const QString& path, FileSnapshot& snap) {
    QFile f(path);
    snap.existed = f.exists();
    if (!snap.existed) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    snap.bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool RestoreSnapshot(const QString& path, const FileSnapshot& snap) {
    const bool ok = snap.existed ? WriteFileAtomic(path, snap.bytes) : QFile::remove(path);
    IniClearCache();  // the file changed behind the profile routines
    return ok;
}

}  // namespace

// ---- Snapshots ---------------------------------------------------------------------------------

AnalysisSnapshot TakeAnalysisSnapshot() { return {Parms(), RollbackCopy(), Doc(), Intl()}; }

void RestoreAnalysisSnapshot(const AnalysisSnapshot& s) {
    Parms() = s.parms;
    RestoreRollbackCopy(s.rollback);
    MutableDoc() = s.doc;
    Intl() = s.intl;
    NotifyDocState();
}

// ---- File steps --------------------------------------------------------------------------------

void SetOpenedDocument(const QString& file) {
    DocState& doc = MutableDoc();
    doc.documentName = QFileInfo(file).fileName();
    doc.untitled = false;
}

void AcceptNewProfile(const QString& file) {
    SetOpenedDocument(file);
    MarkChanged();
}

NewResult NewDocument() {
    ProcFrame frame(TraceCat::FileIO, "MENUS", "NewDocument");
    NewResult r;
    StartUntitledDocument(DllLoadString(kStrNewDocument));
    if (!LoadDefaultParameters(Parms())) r.messages.append({kStrCouldNotLoad, Doc().commonFile});
    SetNewProfile(true);
    return r;
}

namespace {

// The range checks at the end of an open: one warning lists what the loaders and the checks
// corrected.
void FinishOpen(OpenResult& r, const QStringList& noted, bool intl) {
    QStringList lines = noted;
    lines << ClampToFieldRanges(Parms());
    if (intl) lines << ClampIntlSettings(Intl());
    lines.removeDuplicates();
    if (!lines.isEmpty())
        r.warnings.append({kStrCorrected, QString(), lines.join(Names().lineBreak)});
}

int32_t DataFileWarning(DataFileState state) {
    switch (state) {
    case DataFileState::Refused: return kStrDataNameRefused;
    case DataFileState::Missing: return kStrDataMissing;
    case DataFileState::Unreadable: return kStrDataUnreadable;
    case DataFileState::NotAFile: return kStrDataNotAFile;
    default: return 0;
    }
}

}  // namespace

OpenResult OpenAnalysisFiles(const QString& commonFile, const std::function<void()>& featureHook) {
    return OpenAnalysisFiles(CheckUserFile(commonFile), featureHook);
}

OpenResult OpenAnalysisFiles(const UserFile& commonFile, const std::function<void()>& featureHook) {
    ProcFrame frame(TraceCat::FileIO, "MENUS", "OpenAnalysisFiles", commonFile.path);
    const IniCheckScope checkFilesOnce;
    LoadCorrections corrections;
    OpenResult r;
    const QString common = commonFile.path;
    DocState& doc = MutableDoc();
    const DocState before = doc;
    ClearChanged();
    doc.commonFile = common;
    doc.unusableDataFile.clear();

    const auto refuse = [&] {
        // Nothing was loaded: the document stays what it was.
        doc = before;
        NotifyDocState();
        r.outcome = OpenOutcome::Refused;
        r.messages.append({kStrNotDataFile, QString()});
        return r;
    };

    // A file too large, unreadable or not a plain file is refused with its own reason.
    const auto refuseUnreadable = [&](const QString& path) {
        const std::optional<FileMessage> problem = FileReadProblem(path);
        if (!problem) return false;
        refuse();
        r.messages = {*problem};
        return true;
    };
    // A FIFO or a directory is never opened for reading; a common file is taken by what it holds,
    // whatever its name.
    if (commonFile.readProblem) {
        refuse();
        r.messages = {*commonFile.readProblem};
        return r;
    }
    if (!commonFile.commonFile) return refuse();

    const QString named = IniGetString(kTiva, QStringLiteral("File"), QString(), common);
    const DataFileLookup data = LocateDataFile(DirOf(common), named);

    if (data.state != DataFileState::Found) {
        // No usable data file of ours: start a new profile from the common file. The common file
        // is left as it is; the next save names the data file in it.
        if (data.state != DataFileState::Unnamed) {
            r.warnings.append({DataFileWarning(data.state), data.path});
            doc.unusableDataFile = data.path;
        }
        doc.dataFile = PathWithoutExt(common) + QLatin1Char('.') + Names().extData;
        if (!LoadDefaultParameters(Parms())) r.messages.append({kStrNoDefaults, QString()});
        SetNewProfile(true);
        if (featureHook) featureHook();
        const bool intl = IntlFileExists();
        if (intl) IntlReadFromDataFile(common);
        if (!LoadCommonUserParameters(Parms(), common))
            r.messages.append({kStrCouldNotLoad, common});
        SeedInitialParmsFromOpen(Parms(), common);
        FinishOpen(r, corrections.lines(), intl);
        r.outcome = OpenOutcome::NewProfile;
        return r;
    }

    // A data file too large to be ours, or one that belongs to another program, is refused; the
    // common file keeps naming it, so that a later save cannot write over that program's file.
    if (refuseUnreadable(data.path)) return r;
    if (!ValidUserFile(data.path, DataFileAppName())) return refuse();
    doc.dataFile = data.path;
    SetNewProfile(false);
    if (!LoadUserParameters(Parms(), data.path, common, &r.messages))
        r.messages.append({kStrCouldNotLoad, data.path});
    if (!LoadCommonUserParameters(Parms(), common)) r.messages.append({kStrCouldNotLoad, common});
    FinishOpen(r, corrections.lines(), IntlFileExists());
    ClearChanged();
    SetOpenedDocument(common);
    r.outcome = OpenOutcome::Loaded;
    return r;
}

OpenResult OpenFeatureFile(const QString& file) {
    ProcFrame frame(TraceCat::FileIO, "MENUS", "OpenFeatureFile", file);
    const IniCheckScope checkFilesOnce;
    LoadCorrections corrections;
    OpenResult r;
    const QString path = AbsolutePath(file);
    ClearChanged();
    MutableDoc().commonFile = path;
    MutableDoc().unusableDataFile.clear();
    // A comparison made from the template holds its views alone and no analysis: its figures
    // are the defaults, which is no failure. One that names a comparison network must load whole.
    const bool holdsAnalysis = !IniGetString(QStringLiteral("General"),
                                             QStringLiteral("ComparisonNetwork"), QString(), path)
                                    .isEmpty();
    if (!LoadUserParameters(Parms(), path, path, &r.messages) && holdsAnalysis)
        r.messages.append({kStrCouldNotLoad, path});
    FinishOpen(r, corrections.lines(), IntlFileExists());
    SetOpenedDocument(path);
    r.outcome = OpenOutcome::Loaded;
    return r;
}

OpenResult OpenDataFile(const QString& file) { return OpenDataFile(CheckUserFile(file)); }

OpenResult OpenDataFile(const UserFile& file) {
    ProcFrame frame(TraceCat::FileIO, "MENUS", "OpenDataFile", file.path);
    const IniCheckScope checkFilesOnce;
    LoadCorrections corrections;
    OpenResult r;
    const QString path = file.path;
    if (!file.dataFile) {
        r.messages.append({kStrNotDataFile, QString()});
        return r;
    }
    MutableDoc().dataFile = path;
    MutableDoc().unusableDataFile.clear();
    // On its own: no common file lends it international settings.
    if (!LoadUserParameters(Parms(), path, QString(), &r.messages)) {
        r.messages.append({kStrCouldNotLoad, path});
        return r;
    }
    FinishOpen(r, corrections.lines(), false);
    r.outcome = OpenOutcome::Loaded;
    return r;
}

SaveResult SaveDocument(bool featureWindow) {
    ProcFrame frame(TraceCat::FileIO, "MENUS", "SaveDocument");
    SaveResult r;
    const DocState& doc = Doc();
    // The reason is the system's text for the write that failed.
    const auto fail = [&](const QString& path, const QString& reason = IniLastWriteError()) {
        r.outcome = SaveOutcome::Failed;
        r.messages.append({kStrCouldNotSave, path, reason});
        return r;
    };
    const auto directoryReason = [](const QString& file) {
        return file.isEmpty() ? QString() : DirectoryWriteReason(ExtractPath(file));
    };

    if (featureWindow) {
        if (!ProfileDirectoryWritable(doc.commonFile))
            return fail(doc.commonFile, directoryReason(doc.commonFile));
        if (!SaveUserParameters(Parms(), doc.commonFile)) return fail(doc.commonFile);
        ClearChanged();
        r.outcome = SaveOutcome::Saved;
        return r;
    }

    const QString data = doc.dataFile;
    const QString common = doc.commonFile;
    if (common.isEmpty() || !ProfileDirectoryWritable(common))
        return fail(data.isEmpty() ? common : data, directoryReason(common));
    FileSnapshot oldData;
    if (!TakeSnapshot(data, oldData)) return fail(data);
    if (!SaveUserParameters(Parms(), data)) return fail(data);
    if (!SaveCommonUserParameters(Parms(), common)) {
        // Keep the pair consistent: the data file goes back to what it was. The analysis was
        // not saved, so the modified flag stays as it was.
        RestoreSnapshot(data, oldData);
        return fail(common);
    }
    // The data file now holds the figures shown.
    MutableDoc().unusableDataFile.clear();
    ClearChanged();
    r.outcome = SaveOutcome::Saved;
    return r;
}

bool RenameROIFiles(const QString& newCommonPath) {
    return Guarded(TraceCat::FileIO, "MENUS", "RenameROIFiles", false, [&] {
        const QString oldCommon = Doc().commonFile;
        const QString target = AbsolutePath(newCommonPath);
        if (oldCommon.isEmpty() || !CopyFileAtomic(oldCommon, target)) return false;
        IniClearCache();  // the target was replaced behind the profile routines

        const QString oldDir = DirOf(oldCommon);
        const QString newBase = PathWithoutExt(target);
        bool ok = true;
        IniBatch batch(target);
        for (const char* s : kToolSections) {
            const QString section = QLatin1String(s);
            const QString name = IniGetString(section, QStringLiteral("File"), QString(), target);
            if (name.isEmpty()) continue;
            const QString source = FindFileInDir(oldDir, name);
            if (source.isEmpty()) {
                IniDeleteSection(section, target);
                continue;
            }
            QString ext = QFileInfo(source).suffix();
            // Our own data file goes where the save that follows writes it.
            if (section == kTiva && ext.compare(Names().extData, Qt::CaseInsensitive) == 0)
                ext = Names().extData;
            const QString copy = newBase + QLatin1Char('.') + ext;
            if (!CopyFileAtomic(source, copy)) {
                // The copy would name another analysis' file: leave the tool out of it.
                IniDeleteSection(section, target);
                ok = false;
                continue;
            }
            IniWriteString(section, QStringLiteral("File"), QFileInfo(copy).fileName(), target);
        }
        if (!batch.commit()) return false;
        IniClearCache();  // the copied data files replaced whatever was cached for them
        return ok;
    });
}

SaveResult SaveDocumentAs(const QString& newPath, bool featureWindow) {
    ProcFrame frame(TraceCat::FileIO, "MENUS", "SaveDocumentAs", newPath);
    DocState& doc = MutableDoc();
    const QString target = AbsolutePath(newPath);
    if (!doc.commonFile.isEmpty() && SamePath(target, doc.commonFile))
        return SaveDocument(featureWindow);

    SaveResult r;
    if (!ProfileDirectoryWritable(target)) {
        r.outcome = SaveOutcome::ReadOnlyDirectory;
        r.messages.append({kStrCouldNotSave, target, DirectoryWriteReason(ExtractPath(target))});
        return r;
    }

    const DocState before = doc;
    if (!featureWindow && !doc.untitled)
        RenameROIFiles(target);  // a copy that fails is made good by the save below
    else if (!doc.commonFile.isEmpty())
        CopyFileAtomic(doc.commonFile, target);  // a never-saved file has nothing to copy
    IniClearCache();

    doc.commonFile = target;
    doc.documentName = QFileInfo(target).fileName();
    doc.dataFile = PathWithoutExt(target) + QLatin1Char('.') + Names().extData;
    r = SaveDocument(featureWindow);
    if (!r.ok()) {
        // The document stays what it was: its name still names the files last saved.
        const bool modified = doc.modified;
        doc = before;
        doc.modified = modified;
        NotifyDocState();
        return r;
    }
    doc.untitled = false;
    return r;
}

}  // namespace quillon
