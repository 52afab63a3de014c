// The message module: every box goes through the current sink.

#include <gtest/gtest.h>

#include "document/ProgramState.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

// Pins down how message boxes reach a replaceable sink and what each sink answers. The fixture
// starts every test on the standard sink with fresh program state, then puts both back. A
// ScriptedResponder declared in a test takes over as the current sink for its scope, records
// texts, styles, captions and beeps, and hands out queued answers. The tests call the box helpers
// and read those records afterwards, so a responder has to exist before the first box is shown.
class MsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        TraceReset();
        // Null selects the standard sink rather than leaving none: the first test finds a non-null
        // current sink after this call.
        SetMessageSink(nullptr);
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
    }
    void TearDown() override {
        SetMessageSink(nullptr);
        ResetProgramState();
    }
};

TEST_F(MsgTest, WithoutWindowsTheHarmlessButtonIsAnswered) {
    ASSERT_NE(CurrentMessageSink(), nullptr);
    // Expected is the button that changes nothing: Cancel where there is one, else No, else Ok.
    // YesNoCancel therefore gives Cancel, not No.
    const struct {
        int style;
        int expected;
    } cases[] = {
        {MsgStyle::OkOnly, MsgResult::Ok},
        {MsgStyle::Exclamation, MsgResult::Ok},
        {MsgStyle::OkCancel, MsgResult::Cancel},
        {MsgStyle::Question + MsgStyle::YesNo, MsgResult::No},
        {MsgStyle::Question + MsgStyle::YesNoCancel, MsgResult::Cancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MsgBox(QStringLiteral("text"), c.style), c.expected) << c.style;
    EXPECT_EQ(MsgBoxQuestion(QStringLiteral("Save changes?"), MsgStyle::YesNo), MsgResult::No);
}

TEST_F(MsgTest, ScriptedResponderRecordsAndAnswers) {
    ScriptedResponder r;
    EXPECT_EQ(CurrentMessageSink(), &r);
    MsgBoxExclaim(QStringLiteral("Could not find default parameter file."));
    // Queued after the first box, so the answer goes to the next one, "Exit?", and is used up
    // there.
    r.answer(MsgResult::No);
    EXPECT_EQ(MsgBoxQuestion(QStringLiteral("Exit?"), MsgStyle::YesNo), MsgResult::No);
    // With the queue empty: the first button.
    EXPECT_EQ(MsgBoxQuestion(QStringLiteral("Save?"), MsgStyle::YesNoCancel), MsgResult::Yes);
    // A third argument replaces the default caption for this box alone.
    EXPECT_EQ(MsgBox(QStringLiteral("Note"), MsgStyle::OkOnly, QStringLiteral("Own caption")),
              MsgResult::Ok);

    EXPECT_EQ(r.texts, (QStringList{QStringLiteral("Could not find default parameter file."),
                                    QStringLiteral("Exit?"), QStringLiteral("Save?"),
                                    QStringLiteral("Note")}));
    // The helpers add the icon to the buttons: 48 is the exclamation icon, 36 is question 32 plus
    // YesNo 4, 35 is 32 plus YesNoCancel 3, and plain OkOnly is 0.
    EXPECT_EQ(r.styles, (QList<int>{48, 36, 35, 0}));
    EXPECT_EQ(r.captions,
              (QStringList{QStringLiteral("Corvane Kestrova"), QStringLiteral("Corvane Kestrova"),
                           QStringLiteral("Corvane Kestrova"), QStringLiteral("Own caption")}));
}

TEST_F(MsgTest, RespondersNestAndRestoreTheirPredecessor) {
    MessageSink* standard = CurrentMessageSink();
    {
        ScriptedResponder outer;
        {
            ScriptedResponder inner;
            MsgBoxExclaim(QStringLiteral("inner"));
            EXPECT_EQ(inner.texts.size(), 1);
        }
        // Leaving the inner scope must hand the sink back to outer, not to the standard one.
        EXPECT_EQ(CurrentMessageSink(), &outer);
        MsgBoxExclaim(QStringLiteral("outer"));
        EXPECT_EQ(outer.texts, QStringList{QStringLiteral("outer")});
    }
    EXPECT_EQ(CurrentMessageSink(), standard);
}

TEST_F(MsgTest, WarningBeepOnlyWhenBeepingIsOn) {
    ScriptedResponder r;
    WarningBeep();
    EXPECT_EQ(r.beeps, 1);
    SetCommandSwitches({.beepOn = false});  // command line "/s"
    WarningBeep();
    // Still 1, since the second call made no beep.
    EXPECT_EQ(r.beeps, 1);
    EXPECT_TRUE(r.texts.isEmpty());
}

TEST_F(MsgTest, ViewCalculationErrorMessage) {
    ScriptedResponder r;
    // The description arrives with its own leading blank and opening quote; the message adds " '"
    // behind it. An empty description selects the "unknown error" wording instead.
    DisplayViewCalcErrorMsg(6, QStringLiteral(" 'Overflow"));
    DisplayViewCalcErrorMsg(11, QString());
    ASSERT_EQ(r.texts.size(), 2);
    EXPECT_EQ(
        r.texts[0],
        QStringLiteral("A 'Overflow ' error has occured in the application.  Some of the data for "
                       "the chart, graph, and presentation text may not be available.\r\n\r\n"
                       "Error Number:  6"));
    EXPECT_EQ(
        r.texts[1],
        QStringLiteral("An unknown error has occured in the application.  Some of the data for the "
                       "chart, graph, and presentation text may not be available.\r\n\r\n"
                       "Error Number:  11"));
    EXPECT_EQ(r.styles, (QList<int>{MsgStyle::Exclamation, MsgStyle::Exclamation}));
}

}  // namespace
