// Profile-string access and the Windows-1252 file boundary.

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "../common/FileTestSupport.h"
#include "document/ProgramState.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"

using namespace quillon;
using quillon::testing_support::ReadAll;

namespace {

// Writes the bytes as they stand, so a test decides on encoding and line ends itself. The file is
// closed, and so flushed, when f goes out of scope, before the caller's next step. ASSERT_TRUE
// leaves only this helper: after a failed open the calling test runs on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Makes a file or directory immutable (even for the superuser) for the life of the object.
class Immutable {
public:
    // ok_ becomes true only if chattr ran and returned 0. A missing tool, missing rights or a file
    // system without the flag leaves it false, so a test has to check ok() before it relies on the
    // lock.
    explicit Immutable(const QString& path) : path_(path) {
        ok_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    // Takes the flag off only if this object set it. It has to run before the temporary directory
    // is removed, because an immutable entry cannot be deleted; as a local of the test body the
    // object ends before the fixture does.
    ~Immutable() {
        if (ok_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    // A copy would take the flag off at its own end, while the first object still counts on the
    // lock.
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return ok_; }

private:
    QString path_;
    bool ok_ = false;
};

// Runs body in a child process as the unprivileged user nobody (65534); its result, or -1.
int RunAsNobody(const std::function<int()>& body) {
    // The child starts with a copy of the parent's memory, cached files included. A test assertion
    // failing in the child would not reach the parent's results, so body reports by number, which
    // has to fit an exit status (0 to 255).
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    // The child leaves by _exit, which skips destructors and exit handlers. A normal return would
    // carry on with the test in a second process and delete the temporary directory the parent
    // still uses.
    if (pid == 0) {
        // The groups go first and the user last, because changing groups needs the rights that the
        // change of user gives away. If a step fails, the child ends with 100, a number the body
        // used in this suite does not return, instead of running body with too many rights.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    // A child ended by a signal has no exit status and counts as -1, so a crash in body is not
    // mistaken for a result.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The macro is a string literal that the compiler joins with "/support/"; the path is therefore
// fixed at build time and does not depend on the working directory.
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
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
        // The old value is kept for TearDown. The new directory is only named here, not created,
        // which the file name test relies on when it checks that the first write creates it.
        // Clearing the cache last keeps entries of an earlier test out of this one.
        oldXdg_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        IniClearCache();
    }
    void TearDown() override {
        IniClearCache();
        // A null array means the variable was not set, an empty one that it was set to nothing.
        // Testing isNull() restores each of the two states as it was.
        if (oldXdg_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldXdg_);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A copy of a fixture file in the test's directory.
    QString copyFixture(const QString& name) {
        // QFile::copy does not overwrite, so an older copy is removed first. It also takes over
        // the permissions of the source; setting them afterwards keeps the copy writable when the
        // fixture itself is read-only.
        const QString p = path(name);
        QFile::remove(p);
        EXPECT_TRUE(QFile::copy(Fixture(name), p));
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        return p;
    }
    // A path whose directory is a regular file, so nothing can be written there (even as root).
    QString unwritablePath() {
        // Each call writes "plainfile" anew with the same content and returns the same path, so a
        // test can call it repeatedly for one target.
        WriteBytes(path("plainfile"), "x");
        return path("plainfile/sub.ini");
    }

    // Deleted with the fixture object, after TearDown has cleared the cache and restored the
    // environment.
    QTemporaryDir dir_;
    QByteArray oldXdg_;
};

// ---- Windows-1252 ------------------------------------------------------------------------------

TEST(IniCp1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = FromCp1252(all);
    // 256 characters for 256 bytes: each byte has to become exactly one UTF-16 unit. A decoder
    // that dropped or joined bytes would fail here, before the comparison below.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(IniCp1252, HighBytesFollowTheCodePage) {
    struct Case {
        unsigned char byte;
        char16_t code;
    };
    const Case cases[] = {
        {0x80, 0x20AC},
        {0x82, 0x201A},
        {0x85, 0x2026},
        {0x8A, 0x0160},
        {0x8C, 0x0152},
        {0x8E, 0x017D},
        {0x91, 0x2018},
        {0x93, 0x201C},
        {0x94, 0x201D},
        {0x96, 0x2013},
        {0x97, 0x2014},
        {0x99, 0x2122},
        {0x9C, 0x0153},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        // The five bytes the code page leaves undefined keep their value.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    // Both directions are compared with the table, not only with each other. For 0x80 the text has
    // to be U+20AC, and U+20AC has to give the single byte 0x80; two errors that cancel out in a
    // round trip would still show.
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
    // Replacing a file by a rename needs write permission on the directory only. The refusal
    // expected here therefore has to come from the permissions of the file itself.
    WriteBytes(ro, "old");
    ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The text still holds the reason of the first failure; without this the check for a new
    // reason would pass whatever the second call did.
    error.clear();
    EXPECT_FALSE(WriteFileAtomic(ro, "new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(ro), QByteArray("old"));

    EXPECT_TRUE(WriteFileAtomic(path("ok.ini"), "new", &error));
    EXPECT_EQ(ReadAll(path("ok.ini")), QByteArray("new"));
}

// ---- Value forms -------------------------------------------------------------------------------

TEST(IniValue, DoubleTextRoundsAndWritesTheShortestPlainForm) {
    // A decimals value of zero or more is the largest number of places, not a fixed width: 0.1
    // with 3 gives "0.1", not "0.100". A negative value switches rounding off.
    struct Case {
        double value;
        int16_t decimals;
        const char* text;
    };
    // Rounding comes first, then the zeros at the end go: 999.995 with 2 becomes 1000.00 and is
    // written "1000". The double nearest to 2.675 lies slightly below it, so rounding the binary
    // value would give 2.67. Written plainly, 1e300 has 301 digits, more than the 255 characters a
    // string read returns.
    const Case cases[] = {
        {12.346, 2, "12.35"},
        {12.346, 0, "12"},
        {0.1, 3, "0.1"},
        {2.5, 2, "2.5"},
        {3.14159, 2, "3.14"},
        {2.675, 2, "2.68"},  // rounded as written, not by its binary approximation
        {-2.5, 0, "-3"},     // halves round away from zero
        {999.995, 2, "1000"},
        {-0.001, 2, "0"},  // no "-0"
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
    // The number at the start of the value counts and the rest is ignored: "12abc" gives 12 and
    // "-1.5e3x" gives -1500. A value with no number at its start gives 0, whereas an empty,
    // missing or overflowing one gives the default.
    EXPECT_EQ(IniGetDouble("V", "Num", 5, f), 12);
    EXPECT_EQ(IniGetDouble("V", "Neg", 5, f), -1500);
    EXPECT_EQ(IniGetDouble("V", "Text", 5, f), 0);
    EXPECT_EQ(IniGetDouble("V", "Empty", 5, f), 5);
    EXPECT_EQ(IniGetDouble("V", "Missing", 5.25, f), 5.25);
    EXPECT_EQ(IniGetDouble("V", "Huge", 5, f), 5);
    // Goes through the exponent form on purpose: the text written has to come back as exactly the
    // same double, with no digits cut off.
    ASSERT_TRUE(IniWriteDouble("V", "Big", 1e300, 2, f));
    EXPECT_EQ(IniGetDouble("V", "Big", 5, f), 1e300);

    EXPECT_EQ(IniGetInteger("V", "Int", 9, f), 42);
    EXPECT_EQ(IniGetInteger("V", "IntNeg", 9, f), -7);
    EXPECT_EQ(IniGetInteger("V", "Num", 9, f), 12);
    EXPECT_EQ(IniGetInteger("V", "Text", 9, f), 0);
    // The fraction is cut, not rounded: 3.9 gives 3.
    EXPECT_EQ(IniGetInteger("V", "IntDec", 9, f), 3);
    // A value beyond 16 bits stops at the upper limit. Wrapping round would turn 99999 into
    // -31073.
    EXPECT_EQ(IniGetInteger("V", "IntBig", 9, f), 32767);
    EXPECT_EQ(IniGetInteger("V", "Empty", 9, f), 9);
    EXPECT_EQ(IniGetInteger("V", "Missing", 9, f), 9);

    // Runs with both defaults, because a single run cannot tell a value read from the file from a
    // default that happens to be equal. "yes" is not a recognised spelling and so follows the
    // default, like a missing key.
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
    // This first write creates the file. The section header starts it with no blank line before,
    // and each later key goes below the one before it, which gives the exact bytes compared below.
    EXPECT_TRUE(IniWriteInteger("S", "I", -12, f));
    EXPECT_TRUE(IniWriteDouble("S", "D", 12.346, 2, f));
    EXPECT_TRUE(IniWriteBoolean("S", "T", VbTrue, f));
    EXPECT_TRUE(IniWriteBoolean("S", "F", VbFalse, f));
    EXPECT_TRUE(IniWriteString("S", "Str", "a b", f));
    EXPECT_EQ(ReadAll(f),
              QByteArray("[S]\r\nI=-12\r\nD=12.35\r\nT=true\r\nF=false\r\nStr=a b\r\n"));

    // 1 is neither True nor False: nothing is written, and the caller is told.
    const QByteArray before = ReadAll(f);
    EXPECT_FALSE(IniWriteBoolean("S", "T", 1, f));
    // The refusal also covers a key that does not exist yet: no empty or half-written entry may
    // appear.
    EXPECT_FALSE(IniWriteBoolean("S", "New", 1, f));
    EXPECT_EQ(ReadAll(f), before);
    // Read with the default false, so the true can only come from the entry that was left alone.
    EXPECT_TRUE(IniGetBoolean("S", "T", false, f));
}

TEST_F(IniTest, StringReadsTrimUnquoteAndCutAt255) {
    const QString f = copyFixture("profile.ini");
    EXPECT_EQ(IniGetString("general", "APPNAME", "", f), "Orvenco Common File");  // first wins
    EXPECT_EQ(IniGetString("General", "spaced key", "", f), "spaced value");
    // Blanks are trimmed outside the quotes and the quotes are then removed; the two blanks on
    // either side within them belong to the value.
    EXPECT_EQ(IniGetString("General", "Quoted", "", f), "  inside quotes  ");
    // The fixture stores this name in Windows-1252 bytes and writes the header as "[ Customer ]",
    // so the read also shows that blanks inside the brackets do not count.
    EXPECT_EQ(IniGetString("customer", "Name", "", f),
              QString::fromUtf8("Caf\u00e9 M\u00fcller \u20ac \u201cquoted\u201d"));
    EXPECT_EQ(IniGetString("Customer", "Missing", "dflt", f), "dflt");
    EXPECT_EQ(IniGetString("NoSuchSection", "Name", "dflt", f), "dflt");
    // A comment is no entry, and an entry of one section is not found in another.
    EXPECT_EQ(IniGetString("General", "; a comment inside General", "d", f), "d");
    // The fixture has Company under Customer, the section before Tail. A search that ran past a
    // header, or started in the wrong section, would return "Acme".
    EXPECT_EQ(IniGetString("Tail", "Company", "d", f), "d");

    // 300 characters exceed the limit of 255 for a returned string. The limit holds for a value
    // from the file and for the caller's default alike, which the second check covers.
    const QString longValue(300, QLatin1Char('x'));
    ASSERT_TRUE(IniWriteString("Long", "V", longValue, f));
    EXPECT_EQ(IniGetString("Long", "V", "", f), longValue.left(255));
    EXPECT_EQ(IniGetString("Long", "Missing", longValue, f).size(), 255);
}

TEST_F(IniTest, LineEndsOfEitherKindAreRead) {
    const QString f = path("lf.ini");
    // The last line has no line end at all and still counts as an entry.
    WriteBytes(f, "[A]\nx=1\n[B]\r\ny=2");
    EXPECT_EQ(IniGetString("A", "x", "", f), "1");
    EXPECT_EQ(IniGetString("B", "y", "", f), "2");
}

TEST_F(IniTest, EveryEncodingAndLineEndIsRead) {
    const QByteArray bom("\xEF\xBB\xBF");
    const QString cafe = QString::fromUtf8("Caf\u00e9");
    const QString wide = QString::fromUtf8("Caf\u00e9 \u20ac \u4e2d");
    // When adding bytes, mind that a hex escape takes in all hex digits that follow it: "\xe9d" is
    // not E9 followed by a "d". Such a literal has to be split into two adjacent ones.
    struct Case {
        const char* what;
        QByteArray bytes;
        QString name;
    };
    // The decision is made for the file as a whole. One E9 that starts no complete sequence is
    // enough to make every byte code page, so C3 A9 in the "1252" case reads as two characters,
    // while the same pair in a valid UTF-8 file reads as one.
    const Case cases[] = {
        {"LF", "[Customer]\nName=Caf\xe9\nCompany=Acme\n[B]\ny=2\n", cafe},
        {"CRLF", "[Customer]\r\nName=Caf\xe9\r\nCompany=Acme\r\n[B]\r\ny=2\r\n", cafe},
        {"CR", "[Customer]\rName=Caf\xe9\rCompany=Acme\r[B]\ry=2\r", cafe},
        {"mixed", "[Customer]\r\nName=Caf\xe9\rCompany=Acme\n[B]\r\ny=2", cafe},
        {"BOM+LF",
         bom + "[Customer]\nName=Caf\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad\nCompany=Acme\n[B]\ny=2\n",
         wide},
        {"BOM+CR",
         bom + "[Customer]\rName=Caf\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad\rCompany=Acme\r[B]\ry=2",
         wide},
        {"BOM+CRLF",
         bom + "[Customer]\r\nName=Caf\xc3\xa9 \xe2\x82\xac "
               "\xe4\xb8\xad\r\nCompany=Acme\r\n[B]\r\ny=2\r\n",
         wide},
        // Bytes that are no UTF-8 (0x80, 0x93) make the file code page, C3 A9 included.
        {"1252", "[Customer]\r\nName=\x80 \x93q\x94 \xc3\xa9\r\nCompany=Acme\r\n[B]\r\ny=2\r\n",
         QString::fromUtf8("\u20ac \u201cq\u201d \u00c3\u00a9")},
        // A mark before bytes that are no UTF-8: the mark goes, the rest is the code page.
        {"BOM+1252", bom + "[Customer]\r\nName=Caf\xe9\r\nCompany=Acme\r\n[B]\r\ny=2\r\n", cafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a file of its own, so no answer can come from what was cached for the case
        // before.
        const QString f = path(QStringLiteral("enc-%1.ini").arg(QLatin1String(c.what)));
        WriteBytes(f, c.bytes);
        EXPECT_EQ(IniGetString("Customer", "Name", "", f), c.name);
        EXPECT_EQ(IniGetString("Customer", "Company", "", f), "Acme");
        EXPECT_EQ(IniGetString("B", "y", "", f), "2");
        // The list begins with an empty name even though no line stands before the first header.
        // The three names also show that each kind of line end separates the headers from the
        // entries.
        EXPECT_EQ(IniGetSectionNames(f), QStringList({"", "Customer", "B"}));
    }
}

// Each file is read in its encoding and written back in it: rewriting a value as it stands
// changes no byte, a new entry comes in the file's own encoding.
TEST_F(IniTest, AFileIsWrittenBackInTheEncodingItWasReadIn) {
    const QByteArray bom("\xEF\xBB\xBF");
    struct Case {
        const char* what;
        QByteArray name;   // the bytes of the value of [Customer] Name
        QString text;      // what it reads as
        QByteArray added;  // the bytes of the added entry Company=Müller €
    };
    // The same text in both encodings: the u with dots is C3 BC or FC, and the euro sign is E2 82
    // AC or 80. The table pairs each file with the form its own encoding calls for.
    const QByteArray addedUtf8 = "Company=M\xc3\xbcller \xe2\x82\xac\r\n";
    const QByteArray added1252 = "Company=M\xfcller \x80\r\n";
    // In the overlong case none of the bytes may pass as UTF-8: C0 AF and ED A0 80 have the right
    // lead and follow-up bits but encode forms the standard forbids. Read as the code page they
    // give five characters, the last of them the euro sign for 80.
    const Case cases[] = {
        {"UTF-8 with the mark", bom + "\xe5\xbc\xa0\xe4\xbc\x9f Caf\xc3\xa9",
         QString::fromUtf8("\u5f20\u4f1f Caf\u00e9"), bom + addedUtf8},
        {"UTF-8 without the mark", "\xe5\xbc\xa0\xe4\xbc\x9f Caf\xc3\xa9",
         QString::fromUtf8("\u5f20\u4f1f Caf\u00e9"), addedUtf8},
        {"Windows-1252", "Caf\xe9 \x93q\x94", QString::fromUtf8("Caf\u00e9 \u201cq\u201d"),
         added1252},
        {"ASCII", "Acme Ltd", QStringLiteral("Acme Ltd"), added1252},
        // One valid sequence (C3 A9) but also bytes no UTF-8 has: the code page.
        {"not UTF-8", "\xc3\xa9 \xe9", QString::fromUtf8("\u00c3\u00a9 \u00e9"), added1252},
        // Bytes that are UTF-8 by their form but an overlong "/" and an encoded surrogate.
        {"overlong", "\xc0\xaf\xed\xa0\x80", QString::fromUtf8("\u00c0\u00af\u00ed\u00a0\u20ac"),
         added1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table keeps the mark in front of the value to label the case. In the file it has to
        // stand at the very beginning, so it is cut off here and put before the first header;
        // inside the value it would be an ordinary character.
        const bool marked = c.name.startsWith(bom);
        const QByteArray value = marked ? c.name.mid(3) : c.name;
        const QByteArray head = marked ? bom : QByteArray();
        const QByteArray body = "[Customer]\r\nName=" + value + "\r\n; kept\r\n[B]\r\ny=2\r\n";
        const QString f = path("enc.ini");
        WriteBytes(f, head + body);
        // All cases use the same path, so what was cached for the previous case has to go before
        // this file is read.
        IniClearCache();
        EXPECT_EQ(IniGetString("Customer", "Name", "", f), c.text);

        ASSERT_TRUE(IniWriteString("Customer", "Name", c.text, f));
        // The comment line, the other section and the mark are part of the comparison, so any
        // change outside the value would show as well.
        EXPECT_EQ(ReadAll(f), head + body);
        // B is the last section and y its last entry, so the new line ends the file and the
        // expected bytes are simply the old ones plus that line.
        ASSERT_TRUE(IniWriteString("B", "Company", QString::fromUtf8("M\u00fcller \u20ac"), f));
        const QByteArray added = c.added.startsWith(bom) ? c.added.mid(3) : c.added;
        EXPECT_EQ(ReadAll(f), head + body + added);
        // Without this the reads below could be answered from the text just written, and an error
        // in the stored bytes would go unnoticed.
        IniClearCache();
        EXPECT_EQ(IniGetString("Customer", "Name", "", f), c.text);
        EXPECT_EQ(IniGetString("B", "Company", "", f), QString::fromUtf8("M\u00fcller \u20ac"));
    }
}

// A text the file's code page cannot hold makes the file UTF-8 with the mark: no character is
// lost, neither the new ones nor the code-page ones already there.
TEST_F(IniTest, TextOutsideTheCodePageTurnsTheFileToUtf8) {
    const QString chinese = QString::fromUtf8("\u5f20\u4f1f");
    const QString g = path("cr.ini");
    // The file uses bare CR line ends and one code-page byte. The write turns the whole file over:
    // line ends become CRLF, E9 becomes C3 A9, and the mark goes in front.
    WriteBytes(g, "[A]\rx=\xe9\r");
    ASSERT_TRUE(IniWriteString("A", "y", QString::fromUtf8("\u00fc") + chinese, g));
    EXPECT_EQ(ReadAll(g), QByteArray("\xEF\xBB\xBF[A]\r\nx=\xc3\xa9\r\ny=\xc3\xbc\xe5\xbc\xa0"
                                     "\xe4\xbc\x9f\r\n"));
    IniClearCache();
    EXPECT_EQ(IniGetString("A", "x", "", g), QString::fromUtf8("\u00e9"));
    EXPECT_EQ(IniGetString("A", "y", "", g), QString::fromUtf8("\u00fc") + chinese);

    // A new file, inside a batch as a save writes it.
    const QString h = path("new.ini");
    {
        IniBatch batch(h);
        // The result is not looked at here, because within a batch the file is written by
        // commit(), whose result is checked.
        IniWriteString("Company", "Name", chinese, h);
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(ReadAll(h), QByteArray("\xEF\xBB\xBF[Company]\r\nName=\xe5\xbc\xa0\xe4\xbc\x9f\r\n"));

    // Code-page text that would read back as UTF-8 (the two characters of C3 A9) is kept too.
    const QString k = path("k.ini");
    // The FF makes this a code-page file. Once the write has replaced it, the only high bytes in
    // the code page would be C3 A9, which form valid UTF-8 and would read back as a single
    // character. The check is on the text that returns, not on the encoding chosen.
    WriteBytes(k, "[A]\r\nx=\xff\r\n");
    ASSERT_TRUE(IniWriteString("A", "x", QString::fromUtf8("\u00c3\u00a9"), k));
    IniClearCache();
    EXPECT_EQ(IniGetString("A", "x", "", k), QString::fromUtf8("\u00c3\u00a9"));
}

TEST(TextEncodingTest, DecodeAndEncodeGiveTheTextBack) {
    struct Case {
        const char* what;
        QByteArray bytes;
        TextEncoding read;
    };
    // Text without high bytes, and an empty file, count as the code page. A file holding just the
    // mark decodes to an empty text, yet its encoding is remembered, so encoding gives the three
    // bytes back. A sequence cut off at the end is not UTF-8.
    const Case cases[] = {
        {"empty", "", TextEncoding::Cp1252},
        {"ASCII", "abc\r\n", TextEncoding::Cp1252},
        {"mark only", "\xEF\xBB\xBF", TextEncoding::Utf8Bom},
        {"UTF-8", "\xe5\xbc\xa0 \xf0\x9f\x98\x80", TextEncoding::Utf8},
        {"UTF-8 with the mark", "\xEF\xBB\xBF\xe5\xbc\xa0", TextEncoding::Utf8Bom},
        {"cut off at the end", "caf\xc3", TextEncoding::Cp1252},
        {"1252", "caf\xe9", TextEncoding::Cp1252},
        {"undefined 1252 bytes", "\x81\x8d\x8f\x90\x9d", TextEncoding::Cp1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two variables start with different values, so an encoding that a call failed to
        // report shows up in the cases that expect another one.
        TextEncoding e = TextEncoding::Utf8;
        const QString text = DecodeText(c.bytes, &e);
        EXPECT_EQ(e, c.read);
        TextEncoding used = TextEncoding::Cp1252;
        EXPECT_EQ(EncodeText(text, e, &used), c.bytes);
        EXPECT_EQ(used, c.read);
    }
    // The mark's characters at the start of a code-page text, and a text beginning with U+FEFF in
    // a UTF-8 file, would lose themselves to the mark: the mark goes in front of them.
    for (const auto& [text, enc] :
         {std::pair{QString::fromUtf8("\u00ef\u00bb\u00bfx"), TextEncoding::Cp1252},
          std::pair{QChar(0xFEFF) + QString::fromUtf8("\u5f20"), TextEncoding::Utf8}}) {
        TextEncoding used = enc;
        // In the code page the first text would begin with EF BB BF, and decoding would take those
        // bytes for the mark and drop them. Encoded as UTF-8 behind a real mark, the three
        // characters become C3 AF C2 BB C2 BF and come back.
        const QByteArray bytes = EncodeText(text, enc, &used);
        EXPECT_EQ(used, TextEncoding::Utf8Bom);
        EXPECT_EQ(DecodeText(bytes), text);
    }
}

TEST_F(IniTest, AFileOfManySmallSectionsReadsAndWrites) {
    constexpr int kCount = 200000;
    QByteArray text;
    // The longest entry, "[S199999]" with "K=199999" and two line ends, has 21 bytes, so 24 for
    // each section also leaves room for the few extra lines. A larger kCount must keep the text
    // within IniMaxFileSize, or the file is refused.
    text.reserve(kCount * 24);
    for (int i = 0; i < kCount; ++i) {
        // Each value equals the number in its section name, so a wrong value tells which section
        // was read instead.
        text += "[S" + QByteArray::number(i) + "]\r\nK=" + QByteArray::number(i) + "\r\n";
        if (i == 7) text += "k=second\r\n; note\r\n";  // a second K: the first wins
    }
    text += "[s100]\r\nK=dup\r\nOnly=dup\r\n";  // a second S100: never looked into
    const QString f = path("many.ini");
    WriteBytes(f, text);

    EXPECT_EQ(IniFileStatus(f), FileReadStatus::Ok);
    EXPECT_EQ(IniGetString("S0", "K", "", f), "0");
    EXPECT_EQ(IniGetString("s123456", "k", "", f), "123456");
    EXPECT_EQ(IniGetString("S199999", "K", "", f), "199999");
    EXPECT_EQ(IniGetString("S7", "K", "", f), "7");
    EXPECT_EQ(IniGetString("S100", "K", "", f), "100");
    EXPECT_EQ(IniGetString("S100", "Only", "none", f), "none");
    EXPECT_EQ(IniGetString("S200000", "K", "none", f), "none");
    const QStringList names = IniGetSectionNames(f);
    // The unnamed entry, the 200000 numbered sections and the second s100 make 200002 names. The
    // unnamed one shifts the rest by one, so S199999 stands at index kCount. ASSERT is needed
    // because the lines below index into the list.
    ASSERT_EQ(names.size(), kCount + 2);
    EXPECT_EQ(names[1], "S0");
    EXPECT_EQ(names[kCount], "S199999");
    EXPECT_EQ(names[kCount + 1], "s100");

    // A new key goes after the last entry of its section; the rest of the file stays as it was.
    ASSERT_TRUE(IniWriteString("S7", "New", "v", f));
    ASSERT_TRUE(IniWriteString("S150000", "K", "changed", f));
    QByteArray expected = text;
    // "Last entry" means the last line with a key, here the second k, and not the line holding the
    // value that a read returns. The comment line stays below the new key.
    expected.replace("k=second\r\n; note", "k=second\r\nNew=v\r\n; note");
    expected.replace("[S150000]\r\nK=150000\r\n", "[S150000]\r\nK=changed\r\n");
    EXPECT_EQ(ReadAll(f), expected);

    // Deleting a name removes every section of it.
    ASSERT_TRUE(IniDeleteSection("S100", f));
    IniClearCache();
    EXPECT_EQ(IniGetString("S100", "K", "none", f), "none");
    EXPECT_EQ(IniGetString("S7", "New", "", f), "v");
    EXPECT_EQ(IniGetString("S150000", "K", "", f), "changed");
    EXPECT_EQ(IniGetString("S101", "K", "", f), "101");
    // The file had 200002 names and the deletion takes away two, S100 and s100, which leaves
    // kCount.
    EXPECT_EQ(IniGetSectionNames(f).size(), kCount);
}

// ---- Editing keeps the file ------------------------------------------------------------------

TEST_F(IniTest, AnEditChangesOnlyItsOwnLine) {
    const QString f = copyFixture("profile.ini");
    QByteArray expected = ReadAll(Fixture("profile.ini"));

    // Section and key are given in other cases than the file uses. The entry found keeps its
    // spelling "AppName"; only the text behind the equals sign changes.
    ASSERT_TRUE(IniWriteString("GENERAL", "appname", "Changed", f));
    // replace() changes every match, and does nothing when there is none. The expected bytes
    // therefore hold only as long as the fixture contains exactly this line once.
    expected.replace("AppName=Orvenco Common File\r\n", "AppName=Changed\r\n");
    EXPECT_EQ(ReadAll(f), expected);

    ASSERT_TRUE(IniWriteString("Customer", "company", "Orvenco", f));
    expected.replace("Company=Acme\r\n", "Company=Orvenco\r\n");
    EXPECT_EQ(ReadAll(f), expected);
}

TEST_F(IniTest, ANewKeyGoesAfterTheLastEntryOfItsSection) {
    const QString f = copyFixture("profile.ini");
    QByteArray expected = ReadAll(Fixture("profile.ini"));
    // In the fixture a blank line and a comment follow Company=Acme before the next header. The
    // new key goes above them, directly below the entries it belongs to.
    ASSERT_TRUE(IniWriteString("customer", "Phone", "555", f));
    expected.replace("Company=Acme\r\n", "Company=Acme\r\nPhone=555\r\n");
    EXPECT_EQ(ReadAll(f), expected);
    EXPECT_EQ(IniGetString("Customer", "phone", "", f), "555");
}

TEST_F(IniTest, ANewSectionGoesAtTheEndOfTheFile) {
    const QString f = copyFixture("profile.ini");
    const QByteArray original = ReadAll(Fixture("profile.ini"));
    ASSERT_TRUE(IniWriteString("Added", "Key", "v", f));
    // The fixture ends with a blank line, so no further blank line is put before the header.
    EXPECT_EQ(ReadAll(f), original + "[Added]\r\nKey=v\r\n");

    const QString g = path("g.ini");
    // This file ends without a blank line, so one is put in to set the new section apart.
    WriteBytes(g, "[A]\r\nx=1\r\n");
    ASSERT_TRUE(IniWriteString("B", "y", "2", g));
    EXPECT_EQ(ReadAll(g), QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniTest, DeleteSectionRemovesTheHeaderAndItsLines) {
    const QString f = copyFixture("profile.ini");
    QByteArray expected = ReadAll(Fixture("profile.ini"));
    ASSERT_TRUE(IniDeleteSection("customer", f));
    // A section reaches up to the next header. The blank line and the comment above Tail therefore
    // belong to Customer and go with it, whatever the comment says.
    expected.replace(
        "[ Customer ]\r\nName=Caf\xe9 M\xfcller \x80 \x93quoted\x94\r\nCompany=Acme\r\n"
        "\r\n; comment that opens Tail\r\n",
        "");
    EXPECT_EQ(ReadAll(f), expected);
    EXPECT_EQ(IniGetString("Customer", "Company", "gone", f), "gone");
    EXPECT_EQ(IniGetString("Tail", "Last", "", f), "1");
    // Deleting what is not there changes nothing.
    EXPECT_TRUE(IniDeleteSection("Customer", f));
    EXPECT_EQ(ReadAll(f), expected);
}

TEST_F(IniTest, ValuesWithLineBreaksStayOnOneLine) {
    const QString f = path("inject.ini");
    // Written through unchanged, the breaks would end the value after "Evil" and add a General
    // section with an AppName entry. The two checks below would find that entry and that header.
    ASSERT_TRUE(IniWriteString("Customer", "Name", "Evil\r\n[General]\r\nAppName=Forged", f));
    EXPECT_EQ(IniGetString("General", "AppName", "none", f), "none");
    EXPECT_EQ(IniGetSectionNames(f), QStringList({"", "Customer"}));
}

TEST_F(IniTest, ReadsSeeChangesMadeOnDisk) {
    const QString f = path("changed.ini");
    WriteBytes(f, "[A]\r\nx=1\r\n");
    EXPECT_EQ(IniGetString("A", "x", "", f), "1");
    // The two texts have 10 and 11 bytes, so the change can be seen even if both writes fall
    // within one step of the file's time stamp.
    WriteBytes(f, "[A]\r\nx=22\r\n");  // another size: the cache must notice
    EXPECT_EQ(IniGetString("A", "x", "", f), "22");
}

TEST_F(IniTest, ACheckScopeChecksEachFileOnceAndTheNextScopeAgain) {
    const QString f = path("scoped.ini");
    WriteBytes(f, "[A]\r\nx=1\r\n");
    {
        // The scope lasts as long as this object, so it needs a name: an unnamed temporary would
        // end on the same line and the reads below would each check the file again.
        const IniCheckScope scope;
        EXPECT_EQ(IniGetString("A", "x", "", f), "1");
        WriteBytes(f, "[A]\r\nx=22\r\n");
        EXPECT_EQ(IniGetString("A", "x", "", f), "1");  // trusted within the scope
        {
            const IniCheckScope inner;  // a nested scope is the same operation
            EXPECT_EQ(IniGetString("A", "x", "", f), "1");
        }
        // The end of the inner scope must not end the outer one; the disk has held 22 since before
        // the inner scope began.
        EXPECT_EQ(IniGetString("A", "x", "", f), "1");
    }
    EXPECT_EQ(IniGetString("A", "x", "", f), "22");  // after it, a change is seen again
    WriteBytes(f, "[A]\r\nx=333\r\n");
    // This scope lasts to the end of the test, so the writes and the deletion below all happen
    // while the file is not checked again.
    const IniCheckScope next;
    EXPECT_EQ(IniGetString("A", "x", "", f), "333");  // and in the next scope
    ASSERT_TRUE(IniWriteString("A", "y", "new", f));
    EXPECT_EQ(IniGetString("A", "y", "", f), "new");  // its own writes stay visible
    EXPECT_EQ(IniGetString("A", "x", "", f), "333");
    // A section asked for before it exists, then written, then removed.
    EXPECT_EQ(IniGetString("B", "z", "none", f), "none");
    // The read above found no section B. If that answer were remembered beyond this write, the
    // next read would still give "none".
    ASSERT_TRUE(IniWriteString("B", "z", "here", f));
    EXPECT_EQ(IniGetString("B", "z", "none", f), "here");
    ASSERT_TRUE(IniDeleteSection("b", f));
    EXPECT_EQ(IniGetString("B", "z", "none", f), "none");
}

TEST_F(IniTest, NamesAndKeysMatchByTheirLowerCaseForm) {
    const QString f = path("case.ini");
    // UTF-8 with the mark, so that text outside the code page can be stored.
    WriteBytes(f, QByteArray("\xEF\xBB\xBF") +
                      QString::fromUtf16(u"[\u00C4rger]\r\n\u00DCbel=1\r\n"
                                         u"[\u212Aelvin]\r\nKEY=2\r\n\u212Aey=3\r\n"
                                         u"[Plain]\r\n MixedCase =4\r\n")
                          .toUtf8());
    // An empty expected value means not found, since the reads below pass an empty default. The
    // last two rows ask for a beginning of a stored name, which is no match. The key with the
    // Kelvin sign gives 2 and not 3, because it folds to "key" and the line KEY=2 comes first.
    const struct {
        const char16_t* section;
        const char16_t* key;
        const char* value;
    } cases[] = {
        {u"\u00E4RGER", u"\u00FCBEL", "1"},  // folded by the general case mapping
        {u"  \u00C4rger ", u"\u00DCbel", "1"},
        {u"kelvin", u"key", "2"},  // the Kelvin sign folds to an ASCII k: first match wins
        {u"KELVIN", u"\u212Aey", "2"},
        {u"plain", u"mixedcase", "4"},
        {u"PLAIN", u" MIXEDCASE ", "4"},
        {u"plain", u"mixed", ""},
        {u"\u00E4rge", u"\u00FCbel", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniGetString(QString::fromUtf16(c.section), QString::fromUtf16(c.key), "", f),
                  QString::fromUtf8(c.value))
            << QString::fromUtf16(c.section).toStdString() << " / "
            << QString::fromUtf16(c.key).toStdString();
    // Writes find the same entries: the key keeps its spelling, no second line is added.
    ASSERT_TRUE(IniWriteString(QStringLiteral("KELVIN"), QStringLiteral("KEY"), "5", f));
    // Asks for the section by its stored spelling after a write that used ASCII letters; both have
    // to lead to the same line, which now holds 5.
    EXPECT_EQ(IniGetString(QString::fromUtf16(u"\u212Aelvin"), QStringLiteral("key"), "", f), "5");
    ASSERT_TRUE(IniDeleteSection(QString::fromUtf16(u"\u00E4RGER"), f));
    // Matching ignores case, but the list gives names in the spelling of the file.
    EXPECT_EQ(IniGetSectionNames(f),
              QStringList({"", QString::fromUtf16(u"\u212Aelvin"), QStringLiteral("Plain")}));
}

// ---- File names ------------------------------------------------------------------------------

TEST_F(IniTest, FileNamesResolveAsTheProfileRulesSay) {
    const QString win = QDir::cleanPath(dir_.filePath("config")) + "/quillon";
    EXPECT_EQ(WindowsDirectory(), win);
    EXPECT_EQ(IniResolvePath(""), win + "/WIN.INI");
    EXPECT_EQ(IniResolvePath("   "), win + "/WIN.INI");
    // A bare name belongs to the per-user directory. A name with a folder is left where it points,
    // even a relative one, so "sub\\x.ini" only has its backslash turned and stays relative.
    EXPECT_EQ(IniResolvePath("FOO.INI"), win + "/FOO.INI");
    EXPECT_EQ(IniResolvePath("/data/x.ini"), "/data/x.ini");
    EXPECT_EQ(IniResolvePath("sub\\x.ini"), "sub/x.ini");

    // The per-user directory is created by the first write.
    EXPECT_FALSE(QFileInfo::exists(win));
    ASSERT_TRUE(IniWriteString("Desktop", "Wallpaper", "none", ""));
    ASSERT_TRUE(IniWriteString("S", "K", "v", "PRIVATE.INI"));
    EXPECT_EQ(ReadAll(win + "/WIN.INI"), QByteArray("[Desktop]\r\nWallpaper=none\r\n"));
    // The write used the bare name and this read the full path; both have to reach the same file.
    EXPECT_EQ(IniGetString("S", "K", "", win + "/PRIVATE.INI"), "v");
}

// ---- Failures --------------------------------------------------------------------------------

TEST_F(IniTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
    EXPECT_FALSE(IniWriteString("S", "K", "v", unwritablePath()));
    EXPECT_EQ(IniGetString("S", "K", "none", unwritablePath()), "none");

    const QString ro = path("ro.ini");
    WriteBytes(ro, "[S]\r\nK=old\r\n");
    ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup));
    // This read also puts the old content in the cache. A failed write that left its new value
    // there would show in the last check, although the file on disk is intact.
    EXPECT_EQ(IniGetString("S", "K", "", ro), "old");
    EXPECT_FALSE(IniWriteString("S", "K", "new", ro));
    EXPECT_FALSE(IniDeleteSection("S", ro));
    EXPECT_EQ(ReadAll(ro), QByteArray("[S]\r\nK=old\r\n"));
    EXPECT_EQ(IniGetString("S", "K", "", ro), "old");  // the cache went back to the file
}

TEST_F(IniTest, AFileThatCannotBeReadIsNotOverwritten) {
    // The file belongs to nobody, who may write it and its directory but not read it.
    const QString f = path("writeonly.ini");
    WriteBytes(f, "[S]\r\nK=old\r\nOther=kept\r\n");
    const QByteArray dir = QFile::encodeName(dir_.path());
    // Changing the owner needs superuser rights. The directory is handed over as well, so that the
    // missing read permission is the only thing in the way and a write could otherwise succeed.
    ASSERT_EQ(::chown(dir.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
    ASSERT_TRUE(QFile::setPermissions(f, QFile::WriteOwner));
    // The number returned names the step that failed, and 0 means all passed. The cache is cleared
    // because the child inherited whatever the parent had cached.
    const int result = RunAsNobody([&] {
        IniClearCache();
        QString reason;
        if (IniFileStatus(f, &reason) != FileReadStatus::Unreadable) return 1;
        if (reason != QString::fromLocal8Bit(std::strerror(EACCES))) return 2;
        if (IniGetString("S", "K", "dflt", f) != "dflt") return 3;
        // Writing without knowing the old content would leave a file with the new entry alone, and
        // Other=kept would be lost.
        if (IniWriteString("S", "K", "new", f)) return 4;
        if (IniLastWriteError().isEmpty()) return 5;
        return 0;
    });
    EXPECT_EQ(result, 0);
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadAll(f), QByteArray("[S]\r\nK=old\r\nOther=kept\r\n"));
}

TEST_F(IniTest, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
    const QString f = path("locked/a.ini");
    WriteBytes(f, "[S]\r\nK=old\r\n");
    // The expected text comes from the same system call table as the error itself, so the check
    // holds in any locale.
    const QString eperm = QString::fromLocal8Bit(std::strerror(EPERM));
    // An immutable file cannot be replaced by a rename, and an immutable folder takes no new
    // entry, so the two rounds stop the write at different points. Both have to give the same
    // reason.
    for (const QString& target : {f, path("locked")}) {  // the file itself, then its folder
        SCOPED_TRACE(target.toStdString());
        // Ends with each round and takes the flag off again, which the second round and the
        // successful write after the loop depend on.
        Immutable locked(target);
        ASSERT_TRUE(locked.ok());
        {
            IniBatch batch(f);
            // Inside a batch a write changes only what is held in memory, so it succeeds even for
            // a locked file. The failure comes with commit().
            ASSERT_TRUE(IniWriteString("S", "K", "new", f));
            EXPECT_FALSE(batch.commit());
            EXPECT_EQ(batch.errorString(), eperm);
        }
        // The reason has to outlive the batch object, which is gone by now.
        EXPECT_EQ(IniLastWriteError(), eperm);
        EXPECT_FALSE(IniWriteString("S", "K", "new", f));  // outside a batch the same
        EXPECT_EQ(IniLastWriteError(), eperm);
        EXPECT_EQ(ReadAll(f), QByteArray("[S]\r\nK=old\r\n"));
        // Hidden files are listed too, so that a temporary file left behind under a name with a
        // leading dot would be noticed.
        EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ini"});
    }
    EXPECT_TRUE(IniWriteString("S", "K", "new", f));
    // A write that succeeds clears the reason of the earlier failure, so an old text cannot be
    // taken for a new error.
    EXPECT_TRUE(IniLastWriteError().isEmpty());
}

// ---- Size limit, odd files and file names ----------------------------------------------------

TEST_F(IniTest, AFileAboveTheSizeLimitIsRefusedAndKeptAsItIs) {
    const QString f = path("big.ini");
    WriteBytes(f, "[S]\r\nK=v\r\n");
    ASSERT_TRUE(QFile::resize(f, IniMaxFileSize + 1));  // the rest reads as NUL bytes
    EXPECT_EQ(IniFileStatus(f), FileReadStatus::TooLarge);
    EXPECT_EQ(IniGetString("S", "K", "dflt", f), "dflt");
    EXPECT_FALSE(IniWriteString("S", "K", "new", f));  // a few entries would replace the file
    EXPECT_FALSE(IniLastWriteError().isEmpty());
    // Size and first bytes together show that the refused write neither cut nor replaced the file.
    EXPECT_EQ(QFileInfo(f).size(), IniMaxFileSize + 1);
    EXPECT_TRUE(ReadAll(f).startsWith("[S]\r\nK=v\r\n"));

    // At the limit the file is read.
    ASSERT_TRUE(QFile::resize(f, IniMaxFileSize));
    EXPECT_EQ(IniFileStatus(f), FileReadStatus::Ok);
    EXPECT_EQ(IniGetString("S", "K", "dflt", f), "v");
}

TEST_F(IniTest, StatusSaysWhyAFileGivesNoEntries) {
    const QString ok = path("ok.ini");
    WriteBytes(ok, "[S]\r\nK=v\r\n");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    const QString fifo = path("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString file;
        FileReadStatus status;
    };
    const Case cases[] = {
        {ok, FileReadStatus::Ok},
        {path("missing.ini"), FileReadStatus::Missing},
        {path("folder.ini"), FileReadStatus::NotRegular},
        {fifo, FileReadStatus::NotRegular},  // never opened, so nothing waits for a writer
    };
    // Reading alone gives "dflt" for a missing file, a folder and a pipe alike; only the status
    // tells them apart.
    for (const Case& c : cases) {
        EXPECT_EQ(IniFileStatus(c.file), c.status) << c.file.toStdString();
        EXPECT_EQ(IniGetString("S", "K", "dflt", c.file),
                  c.status == FileReadStatus::Ok ? "v" : "dflt");
    }
}

TEST_F(IniTest, AFileWhoseNameIsNotUtf8Opens) {
    // E9 and FC are Latin letters in one byte each and are not valid UTF-8 here. Folder and file
    // are made with system calls, which take the name as raw bytes, so the test does not depend on
    // the conversion it checks.
    const QByteArray nativeDir = QFile::encodeName(dir_.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(nativeDir.constData(), 0700), 0);
    const QByteArray native = nativeDir + "/m\xfcller.ini";
    {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray text("[A]\r\nx=1\r\n");
        ASSERT_EQ(::write(fd, text.constData(), size_t(text.size())), text.size());
        ::close(fd);
    }
    const QString f = PathFromNative(native);
    EXPECT_EQ(NativePath(f), native);
    // A decoder that puts U+FFFD in place of an unknown byte loses that byte, and no path could
    // then lead back to the file.
    EXPECT_FALSE(f.contains(QChar(0xFFFD)));
    EXPECT_TRUE(IsRegularFile(f));
    EXPECT_EQ(IniFileStatus(f), FileReadStatus::Ok);
    EXPECT_EQ(IniGetString("A", "x", "", f), "1");
    ASSERT_TRUE(IniWriteString("A", "y", "2", f));
    // The file is opened by its native name and handed to Qt as a descriptor, so that Qt does not
    // have to encode the name. AutoCloseHandle makes the QFile close the descriptor.
    QFile written;
    const int fd = ::open(native.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(written.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(written.readAll(), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
    // Only the new file: the temporary one is gone.
    QList<QByteArray> entries;
    // Lists the folder by raw names for the same reason; the comparison below is byte for byte.
    if (DIR* d = ::opendir(nativeDir.constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                entries << QByteArray(e->d_name);
        ::closedir(d);
    }
    EXPECT_EQ(entries, QList<QByteArray>{QByteArray("m\xfcller.ini")});
}

TEST(IniNativePath, NamesRoundTripByteForByte) {
    // Besides ASCII and valid UTF-8 these hold single high bytes, a sequence cut off at the end,
    // an overlong form and an encoded surrogate. A file name on this platform may contain any byte
    // but "/" and NUL, so each has to come back unchanged.
    const QByteArray names[] = {
        "/plain/ascii.ini",    "/utf8/caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.ini",
        "/latin1/caf\xe9.ini", "/broken/\xc3",
        "/overlong/\xc0\xaf",  "/surrogate/\xed\xa0\x80",
        "/high/\xff\xfe",
    };
    for (const QByteArray& n : names) {
        const QString s = PathFromNative(n);
        // On failure the name is shown in hex, as its raw bytes may not be printable.
        EXPECT_EQ(NativePath(s), n) << n.toHex().toStdString();
    }
    // Valid UTF-8 reads as Qt reads it.
    EXPECT_EQ(PathFromNative(names[1]), QFile::decodeName(names[1]));
    // For an ordinary text path the result has to equal Qt's own, so that this code and plain
    // QFile calls reach the same file.
    EXPECT_EQ(NativePath(QString::fromUtf8("/a/\u00e9")),
              QFile::encodeName(QString::fromUtf8("/a/\u00e9")));
}

// ---- Batches ---------------------------------------------------------------------------------

TEST_F(IniTest, ABatchWritesTheFileOnceAtCommit) {
    const QString f = copyFixture("profile.ini");
    const QByteArray original = ReadAll(f);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &before), 0);
    {
        IniBatch batch(f);
        // Together with the AppName write these are 51 changes, all kept in memory until commit().
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(IniWriteInteger("Batch", QStringLiteral("K%1").arg(i), int16_t(i), f));
        ASSERT_TRUE(IniWriteString("General", "AppName", "Pending", f));
        EXPECT_EQ(ReadAll(f), original);                                  // untouched so far
        EXPECT_EQ(IniGetString("General", "AppName", "", f), "Pending");  // but reads see it
        ASSERT_TRUE(batch.commit());
        EXPECT_TRUE(batch.errorString().isEmpty());
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &after), 0);
    // A file overwritten in place would keep its inode number; a different one shows that a new
    // file took over the name.
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced by one atomic rename
    // The reads before the commit were answered from memory. After this they have to come from the
    // new file.
    IniClearCache();
    EXPECT_EQ(IniGetString("General", "AppName", "", f), "Pending");
    EXPECT_EQ(IniGetInteger("Batch", "K49", -1, f), 49);
    EXPECT_TRUE(ReadAll(f).startsWith(original.left(original.indexOf("AppName"))));
}

TEST_F(IniTest, ADroppedBatchChangesNothing) {
    const QString f = copyFixture("profile.ini");
    const QByteArray original = ReadAll(f);
    {
        // The batch ends without commit(), and its destructor has to drop both the changed value
        // and the deletion.
        IniBatch batch(f);
        IniWriteString("General", "AppName", "Dropped", f);
        IniDeleteSection("Tail", f);
    }
    EXPECT_EQ(ReadAll(f), original);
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
        // Company goes back to the state in which the inner batch began, not to an empty one; the
        // pending AppName of the outer batch is untouched, as the reads at the end show.
        EXPECT_EQ(IniGetString("Customer", "Company", "", f), "Acme");
        {
            IniBatch inner(f);
            IniWriteString("Customer", "Phone", "555", f);
            // For an inner batch, commit() only hands its writes to the outer one. Its success
            // does not yet mean that anything is on disk.
            EXPECT_TRUE(inner.commit());
            EXPECT_EQ(ReadAll(f), original);  // the outer batch writes the file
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
        // The write above changed memory only, so this is where the missing write permission is
        // reported.
        EXPECT_FALSE(batch.commit());
        EXPECT_FALSE(batch.errorString().isEmpty());
    }
    EXPECT_EQ(ReadAll(ro), QByteArray("[S]\r\nK=old\r\n"));
    // After the batch has ended the pending "new" must be gone from memory as well, or reads would
    // show a value that was not stored.
    EXPECT_EQ(IniGetString("S", "K", "", ro), "old");

    IniBatch batch(unwritablePath());
    // The path is computed again and is the same as the one given to the batch, so the write
    // belongs to it.
    IniWriteString("S", "K", "new", unwritablePath());
    EXPECT_FALSE(batch.commit());
    EXPECT_FALSE(batch.errorString().isEmpty());
}

// ---- Section names ---------------------------------------------------------------------------

TEST_F(IniTest, SectionNamesFollowTheBracketRule) {
    const QString f = path("names.ini");
    // Blanks around the brackets do not count, empty brackets add no name, and a line without
    // brackets is no header. The empty name at the front of the expected list is the unnamed one
    // that other files have too, not the one from "[]".
    WriteBytes(f, "[ab]\r\n   [General]   \r\n[x]\r\n[]\r\nGeneral\r\nk=v\r\n");
    EXPECT_EQ(IniGetSectionNames(f), QStringList({"", "ab", "General", "x"}));

    // ADD_FAILURE is reached only if nothing was thrown. An error of another type is not caught
    // here and fails the test by itself.
    try {
        IniGetSectionNames(path("missing.ini"));
        ADD_FAILURE() << "a missing file must raise an error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), VbErr::FileNotFound);
    }
    // An empty file name stands for WIN.INI, and its absence is no error, unlike that of a file
    // asked for by name: the list then holds the unnamed entry alone.
    EXPECT_EQ(IniGetSectionNames(""), QStringList({""}));  // no WIN.INI yet
}

// ---- Trace records ---------------------------------------------------------------------------

TEST_F(IniTest, ReadsAndWritesLeaveTraceRecords) {
    ResetProgramState();
    SetProgramDirectory(dir_.path());
    const QString settings = App().settingsFile;
    TraceInit(settings);
    SetTracing(true);
    TraceOpen("test");
    TraceFlagSet(true, TraceCat::FileIO);
    // The write comes first so that the read has a value to report. Tracing and the file category
    // have to be on before either call, or neither would leave a record.
    IniWriteString("Sec", "Key", "Value", settings);
    IniGetString("Sec", "Key", "", settings);
    TraceClose();
    ResetProgramState();
    // Read only after the trace was closed, so that both records are in the file.
    const QString log = FromCp1252(ReadAll(TraceFilePath()));
    EXPECT_TRUE(log.contains(" -D INI IniWriteString 4 " + settings + " [Sec] Key=Value"))
        << log.toStdString();
    // The read was given an empty default, yet its record shows "Value": it holds what was found,
    // not what the caller passed.
    EXPECT_TRUE(log.contains(" -D INI IniGetString 4 " + settings + " [Sec] Key=Value"));
}

}  // namespace
