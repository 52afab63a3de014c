#pragma once
// The one message module every message box goes through. The program installs a sink that shows
// a QMessageBox; tests install a ScriptedResponder that records each text and answers; without a
// sink (quillon-report) messages go to standard error.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

// Message-box style bits (buttons + icon) and results, with the classic values.
namespace MsgStyle {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;  // stop icon
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
}  // namespace MsgStyle

namespace MsgResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgResult

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows text with the style bits and caption; returns the button pressed (MsgResult).
    virtual int show(const QString& text, int style, const QString& caption) = 0;
    virtual void beep() {}
};

// Installs a sink (nullptr restores the standard-error sink). The caller keeps ownership.
void SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

// Every message box of the program.
int MsgBox(const QString& text, int style,
           const QString& caption = QString());  // caption: app title
void MsgBoxExclaim(const QString& text);
int MsgBoxQuestion(const QString& text, int buttons);
void WarningBeep();
void DisplayViewCalcErrorMsg(int number, const QString& errorText);

// Records every message and answers from a queue (the button's default when the queue is empty:
// Ok for OK-only boxes, otherwise the first button). Installs itself while it lives.
class ScriptedResponder : public MessageSink {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;
    void answer(int result) { answers_.append(result); }
    int show(const QString& text, int style, const QString& caption) override;
    void beep() override { ++beeps; }

    QStringList texts;
    QList<int> styles;
    QStringList captions;
    int beeps = 0;

private:
    QList<int> answers_;
    MessageSink* previous_;
};

}  // namespace quillon
