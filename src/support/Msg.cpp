/*
 * Passes each message box to the installed sink and returns the button that sink reports. MsgBox
 * supplies a missing caption and calls the current sink; the exclamation, question and
 * calculation-error helpers reach it from inside a guard. The sink in use is a single global
 * pointer that owns nothing, and while it is null a fallback prints to standard error and picks an
 * answer itself. ScriptedResponder puts itself into that pointer for as long as it lives.
 */
#include "support/Msg.h"

#include <cstdio>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kModule[] = "UTIL";

// The answer a box gets when nobody can press a button: the harmless one. A program without
// windows must never agree to anything on the user's behalf.
int SafeDefaultAnswer(int style) {
    // The low three bits hold the button set and the icon values start at 16, so style 36
    // (Question + YesNo) masks to 4 and answers No.
    switch (style & 7) {
    case MsgStyle::OkOnly: return MsgResult::Ok;
    case MsgStyle::OkCancel: return MsgResult::Cancel;
    case 2: return 3;  // Abort, Retry, Ignore: Abort
    case MsgStyle::YesNoCancel: return MsgResult::Cancel;
    case MsgStyle::YesNo: return MsgResult::No;
    case 5: return MsgResult::Cancel;  // Retry, Cancel
    default: return MsgResult::Ok;
    }
}

// The first button of a button set (what a scripted test answers unless told otherwise).
int FirstButton(int style) {
    switch (style & 7) {
    case MsgStyle::OkOnly:
    case MsgStyle::OkCancel: return MsgResult::Ok;
    case 2: return 3;  // Abort
    case MsgStyle::YesNoCancel:
    case MsgStyle::YesNo: return MsgResult::Yes;
    case 5: return 4;  // Retry
    default: return MsgResult::Ok;
    }
}

class StderrSink : public MessageSink {
public:
    int show(const QString& text, int style, const QString& caption) override {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                     t.toLocal8Bit().constData());
        std::fflush(stderr);
        return SafeDefaultAnswer(style);
    }
};

StderrSink& DefaultSink() {
    static StderrSink sink;
    return sink;
}

MessageSink* g_sink = nullptr;

}  // namespace

void SetMessageSink(MessageSink* sink) { g_sink = sink; }

// Never returns null, so callers use the result without a check.
MessageSink* CurrentMessageSink() { return g_sink ? g_sink : &DefaultSink(); }

int MsgBox(const QString& text, int style, const QString& caption) {
    const QString cap = caption.isEmpty() ? Names().appTitle : caption;
    return CurrentMessageSink()->show(text, style, cap);
}

void MsgBoxExclaim(const QString& text) {
    GuardedVoid(TraceCat::Utilities, kModule, "MsgBoxExclaim",
                [&] { MsgBox(text, MsgStyle::Exclamation); });
}

int MsgBoxQuestion(const QString& text, int buttons) {
    // Stays 0, which is none of the MsgResult values, if the guarded call does not get as far as
    // an answer.
    int result = 0;
    GuardedVoid(TraceCat::Utilities, kModule, "MsgBoxQuestion",
                [&] { result = MsgBox(text, MsgStyle::Question + buttons); });
    return result;
}

void WarningBeep() {
    if (Switches().beepOn) CurrentMessageSink()->beep();
}

void DisplayViewCalcErrorMsg(int number, const QString& errorText) {
    GuardedVoid(TraceCat::Utilities, kModule, "DisplayViewCalcErrorMsg", [&] {
        const QString nl = Names().lineBreak;
        QString msg;
        if (!errorText.isEmpty())
            msg = DllLoadString(1046) + errorText + DllLoadString(1050) + nl + nl;
        else
            msg = DllLoadString(1051) + nl + nl;
        msg += DllLoadString(1048) + QString::number(number);
        MsgBoxExclaim(msg);
    });
}

// Remembers the sink it displaces for the destructor to put back. Nested responders must therefore
// end in reverse order of creation, or the pointer is left on one that is gone.
ScriptedResponder::ScriptedResponder() : previous_(g_sink) { SetMessageSink(this); }

ScriptedResponder::~ScriptedResponder() { SetMessageSink(previous_); }

int ScriptedResponder::show(const QString& text, int style, const QString& caption) {
    texts.append(text);
    styles.append(style);
    captions.append(caption);
    // Queued answers go out in the order they were added, whether or not the box has such a
    // button.
    if (!answers_.isEmpty()) return answers_.takeFirst();
    return FirstButton(style);
}

}  // namespace quillon
