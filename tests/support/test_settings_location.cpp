// Where the settings file (and the window layout in it) lives: the program directory's own when
// it is writable, the user's copy of the shipped file when it is not.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/ProgramState.h"
#include "support/Globals.h"
#include "support/Prefs.h"

using namespace quillon;

namespace {

// Checks which settings file the program picks at start, and whether it copies the shipped one.
// Two temporary directories play the program directory and the user's configuration directory, the
// latter through XDG_CONFIG_HOME. Each test may first place a user file, then calls
// PrefsLocateSettings and looks at App().settingsFile and the disk. The first argument says that
// the program directory is read-only, the second that the caller may write.
class SettingsLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program_.isValid());
        ASSERT_TRUE(home_.isValid());
        // Saved so that TearDown can put it back; the environment is shared by all tests in the
        // process.
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
        ResetProgramState();
        SetProgramDirectory(program_.path());
        write(shipped(), "[Files]\r\nDefaultsFile=DEFAULTS.HX4\r\n");
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        ResetProgramState();
    }
    static void write(const QString& path, const QByteArray& bytes) {
        // The user's file lies in a quillon subdirectory that does not exist yet, and opening a
        // file does not create its directory.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        // A missing file reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString shipped() const { return program_.path() + QStringLiteral("/QUILLON.INI"); }
    QString user() const { return home_.path() + QStringLiteral("/quillon/QUILLON.INI"); }

    QTemporaryDir program_, home_;
    QByteArray oldConfig_;
};

TEST_F(SettingsLocationTest, WritableProgramDirectoryKeepsItsOwnFile) {
    // A user file is present on purpose: it must not win over the writable program directory.
    write(user(), "[Preferences]\r\nTipDelay=4\r\n");
    EXPECT_TRUE(PrefsLocateSettings(false, true));
    EXPECT_EQ(App().settingsFile, shipped());
}

TEST_F(SettingsLocationTest, ReadOnlyInstallUsesTheUsersFile) {
    write(user(), "[Preferences]\r\nTipDelay=4\r\n");
    EXPECT_TRUE(PrefsLocateSettings(true, true));
    EXPECT_EQ(App().settingsFile, user());
    EXPECT_EQ(read(user()), "[Preferences]\r\nTipDelay=4\r\n");  // not replaced by the shipped one
}

TEST_F(SettingsLocationTest, FirstStartOfAReadOnlyInstallCopiesTheShippedFile) {
    EXPECT_TRUE(PrefsLocateSettings(true, true));
    EXPECT_EQ(App().settingsFile, user());
    // SetUp wrote the shipped file with content, so equal bytes mean a real copy.
    EXPECT_EQ(read(user()), read(shipped()));
}

TEST_F(SettingsLocationTest, ReaderThatMayNotWriteReadsTheShippedFile) {
    EXPECT_TRUE(PrefsLocateSettings(true, false));
    EXPECT_EQ(App().settingsFile, shipped());
    EXPECT_FALSE(QFile::exists(user()));
    // Without leave to write, not even the empty directory may appear.
    EXPECT_FALSE(QDir(home_.path() + QStringLiteral("/quillon")).exists());
}

TEST_F(SettingsLocationTest, UserDirectoryThatCannotBeMadeFallsBackToTheShippedFile) {
    write(home_.path() + QStringLiteral("/quillon"), "a file where the directory should be");
    // False reports the failure, but settingsFile is still set to a file that can be read.
    EXPECT_FALSE(PrefsLocateSettings(true, true));
    EXPECT_EQ(App().settingsFile, shipped());
}

}  // namespace
