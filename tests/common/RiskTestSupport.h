#pragma once
// The example analysis as a parameter set, with the string library loaded and a temporary
// program directory; the program state is put back afterwards.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/ProgramState.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Trace.h"

namespace quillon::testenv {

class RiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ResetProgramState();
        SetProgramDirectory(dir_.path());
        SetTracing(false);
        SetCommandSwitches({.errorTrapping = true});
        TraceReset();
        IniClearCache();
        ASSERT_TRUE(StringLibraryLoad(QString(QUILLON_PROGRAM_DIR) + "/QUILLONX.so"));
        example_ = ParameterSet::BuiltInDefaults();
        ASSERT_TRUE(
            LoadParameters(example_, QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4")));
    }
    void TearDown() override {
        TraceClose();
        TraceReset();
        IniClearCache();
        ResetProgramState();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    ParameterSet example_;
    ScriptedResponder responder_;

private:
    QTemporaryDir dir_;
};

}  // namespace quillon::testenv
