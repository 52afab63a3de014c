// Profile-string access and the Windows-1252 file boundary.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "strings/DllLoadString.h"
#include "support/Cp1252.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString Fixture(const QString& name) {
    return QStringLiteral(QUILLON_TEST_DATA "/support/") + name;
}

// Every test gets its own directory, its own per-user configuration directory and an empty cache.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        if (!StringLibraryLoaded()) {  // the reasons of failed writes are texts of the library
            QString error;
            ASSERT_TRUE(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
        oldXdg_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        IniClearCache();
    }
    void TearDown() override {
        IniClearCache();
        if (oldXdg_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldXdg_);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A copy of a fixture file in the test's directory.
    QString copyFixture(const QString& name) {
        const QString p = path(name);
        QFile::remove(p);
        EXPECT_TRUE(QFile::copy(Fixture(name), p));
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        return p;
    }
    // A path whose directory is a regular file, so nothing can be written there (even as root).
    QString unwritablePath() {
        WriteBytes(path("plainfile"), "x");
        return path("plainfile/sub.ini");
    }

    QTemporaryDir dir_;
    QByteArray oldXdg_;
};

// ---- Windows-1252 ------------------------------------------------------------------------------

TEST(IniCp1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(IniCp1252, HighBytesFollowTheCodePage) {
    struct Case {
        unsigned char byte;
        char16_t code;
    };
    const Case cases[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x8E, 0x017D}, {0x91, 0x2018}, {0x93, 0x201C}, {0x94, 0x201D}, {0x96, 0x2013},
        {0x97, 0x2014}, {0x99, 0x2122}, {0x9C, 0x0153}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xE9, 0x00E9}, {0xFF, 0x00FF},
        // The five bytes the code page leaves undefined keep their value.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const Case& c : cases) {
        const QString s = FromCp1252(QByteArray(1, char(c.byte)));
        EXPECT_EQ(s.at(0).unicode(), c.code) << "byte " << int(c.byte);
        EXPECT_EQ(ToCp1252(QString(QChar(c.code))), QByteArray(1, char(c.byte)));
    }
}

TEST(IniCp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // U+0080 is no character of the code page (0x80 is the euro sign); one "?" per character,
    // also for a character outside the basic plane.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u0080b\u4e2dc\U0001F600d")), QByteArray("a?b?c?d"));
}

TEST_F(IniTest, WriteFileAtomicReportsFailureAndKeepsTheOldFile) {
    QString error;
    EXPECT_FALSE(WriteFileAtomic(unwritablePath(), "data", &error));
    EXPECT_FALSE(error.isEmpty());

    // A file marked read-only is not replaced, even where the directory would allow it.
    const QString ro = path("ro.ini");
    WriteBytes(ro, "old");
    ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    error.clear();
    EXPECT_FALSE(WriteFileAtomic(ro, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(ro), QByteArray("old"));

    EXPECT_TRUE(WriteFileAtomic(path("ok.ini"), "new", &error));
    EXPECT_EQ(ReadBytes(path("ok.ini")), QByteArray("new"));
}

// ---- Value forms -------------------------------------------------------------------------------

TEST(IniValue, DoubleTextRoundsAndWritesTheShortestPlainForm) {
    struct Case {
        double value;
        int16_t decimals;
        const char* text;
    };
    const Case cases[] = {
        {12.346, 2, "12.35"},
        {12.346, 0, "12"},
        {0.1, 3, "0.1"},
        {2.5, 2, "2.5"},
        {3.14159, 2, "3.14"},
        {2.675, 2, "2.68"},  // rounded as written, not by its binary approximation
        {-2.5, 0, "-3"},     // halves round away from zero
        {999.995, 2, "1000"},
        {-0.001, 2, "0"},    // no "-0"
        {0.0, 2, "0"},
        {0.000001234, 8, "0.00000123"},
        {1e20, 0, "100000000000000000000"},
        {0.1 + 0.2, -1, "0.30000000000000004"},  // negative decimals: full precision
        {123456.789, -1, "123456.789"},
        {1234567.0, 2, "1234567"},
        {0.4, 0, "0"},
        {1e300, 2, "1e+300"},  // the plain form would be cut when read back
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniDoubleText(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.value << " with " << c.decimals << " decimals";
}

TEST_F(IniTest, TypedReadsFollowThePlatformRules) {
    const QString f = path("values.ini");
    WriteBytes(f,
               "[V]\r\n"
               "Num=12abc\r\nNeg=-1.5e3x\r\nText=abc\r\nEmpty=\r\nHuge=1e999\r\n"
               "Int=42\r\nIntNeg=-7\r\nIntBig=99999\r\nIntDec=3.9\r\n"
               "B1=TRUE\r\nB2=True\r\nB3=FaLsE\r\nB4=yes\r\n");
    EXPECT_EQ(IniGetDouble("V", "Num", 5, f), 12);
    EXPECT_EQ(IniGetDouble("V", "Neg", 5, f), -1500);
    EXPECT_EQ(IniGetDouble("V", "Text", 5, f), 0);
    EXPECT_EQ(IniGetDouble("V", "Empty", 5, f), 5);
    EXPECT_EQ(IniGetDouble("V", "Missing", 5.25, f), 5.25);
    EXPECT_EQ(IniGetDouble("V", "Huge", 5, f), 5);
    ASSERT_TRUE(IniWriteDouble("V", "Big", 1e300, 2, f));
    EXPECT_EQ(IniGetDouble("V", "Big", 5, f), 1e300);

    EXPECT_EQ(IniGetInteger("V", "Int", 9, f), 42);
    EXPECT_EQ(IniGetInteger("V", "IntNeg", 9, f), -7);
    EXPECT_EQ(IniGetInteger("V", "Num", 9, f), 12);
    EXPECT_EQ(IniGetInteger("V", "Text", 9, f), 0);
    EXPECT_EQ(IniGetInteger("V", "IntDec", 9, f), 3);
    EXPECT_EQ(IniGetInteger("V", "IntBig", 9, f), 32767);
    EXPECT_EQ(IniGetInteger("V", "Empty", 9, f), 9);
    EXPECT_EQ(IniGetInteger("V", "Missing", 9, f), 9);

    for (bool def : {false, true}) {
        EXPECT_TRUE(IniGetBoolean("V", "B1", def, f));
        EXPECT_TRUE(IniGetBoolean("V", "B2", def, f));
        EXPECT_FALSE(IniGetBoolean("V", "B3", def, f));
        EXPECT_EQ(IniGetBoolean("V", "B4", def, f), def);
        EXPECT_EQ(IniGetBoolean("V", "Missing", def, f), def);
    }
}

TEST_F(IniTest, WritesUseTheModulesSpellings) {
    const QString f = path("w.ini");
    EXPECT_TRUE(IniWriteInteger("S", "I", -12, f));
    EXPECT_TRUE(IniWriteDouble("S", "D", 12.346, 2, f));
    EXPECT_TRUE(IniWriteBoolean("S", "T", VbTrue, f));
    EXPECT_TRUE(IniWriteBoolean("S", "F", VbFalse, f));
    EXPECT_TRUE(IniWriteString("S", "Str", "a b", f));
    EXPECT_EQ(ReadBytes(f), QByteArray("[S]\r\nI=-12\r\nD=12.35\r\nT=true\r\nF=false\r\nStr=a b\r\n"));

    // 1 is neither True nor False: nothing is written, and the caller is told.
    const QByteArray before = ReadBytes(f);
    EXPECT_FALSE(IniWriteBoolean("S", "T", 1, f));
    EXPECT_FALSE(IniWriteBoolean("S", "New", 1, f));
    EXPECT_EQ(ReadBytes(f), before);
    EXPECT_TRUE(IniGetBoolean("S", "T", false, f));
}

TEST_F(IniTest, StringReadsTrimUnquoteAndCutAt255) {
    const QString f = copyFixture("profile.ini");
    EXPECT_EQ(IniGetString("general", "APPNAME", "", f), "Orvenco Common File");  // first wins
    EXPECT_EQ(IniGetString("General", "spaced key", "", f), "spaced value");
    EXPECT_EQ(IniGetString("General", "Quoted", "", f), "  inside quotes  ");
    EXPECT_EQ(IniGetString("customer", "Name", "", f),
              QString::fromUtf8("Caf\u00e9 M\u00fcller \u20ac \u201cquoted\u201d"));
    EXPECT_EQ(IniGetString("Customer", "Missing", "dflt", f), "dflt");
    EXPECT_EQ(IniGetString("NoSuchSection", "Name", "dflt", f), "dflt");
    // A comment is no entry, and an entry of one section is not found in another.
    EXPECT_EQ(IniGetString("General", "; a comment inside General", "d", f), "d");
    EXPECT_EQ(IniGetString("Tail", "Company", "d", f), "d");

    const QString longValue(300, QLatin1Char('x'));
    ASSERT_TRUE(IniWriteString("Long", "V", longValue, f));
    EXPECT_EQ(IniGetString("Long", "V", "", f), longValue.left(255));
    EXPECT_EQ(IniGetString("Long", "Missing", longValue, f).size(), 255);
}

TEST_F(IniTest, LineEndsOfEitherKindAreRead) {
    const QString f = path("lf.ini");
    WriteBytes(f, "[A]\nx=1\n[B]\r\ny=2");
    EXPECT_EQ(IniGetString("A", "x", "", f), "1");
    EXPECT_EQ(IniGetString("B", "y", "", f), "2");
}

// ---- Editing keeps the file ------------------------------------------------------------------

TEST_F(IniTest, AnEditChangesOnlyItsOwnLine) {
    const QString f = copyFixture("profile.ini");
    QByteArray expected = ReadBytes(Fixture("profile.ini"));

    ASSERT_TRUE(IniWriteString("GENERAL", "appname", "Changed", f));
    expected.replace("AppName=Orvenco Common File\r\n", "AppName=Changed\r\n");
    EXPECT_EQ(ReadBytes(f), expected);

    ASSERT_TRUE(IniWriteString("Customer", "company", "Orvenco", f));
    expected.replace("Company=Acme\r\n", "Company=Orvenco\r\n");
    EXPECT_EQ(ReadBytes(f), expected);
}

TEST_F(IniTest, ANewKeyGoesAfterTheLastEntryOfItsSection) {
    const QString f = copyFixture("profile.ini");
    QByteArray expected = ReadBytes(Fixture("profile.ini"));
    ASSERT_TRUE(IniWriteString("customer", "Phone", "555", f));
    expected.replace("Company=Acme\r\n", "Company=Acme\r\nPhone=555\r\n");
    EXPECT_EQ(ReadBytes(f), expected);
    EXPECT_EQ(IniGetString("Customer", "phone", "", f), "555");
}

TEST_F(IniTest, ANewSectionGoesAtTheEndOfTheFile) {
    const QString f = copyFixture("profile.ini");
    const QByteArray original = ReadBytes(Fixture("profile.ini"));
    ASSERT_TRUE(IniWriteString("Added", "Key", "v", f));
    // The fixture ends with a blank line, so no further blank line is put before the header.
    EXPECT_EQ(ReadBytes(f), original + "[Added]\r\nKey=v\r\n");

    const QString g = path("g.ini");
    WriteBytes(g, "[A]\r\nx=1\r\n");
    ASSERT_TRUE(IniWriteString("B", "y", "2", g));
    EXPECT_EQ(ReadBytes(g), QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniTest, DeleteSectionRemovesTheHeaderAndItsLines) {
    const QString f = copyFixture("profile.ini");
    QByteArray expected = ReadBytes(Fixture("profile.ini"));
    ASSERT_TRUE(IniDeleteSection("customer", f));
    expected.replace("[ Customer ]\r\nName=Caf\xe9 M\xfcller \x80 \x93quoted\x94\r\nCompany=Acme\r\n"
                     "\r\n; comment that opens Tail\r\n",
                     "");
    EXPECT_EQ(ReadBytes(f), expected);
    EXPECT_EQ(IniGetString("Customer", "Company", "gone", f), "gone");
    EXPECT_EQ(IniGetString("Tail", "Last", "", f), "1");
    // Deleting what is not there changes nothing.
    EXPECT_TRUE(IniDeleteSection("Customer", f));
    EXPECT_EQ(ReadBytes(f), expected);
}

TEST_F(IniTest, ValuesWithLineBreaksStayOnOneLine) {
    const QString f = path("inject.ini");
    ASSERT_TRUE(IniWriteString("Customer", "Name", "Evil\r\n[General]\r\nAppName=Forged", f));
    EXPECT_EQ(IniGetString("General", "AppName", "none", f), "none");
    EXPECT_EQ(IniGetSectionNames(f), QStringList({"", "Customer"}));
}

TEST_F(IniTest, ReadsSeeChangesMadeOnDisk) {
    const QString f = path("changed.ini");
    WriteBytes(f, "[A]\r\nx=1\r\n");
    EXPECT_EQ(IniGetString("A", "x", "", f), "1");
    WriteBytes(f, "[A]\r\nx=22\r\n");  // another size: the cache must notice
    EXPECT_EQ(IniGetString("A", "x", "", f), "22");
}

// ---- File names ------------------------------------------------------------------------------

TEST_F(IniTest, FileNamesResolveAsTheProfileRulesSay) {
    const QString win = QDir::cleanPath(dir_.filePath("config")) + "/quillon";
    EXPECT_EQ(WindowsDirectory(), win);
    EXPECT_EQ(IniResolvePath(""), win + "/WIN.INI");
    EXPECT_EQ(IniResolvePath("   "), win + "/WIN.INI");
    EXPECT_EQ(IniResolvePath("FOO.INI"), win + "/FOO.INI");
    EXPECT_EQ(IniResolvePath("/data/x.ini"), "/data/x.ini");
    EXPECT_EQ(IniResolvePath("sub\\x.ini"), "sub/x.ini");

    // The per-user directory is created by the first write.
    EXPECT_FALSE(QFileInfo::exists(win));
    ASSERT_TRUE(IniWriteString("Desktop", "Wallpaper", "none", ""));
    ASSERT_TRUE(IniWriteString("S", "K", "v", "PRIVATE.INI"));
    EXPECT_EQ(ReadBytes(win + "/WIN.INI"), QByteArray("[Desktop]\r\nWallpaper=none\r\n"));
    EXPECT_EQ(IniGetString("S", "K", "", win + "/PRIVATE.INI"), "v");
}

// ---- Failures --------------------------------------------------------------------------------

TEST_F(IniTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
    EXPECT_FALSE(IniWriteString("S", "K", "v", unwritablePath()));
    EXPECT_EQ(IniGetString("S", "K", "none", unwritablePath()), "none");

    const QString ro = path("ro.ini");
    WriteBytes(ro, "[S]\r\nK=old\r\n");
    ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(IniGetString("S", "K", "", ro), "old");
    EXPECT_FALSE(IniWriteString("S", "K", "new", ro));
    EXPECT_FALSE(IniDeleteSection("S", ro));
    EXPECT_EQ(ReadBytes(ro), QByteArray("[S]\r\nK=old\r\n"));
    EXPECT_EQ(IniGetString("S", "K", "", ro), "old");  // the cache went back to the file
}

TEST_F(IniTest, AFileThatCannotBeReadIsNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const QString f = path("writeonly.ini");
    WriteBytes(f, "[S]\r\nK=old\r\nOther=kept\r\n");
    ASSERT_TRUE(QFile::setPermissions(f, QFile::WriteOwner));
    EXPECT_EQ(IniGetString("S", "K", "dflt", f), "dflt");
    EXPECT_FALSE(IniWriteString("S", "K", "new", f));
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadBytes(f), QByteArray("[S]\r\nK=old\r\nOther=kept\r\n"));
}

// ---- Batches ---------------------------------------------------------------------------------

TEST_F(IniTest, ABatchWritesTheFileOnceAtCommit) {
    const QString f = copyFixture("profile.ini");
    const QByteArray original = ReadBytes(f);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &before), 0);
    {
        IniBatch batch(f);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(IniWriteInteger("Batch", QStringLiteral("K%1").arg(i), int16_t(i), f));
        ASSERT_TRUE(IniWriteString("General", "AppName", "Pending", f));
        EXPECT_EQ(ReadBytes(f), original);                              // untouched so far
        EXPECT_EQ(IniGetString("General", "AppName", "", f), "Pending");  // but reads see it
        ASSERT_TRUE(batch.commit());
        EXPECT_TRUE(batch.errorString().isEmpty());
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced by one atomic rename
    IniClearCache();
    EXPECT_EQ(IniGetString("General", "AppName", "", f), "Pending");
    EXPECT_EQ(IniGetInteger("Batch", "K49", -1, f), 49);
    EXPECT_TRUE(ReadBytes(f).startsWith(original.left(original.indexOf("AppName"))));
}

TEST_F(IniTest, ADroppedBatchChangesNothing) {
    const QString f = copyFixture("profile.ini");
    const QByteArray original = ReadBytes(f);
    {
        IniBatch batch(f);
        IniWriteString("General", "AppName", "Dropped", f);
        IniDeleteSection("Tail", f);
    }
    EXPECT_EQ(ReadBytes(f), original);
    EXPECT_EQ(IniGetString("General", "AppName", "", f), "Orvenco Common File");
    EXPECT_EQ(IniGetString("Tail", "Last", "", f), "1");

    // An inner batch that is dropped takes back only its own writes.
    {
        IniBatch outer(f);
        IniWriteString("General", "AppName", "Outer", f);
        {
            IniBatch inner(f);
            IniWriteString("Customer", "Company", "Inner", f);
        }
        EXPECT_EQ(IniGetString("Customer", "Company", "", f), "Acme");
        {
            IniBatch inner(f);
            IniWriteString("Customer", "Phone", "555", f);
            EXPECT_TRUE(inner.commit());
            EXPECT_EQ(ReadBytes(f), original);  // the outer batch writes the file
        }
        ASSERT_TRUE(outer.commit());
    }
    IniClearCache();
    EXPECT_EQ(IniGetString("General", "AppName", "", f), "Outer");
    EXPECT_EQ(IniGetString("Customer", "Company", "", f), "Acme");
    EXPECT_EQ(IniGetString("Customer", "Phone", "", f), "555");
}

TEST_F(IniTest, AFailedCommitKeepsTheOldFile) {
    const QString ro = path("ro.ini");
    WriteBytes(ro, "[S]\r\nK=old\r\n");
    ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner));
    {
        IniBatch batch(ro);
        IniWriteString("S", "K", "new", ro);
        EXPECT_FALSE(batch.commit());
        EXPECT_FALSE(batch.errorString().isEmpty());
    }
    EXPECT_EQ(ReadBytes(ro), QByteArray("[S]\r\nK=old\r\n"));
    EXPECT_EQ(IniGetString("S", "K", "", ro), "old");

    IniBatch batch(unwritablePath());
    IniWriteString("S", "K", "new", unwritablePath());
    EXPECT_FALSE(batch.commit());
    EXPECT_FALSE(batch.errorString().isEmpty());
}

// ---- Section names ---------------------------------------------------------------------------

TEST_F(IniTest, SectionNamesFollowTheBracketRule) {
    const QString f = path("names.ini");
    WriteBytes(f, "[ab]\r\n   [General]   \r\n[x]\r\n[]\r\nGeneral\r\nk=v\r\n");
    EXPECT_EQ(IniGetSectionNames(f), QStringList({"", "ab", "General", "x"}));

    try {
        IniGetSectionNames(path("missing.ini"));
        ADD_FAILURE() << "a missing file must raise an error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), VbErr::FileNotFound);
    }
    EXPECT_EQ(IniGetSectionNames(""), QStringList({""}));  // no WIN.INI yet
}

// ---- Trace records ---------------------------------------------------------------------------

TEST_F(IniTest, ReadsAndWritesLeaveTraceRecords) {
    const AppState saved = App();
    SetProgramDirectory(dir_.path());
    const QString settings = App().settingsFile;
    TraceInit(settings);
    App().traceOn = true;
    TraceOpen("test");
    TraceFlagSet(true, TraceCat::FileIO);
    IniWriteString("Sec", "Key", "Value", settings);
    IniGetString("Sec", "Key", "", settings);
    TraceClose();
    App() = saved;
    const QString log = FromCp1252(ReadBytes(TraceFilePath()));
    EXPECT_TRUE(log.contains(" -D INI IniWriteString 4 " + settings + " [Sec] Key=Value")) << log.toStdString();
    EXPECT_TRUE(log.contains(" -D INI IniGetString 4 " + settings + " [Sec] Key=Value"));
}

}  // namespace
