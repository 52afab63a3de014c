#pragma once
// Profile-string (INI) access with the Windows profile-file rules: case-insensitive section and key
// match, first match wins, an edit changes only its own line, a new key goes at the end of its
// section, a new section at the end of the file. Every read and write of an INI-format file in the
// program goes through these routines; the file name is always the last argument.
//
// Files are Windows-1252 text, or UTF-8 when they begin with the UTF-8 byte-order mark and are
// valid UTF-8, or UTF-8 without the mark when they are valid UTF-8 with at least one multi-byte
// sequence (DecodeText). A file is written back in the encoding it was read in, a new file in the
// code page; text the file's encoding cannot hold makes it UTF-8 with the mark (EncodeText).
// CR LF is written; CR LF, LF and CR are accepted. A file larger than IniMaxFileSize, or
// one that cannot be read, reads as empty and is never written over (IniFileStatus says why). An
// empty (or all-blank) file name means the per-user WIN.INI (WindowsDirectory()/WIN.INI); a bare
// file name lives in WindowsDirectory(); a name with a directory part is used as it stands ("\" is
// read as "/").
//
// Reading checks whether the file changed on disk since it was cached, except within an
// IniCheckScope, where each file is checked once.
//
// Writes: outside a batch every write is flushed at once (atomically). Inside an IniBatch for the
// file, writes collect in memory and the file is written once, atomically, by commit(). Reads
// always see pending writes.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "support/Cp1252.h"

namespace quillon {

// The largest profile file read: the program's own files are a few tens of kilobytes.
constexpr qint64 IniMaxFileSize = 16 * 1024 * 1024;

constexpr int16_t VbTrue = -1;
constexpr int16_t VbFalse = 0;
// The profile boolean of a C++ bool (IniWriteBoolean takes -1/0, and a plain true would be 1).
constexpr int16_t VbBool(bool b) { return b ? VbTrue : VbFalse; }

QString IniGetString(const QString& section, const QString& key, const QString& def,
                     const QString& file);
int16_t IniGetInteger(const QString& section, const QString& key, int16_t def, const QString& file);
double IniGetDouble(const QString& section, const QString& key, double def, const QString& file);
bool IniGetBoolean(const QString& section, const QString& key, bool def, const QString& file);
// Element 0 is empty; the section names are at 1..count, in file order. A file that cannot be
// read raises VbError 53 (File not found) to the caller's frame; a missing WIN.INI gives only
// element 0.
QStringList IniGetSectionNames(const QString& file);

// Each write returns false when the file could not be written (outside a batch) — the profile-file
// rules give no result here, but a save must be able to tell the user that it failed.
bool IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& file);
bool IniWriteInteger(const QString& section, const QString& key, int16_t value,
                     const QString& file);
bool IniWriteDouble(const QString& section, const QString& key, double value, int16_t decimals,
                    const QString& file);
// value VbTrue writes "true", VbFalse writes "false", any other value writes nothing (and gives
// false, so that a caller passing a C++ true by mistake can tell).
bool IniWriteBoolean(const QString& section, const QString& key, int16_t value,
                     const QString& file);
bool IniDeleteSection(const QString& section, const QString& file);

// The text IniWriteDouble stores for a value and a number of decimals ("12.35", "0.1", "12").
QString IniDoubleText(double value, int16_t decimals);

// Where a profile file name points on disk (empty -> WIN.INI, bare name -> WindowsDirectory()).
QString IniResolvePath(const QString& file);
// The per-user configuration directory standing in for the Windows directory
// ($XDG_CONFIG_HOME/quillon, else ~/.config/quillon). Created on first write.
QString WindowsDirectory();
// How the profile routines last read the file (reading it now when it is not cached): Ok, or why
// its entries cannot be had; the system's reason, when there is one, goes to *reason. A file
// that exists only as the pending writes of an open batch counts as Ok.
FileReadStatus IniFileStatus(const QString& file, QString* reason = nullptr);
// The reason the last write of a profile file failed (the system's text, such as "Permission
// denied"); empty after a write that succeeded and when an outermost IniBatch starts.
QString IniLastWriteError();

// Forgets every cached file (tests, and after another program may have changed a file). Files
// with an open batch keep their pending writes.
void IniClearCache();

// While one is open, each profile file is checked on disk once, at its first use, and its cached
// model is trusted from then on: an open or a command reads hundreds of keys from a few files.
// Outside a scope every use checks the file, so a file that another program changed between two
// operations is read again. Scopes nest; writes inside one keep the cache up to date.
class IniCheckScope {
public:
    IniCheckScope();
    ~IniCheckScope();
    IniCheckScope(const IniCheckScope&) = delete;
    IniCheckScope& operator=(const IniCheckScope&) = delete;
};

// Collects the writes to one file and writes it once. Without commit() the pending writes are
// dropped when the batch ends (a save that failed half-way leaves the old file as it was).
class IniBatch {
public:
    explicit IniBatch(const QString& file);
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Writes the file atomically (temporary file, then rename). False on failure; the old file
    // stays intact and errorString() says why.
    bool commit();
    QString errorString() const { return error_; }

private:
    QString path_;
    QString error_;
    bool active_ = true;
};

}  // namespace quillon
