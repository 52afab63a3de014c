// The window-free utilities: paths, strings, delimited fields, topic texts, hourglass, positions.

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "document/ProgramState.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/HourglassCursor.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Trace.h"
#include "support/Util.h"

using namespace quillon;

namespace {

// Writes the bytes unchanged, replacing whatever the file held. The function returns void because
// ASSERT_TRUE needs that; a failed open records the failure and leaves only this helper, so the
// calling test goes on. The QFile closes as it leaves scope, so the content is on disk before the
// caller reads it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// ---- Paths -----------------------------------------------------------------------------------

TEST(UtilPaths, CreateFileNameJoinsWithExactlyOneSeparator) {
    // However many separators meet at the joint, one remains: a trailing and a leading one
    // collapse, and a missing one is added. Backslashes become slashes in both parts, so
    // "C:\prog\" with "\file.ini" gives "C:/prog/file.ini".
    const struct {
        const char *dir, *name, *joined;
    } cases[] = {
        {"/prog/", "/file.ini", "/prog/file.ini"},
        {"/prog", "file.ini", "/prog/file.ini"},
        {"/prog/", "file.ini", "/prog/file.ini"},
        {"/prog", "/file.ini", "/prog/file.ini"},
        {"C:\\prog\\", "\\file.ini", "C:/prog/file.ini"},
        {"/prog", "brief\\INTRO.D00", "/prog/brief/INTRO.D00"},
        {"", "file.ini", "file.ini"},  // no directory: the name alone, not a path from the root
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreateFileName(c.dir, c.name), QString(c.joined)) << c.dir << " + " << c.name;
}

TEST(UtilPaths, NamePartsAndNulls) {
    // The path part keeps its last separator, and separators stay as written: unlike PlatformPath
    // below, ExtractPath does not turn backslashes into slashes.
    EXPECT_EQ(ExtractPath("/prog/data/file.kvt"), "/prog/data/");
    EXPECT_EQ(ExtractPath("C:\\data\\file.kvt"), "C:\\data\\");
    EXPECT_EQ(ExtractPath("file.kvt"), "");

    // The extension starts at the first dot, not the last, so "report.tar.gz" splits into "report"
    // and "tar.gz". A dot at the very start opens no extension, which leaves ".hidden" whole as
    // the name. Letter case is kept.
    EXPECT_EQ(GetFileExt("report.tar.gz"), "tar.gz");
    EXPECT_EQ(GetFileExt("FILE.KVT"), "KVT");
    EXPECT_EQ(GetFileExt(".hidden"), "");
    EXPECT_EQ(GetFileExt("noext"), "");
    EXPECT_EQ(GetFilenameWOExt("report.tar.gz"), "report");
    EXPECT_EQ(GetFilenameWOExt(".hidden"), ".hidden");
    EXPECT_EQ(GetFilenameWOExt("noext"), "noext");

    // Text from the first null character on is dropped. The null is added as a QChar because a C
    // string literal would end there and the junk would never reach the function.
    EXPECT_EQ(ChopNull(QString("abc") + QChar(0) + "junk"), "abc");
    EXPECT_EQ(ChopNull("abc"), "abc");
    EXPECT_EQ(PlatformPath("a\\b\\c.txt"), "a/b/c.txt");
}

TEST(UtilPaths, ConfinedFileNameKeepsNamesInTheirDirectory) {
    // The result with sub-folders refused (data and template files) and allowed (defaults file).
    const struct {
        // An empty expected path means the name is refused. The two columns differ just where a
        // name goes into a sub-folder and stays below the directory: "sub/file.txt" is refused in
        // bare and kept in below. When kept, "./" and doubled slashes are dropped, but a name that
        // ends in "/", "/." or "/.." is refused as it names no file.
        const char *name, *bare, *below;
    } cases[] = {
        {"INTRO.TXT", "/prog/INTRO.TXT", "/prog/INTRO.TXT"},
        {" INTRO.TXT ", "/prog/INTRO.TXT", "/prog/INTRO.TXT"},
        {"", "", ""},
        {"   ", "", ""},
        {"..", "", ""},
        {".", "", ""},
        {"../secret.txt", "", ""},
        {"..\\secret.txt", "", ""},
        {"/etc/passwd", "", ""},
        {"\\etc\\passwd", "", ""},
        {"C:\\AUTOEXEC.BAT", "", ""},
        {"c:AUTOEXEC.BAT", "", ""},
        {"sub/file.txt", "", "/prog/sub/file.txt"},
        {"sub\\deeper\\file.txt", "", "/prog/sub/deeper/file.txt"},
        {"./sub//file.txt", "", "/prog/sub/file.txt"},
        {"sub/../../file.txt", "", ""},
        {"sub/..", "", ""},
        {"sub/", "", ""},
        {"sub/.", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfinedFileName("/prog", c.name), QString(c.bare)) << "name " << c.name;
        EXPECT_EQ(ConfinedFileName("/prog", c.name, SubFolders::Allowed), QString(c.below))
            << "name " << c.name;
    }
    // This name can't go in the table: its const char* fields end at the first null. It is built
    // as a QString so that the function sees the null, which must refuse the whole name and not
    // just cut it off.
    const QString withNul = QStringLiteral("DEFAULTS.HX4") + QChar(0) + QStringLiteral("x");
    EXPECT_TRUE(ConfinedFileName("/prog", withNul).isEmpty());
    EXPECT_TRUE(ConfinedFileName("/prog", withNul, SubFolders::Allowed).isEmpty());
}

// The same names once symbolic links are resolved: a link (the file itself or a folder on the way)
// must not lead out of the directory, nor to nothing.
TEST(UtilPaths, ConfinedFileNameRefusesLinksOutOfTheDirectory) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The two folders are siblings, so a link in prog reaches the other one through "../outside".
    // Both go away with the temporary directory.
    const QString prog = tmp.filePath(QStringLiteral("prog"));
    const QString outside = tmp.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(outside));
    WriteBytes(prog + QStringLiteral("/IN.TXT"), "in");
    WriteBytes(outside + QStringLiteral("/SECRET.TXT"), "secret");
    const struct {
        // A null target stands for the absolute path of the outside file, which is known only once
        // the temporary directory exists.
        const char *link, *target;
    } links[] = {
        {"OUT.TXT", "../outside/SECRET.TXT"},  // a file outside
        {"ABS.TXT", nullptr},                  // the same by its absolute path
        {"ALIAS.TXT", "IN.TXT"},               // a file inside
        {"sub/UP.TXT", "../IN.TXT"},           // inside, from a sub-folder
        {"GONE.TXT", "../outside/NEW.TXT"},    // to nothing outside
        {"LOST.TXT", "NOTHING.TXT"},           // to nothing inside
        {"LOOP.TXT", "LOOP.TXT"},
        {"outdir", "../outside"},  // a folder outside
        {"indir", "sub"},          // a folder inside
    };
    for (const auto& l : links) {
        const QString target =
            l.target ? QString::fromLatin1(l.target) : outside + QStringLiteral("/SECRET.TXT");
        // A relative target is stored as given and resolved from the folder that holds the link,
        // not from the current directory: "../IN.TXT" in sub/UP.TXT means prog/IN.TXT. The target
        // need not exist, which is how GONE.TXT, LOST.TXT and LOOP.TXT can be made.
        ASSERT_TRUE(QFile::link(target, prog + QLatin1Char('/') + QLatin1String(l.link))) << l.link;
    }
    const struct {
        const char* name;
        SubFolders sub;
        bool kept;
    } cases[] = {
        {"IN.TXT", SubFolders::Refused, true},
        {"NEW.TXT", SubFolders::Refused, true},  // not there yet: its folder is inside
        {"ALIAS.TXT", SubFolders::Refused, true},
        {"OUT.TXT", SubFolders::Refused, false},
        {"ABS.TXT", SubFolders::Refused, false},
        {"GONE.TXT", SubFolders::Refused, false},
        {"LOST.TXT", SubFolders::Refused, false},
        {"LOOP.TXT", SubFolders::Refused, false},
        {"outdir", SubFolders::Refused, false},
        {"indir", SubFolders::Refused, true},
        {"sub/UP.TXT", SubFolders::Allowed, true},
        {"indir/UP.TXT", SubFolders::Allowed, true},
        {"outdir/SECRET.TXT", SubFolders::Allowed, false},
        {"outdir/NEW.TXT", SubFolders::Allowed, false},  // would be made outside
        {"outdir/new/deeper/NEW.TXT", SubFolders::Allowed, false},
        {"missing/NEW.TXT", SubFolders::Allowed, true},
        {"IN.TXT/NEW.TXT", SubFolders::Allowed, true},  // nothing can be there
    };
    for (const auto& c : cases) {
        // Starts at a value that no case in the table expects, so the check below passes only if
        // the function really sets the reason.
        Confinement why = Confinement::BadName;
        const QString got = ConfinedFileName(prog, QString::fromLatin1(c.name), c.sub, &why);
        // A kept name comes back as the caller spelled it, not as the link's target:
        // "indir/UP.TXT" gives prog/indir/UP.TXT although the file behind it is prog/IN.TXT.
        EXPECT_EQ(got, c.kept ? prog + QLatin1Char('/') + QLatin1String(c.name) : QString())
            << c.name;
        EXPECT_EQ(why, c.kept ? Confinement::Kept : Confinement::LeadsOutside) << c.name;
    }
    // The reason tells two refusals apart: BadName for a name refused by its spelling alone,
    // LeadsOutside for a well-formed name whose links resolve to a place that is not allowed. It
    // starts at Kept here so that a stale value can't pass.
    Confinement why = Confinement::Kept;
    EXPECT_TRUE(
        ConfinedFileName(prog, QStringLiteral("../IN.TXT"), SubFolders::Refused, &why).isEmpty());
    EXPECT_EQ(why, Confinement::BadName);

    // The directory itself may be reached through a link: its real path is the one that counts.
    const QString viaLink = tmp.filePath(QStringLiteral("proglink"));
    ASSERT_TRUE(QFile::link(prog, viaLink));
    EXPECT_EQ(ConfinedFileName(viaLink, QStringLiteral("IN.TXT")),
              viaLink + QStringLiteral("/IN.TXT"));
    EXPECT_TRUE(ConfinedFileName(viaLink, QStringLiteral("OUT.TXT")).isEmpty());
    // The same link judged against two directories. It resolves to prog/IN.TXT, which is within
    // prog but not within prog/sub, so the place of the link itself does not count.
    EXPECT_TRUE(PathStaysWithin(prog, prog + QStringLiteral("/sub/UP.TXT")));
    EXPECT_FALSE(
        PathStaysWithin(prog + QStringLiteral("/sub"), prog + QStringLiteral("/sub/UP.TXT")));
}

TEST(UtilPaths, FileExistsAndReadOnlyDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath("f.txt"), "x");
    EXPECT_TRUE(FileExists(dir.filePath("f.txt")));
    EXPECT_FALSE(FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(FileExists(dir.path()));  // a directory is no file
    EXPECT_FALSE(FileExists(""));

    EXPECT_FALSE(IsReadOnlyDirectory(dir.path()));
    // The check leaves no trace: no file named after the program with ".#@#" may remain in the
    // directory it examined.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(App().exeName + ".#@#")));  // scratch file gone
    // A path that is no directory at all counts as read-only, since nothing can be written in it.
    // Callers can't tell the two situations apart from this result.
    EXPECT_TRUE(IsReadOnlyDirectory(dir.filePath("missing")));
    EXPECT_TRUE(IsReadOnlyDirectory(dir.filePath("f.txt")));  // a file, not a directory
}

// ---- Strings ---------------------------------------------------------------------------------

TEST(UtilStrings, ReplaceString) {
    // The result depends on whether the replacement holds the search text. If not, the text is
    // searched again after a replacement, so pairs that form anew go too. If it does, as with "a"
    // to "aa" or "a" to "a", one pass must be enough, because searching again would never end.
    const struct {
        const char *text, *search, *repl, *result;
    } cases[] = {
        {"&File", "&", "", "File"},
        {"a|b|c", "|", "\r\n", "a\r\nb\r\nc"},
        {"1,000,000", ",", "", "1000000"},
        {"same", "a", "a", "same"},
        {"aabb", "ab", "", ""},  // replaced and searched again: "aabb" -> "ab" -> ""
        {"a", "a", "aa", "aa"},  // a replacement holding the search text: once each
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceString(c.text, c.search, c.repl), QString(c.result)) << c.text;
}

TEST(UtilStrings, StringPositions) {
    // Positions count from 1, so that 0 can mean not found: in "C:/a/b/c.txt" the slashes are at
    // 3, 5 and 7.
    EXPECT_EQ(nLastStringPos("C:/a/b/c.txt", "/"), 7);
    EXPECT_EQ(nLastStringPos("abc", "/"), 0);
    // Finds do not overlap. After the find at 1 the search goes on at 3, where a single "a" is
    // left; a search from the end would give 2.
    EXPECT_EQ(nLastStringPos("aaa", "aa"), 1);  // the search resumes after each find
    EXPECT_EQ(nLastStringPos("abc", ""), 0);
    // The count of the wanted occurrence starts at 1 as well. Asking for occurrence 0, or for more
    // than the text holds, gives 0.
    EXPECT_EQ(nNthStringPos("a,b,c", ",", 1), 2);
    EXPECT_EQ(nNthStringPos("a,b,c", ",", 2), 4);
    EXPECT_EQ(nNthStringPos("a,b,c", ",", 3), 0);
    EXPECT_EQ(nNthStringPos("a,b,c", ",", 0), 0);
    // The colon itself is not part of the result, and a text without one yields nothing rather
    // than the whole text.
    EXPECT_EQ(GetUserDataFromTag("tnm|1|0|100|1|0|:hint"), "tnm|1|0|100|1|0|");
    EXPECT_EQ(GetUserDataFromTag("no colon"), "");
    EXPECT_EQ(Max(3, 7), 7);
    EXPECT_EQ(Max(2.5, -1.0), 2.5);
}

TEST(UtilStrings, SPrintReplacesMarkers) {
    // Values fill the %s markers from left to right. A marker with no value left stays visible,
    // surplus values are ignored, "%%" gives one percent sign, and a percent sign before anything
    // else, or at the end, stays as it is.
    const struct {
        const char* format;
        QStringList values;
        const char* result;
    } cases[] = {
        {"Exit %s?", {"Corvane Kestrova"}, "Exit Corvane Kestrova?"},
        {"%s and %s", {"a", "b"}, "a and b"},
        {"%s and %s", {"a"}, "a and %s"},
        {"100%% sure", {}, "100% sure"},
        {"%d items", {"x"}, "%d items"},
        {"ends with %", {"x"}, "ends with %"},
        {"%", {"x"}, "%"},
        {"%s", {"only"}, "only"},
        {"no markers", {"x"}, "no markers"},
        {"%s%s%s", {"1", "2", "3", "4"}, "123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sPrint(c.format, c.values), QString(c.result)) << c.format;
}

TEST(UtilStrings, LeadingNumberReadsTheStartOfATextAsValDoes) {
    // Reading stops at the first character that can't continue the number: "  -1.5e3x" skips the
    // blanks, takes -1.5e3 and gives -1500. An exponent letter without digits is ignored, and D
    // works like E, so "2D2" is 200. A text with no number is still a success with value 0; the
    // failing case here is a number too large for a double.
    const struct {
        const char* text;
        double value;
        bool ok;
    } cases[] = {
        {"12abc", 12, true}, {"  -1.5e3x", -1500, true},
        {".5", 0.5, true},   {"1e", 1, true},
        {"2D2", 200, true},  {"abc", 0, true},
        {"", 0, true},       {"-", 0, true},
        {"100 ", 100, true}, {"+7", 7, true},
        {"1e999", 0, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so a function that left it untouched would
        // fail.
        bool ok = !c.ok;
        EXPECT_EQ(LeadingNumber(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// ---- Delimited fields ------------------------------------------------------------------------

TEST(UtilDelimited, FieldsFollowTheRuntimeInputFormat) {
    // Commas and line ends both separate fields. Blanks around a plain field are trimmed, while
    // quotes keep blanks, commas and line breaks. An empty field counts only when a comma marks
    // it: "a,\r\nb" gives three fields, but a blank line between two values gives none.
    const struct {
        const char* text;
        QStringList fields;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"  a  ,  b  \r\nc", {"a", "b", "c"}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"  kept  \"", {"  kept  "}},
        {"\"two\r\nlines\",next", {"two\r\nlines", "next"}},
        {"a,,b", {"a", "", "b"}},
        {"a,\r\nb", {"a", "", "b"}},
        {"\r\n\r\n   \r\na\n\nb", {"a", "b"}},  // empty and blank lines give no field
        {"\"q\" junk ,next", {"q", "next"}},    // text after the closing quote is dropped
        {"\"open to the end", {"open to the end"}},
        {"\"Title\",1,2,\"file\"", {"Title", "1", "2", "file"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDelimitedFields(c.text), c.fields) << c.text;
}

TEST(UtilDelimited, TopicTextIsTheFieldAfterTheMarker) {
    // A topic is a marker field, "$" and the name, followed by its text in the next field. "$Last"
    // stands at the end on purpose, so that a marker without a text is covered.
    const QStringList fields = {"$Other", "no", "$Intro", "Hello, world", "$Last"};
    QString text;
    EXPECT_TRUE(FindTopicText(fields, "Intro", text));
    EXPECT_EQ(text, "Hello, world");
    EXPECT_FALSE(FindTopicText(fields, "intro", text));  // exact match
    EXPECT_FALSE(FindTopicText(fields, "Last", text));   // nothing follows the marker
    // The text still held "Hello, world" after the successful search above, so this shows that a
    // failed search clears it instead of leaving the earlier topic in place.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(FindTopicText(fields, "Missing", text));
}

// Gives each test its own temporary program directory with a settings file and one topic file, and
// puts the global program state back afterwards.
class UtilTextFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ResetProgramState();
        // The string library is loaded once per process: a later test finds it loaded and skips
        // this, and TearDown does not unload it.
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
        TraceReset();
        IniClearCache();
        // This must come after ResetProgramState and before the writes below, because the settings
        // file's path is taken from the program state.
        SetProgramDirectory(dir_.path());
        // Each value names a file and a topic, separated by a comma. Apart from the first, the
        // entries each bend one thing: blanks around the parts, no topic, a file that is not
        // there, a file above the program directory, a topic the file does not have.
        WriteBytes(App().settingsFile,
                   "[Files]\r\nIntroText=INTRO.TXT,Introduction\r\nSpaced= INTRO.TXT , Other \r\n"
                   "NoComma=INTRO.TXT\r\nMissing=NOFILE.TXT,Introduction\r\n"
                   "Escape=../INTRO.TXT,Introduction\r\nUnknown=INTRO.TXT,Nothing\r\n");
        // The bytes 93 and 94 are curly quotes in Windows-1252. A hex escape runs on through every
        // hex digit that follows, so a word starting with a to f or a digit right after it would
        // change the byte. The first topic needs its quotes because its text holds a comma and a
        // line break.
        WriteBytes(dir_.filePath("INTRO.TXT"),
                   "\"$Introduction\",\"Welcome, user.\r\nSecond line \x93quoted\x94.\"\r\n"
                   "$Other,plain text\r\n");
    }
    // Runs before dir_ is destroyed, so the trace, the settings cache and the program state are
    // cleared while the directory still exists and later tests do not see its paths.
    void TearDown() override {
        TraceReset();
        IniClearCache();
        ResetProgramState();
    }
    QTemporaryDir dir_;
};

TEST_F(UtilTextFile, GetTextFromFileReadsTheNamedTopic) {
    // Collects the messages the calls below would show, so that the test can check whether there
    // were any.
    ScriptedResponder responder;
    EXPECT_EQ(GetTextFromFile("Files", "IntroText"),
              QString::fromUtf8("Welcome, user.\r\nSecond line \u201cquoted\u201d."));
    EXPECT_EQ(GetTextFromFile("Files", "Spaced"), "plain text");
    EXPECT_EQ(GetTextFromFile("Files", "NoComma"), "");
    EXPECT_EQ(GetTextFromFile("Files", "NotThere"), "");
    EXPECT_EQ(GetTextFromFile("Files", "Unknown"), "");
    // A missing entry, an entry without a topic and an unknown topic all give an empty text
    // silently. Only trouble with the file itself gives a message, as the next test shows.
    EXPECT_TRUE(responder.texts.isEmpty());

    // With marking on, the text comes back between asterisks. The switch is set last because it
    // would change the texts expected above.
    SetCommandSwitches({.stringMarking = true});
    EXPECT_EQ(GetTextFromFile("Files", "Spaced"), "*plain text*");
}

TEST_F(UtilTextFile, AFileOutsideTheProgramDirectoryOrMissingGivesAMessage) {
    ScriptedResponder responder;
    // Puts a readable file with the right topic exactly where "../INTRO.TXT" leads. An empty
    // result then means that the path was refused, not that the file was missing.
    WriteBytes(QFileInfo(dir_.path()).absolutePath() + "/INTRO.TXT", "$Introduction,outside");
    EXPECT_EQ(GetTextFromFile("Files", "Escape"), "");
    EXPECT_EQ(GetTextFromFile("Files", "Missing"), "");
    // Must be an ASSERT: the lines below index the list and would run past its end if a message
    // were missing.
    ASSERT_EQ(responder.texts.size(), 2);
    EXPECT_TRUE(responder.texts[0].contains("../INTRO.TXT"));
    EXPECT_TRUE(responder.texts[1].contains("NOFILE.TXT"));
    // This file lies beside the temporary directory, not in it, so it is not removed along with
    // it.
    QFile::remove(QFileInfo(dir_.path()).absolutePath() + "/INTRO.TXT");
}

// ---- Hourglass -------------------------------------------------------------------------------

TEST(UtilHourglass, ShowAndReleaseNest) {
    // Holds an application only if this test had to create one; an existing instance is reused,
    // since Qt allows just one at a time.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        // The platform is chosen while the application is constructed, so this has to come first.
        // A platform already set in the environment is respected.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps a reference to argc and uses argv as long as it lives, so these
        // must outlast it; static storage sees to that.
        static int argc = 1;
        static char name[] = "test_support";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The existing instance may be a plain QCoreApplication, which has no pointer to show. The
    // counts are checked in any case, the pointer shape only when this is true.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    ConnectHourglassCursor();  // as the program does at start
    ConnectHourglassCursor();  // a second time changes nothing
    auto waiting = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    };

    // The count is shared by the whole process, so the test starts from a known 0.
    HourglassReset();
    HourglassShow();
    HourglassShow();
    EXPECT_EQ(HourglassCount(), 2);
    if (gui) {
        EXPECT_TRUE(waiting());
    }
    HourglassRelease();
    EXPECT_EQ(HourglassCount(), 1);
    if (gui) {
        EXPECT_TRUE(waiting());
    }
    HourglassRelease();
    EXPECT_EQ(HourglassCount(), 0);
    if (gui) {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // If the count could fall to -1, the next HourglassShow would only bring it back to 0 and show
    // no hourglass.
    HourglassRelease();  // one release too many stays at 0
    EXPECT_EQ(HourglassCount(), 0);

    HourglassShow();
    HourglassShow();
    // Puts a pointer of another origin on top of Qt's stack of override cursors. The null check
    // after the reset then proves the whole stack was emptied, not just the hourglass's own entry.
    if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    HourglassReset();  // back to the default pointer at once
    EXPECT_EQ(HourglassCount(), 0);
    if (gui) {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// ---- Window positions ------------------------------------------------------------------------

TEST(UtilWindowPos, FormatAndParse) {
    const WindowPosition p{0, 100, 200, 9000, 6000};
    EXPECT_EQ(FormatWindowPosition(p), "0 100 200 9000 6000");
    EXPECT_EQ(ParseWindowPosition(FormatWindowPosition(p)), p);

    // Each of the first four values runs up to the next blank, and the fifth takes the rest. In "0
    // 1 2 3" the fourth value finds no blank and reads as 0, so the 3 lands in the fifth: 0 1 2 0
    // 3. No position at all is a different result from one full of zeros.
    const struct {
        const char* text;
        std::optional<WindowPosition> pos;
    } cases[] = {
        {"", std::nullopt},
        {"2 ", std::nullopt},                        // too short: nothing after the first value
        {"0 1 2 3", WindowPosition{0, 1, 2, 0, 3}},  // a value without a blank reads as 0
        {"2 0 0 0 0", WindowPosition{2, 0, 0, 0, 0}},
        {"0 100.6 100.5 101.5 7", WindowPosition{0, 101, 100, 102, 7}},  // halves to even
        {"2", WindowPosition{0, 0, 0, 0, 2}},  // no blank: the first four read as 0
        {"-1 -5 -5 10 10", WindowPosition{-1, -5, -5, 10, 10}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWindowPosition(c.text), c.pos) << c.text;
}

TEST(UtilWindowPos, OnlyRectanglesOnTheScreenApply) {
    // The cases use the order state, left, top, width, height, in the same unit as this screen
    // size. An edge may touch the border: 0 + 9600 applies, while 100 + 7200 = 7300 is beyond
    // 7200. States other than 0, 1 and 2 are refused even if the rectangle fits.
    const int w = 9600, h = 7200;
    const struct {
        WindowPosition pos;
        bool applies;
    } cases[] = {
        {{0, 100, 100, 20000, 300}, false},  // right edge beyond the screen
        {{0, 20000, 100, 100, 100}, false},  // left edge beyond the screen
        {{0, 100, 8000, 100, 100}, false},
        {{0, 100, 100, 100, 7200}, false},
        {{0, 0, 0, 9600, 7200}, true},
        {{0, 100, 100, 5000, 4000}, true},
        {{1, 99999, 99999, 1, 1}, true},  // minimised and maximised only set the state
        {{2, 0, 0, 0, 0}, true},
        {{3, 0, 0, 100, 100}, false},
        {{-1, 0, 0, 100, 100}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPositionApplies(c.pos, w, h), c.applies)
            << FormatWindowPosition(c.pos).toStdString();
}

}  // namespace
