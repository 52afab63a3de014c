#pragma once
// Shared utilities without windows: paths and files, strings, the comma-delimited field reader,
// the nested hourglass, and the window-position text of the settings file.

#include <QString>
#include <QStringList>
#include <optional>

namespace quillon {

// Paths. Directories are joined with exactly one "/"; "\" in names read from files is taken as
// a directory separator.
QString CreateFileName(const QString& dir, const QString& name);
QString ExtractPath(const QString& path);  // directory part including the final "/", or empty
bool FileExists(const QString& path);
QString GetFileExt(const QString& name);
QString GetFilenameWOExt(const QString& name);
bool IsReadOnlyDirectory(const QString& dir);
QString ChopNull(const QString& s);
// Converts "\" to "/" in a path taken from a file.
QString PlatformPath(const QString& path);
// The path as a clean absolute path (PlatformPath first; relative to the current directory);
// empty stays empty.
QString AbsolutePath(const QString& path);
// A file name read from a file or the settings, confined to dir: the name (blanks around it
// dropped, "\" taken as "/") joined to dir, or empty when it is refused. Refused always: an empty
// name, a NUL, an absolute path (a leading "/" or a drive letter), "." or "..". With sub-folders
// refused (data files beside their common file, template files) any directory part is refused
// too; with sub-folders allowed (the defaults file) a relative path below dir is kept, but never
// one with a ".." part or one that names a folder (a trailing "/"). A name that passes is refused
// still when a symbolic link takes it out of dir (PathStaysWithin). *why, when given, says which.
enum class SubFolders { Refused, Allowed };
enum class Confinement { Kept, BadName, LeadsOutside };
QString ConfinedFileName(const QString& dir, const QString& name,
                         SubFolders subFolders = SubFolders::Refused, Confinement* why = nullptr);
// Whether path, which lies below dir by its name, still lies below dir once symbolic links are
// resolved: its real path within dir's real path. A path that does not exist is judged by the
// nearest folder above it that does. A link whose target is missing (or a loop of links) is
// refused: a file written through it would be made wherever it points. A dir that does not exist
// holds nothing to follow: true. Checked by native names (NativePath.h).
bool PathStaysWithin(const QString& dir, const QString& path);

// Strings (positions are 1-based; 0 = not found).
QString ReplaceString(const QString& text, const QString& search, const QString& repl);
int nLastStringPos(const QString& text, const QString& search);
int nNthStringPos(const QString& text, const QString& search, int n);
QString GetUserDataFromTag(const QString& tag);
QString sPrint(const QString& format, const QStringList& values);
// The number at the start of a text, as the runtime's Val reads it: leading blanks skipped, an
// optional sign, digits with an optional "." fraction and exponent (E or D); 0 when the text does
// not begin with a number. *ok is false when the number lies beyond the double range (result 0).
double LeadingNumber(const QString& text, bool* ok = nullptr);
template <typename T>
T Max(T a, T b) {
    return a >= b ? a : b;
}

// The runtime's comma-delimited input format (text templates, literature books, feature texts):
// - blanks (spaces, tabs) before a field are skipped;
// - a field that begins with a double quote runs to the next double quote, commas and line ends
//   included (there is no escape for a quote inside); anything between the closing quote and the
//   next comma or line end is dropped; a quote that is never closed runs to the end of the text;
// - any other field ends at a comma or at the end of the line, without its trailing blanks;
// - a comma always has a field after it, so "a,,b" gives an empty middle field and a line ending
//   in a comma gives an empty last field;
// - an empty or blank line gives no field; CR LF, LF and CR all end a line.
QStringList ReadDelimitedFields(const QString& text);
// Reads a Windows-1252 file and splits it into fields; false when it cannot be read.
bool ReadDelimitedFile(const QString& path, QStringList& fields);
// The field after "$" + topic in a list of fields, or empty (and false) when not found.
bool FindTopicText(const QStringList& fields, const QString& topic, QString& text);
// The text after "$" + topic in the file named by the settings entry [section] key
// ("file,topic", blanks around both parts dropped); between asterisks when string marking is on.
// The file must be a bare name in the program directory. Empty when the entry, the file or the
// topic is missing; a file that cannot be read (or a name outside the program directory) also
// goes to the common error routine.
QString GetTextFromFile(const QString& section, const QString& key);

// The nested hourglass pointer.
void HourglassShow();
void HourglassRelease();
void HourglassReset();
int HourglassCount();

// Window position of the settings file: "state left top width height" (twips).
struct WindowPosition {
    int state = 0;  // 0 normal, 1 minimised, 2 maximised
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowPosition&) const = default;
};
QString FormatWindowPosition(const WindowPosition& p);
// The parse of RecallPosition: nullopt when the text is empty or too short.
std::optional<WindowPosition> ParseWindowPosition(const QString& text);
// Whether a stored position may be applied on a screen of the given size (twips): states 1 and 2
// always, state 0 only when the rectangle lies on the screen, other states never.
bool WindowPositionApplies(const WindowPosition& p, int screenWidth, int screenHeight);

// The nested hourglass for the length of a scope.
class HourglassGuard {
public:
    HourglassGuard() { HourglassShow(); }
    ~HourglassGuard() { HourglassRelease(); }
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
};

}  // namespace quillon
