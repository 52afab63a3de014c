#pragma once
// Report tests over the program directory of the build: the application object printing needs,
// and fixtures with a scratch folder that either start the program as quillon-report does or
// only load the string library.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/Session.h"
#include "support/DllLoadString.h"

namespace quillon::testing_support {

inline const QString& ProgramDir() {
    static const QString dir = QStringLiteral(QUILLON_PROGRAM_DIR);
    return dir;
}

// Fonts and paint devices need a GUI application (offscreen in the tests).
inline void EnsureGuiApp() {
    static int argc = 1;
    static char name[] = "report_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The program started as quillon-report starts it: string library, settings, defaults.
class ReportStartedTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        QString errText;
        QTextStream err(&errText);
        ASSERT_TRUE(ReportStartUp(ProgramDir(), err)) << errText.toStdString();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Only the string library, for the page layout on its own.
class StringLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(StringLibraryLoad(ProgramDir() + QStringLiteral("/QUILLONX.so"), &error));
        }
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

}  // namespace quillon::testing_support
