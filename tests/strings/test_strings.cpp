// The string library QUILLONX and the program's way into it, DllLoadString.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <set>

#include "document/ProgramState.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

using LoadStringFn = int16_t (*)(uint16_t, int32_t, char*, int16_t);

// QUILLON_PROGRAM_DIR is fixed when the tests are built, so they use the built library wherever
// they are started from.
QString ShippedLibrary() { return StringLibraryPath(QStringLiteral(QUILLON_PROGRAM_DIR)); }

// A library opened directly, as any caller of the export would.
class RawLibrary {
public:
    // RTLD_NOW makes an unresolved symbol fail here instead of at the first call, and RTLD_LOCAL
    // keeps the library's symbols out of later lookups by others. A constructor cannot return a
    // failure, so it shows as a null fn_.
    explicit RawLibrary(const QString& path) {
        handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        // The handle is tested first because glibc defines RTLD_DEFAULT as a null handle: dlsym
        // would then search the whole process and could find the name in another library.
        if (handle_) fn_ = reinterpret_cast<LoadStringFn>(dlsym(handle_, "LOADSTRINGLONG"));
    }
    // dlopen counts references, so this gives back only this object's own; another holder of the
    // same library keeps it loaded.
    ~RawLibrary() {
        if (handle_) dlclose(handle_);
    }
    // True only if both the opening and the lookup worked. call() and bytes() go through fn_
    // without testing it, so a test must assert ok() before using either.
    bool ok() const { return fn_ != nullptr; }
    int16_t call(int32_t id, char* buffer, int16_t size) const { return fn_(1, id, buffer, size); }
    // The text's bytes, as the program's 512-byte buffer receives them.
    QByteArray bytes(int32_t id, int16_t* result = nullptr) const {
        char buffer[512];
        // The fill shows who ended the text: if the library wrote no zero byte, the x's would stay
        // in the result and the comparison would fail.
        std::memset(buffer, 'x', sizeof buffer);
        const int16_t n = fn_(1, id, buffer, 512);
        if (result) *result = n;
        // The length is taken from the zero byte, not from n, so a test can check text and
        // returned count independently. qstrnlen stops at 512 if no zero byte is found.
        return QByteArray(buffer, static_cast<qsizetype>(qstrnlen(buffer, sizeof buffer)));
    }

private:
    void* handle_ = nullptr;
    LoadStringFn fn_ = nullptr;
};

// Restores the switches a test changes and keeps the program's library loaded.
class StringsTest : public ::testing::Test {
protected:
    // The loaded library and the program state are shared by the whole process, so both are set
    // anew for each test. A failed ASSERT in SetUp makes gtest skip the test body.
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(StringLibraryLoad(ShippedLibrary())) << ShippedLibrary().toStdString();
    }
    // Some tests free the library or load the edge library, so the shipped one is loaded again for
    // whatever runs next in this process.
    void TearDown() override {
        ResetProgramState();
        StringLibraryLoad(ShippedLibrary());
    }
};

// Reads number<TAB>text lines with the escapes \n, \t and \\.
std::map<int, QString> ReadReferenceTexts() {
    std::map<int, QString> out;
    QFile f(QStringLiteral(QUILLON_TEST_DATA "/strings/reference_texts.txt"));
    // An unreadable file gives an empty map. The table test turns that into a failure by asking
    // for more than 800 entries.
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Only the first tab separates number and text; a later one belongs to the text.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) continue;
        QString text;
        const QString raw = line.mid(tab + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // An escape takes two characters at once, so the file's \\n gives a backslash and the
            // letter n, not a line break. A single backslash at the very end has nothing to escape
            // and is kept.
            if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
                const QChar c = raw[++i];
                text += c == QLatin1Char('n')   ? QChar('\n')
                        : c == QLatin1Char('t') ? QChar('\t')
                                                : c;
            } else {
                text += raw[i];
            }
        }
        // If a number occurs twice, the later line wins.
        out[line.left(tab).toInt()] = text;
    }
    return out;
}

// Latin-1 turns each byte into one character and the file is not opened in text mode, so \r\n in a
// record can be compared exactly. An unreadable file gives empty text, in which no record is
// found.
QString ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.readAll());
}

}  // namespace

// ---- The export, called directly

TEST(LoadStringLong, ShippedLibraryExportsTheFunctionByName) {
    RawLibrary lib(ShippedLibrary());
    ASSERT_TRUE(lib.ok()) << dlerror();
    int16_t n = -1;
    EXPECT_EQ(lib.bytes(1064, &n), QByteArray("Ready"));
    // The result counts the characters without the closing zero byte.
    EXPECT_EQ(n, 5);
}

// 0 and 65535 are the two ends of the range. The numbers beyond it also catch a cut to 16 bits:
// 65536 would become 0 and return "zero", and -1 would become 65535 and return "last number".
TEST(LoadStringLong, NumbersOutsideTheRangeGiveAnEmptyBufferAndZero) {
    RawLibrary lib(QStringLiteral(QUILLON_EDGE_LIBRARY));
    ASSERT_TRUE(lib.ok()) << dlerror();
    int16_t n = -1;
    EXPECT_EQ(lib.bytes(0, &n), QByteArray("zero"));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(lib.bytes(65535, &n), QByteArray("last number"));
    EXPECT_EQ(n, 11);
    for (int32_t id : {65536, -1, -65535, 70000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(lib.bytes(id, &n), QByteArray());
        EXPECT_EQ(n, 0);
    }
    // A number without a text between two with texts.
    EXPECT_EQ(lib.bytes(2, &n), QByteArray());
    EXPECT_EQ(n, 0);
}

TEST(LoadStringLong, CopiesAtMostSizeMinusOneCharacters) {
    RawLibrary lib(ShippedLibrary());
    ASSERT_TRUE(lib.ok());
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 4 holds three characters and the zero byte. The result is the number copied, 3,
    // not the full length of 5.
    EXPECT_EQ(lib.call(1064, buffer, 4), 3);
    EXPECT_STREQ(buffer, "Rea");
    EXPECT_EQ(buffer[4], 'x');  // nothing written beyond the size

    std::memset(buffer, 'x', sizeof buffer);
    // With a size of 1 there is room for the zero byte alone, so the text becomes empty and the
    // count 0.
    EXPECT_EQ(lib.call(1064, buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(lib.call(1064, buffer, 0), 0);
    EXPECT_EQ(lib.call(-1, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'x');  // a size of 0 leaves the buffer alone
    // A null buffer is answered with 0 even when the size claims room for 512 bytes.
    EXPECT_EQ(lib.call(1064, nullptr, 512), 0);

    std::memset(buffer, 'x', sizeof buffer);
    // A number out of range still ends the buffer with a zero byte, but the rest is not padded:
    // the second byte keeps its x.
    EXPECT_EQ(lib.call(65536, buffer, 3), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
}

TEST(LoadStringLong, KeepsBlanksEscapesAndTheFull255Bytes) {
    RawLibrary lib(QStringLiteral(QUILLON_EDGE_LIBRARY));
    ASSERT_TRUE(lib.ok());
    EXPECT_EQ(lib.bytes(300), QByteArray("  two blanks either side  "));
    EXPECT_EQ(lib.bytes(301), QByteArray("tab\there, quote \" and backslash \\"));
    EXPECT_EQ(lib.bytes(302), QByteArray("\x80 and \xA4"));
    int16_t n = 0;
    // 255 bytes is the longest text the table generator accepts; it must arrive whole, with its
    // length as the count.
    EXPECT_EQ(lib.bytes(400, &n).size(), 255);
    EXPECT_EQ(n, 255);
}

TEST(LoadStringLong, TextsAreWindows1252Bytes) {
    RawLibrary lib(ShippedLibrary());
    ASSERT_TRUE(lib.ok());
    const QByteArray sign = lib.bytes(21761);
    ASSERT_FALSE(sign.isEmpty());
    // char may be signed, in which case the byte 0xA4 would compare as -92; the cast makes it 164
    // on either kind of platform.
    EXPECT_EQ(static_cast<unsigned char>(sign[0]), 0xA4);
    EXPECT_EQ(sign, QByteArray("\xA4   Universal currency symbol "));
    EXPECT_EQ(lib.bytes(1099), QByteArray("New Analysis\n"));
    EXPECT_TRUE(lib.bytes(25001).endsWith("not met.\""));
}

// ---- The program side

TEST_F(StringsTest, ReturnsTextsAsStoredWithTheirBlanks) {
    struct Case {
        int32_t id;
        const char* text;
    };
    const Case cases[] = {
        {1064, "Ready"},
        {3, "Corvane Kestrova"},
        {1003, " has been changed, would you like to save?"},
        {1019, " is read-only, values will not be saved."},
        {1020, " is already running "},
        {1023, "   Data Type: Integer"},
        {1067, " Byte"},
        {800, "Banking "},
        {817, "Other"},
        {1002, "Exit %s?"},
        {1099, "New Analysis\n"},
        {20038, "Modify profile values for year: "},
        {21505, "Choose the network operating system you are comparing to Corvane "},
        {20002, "Corvane|Existing Network|Other|Current Network Profile"},
        {21602, "General|Display Units"},
        {22502, "Implementation|Administration|Management|Productivity|Downtime|Storage|Summary"},
        {11612, "Payback (months)"},
        {11752, "{unavailable}"},
        {12011, "Cost vs. Savings (Cumulative)"},
        {8355, "Other NOS"},
        {22432, "Fl&ush trace after each write "},
        {24365, "100% - Mandatory"},
        {25004, "Total Score:"},
        {26002, "Are you sure?"},
        {30013,
         "Start a new file:Open an existing file:Save the current file:Print reports::Go to the "
         "previous tab:Go to the next tab::Display table only:Display graph only:Display table "
         "and graph::Modify customer profile values:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DllLoadString(c.id), QString::fromUtf8(c.text));
    }
    // Kept out of the table above because it checks the decoding: the single byte 0xA4 from the
    // library must arrive as the character U+00A4.
    EXPECT_EQ(DllLoadString(21761),
              QChar(0x00A4) + QStringLiteral("   Universal currency symbol "));
}

TEST_F(StringsTest, UnknownAndOutOfRangeNumbersGiveEmptyTextWithoutMessage) {
    // The responder records messages for as long as it lives, so it has to exist before the first
    // request. A missing text is silent, unlike a missing library, which reports itself.
    ScriptedResponder responder;
    for (int32_t id : {1004, 1007, 24100, 65535, 65536, -1, 100000}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(DllLoadString(id).isEmpty());
    }
    EXPECT_TRUE(responder.texts.isEmpty());
}

TEST_F(StringsTest, MarkingPutsEveryTextBetweenAsterisks) {
    SetCommandSwitches({.stringMarking = true});
    EXPECT_EQ(DllLoadString(1064), QStringLiteral("*Ready*"));
    EXPECT_EQ(DllLoadString(1003), QStringLiteral("* has been changed, would you like to save?*"));
    // The language code must be the same with marking on and off, so the asterisks may not find
    // their way into it.
    EXPECT_EQ(LanguageCodeFromString1(), 1);
    // A number without text stays empty, not "**".
    EXPECT_EQ(DllLoadString(1004), QString());
    // Number 1064 was already fetched with marking on. Getting it back without asterisks shows
    // that the switch is applied to each request and not frozen into a remembered text.
    SetCommandSwitches({.stringMarking = false});
    EXPECT_EQ(DllLoadString(1064), QStringLiteral("Ready"));
    EXPECT_EQ(LanguageCodeFromString1(), 1);
}

TEST_F(StringsTest, WithoutTheLibraryEveryRequestSaysSoAndGivesEmptyText) {
    StringLibraryFree();
    EXPECT_FALSE(StringLibraryLoaded());
    ScriptedResponder responder;
    EXPECT_EQ(DllLoadString(1064), QString());
    EXPECT_EQ(DllLoadString(3), QString());
    // Two requests give two messages: the report is repeated, not made once per run.
    ASSERT_EQ(responder.texts.size(), 2);
    EXPECT_EQ(responder.texts[0], QStringLiteral("Resource DLL not loaded."));
    EXPECT_EQ(responder.styles[0], MsgStyle::OkOnly);
    EXPECT_EQ(responder.captions[0], Names().appTitle);
    EXPECT_EQ(LanguageCodeFromString1(), 0);
}

TEST_F(StringsTest, LoadingReportsFailuresAndFindsTheLibraryBesideTheProgram) {
    EXPECT_EQ(StringLibraryPath(QStringLiteral("/opt/quillon")),
              QStringLiteral("/opt/quillon/QUILLONX.so"));
    // The root directory already ends in a slash, and a second one must not be added.
    EXPECT_EQ(StringLibraryPath(QStringLiteral("/")), QStringLiteral("/QUILLONX.so"));

    QString error;
    // SetUp has loaded the shipped library, so this also shows that a failed load does not leave
    // the earlier one in use.
    EXPECT_FALSE(StringLibraryLoad(QStringLiteral("/nonexistent/QUILLONX.so"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(StringLibraryLoaded());

    // A library without the export is refused.
    error.clear();
    // The C maths library opens without trouble, so the refusal comes from the missing function,
    // and the error text has to name it.
    EXPECT_FALSE(StringLibraryLoad(QStringLiteral("libm.so.6"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("LOADSTRINGLONG")));
    EXPECT_FALSE(StringLibraryLoaded());

    EXPECT_TRUE(StringLibraryLoad(ShippedLibrary(), &error));
    EXPECT_TRUE(StringLibraryLoaded());
    EXPECT_EQ(DllLoadString(2), QStringLiteral("English"));
}

TEST_F(StringsTest, AnotherLibraryGivesItsOwnTextsAtOnce) {
    ASSERT_TRUE(StringLibraryLoaded());
    EXPECT_EQ(DllLoadString(2), QStringLiteral("English"));  // fetched, so remembered
    const QString ready = DllLoadString(1064);
    ASSERT_TRUE(StringLibraryLoad(QStringLiteral(QUILLON_EDGE_LIBRARY)));
    // Number 2 was remembered from the shipped library. Loading another one must drop that text,
    // or "English" would still come back here.
    EXPECT_EQ(DllLoadString(2), QString());  // the edge table has no text 2
    EXPECT_EQ(DllLoadString(1064), QString());
    EXPECT_EQ(DllLoadString(300), QStringLiteral("  two blanks either side  "));
    ASSERT_TRUE(StringLibraryLoad(ShippedLibrary()));
    EXPECT_EQ(DllLoadString(300), QString());
    EXPECT_EQ(DllLoadString(1064), ready);
    StringLibraryFree();
    ScriptedResponder responder;
    EXPECT_EQ(DllLoadString(2), QString());  // no library: nothing remembered is handed out
    EXPECT_EQ(responder.texts.size(), 1);
    ASSERT_TRUE(StringLibraryLoad(ShippedLibrary()));
}

TEST_F(StringsTest, TracingWritesEntryAndExitRecordsWithTheNumber) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program directory is set before TraceInit so that the trace file belongs to the
    // temporary directory.
    SetProgramDirectory(dir.path());
    TraceInit(App().settingsFile);
    SetTracing(true);
    TraceOpen(Names().versionText);
    TraceFlagSet(true, TraceCat::Model);
    EXPECT_EQ(DllLoadString(1064), QStringLiteral("Ready"));
    EXPECT_EQ(DllLoadString(-1), QString());
    const QString path = TraceFilePath();
    TraceClose();
    SetTracing(false);
    TraceReset();

    // Read only after TraceClose, when the records have reached the file.
    const QString log = ReadAll(path);
    // The number is written with a place for its sign: 1064 has a blank there, hence two blanks
    // after the name, while -1 fills the place with its minus. The exit record carries no number.
    for (const char* record : {"1 -E MDI DllLoadString  1064\r\n", "1 -X MDI DllLoadString \r\n",
                               "1 -E MDI DllLoadString -1\r\n"}) {
        EXPECT_TRUE(log.contains(QLatin1String(record))) << record << "\n" << log.toStdString();
    }
}

TEST_F(StringsTest, TracingOffWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramDirectory(dir.path());
    TraceInit(App().settingsFile);
    SetTracing(false);
    // The category flag is on while tracing as a whole is off; the flag alone must neither write a
    // record nor create the file.
    TraceFlagSet(true, TraceCat::Model);
    EXPECT_EQ(DllLoadString(1064), QStringLiteral("Ready"));
    const QString path = TraceFilePath();
    TraceReset();
    EXPECT_FALSE(QFile::exists(path));
}

// ---- The table's contents

TEST_F(StringsTest, TableHoldsEveryReferenceTextByteForByte) {
    const std::map<int, QString> reference = ReadReferenceTexts();
    // Without this check a missing reference file would give an empty map, and the loop below
    // would pass without comparing anything.
    ASSERT_GT(reference.size(), 800u);
    RawLibrary lib(ShippedLibrary());
    ASSERT_TRUE(lib.ok());
    QStringList wrong;
    for (const auto& [id, text] : reference) {
        // Both sides are compared as Windows-1252 bytes straight from the export, so marking and
        // remembered texts play no part. Differences are collected, so one run shows them all.
        const QByteArray expected = ToCp1252(text);
        const QByteArray got = lib.bytes(id);
        if (got != expected)
            wrong
                << QStringLiteral("%1: expected [%2] got [%3]").arg(id).arg(text, FromCp1252(got));
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Every number the program's code asks for, written DllLoadString(1234) or StrId(1234), has a text.
TEST_F(StringsTest, EveryNumberUsedInTheCodeHasAText) {
    // Numbers that have no text on purpose: the caption of the product-name dialog is empty.
    const std::set<int> emptyOnPurpose = {24100};
    // Only plain decimal numbers are matched, as in DllLoadString(1064); a call with a variable or
    // an expression is not seen. \s also matches line breaks, so a call wrapped over two lines is
    // still found.
    const QRegularExpression use(QStringLiteral(R"(\b(?:DllLoadString|StrId)\(\s*(\d+)\s*\))"));
    // The windows' menu builders take a caption number and a hint number (0: no hint).
    const QRegularExpression menu(
        QStringLiteral(R"(\b(?:addMenu|addItem)\([^,()]*,\s*(\d+),\s*(\d+)\s*\))"));
    std::map<int, QStringList> missing;
    int files = 0;
    int uses = 0;
    QDirIterator it(QStringLiteral(QUILLON_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    RawLibrary lib(ShippedLibrary());
    ASSERT_TRUE(lib.ok());
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        ++files;
        const QString source = QString::fromUtf8(f.readAll());
        // Counts each occurrence, including numbers exempted on purpose, and notes the file under
        // the number if the library returns nothing.
        const auto check = [&](int id) {
            ++uses;
            if (emptyOnPurpose.count(id)) return;
            if (lib.bytes(id).isEmpty())
                missing[id] << QDir(QStringLiteral(QUILLON_SOURCE_DIR)).relativeFilePath(path);
        };
        for (auto m = use.globalMatch(source); m.hasNext();) check(m.next().captured(1).toInt());
        for (auto m = menu.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch item = m.next();
            check(item.captured(1).toInt());
            // The hint is looked up only if it is not 0, so an item with caption 1002 and hint 0
            // causes one lookup.
            if (item.captured(2).toInt() != 0) check(item.captured(2).toInt());
        }
    }
    // A wrong source directory or a pattern that no longer matches would leave nothing to check;
    // these two lines keep that from passing.
    EXPECT_GT(files, 0);
    EXPECT_GT(uses, 0);
    QStringList report;
    for (const auto& [id, where] : missing)
        report << QStringLiteral("%1 (%2)").arg(id).arg(where.join(QStringLiteral(", ")));
    EXPECT_TRUE(missing.empty()) << "numbers without a text:\n"
                                 << report.join(QLatin1Char('\n')).toStdString();
}

TEST(StringTableSource, GeneratorRefusesBadEntries) {
    struct Case {
        const char* name;
        QByteArray source;
    };
    const Case cases[] = {
        {"duplicate number", "5 \"a\"\n5 \"b\"\n"},
        {"number above 65535", "65536 \"a\"\n"},
        {"not in Windows-1252", "5 \"\xE2\x82\xB9\"\n"},  // the rupee sign
        {"longer than 255 bytes", "5 \"" + QByteArray(256, 'a') + "\"\n"},
        {"no closing quote", "5 \"a\n"},
        {"unknown escape", "5 \"a\\q\"\n"},
        {"text after the quote", "5 \"a\" b\n"},
        {"no number", "x \"a\"\n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Runs the generator on one source and returns its exit code and whether it left an output
    // file. Inside it EXPECT is used because ASSERT returns without a value, which a lambda
    // returning a pair cannot do.
    const auto run = [&](const QByteArray& source) {
        const QString in = dir.filePath(QStringLiteral("in.strings"));
        const QString out = dir.filePath(QStringLiteral("out.inc"));
        // The output name is the same for each run, so a file left by an earlier one would count
        // as written.
        QFile::remove(out);
        QFile f(in);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(source);
        f.close();
        QProcess p;
        p.start(QStringLiteral(QUILLON_PYTHON), {QStringLiteral(QUILLON_GEN_TABLE), in, out});
        EXPECT_TRUE(p.waitForFinished(30000));
        // A generator that crashed gives -1, which cannot be mistaken for the 0 of success.
        return std::make_pair(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                              QFile::exists(out));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [code, wrote] = run(c.source);
        EXPECT_NE(code, 0);
        // A refused source must leave no output, so that a build cannot pick up a partial table.
        EXPECT_FALSE(wrote);
    }
    // The largest number, a 255-byte text, escapes and comments are fine.
    const auto [code, wrote] =
        run("# comment\n\n65535 \"" + QByteArray(255, 'a') + "\"   # ours\n0 \"\\\"\\\\\\n\\t\"\n");
    // The second entry holds an escaped quote, backslash, line break and tab. The numbers run from
    // 65535 down to 0, so entries need not be in ascending order.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(wrote);
}
