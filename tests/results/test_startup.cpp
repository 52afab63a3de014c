// The start-up shared by the program and the report tool: which defaults file entries of the
// settings it accepts, the same for both, and what it tells the user about the others.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../common/ResultsTestSupport.h"
#include "document/ProgramState.h"
#include "model/ProfileFiles.h"
#include "results/StartUp.h"
#include "support/Ini.h"
#include "support/Msg.h"

using namespace quillon;

namespace {

// Starts the program state from throwaway directories and compares the returned status and message
// with the defaults path that was recorded. programDir builds a directory around given settings
// lines, and Options describes the caller, true for the program and false for the report tool.
// StartUp leaves results in the global state as well as in its return value, so each start here is
// preceded by a reset. The settings are cached too, which is why the cache is emptied once a new
// settings file has been written.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        ResetProgramState();
        IniClearCache();
    }

    // A program directory whose settings hold the given [Files] lines, with the shipped defaults
    // file in it and in "sub".
    std::unique_ptr<QTemporaryDir> programDir(const QByteArray& files) {
        // The directory is deleted together with this pointer, so a caller must keep it for as
        // long as it uses paths inside.
        auto dir = std::make_unique<QTemporaryDir>();
        EXPECT_TRUE(dir->isValid());
        // QFile::copy creates no directories, so "sub" has to exist before the copies are made.
        EXPECT_TRUE(QDir(dir->path()).mkdir(QStringLiteral("sub")));
        for (const char* to : {"DEFAULTS.HX4", "sub/DEFAULTS.HX4"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/DEFAULTS.HX4"),
                                    dir->filePath(QLatin1String(to))));
        QFile ini(dir->filePath(QStringLiteral("QUILLON.INI")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // The lines go straight below the section heading, and the caller supplies their line
        // ends.
        ini.write("[Files]\r\n" + files);
        ini.close();
        IniClearCache();
        return dir;
    }

    static StartUpOptions Options(const QString& dir, bool program) {
        StartUpOptions o;
        o.programDir = dir;
        o.libraryPath = QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so");
        // These two options are the only difference between the callers, so a status that differs
        // between them must come from one of the two.
        o.mayWrite = program;
        o.presentationTexts = program;
        return o;
    }
};

// Each settings line is started once per caller and must give both the same status. Surrounding
// blanks are dropped and a backslash counts as a separator, so "sub\DEFAULTS.HX4" is recorded with
// a slash. What counts is where a path ends up: "sub/../../DEFAULTS.HX4" enters "sub", returns to
// the program directory and then leaves it. An entry of blanks alone is treated like a missing
// one.
TEST_F(StartUpTest, TheProgramAndTheReportToolAcceptTheSameDefaultsFiles) {
    const struct {
        const char* line;  // the [Files] line of the settings ("" = none)
        StartUpStatus status;
        const char* file;  // the defaults file below the program directory when started
    } cases[] = {
        {"DefaultsFile=DEFAULTS.HX4", StartUpStatus::Started, "DEFAULTS.HX4"},
        {"DefaultsFile= DEFAULTS.HX4 ", StartUpStatus::Started, "DEFAULTS.HX4"},
        {"DefaultsFile=sub/DEFAULTS.HX4", StartUpStatus::Started, "sub/DEFAULTS.HX4"},
        {"DefaultsFile=sub\\DEFAULTS.HX4", StartUpStatus::Started, "sub/DEFAULTS.HX4"},
        {"DefaultsFile=../x", StartUpStatus::DefaultsOutside, nullptr},
        {"DefaultsFile=sub/../../DEFAULTS.HX4", StartUpStatus::DefaultsOutside, nullptr},
        {"DefaultsFile=/abs/DEFAULTS.HX4", StartUpStatus::DefaultsOutside, nullptr},
        {"DefaultsFile=C:\\QUILLON\\DEFAULTS.HX4", StartUpStatus::DefaultsOutside, nullptr},
        {"DefaultsFile=sub/", StartUpStatus::DefaultsOutside, nullptr},
        {"DefaultsFile=", StartUpStatus::NoDefaultsEntry, nullptr},
        {"DefaultsFile=   ", StartUpStatus::NoDefaultsEntry, nullptr},
        {"", StartUpStatus::NoDefaultsEntry, nullptr},
    };
    ScriptedResponder responder;
    for (const auto& c : cases) {
        for (const bool program : {true, false}) {
            SCOPED_TRACE(std::string(c.line) + (program ? " (program)" : " (report tool)"));
            const auto dir = programDir(QByteArray(c.line) + "\r\n");
            // Taken after programDir has written its files and before the start, with hidden
            // entries, so a file added by the start shows up as a difference.
            const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
            // Without this, a path accepted in an earlier pass could still be there when a refused
            // entry is expected to leave none.
            ResetProgramState();
            const StartUpOutcome r = StartUp(Options(dir->path(), program));
            EXPECT_EQ(r.status, c.status) << r.message.toStdString();
            if (c.file) {
                EXPECT_TRUE(r.message.isEmpty());
                EXPECT_EQ(App().defaultsFile, dir->filePath(QLatin1String(c.file)));
                EXPECT_EQ(DefaultsFilePath(), App().defaultsFile);
                // Loading shows that the accepted path leads to a usable file and is not merely
                // well formed.
                EXPECT_TRUE(LoadDefaultParameters());
            } else {
                EXPECT_TRUE(App().defaultsFile.isEmpty());
                EXPECT_TRUE(r.message.startsWith(QStringLiteral("Fatal Error \r\n")))
                    << r.message.toStdString();
                EXPECT_EQ(r.style, MsgStyle::Exclamation);
                // The message about a missing entry ends with the settings path, while the one
                // about an outside path goes on after it.
                EXPECT_TRUE(r.message.endsWith(App().settingsFile) ||
                            r.message.contains(App().settingsFile + QStringLiteral(" lies")))
                    << r.message.toStdString();
            }
            // The report tool leaves the program directory as it was.
            if (!program) {
                EXPECT_EQ(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
            }
        }
    }
    // StartUp hands its messages back to the caller and shows none itself, in any of the passes.
    EXPECT_TRUE(responder.texts.isEmpty()) << responder.texts.join(" | ").toStdString();
}

TEST_F(StartUpTest, TheMessagesNameTheProblem) {
    ScriptedResponder responder;
    auto dir = programDir("DefaultsFile=../x/DEFAULTS.HX4\r\n");
    ResetProgramState();
    StartUpOutcome r = StartUp(Options(dir->path(), true));
    // The entry is quoted as written in the settings, not as a resolved path.
    EXPECT_EQ(r.message, QStringLiteral("Fatal Error \r\nThe defaults file \"../x/DEFAULTS.HX4\" "
                                        "named in ") +
                             dir->filePath(QStringLiteral("QUILLON.INI")) +
                             QStringLiteral(" lies outside the program directory."));

    // The assignment deletes the first directory. The section now has an entry, but not the one
    // for the defaults file.
    dir = programDir("IntroText=INTRO.TXT,Intro\r\n");
    ResetProgramState();
    r = StartUp(Options(dir->path(), false));
    EXPECT_EQ(r.message, QStringLiteral("Fatal Error \r\n Missing default parameters entry in ") +
                             dir->filePath(QStringLiteral("QUILLON.INI")));

    ResetProgramState();
    // No such directory is created, as the two leading slashes are enough for the refusal.
    r = StartUp(Options(QStringLiteral("//server/share/quillon"), false));
    EXPECT_EQ(r.status, StartUpStatus::NetworkPath);
    EXPECT_TRUE(r.message.startsWith(
        QStringLiteral("Application path must be defined using a drive letter.\r\n")));
    EXPECT_TRUE(responder.texts.isEmpty());
}

}  // namespace
