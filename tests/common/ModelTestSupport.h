#pragma once
// A test environment for model runs that meet errors: a temporary program directory (the error
// routine opens the trace log there), the string library for the message texts, and a scripted
// responder that records every message box. Restores the program state when it ends.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/ProgramState.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"

namespace quillon::testenv {

class ErrorEnvironment {
public:
    ErrorEnvironment() {
        ResetProgramState();
        SetProgramDirectory(dir_.path());
        SetTracing(false);
        SetCommandSwitches({.errorTrapping = true});
        TraceReset();
        if (!StringLibraryLoaded())
            loaded_ = StringLibraryLoad(QString(QUILLON_PROGRAM_DIR) + "/QUILLONX.so");
        else
            loaded_ = true;
    }
    ~ErrorEnvironment() {
        TraceClose();
        TraceReset();
        ResetProgramState();
    }
    ErrorEnvironment(const ErrorEnvironment&) = delete;
    ErrorEnvironment& operator=(const ErrorEnvironment&) = delete;

    bool ready() const { return dir_.isValid() && loaded_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

    ScriptedResponder responder;

private:
    QTemporaryDir dir_;
    bool loaded_ = false;
};

}  // namespace quillon::testenv
