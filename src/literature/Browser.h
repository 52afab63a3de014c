#pragma once
// Module BROWSER: the product literature books without windows. A book (perspective) is a
// section of the settings file naming its folder beside the program ("FilePath") and its tree
// file in that folder ("TreeFile"). The tree file lists the topics, one a line, in the runtime's
// comma-delimited field format: "Title",Level,Icon,"File". Each topic's text is one quoted field
// in the file File + ".d00" of the book folder.
//
// Names read from files are confined: the book folder is a plain folder name in the program
// directory, the tree file and every topic file plain file names in the book folder. A name with
// a directory part, "." or ".." is refused with a message and nothing outside is read or created.
// The same holds once symbolic links are resolved: a book folder, tree file or topic file that is
// a link leading out of its folder (or to nothing) is refused with a message.
//
// Topic files are read only when they are regular files of at most 16 MB (a pipe is never opened:
// it would wait for a writer). Only a topic file that does not exist is created; a folder, pipe
// or device in its place is reported and left alone.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

// One topic of a book, in the order of the tree file's fields.
struct BrowserEntry {
    QString Title;
    int Level = 1;  // 1 = top
    int Icon = 0;   // the collapsed picture; Icon + 1 is the expanded one
    QString File;   // base name of the topic's text file in the book folder
    bool operator==(const BrowserEntry&) const = default;
};

// An open tree file. The file is read whole when it is opened; FileNumber is 0 once closed.
struct BrowserContext {
    QString TreeFile;  // full path
    int FileNumber = 0;
    QStringList lines;     // the file's lines
    int nextLine = 0;      // index of the next line to read
    int lastLevel = 0;     // level of the last topic read (a topic may go at most one deeper)
    QStringList problems;  // one text per malformed line that was skipped
};

// The browser's module state, shared by the window and the literature printing.
struct BrowserState {
    QString perspective;  // current perspective (settings section) name
    QString directory;    // book folder, with a final "/"
    QList<BrowserEntry> entries;
    int current = 0;  // index of the current topic
    bool textChanged = false;
    bool treeLoaded = false;
    QString caption;  // the window's caption (the printed header)
};
BrowserState& Browser();

// The two shipped perspectives.
inline QString IntroductionPerspective() { return QStringLiteral("Introduction"); }
inline QString ProductLiteraturePerspective() { return QStringLiteral("Product Literature"); }

// The book folder of a perspective ("FilePath" of the settings file, joined with the program
// directory; an empty setting is the program directory itself), with a final "/". Empty, after
// a message, when the setting names anything but a plain folder name.
QString BrowserBookDirectory(const QString& settingsFile, const QString& perspective,
                             const QString& programDir);
// The perspective's "TreeFile", trimmed (empty when it is not set).
QString BrowserTreeFileName(const QString& settingsFile, const QString& perspective);
// The full path of the perspective's tree file; empty when it is not set or, after a message,
// when the folder or the tree file name is refused.
QString BrowserTreePath(const QString& settingsFile, const QString& perspective,
                        const QString& programDir);

// Opens the tree file of the perspective for reading. False, after the message
// "Tree file: <PATH> doesn't exist", when it cannot be read.
bool BrowserOpen(const QString& settingsFile, const QString& perspective, BrowserContext& ctx,
                 const QString& programDir);
// Reads the next well-formed topic; false at the end of the file. A malformed line (missing or
// extra fields, unbalanced quotes, a level or icon that is not a whole number, a level more than
// one below the last topic's) is skipped and noted in ctx.problems with its line number.
bool GetBrowserEntry(BrowserEntry& entry, BrowserContext& ctx);
// Reads every topic and closes the file; skipped lines are reported in one message. True on
// success, false (after the common error routine) on any error.
bool BrowserLoad(QList<BrowserEntry>& entries, BrowserContext& ctx);
void BrowserClose(BrowserContext& ctx);

// The base path (without ".d00") of a topic's text file in the book folder; empty, after a
// message, when the topic's File is not a plain file name.
QString BrowserTopicBase(const QString& directory, const BrowserEntry& entry);
// base + ".d" + the perspective number with two digits.
QString BrowserTopicFile(const QString& base, int perspectiveNumber);
// Loads a topic text; a missing file is created with the placeholder text after the message
// "Perspective File: '<file>' doesn't exist, creating one". False when it cannot be read or made:
// a file that is no regular file, is too large or is a link out of the book folder is reported
// with a message, a file the system refuses to read goes to the common error routine.
bool BrowserLoadText(const QString& base, int perspectiveNumber, QString& text);
// Reads a topic text without creating anything or showing a message; false when the file cannot
// be read (or is refused as above).
bool BrowserReadText(const QString& file, QString& text);
// Writes text as one quoted field, replacing the file atomically. False, after the failed-save
// message, when it cannot be written (the old file is then left as it was).
bool BrowserSavePerspective(const QString& file, const QString& text);
// Writes the field "Add your text here.".
bool BrowserCreatePerspectiveFile(const QString& file);
// Writes every topic back to the tree file in the tree file format, replacing it atomically.
bool BrowserSaveTree(const BrowserContext& ctx, const QList<BrowserEntry>& entries);
// True when the next topic exists and lies deeper.
bool BrowserTreeHasChildren(const QList<BrowserEntry>& entries, int index);

// The indexes of the topics whose title or text contains every word of the query (any case).
// Texts are read from the book folder without creating missing files or showing messages. Each
// file is read at most once per search, and a text read is kept for the next search (the window
// searches on every key typed) while its file is unchanged.
QList<int> BrowserFindTopics(const QList<BrowserEntry>& entries, const QString& directory,
                             const QString& query);
// Forgets the texts kept by the search (a book is loaded or the window closes).
void BrowserClearTextCache();
// How often a topic file was read since the program started (for the tests).
quint64 BrowserTopicFileReads();

// A base name made from the seed that no file (of any extension) in the directory has yet, or
// an empty name after a message.
QString BuildUniqueFilename(const QString& seed, const QString& directory);

}  // namespace quillon
