// The trace log, the common error routine and the procedure frame.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <new>
#include <stdexcept>

#include "document/ProgramState.h"
#include "support/CoreEvents.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"

using namespace quillon;

namespace {

// Tests the trace log from opening to truncation, and the error routine and procedure frames that
// write to it. The fixture points the program directory and the user's directories at temporary
// places, resets the shared trace, hourglass, settings and program state, and keeps a
// ScriptedResponder in place so that boxes are recorded. Tests drive the trace functions, then
// read the log back as lines and compare them with expected records. The order of calls matters:
// TraceInit picks the path and switches tracing off, SetTracing switches it on, and TraceOpen
// reads the levels and writes the opening block.
const QString kHyphens(60, QLatin1Char('-'));
// Checks the shape of the date and time only, as the actual moment differs on each run.
const QRegularExpression kStamp(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$"));

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(config_.isValid());
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        // Set before the program state is reset and used, so that no test reads or writes the real
        // user's directories.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        oldState_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(config_.path() + QStringLiteral("/state")));
        ResetProgramState();
        SetProgramDirectory(dir_.path());
        TraceReset();
        HourglassReset();
        IniClearCache();
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
    }
    void TearDown() override {
        TraceReset();
        ResetProgramState();
        IniClearCache();
        // Put back for the other tests in this process; the temporary directories go later, when
        // the fixture's members are destroyed.
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        qputenv("XDG_STATE_HOME", oldState_);
    }

    QString logPath() const { return dir_.path() + QStringLiteral("/QUILLON.TRC"); }
    QString settingsPath() const { return dir_.path() + QStringLiteral("/QUILLON.INI"); }

    QByteArray logBytes() const {
        QFile f(logPath());
        // A missing log reads as empty, which logLines turns into an empty list.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The lines of the log (every line ends with CR LF).
    QStringList logLines() const {
        const QByteArray b = logBytes();
        if (b.isEmpty()) return {};
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList l = FromCp1252(b).split(QStringLiteral("\r\n"));
        // The final CR LF leaves an empty piece after the split: "a", CR LF, "b", CR LF gives "a",
        // "b" and "". Dropping it makes the list's size the number of lines.
        l.removeLast();
        return l;
    }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Start-up order: TraceInit, the command line switches tracing on, TraceOpen.
    void startTracing(int flags) {
        // The mask is stored as a signed 16-bit number, so one with the top bit set, such as
        // 0xF0A1, goes into the file as -3935. Readers cast it back to unsigned.
        IniWriteInteger(QStringLiteral("Trace"), QStringLiteral("TraceFlags"),
                        static_cast<int16_t>(flags), settingsPath());
        TraceInit(settingsPath());
        // Has to follow TraceInit, which switches tracing off.
        SetTracing(true);
        TraceOpen(QStringLiteral("3.4b"));
    }
    static void expectOpeningBlock(const QStringList& l, int at, const QString& levels) {
        // The block takes five lines from at: an empty one, the hyphens, the opening time, the
        // program with its version, and the levels in hex without leading zeros. A failed ASSERT
        // here leaves this helper only, so the caller goes on.
        ASSERT_GE(l.size(), at + 5);
        EXPECT_EQ(l[at], QString());
        EXPECT_EQ(l[at + 1], kHyphens);
        ASSERT_TRUE(l[at + 2].startsWith(QStringLiteral("---Trace Opened ")))
            << l[at + 2].toStdString();
        // "---Trace Opened " is 16 characters long, so the stamp starts at index 16.
        EXPECT_TRUE(kStamp.match(l[at + 2].mid(16)).hasMatch()) << l[at + 2].toStdString();
        EXPECT_EQ(l[at + 3], QStringLiteral("---Corvane Kestrova v3.4b"));
        EXPECT_EQ(l[at + 4], QStringLiteral("---TraceLevels: 0x") + levels);
    }

    QTemporaryDir dir_;
    QTemporaryDir config_;
    QByteArray oldConfig_;
    QByteArray oldState_;
    // Becomes the current sink when the fixture is constructed, before SetUp runs. SetUp must not
    // reset the sink, or boxes would no longer be recorded here.
    ScriptedResponder responder_;
};

TEST_F(TraceTest, RecordFormatsAndDepth) {
    startTracing(TraceCat::Model | TraceCat::Events | TraceCat::Views);
    // Entering raises the depth before the line is written, so the outermost record carries 1 and
    // the nested one 2.
    TraceEnter(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("RunAllModels"),
               QStringLiteral("p=1"));
    TraceEnter(TraceCat::Views, QStringLiteral("VIEW"), QStringLiteral("Refresh"));
    // The depth counts open procedures across modules: this MODEL message is written with 2
    // because VIEW Refresh is still open.
    TraceMsg(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("RunAllModels"), 42,
             QStringLiteral("detail text"));
    TraceEnter(TraceCat::Print, QStringLiteral("PRINT"), QStringLiteral("Hidden"));  // bit clear
    TraceMsg(TraceCat::Print, QStringLiteral("PRINT"), QStringLiteral("Hidden"), 1,
             QStringLiteral("x"));
    TraceExit(TraceCat::Print, QStringLiteral("PRINT"), QStringLiteral("Hidden"));
    TraceExit(TraceCat::Views, QStringLiteral("VIEW"), QStringLiteral("Refresh"));
    TraceExit(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("RunAllModels"));
    EXPECT_EQ(TraceDepth(), 0);
    // An exit too many is still logged, with depth 0, and the depth must not go below zero, or the
    // records after it would be numbered wrongly.
    TraceExit(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("Extra"));  // at depth 0
    EXPECT_EQ(TraceDepth(), 0);
    TraceClose();

    const QStringList l = logLines();
    expectOpeningBlock(l, 0, QStringLiteral("1012"));
    // Five lines of opening block, six records and the closing line. The three Print calls leave
    // nothing, as their bit is not set.
    ASSERT_EQ(l.size(), 12);
    EXPECT_EQ(l[5], QStringLiteral("1 -E MODEL RunAllModels p=1"));
    // Without detail text the record still ends with the blank that would separate it.
    EXPECT_EQ(l[6], QStringLiteral("2 -E VIEW Refresh "));
    EXPECT_EQ(l[7], QStringLiteral("2 -D MODEL RunAllModels 42 detail text"));
    EXPECT_EQ(l[8], QStringLiteral("2 -X VIEW Refresh "));
    EXPECT_EQ(l[9], QStringLiteral("1 -X MODEL RunAllModels "));
    EXPECT_EQ(l[10], QStringLiteral("0 -X MODEL Extra "));
    ASSERT_TRUE(l[11].startsWith(QStringLiteral("---Trace Closed ")));
    EXPECT_TRUE(kStamp.match(l[11].mid(16)).hasMatch());
    EXPECT_FALSE(TraceFileOpen());
}

// Without TraceInit the log path is found on the first line; with the Utilities category on, the
// routines that build the path must not trace back into the log that is being opened.
TEST_F(TraceTest, FirstLineWithoutTraceInitDoesNotRecurse) {
    SetTracing(true);
    // No settings are read here: the test sets the categories directly, with Utilities among them
    // to provoke the recursion.
    TraceFlagSet(true, TraceCat::Utilities | TraceCat::Model);
    TraceEnter(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("A"));
    const QStringList l = logLines();
    ASSERT_FALSE(l.isEmpty());
    // Only the end of the last line is compared; its depth and the lines before it are left open.
    EXPECT_TRUE(l.last().endsWith(QStringLiteral("-E MODEL A "))) << l.last().toStdString();
}

TEST_F(TraceTest, SwitchOffWritesNothingButTraceIt) {
    // -1 sets all 16 bits, and the mask is set in full again below. What keeps the log empty is
    // the main switch alone, which TraceInit left off.
    IniWriteInteger(QStringLiteral("Trace"), QStringLiteral("TraceFlags"), -1, settingsPath());
    TraceInit(settingsPath());
    TraceOpen(QStringLiteral("3.4b"));
    TraceFlagSet(true, 0xFFFF);
    TraceEnter(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("A"));
    TraceMsg(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("A"), 1, QStringLiteral("t"));
    TraceExit(TraceCat::Model, QStringLiteral("MODEL"), QStringLiteral("A"));
    TraceClose();
    { ProcFrame frame(TraceCat::Model, "MODEL", "Framed"); }
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_EQ(TraceDepth(), 0);

    TraceIt(QStringLiteral("plain line"));
    // TraceIt does not ask the switch. It creates the log and writes just its own line, with no
    // opening block.
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("plain line")});
}

TEST_F(TraceTest, TraceInitSwitchesOffAndChoosesTheLogPath) {
    // On beforehand, so that the check after TraceInit shows it being switched off.
    SetTracing(true);
    TraceInit(settingsPath());
    EXPECT_FALSE(TraceOn());
    EXPECT_EQ(TraceFilePath(), logPath());
    EXPECT_TRUE(responder_.texts.isEmpty());

    // A program directory where no file can be created: the log goes to the user's state
    // directory, which is made when the first line is written.
    SetProgramDirectory(dir_.path() + QStringLiteral("/no/such/dir"));
    TraceInit(settingsPath());
    EXPECT_EQ(QFileInfo(TraceFilePath()).absolutePath(),
              config_.path() + QStringLiteral("/state/quillon"));
    EXPECT_EQ(UserStateDirectory(), config_.path() + QStringLiteral("/state/quillon"));
    EXPECT_EQ(QFileInfo(TraceFilePath()).fileName(), QStringLiteral("QUILLON.TRC"));
    TraceIt(QStringLiteral("x"));
    // The state directory was not there before, so this also proves that writing the line created
    // it.
    EXPECT_TRUE(QFile::exists(TraceFilePath()));
}

TEST_F(TraceTest, LevelsAndSettings) {
    startTracing(0);
    // The bits are added to the running mask, which startTracing left at 0.
    TraceFlagSet(true, 0xF0A1);
    EXPECT_TRUE(TraceFlagGet(TraceCat::Generic2));
    EXPECT_TRUE(TraceFlagGet(TraceCat::Model | TraceCat::Print));  // any bit of the category
    EXPECT_FALSE(TraceFlagGet(TraceCat::Callbacks));
    // Clears one bit and leaves the rest: 0xF0A1 without 0x8000 is 0x70A1.
    TraceFlagSet(false, TraceCat::Generic2);
    TraceFlushSet(true);
    TraceFlagsSave();
    EXPECT_EQ(TraceFlags(), 0x70A1);
    // Dropped so that the two settings are read from the file and not from memory.
    IniClearCache();
    EXPECT_EQ(static_cast<uint16_t>(IniGetInteger(QStringLiteral("Trace"),
                                                  QStringLiteral("TraceFlags"), 0, settingsPath())),
              0x70A1);
    EXPECT_TRUE(IniGetBoolean(QStringLiteral("Trace"), QStringLiteral("TraceFlush"), false,
                              settingsPath()));

    const QStringList l = logLines();
    // The block shows 0 because it was written when the log opened, before the flags were raised.
    expectOpeningBlock(l, 0, QStringLiteral("0"));
    // The flag routines follow the procedure frame: with Utilities set they trace themselves.
    EXPECT_TRUE(l.contains(QStringLiteral("---TraceLevels: 0x70A1")));
    EXPECT_TRUE(l.contains(QStringLiteral("1 -E TRACE TraceFlagsSave ")));
    EXPECT_EQ(l.last(), QStringLiteral("1 -X TRACE TraceFlagsSave "));
    // Flush after write: the log is closed after every line.
    EXPECT_FALSE(TraceFileOpen());
    TraceFlushSet(false);
    TraceIt(QStringLiteral("kept open"));
    EXPECT_TRUE(TraceFileOpen());
}

TEST_F(TraceTest, TraceOpenReadsTheSettings) {
    // Stored before startTracing, since TraceOpen is what reads the flush setting.
    IniWriteBoolean(QStringLiteral("Trace"), QStringLiteral("TraceFlush"), VbTrue, settingsPath());
    startTracing(0x1230);  // File I/O left out: the profile routines trace themselves
    EXPECT_TRUE(TraceFlushGet());
    EXPECT_EQ(TraceFlags(), 0x1230);
    // With flush on, the log is closed again as soon as the opening block is written.
    EXPECT_FALSE(TraceFileOpen());
    expectOpeningBlock(logLines(), 0, QStringLiteral("1230"));
}

// A log of lines "line 000000" ... of the given size.
QByteArray MakeLog(qint64 size) {
    QByteArray b;
    b.reserve(size + 16);
    // Each line has 13 bytes, 11 of text and CR LF, so the loop can run up to 12 bytes past size;
    // the reserve leaves room for that.
    for (int i = 0; b.size() < size; ++i)
        b += QByteArray("line ") + QByteArray::number(i).rightJustified(6, '0') + "\r\n";
    b.truncate(size);
    return b;
}

TEST_F(TraceTest, TruncationIsOfferedAboveOneMillionBytes) {
    // Exactly one million is still within the limit, so no question is asked; one byte more brings
    // it up.
    writeFile(logPath(), MakeLog(1000000));
    TraceInit(settingsPath());
    EXPECT_TRUE(responder_.texts.isEmpty());

    writeFile(logPath(), MakeLog(1000001));
    // Queued before TraceInit, because the question is asked inside that call.
    responder_.answer(MsgResult::No);
    TraceInit(settingsPath());
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_EQ(responder_.texts[0],
              QStringLiteral("The trace file is large, Would you like to compress it?"));
    EXPECT_EQ(responder_.styles[0], MsgStyle::Question + MsgStyle::YesNo);
    // No leaves the log at its full length.
    EXPECT_EQ(QFileInfo(logPath()).size(), 1000001);
}

TEST_F(TraceTest, TruncationKeepsTheTail) {
    const QByteArray old = MakeLog(1234567);
    writeFile(logPath(), old);
    responder_.answer(MsgResult::Yes);
    TraceInit(settingsPath());
    ASSERT_EQ(responder_.texts.size(), 1);
    // The hourglass shown during the work has to be taken down again, and no QUILLON.TRX may be
    // left beside the log.
    EXPECT_EQ(HourglassCount(), 0);
    EXPECT_FALSE(QFile::exists(dir_.path() + QStringLiteral("/QUILLON.TRX")));

    const QByteArray now = logBytes();
    const int eol = now.indexOf("\r\n");
    ASSERT_GT(eol, 0);
    const QString first = QString::fromLatin1(now.left(eol));
    ASSERT_TRUE(first.startsWith(QStringLiteral("---Trace Truncated "))) << first.toStdString();
    // "---Trace Truncated " has 19 characters, hence the index.
    EXPECT_TRUE(kStamp.match(first.mid(19)).hasMatch());
    // From byte position (size - 500,000), counted from 1, to the end.
    // From byte position (size - 500,000), counted from 1, to the end; the last line gets its end.
    QByteArray tail = old.mid(old.size() - 500000 - 1);
    // Guards the test itself: if the tail already ended with CR LF, the added line end would not
    // be tested.
    ASSERT_FALSE(tail.endsWith("\r\n"));
    EXPECT_EQ(now.mid(eol + 2), tail + "\r\n");
}

TEST_F(TraceTest, TruncationEndsTheLastLine) {
    QByteArray old = MakeLog(1100000);
    // Replaces the end of the log with text that has no line end, as when the last write was cut
    // short.
    old.chop(2);
    old += "tail without end";
    writeFile(logPath(), old);
    responder_.answer(MsgResult::Yes);
    TraceInit(settingsPath());
    const QByteArray now = logBytes();
    EXPECT_TRUE(now.endsWith("tail without end\r\n"));
    // The same rule by index: the kept part starts at size - 500,001, right after the new first
    // line.
    EXPECT_EQ(now.mid(now.indexOf("\r\n") + 2), old.mid(old.size() - 500001) + "\r\n");
}

QString ExpectedMessage(int n, const QString& desc, const QString& module, const QString& proc,
                        long line, const QString& extra) {
    // Builds the box text the error routine should show. Extra comes last, directly after the line
    // break, so an empty one leaves the message ending in CR LF.
    return QStringLiteral("A Trace runtime error has occurred.\r\n\"") + desc +
           QStringLiteral("\"\r\n\r\nModule: ") + module + QStringLiteral("\r\nProcedure: ") +
           proc + QStringLiteral("\r\nErr: ") + QString::number(n) + QStringLiteral("  Erl: ") +
           QString::number(line) + QStringLiteral("\r\n") + extra;
}

QString ExpectedRecord(int depth, int n, const QString& desc, const QString& module,
                       const QString& proc, long line, const QString& extra) {
    // Builds the log line for the same error. It is a single line with the program directory at
    // its end, and an empty extra leaves two blanks in front of that directory, which comparisons
    // for equality rely on.
    return QString::number(depth) + QStringLiteral(" -R ") + module + QLatin1Char(' ') + proc +
           QStringLiteral(" A Trace runtime error has occurred.\"") + desc +
           QStringLiteral("\"Err: ") + QString::number(n) + QStringLiteral("  Erl: ") +
           QString::number(line) + QLatin1Char(' ') + extra + QLatin1Char(' ') + App().programDir;
}

// Notes, when the box shows, whether the log exists yet.
class OrderResponder : public ScriptedResponder {
public:
    // The base class makes itself the current sink, so while this object lives it takes the boxes
    // in place of the fixture's responder.
    explicit OrderResponder(QString log) : log_(std::move(log)) {}
    int show(const QString& text, int style, const QString& caption) override {
        // Looks before passing the call on, while the box would be on the screen. That is how the
        // test learns whether the box or the log came first.
        logExisted = QFile::exists(log_);
        return ScriptedResponder::show(text, style, caption);
    }
    // Starts as true, so the test's check for false fails if show is never called.
    bool logExisted = true;

private:
    QString log_;
};

TEST_F(TraceTest, FirstErrorOpensTheLogAfterTheBox) {
    TraceInit(settingsPath());
    // Shown twice to prove that the error routine clears the whole count, not one level of it.
    HourglassShow();
    HourglassShow();
    OrderResponder box(logPath());
    // The procedure comes before the module in this call, while the message and the record name
    // the module first. The last argument asks for the box.
    ErrorHandler(11, 120, QStringLiteral("extra words"), QStringLiteral("Compute"),
                 QStringLiteral("MODEL"), true);

    ASSERT_EQ(box.texts.size(), 1);
    EXPECT_FALSE(box.logExisted);
    EXPECT_EQ(box.texts[0],
              ExpectedMessage(11, QStringLiteral("Division by zero"), QStringLiteral("MODEL"),
                              QStringLiteral("Compute"), 120, QStringLiteral("extra words")));
    EXPECT_EQ(box.styles[0], MsgStyle::Critical);
    EXPECT_EQ(box.captions[0], QStringLiteral("Corvane Kestrova"));
    EXPECT_EQ(HourglassCount(), 0);
    EXPECT_TRUE(TraceOn());
    // The log was opened to take this error and is closed again, though tracing itself stays on.
    EXPECT_FALSE(TraceFileOpen());

    const QStringList l = logLines();
    expectOpeningBlock(l, 0, QStringLiteral("0"));
    // Five lines of opening block, the note that tracing was forced open, and the error record.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[5], QStringLiteral("---Trace forced open by ErrorHandler"));
    EXPECT_EQ(l[6],
              ExpectedRecord(0, 11, QStringLiteral("Division by zero"), QStringLiteral("MODEL"),
                             QStringLiteral("Compute"), 120, QStringLiteral("extra words")));

    // The next error finds tracing on: no second opening block; no box when not asked for.
    ErrorHandler(53, 0, QString(), QStringLiteral("Load"), QStringLiteral("MODEL"), false);
    EXPECT_EQ(box.texts.size(), 1);
    const QStringList l2 = logLines();
    // One line more than before: just the new record.
    ASSERT_EQ(l2.size(), 8);
    EXPECT_EQ(l2[7], ExpectedRecord(0, 53, QStringLiteral("File not found"),
                                    QStringLiteral("MODEL"), QStringLiteral("Load"), 0, QString()));
}

TEST_F(TraceTest, ErrorHandlerLowersTheSplash) {
    TraceInit(settingsPath());
    int lowered = 0;
    {
        // A splash window listens while it shows, so that the message is not hidden behind it.
        QObject splash;
        // The splash object is the connection's context, so Qt ends the connection when it is
        // destroyed at the closing brace.
        QObject::connect(&Events(), &CoreEvents::errorShowing, &splash, [&] { ++lowered; });
        // No box is asked for, yet the signal is still sent.
        ErrorHandler(5, 0, QString(), QStringLiteral("P"), QStringLiteral("M"), false);
        EXPECT_EQ(lowered, 1);
    }
    // Closed, it hears nothing more.
    ErrorHandler(5, 0, QString(), QStringLiteral("P"), QStringLiteral("M"), false);
    EXPECT_EQ(lowered, 1);
}

TEST_F(TraceTest, GuardedReportsAndReturnsTheFailureValue) {
    startTracing(TraceCat::Model);
    // Each body fails in its own way. A raised error keeps its number and extra text, bad_alloc
    // becomes 7, and another standard exception becomes 51 with its what() text as extra. In the
    // last case 1 divided by the root of 0 is infinite, which CheckFinite turns into Overflow, 6.
    const struct {
        std::function<int()> body;
        int number;
        const char* description;
        const char* extra;
    } cases[] = {
        {[]() -> int { RaiseError(VbErr::Overflow); }, 6, "Overflow", ""},
        {[]() -> int { RaiseError(VbErr::FileNotFound, QStringLiteral("sample.KVT")); }, 53,
         "File not found", "sample.KVT"},
        {[]() -> int { throw std::bad_alloc(); }, 7, "Out of memory", ""},
        {[]() -> int { throw std::runtime_error("boom"); }, 51, "Internal error", "boom"},
        {[]() -> int { return int(CheckFinite(1.0 / std::sqrt(0.0))); }, 6, "Overflow", ""},
    };
    for (const auto& c : cases) {
        // The responder gathers texts over the whole test, so they are cleared to count one box
        // per case.
        responder_.texts.clear();
        const int r = Guarded(TraceCat::Model, "MODEL", "Compute", -1, c.body);
        // The caller gets the failure value it passed in; the exception does not leave Guarded.
        EXPECT_EQ(r, -1);
        ASSERT_EQ(responder_.texts.size(), 1);
        EXPECT_EQ(
            responder_.texts[0],
            ExpectedMessage(c.number, QString::fromUtf8(c.description), QStringLiteral("MODEL"),
                            QStringLiteral("Compute"), 0, QString::fromUtf8(c.extra)));
        const QStringList l = logLines();
        ASSERT_GE(l.size(), 2);
        // The error record comes inside the frame, the exit record after it.
        EXPECT_EQ(
            l[l.size() - 2],
            ExpectedRecord(1, c.number, QString::fromUtf8(c.description), QStringLiteral("MODEL"),
                           QStringLiteral("Compute"), 0, QString::fromUtf8(c.extra)));
        EXPECT_EQ(l.last(), QStringLiteral("1 -X MODEL Compute "));
        EXPECT_EQ(TraceDepth(), 0);
    }
    // The message's own extra text comes first.
    responder_.texts.clear();
    GuardOptions opt;
    opt.extra = QStringLiteral("A printer error occurred.");
    // Print is not among the traced categories here, but the box appears all the same: the
    // category governs the entry and exit lines, not the error report.
    GuardedVoid(
        TraceCat::Print, "PRINT", "PrintPage", [] { RaiseError(VbErr::PrinterError); }, opt);
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_TRUE(responder_.texts[0].endsWith(QStringLiteral("\r\nA printer error occurred.")));
    EXPECT_TRUE(responder_.texts[0].contains(QStringLiteral("\"Printer error\"")));
    // A routine that reports its errors itself shows no box.
    responder_.texts.clear();
    // opt keeps its extra text from above; only the box is switched off.
    opt.showMessage = false;
    EXPECT_FALSE(Guarded(
        TraceCat::Views, "VIEW", "Cell", false, []() -> bool { RaiseError(9); }, opt));
    EXPECT_TRUE(responder_.texts.isEmpty());
    // The error record is the last line, as Views is not traced and so writes no exit record after
    // it. Suppressing the box does not suppress the log entry.
    EXPECT_TRUE(logLines().last().contains(QStringLiteral("\"Subscript out of range\"")));
}

TEST_F(TraceTest, WithErrorTrappingOffTheErrorPropagates) {
    // With trapping off, Guarded lets the VbError through to the caller: no failure value is
    // returned and no box is shown.
    SetCommandSwitches({.errorTrapping = false});
    EXPECT_THROW(Guarded(TraceCat::Model, "MODEL", "Compute", 0, []() -> int { RaiseError(6); }),
                 VbError);
    EXPECT_TRUE(responder_.texts.isEmpty());
}

TEST_F(TraceTest, ErrorCatalogue) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {28, "Out of stack space"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {380, "Invalid property value"},
        {482, "Printer error"},
        {31999, "Application-defined or object-defined error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VbErrorDescription(c.number), QString::fromUtf8(c.text)) << c.number;
    // An error built from its number alone takes its text from the same catalogue; what() returns
    // it as a C string.
    const VbError e(6);
    EXPECT_EQ(e.number(), 6);
    EXPECT_STREQ(e.what(), "Overflow");
}

TEST_F(TraceTest, ATraceFileThatCannotBeWrittenCostsOneMessage) {
    // The log's place is taken by a directory.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    TraceInit(settingsPath());
    // The path cannot be opened as a file, so the line is lost and TraceIt reports that in a box,
    // as it has no log to put it in.
    TraceIt(QStringLiteral("lost"));
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_TRUE(responder_.texts[0].startsWith(
        QStringLiteral("A Trace runtime error has occurred.\r\n\"")));
    EXPECT_TRUE(
        responder_.texts[0].contains(QStringLiteral("Module: TRACE\r\nProcedure: TraceIt\r\n")));
    // This box has the plain OkOnly style, unlike the Critical one of the common error routine.
    EXPECT_EQ(responder_.styles[0], MsgStyle::OkOnly);
}

}  // namespace
