// The shell's window-free rules: the command line, tip texts and the toolbar tooltip list.
#include <gtest/gtest.h>

#include "document/DocState.h"
#include "document/ProgramState.h"
#include "shell/CmdLine.h"
#include "shell/FrameRules.h"
#include "shell/Tips.h"
#include "support/CoreEvents.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

// Checks the shell's rules that need no window, feeding literal inputs to the program's functions
// and comparing the results. The command line and title tests share a fixture that resets the
// program state and loads the string library before each test, then frees the library and resets
// the state again. The tooltip list test loads and frees the library itself. The document state
// tests work on the global dirty flag and on the signal sent when it changes.
class CmdLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(StringLibraryLoad(StringLibraryPath(QStringLiteral(QUILLON_PROGRAM_DIR))));
    }
    void TearDown() override {
        StringLibraryFree();
        ResetProgramState();
    }
};

struct CmdCase {
    const char* line;
    bool trace, dev, allTabs, trapping, beep, marking;
    // The rejected option characters in the order they are met; the length is also the number of
    // messages expected.
    const char* unknown;
};

TEST_F(CmdLineTest, OptionsTable) {
    // Letters count in either case, need no blank between them, and text outside an option is
    // ignored. /e and /s switch off what is on by default. In "//d" the second slash is rejected
    // as an option, yet still introduces the d.
    const CmdCase cases[] = {
        {"", false, false, false, true, true, false, ""},
        {"/t", true, false, false, true, true, false, ""},
        {"/T /D", true, true, false, true, true, false, ""},
        {"/e/s", false, false, false, false, false, false, ""},
        {"/a junk between /A", false, false, true, true, true, false, ""},
        {"/x /t /?", true, false, false, true, true, false, "x?"},
        {"/*", false, false, false, true, true, true, ""},
        {"trailing /", false, false, false, true, true, false, ""},
        {"//d", false, true, false, true, true, false, "/"},
    };
    for (const CmdCase& c : cases) {
        // The switches are global, so without this reset the trace turned on by "/T /D" would
        // still be on for "/e/s".
        ResetProgramState();
        ScriptedResponder responder;
        const QString unknown = ParseCmdLine(QString::fromLatin1(c.line));
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TraceOn(), c.trace);
        EXPECT_EQ(Switches().developmentMode, c.dev);
        EXPECT_EQ(Switches().allTabs, c.allTabs);
        EXPECT_EQ(Switches().errorTrapping, c.trapping);
        EXPECT_EQ(Switches().beepOn, c.beep);
        EXPECT_EQ(Switches().stringMarking, c.marking);
        EXPECT_EQ(unknown, QString::fromLatin1(c.unknown));
        ASSERT_EQ(responder.texts.size(), unknown.size());
        for (const QString& t : responder.texts)
            EXPECT_EQ(t, QStringLiteral("Unknown command line option."));
        for (int s : responder.styles) EXPECT_EQ(s, MsgStyle::Exclamation);
    }
}

TEST_F(CmdLineTest, JoinedArgumentsKeepTheirOptions) {
    EXPECT_EQ(JoinCommandLine({QStringLiteral("/t"), QStringLiteral("/D")}),
              QStringLiteral("/t /D"));
}

TEST(Tips, ShownAndStatusTexts) {
    EXPECT_EQ(TipShownText(QStringLiteral("Display information")),
              QStringLiteral("Display information"));
    EXPECT_EQ(TipShownText(QStringLiteral("cmd:Open a file")), QStringLiteral("Open a file"));
    // Only the first colon ends the prefix, so the later one stays in the text, and the bar
    // becomes a line break.
    EXPECT_EQ(TipShownText(QStringLiteral("x:two|lines:kept")), QStringLiteral("two\nlines:kept"));
    EXPECT_EQ(TipStatusText(QStringLiteral("x:Open a file")), QStringLiteral("Open a file"));
    // Without a colon there is no status text, although TipShownText shows such a tip whole.
    EXPECT_EQ(TipStatusText(QStringLiteral("Web site at|www.example")), QString());
    EXPECT_EQ(TipStatusText(QString()), QString());
    EXPECT_EQ(StatusLineText(QString(), QStringLiteral("Ready")), QStringLiteral(" Ready"));
    EXPECT_EQ(StatusLineText(QStringLiteral("Saving"), QStringLiteral("Ready")),
              QStringLiteral(" Saving"));
}

TEST(Tips, AnalysisStripTooltipList) {
    ASSERT_TRUE(StringLibraryLoad(StringLibraryPath(QStringLiteral(QUILLON_PROGRAM_DIR))));
    const auto tips = ParseTooltipList(DllLoadString(30013) + DllLoadString(30014), 13);
    // Freed before the first assertion that can leave the test, so a failure does not keep the
    // library loaded.
    StringLibraryFree();
    ASSERT_EQ(tips.size(), 13);
    const QList<int> groups{0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(tips[i].group, groups[i]) << i;
    EXPECT_EQ(tips[0].text, QStringLiteral("Start a new file"));
    EXPECT_EQ(tips[4].text, QStringLiteral("Go to the previous tab"));
    EXPECT_EQ(tips[9].text, QStringLiteral("Modify customer profile values"));
    EXPECT_EQ(tips[10].text, QStringLiteral("Show the presentation text"));
    EXPECT_EQ(tips[11].text, QStringLiteral("Help"));
    EXPECT_EQ(tips[12].text, QStringLiteral("Close this window"));
}

TEST(Tips, ShortListLeavesEmptyTips) {
    // A and B fall in group 0. The empty entry between the two colons takes no slot but starts
    // group 1, so C is tip 2, and slots 3 and 4 stay empty.
    const auto tips = ParseTooltipList(QStringLiteral("A:B::C:"), 5);
    ASSERT_EQ(tips.size(), 5);
    EXPECT_EQ(tips[2], (ToolbarButtonTip{QStringLiteral("C"), 1}));
    EXPECT_EQ(tips[3].text, QString());
    EXPECT_EQ(tips[4].text, QString());
}

TEST(DocStateTest, IndicatorFollowsTheFlag) {
    int calls = 0;
    QObject listener;
    // The connection ends with listener, which is destroyed before calls, so the lambda cannot run
    // with a dangling reference.
    QObject::connect(&Events(), &CoreEvents::documentStateChanged, &listener, [&] { ++calls; });
    MarkChanged();
    EXPECT_TRUE(IsDirty());
    EXPECT_EQ(DirtyIndicatorText(), QStringLiteral("X"));
    ClearChanged();
    EXPECT_FALSE(IsDirty());
    EXPECT_EQ(DirtyIndicatorText(), QStringLiteral(" "));
    EXPECT_EQ(calls, 2);
}

TEST(DocStateTest, ShownNameHasNoLineBreaksOrSurroundingBlanks) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"New Analysis\n", "New Analysis"},
        {"  New Analysis\r\n", "New Analysis"},
        {"Two\r\nLines", "Two Lines"},
        {"EXAMPLE.KVT", "EXAMPLE.KVT"},
        {"\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentNameShown(QString::fromLatin1(c.name)), QString::fromLatin1(c.shown))
            << c.name;
}

TEST(FrameRules, OpeningSizeFitsTheScreen) {
    // Nine tenths of each dimension, rounded down: 1024 gives 921.6, so 921. For 840 x 620 that
    // would be 756 x 558, which is raised to 800 x 600.
    const struct {
        QSize available, size;
    } cases[] = {
        {{1280, 1024}, {1152, 921}},  // most of the screen
        {{1920, 1080}, {1728, 972}}, {{1024, 768}, {921, 691}},
        {{840, 620}, {800, 600}},  // not below 800 x 600 ...
        {{640, 480}, {640, 480}},  // ... unless the screen is smaller
        {{0, 0}, {800, 600}},      // no screen known
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameOpeningSize(c.available), c.size) << c.available.width();
}

// The title format comes from the string library, which the command-line fixture binds.
class FrameTitleTest : public CmdLineTest {};

TEST_F(FrameTitleTest, NamesAnOpenDocument) {
    const QString app = QStringLiteral("Corvane Kestrova");
    EXPECT_EQ(FrameTitle(app, QStringLiteral("EXAMPLE.KVT"), true),
              QStringLiteral("Corvane Kestrova - EXAMPLE.KVT"));
    EXPECT_EQ(FrameTitle(app, QStringLiteral("New Analysis\n"), true),
              QStringLiteral("Corvane Kestrova - New Analysis"));
    EXPECT_EQ(FrameTitle(app, QStringLiteral("EXAMPLE.KVT"), false), app);
    // This name is empty once its line break is removed, so no separator is added either.
    EXPECT_EQ(FrameTitle(app, QStringLiteral("\n"), true), app);
    // A name that looks like a format is shown as it is.
    EXPECT_EQ(FrameTitle(app, QStringLiteral("100%s.kvt"), true),
              QStringLiteral("Corvane Kestrova - 100%s.kvt"));
}

}  // namespace
