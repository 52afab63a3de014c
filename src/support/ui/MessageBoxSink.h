#pragma once
// The message sink of the program: every message of the message module becomes a QMessageBox with
// the icon and buttons of its style bits and the application title as caption.

#include "support/Msg.h"

namespace quillon {

class MessageBoxSink : public MessageSink {
public:
    int show(const QString& text, int style, const QString& caption) override;
    void beep() override;
};

// Installs one program-wide MessageBoxSink (the shell calls it at start).
void InstallMessageBoxSink();

}  // namespace quillon
