// The preferences of the settings file, and the shipped settings file itself.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../common/FileTestSupport.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Prefs.h"

using namespace quillon;
using quillon::testing_support::ReadAll;

namespace {

// Covers how preferences are read from and written to an INI file, down to the exact bytes, and
// checks the settings file that ships with the program. WriteBytes puts raw text on disk past the
// Ini module, while the Prefs functions go through that module and its cache. Prefs() is one
// object shared by the whole process, so the fixture resets it and clears the cache before and
// after each test. The tests set or store values, call a reader or writer, and compare Prefs() or
// the file's bytes.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        IniClearCache();
        Prefs() = Preferences();
        // Just the name is set; the file does not exist until a test writes it.
        file_ = dir_.filePath("QUILLON.INI");
    }
    void TearDown() override {
        IniClearCache();
        Prefs() = Preferences();
    }
    QTemporaryDir dir_;
    QString file_;
};

TEST_F(PrefsTest, MissingKeysTakeTheDefaults) {
    // Both start away from their defaults, so the checks below prove that reading assigns a
    // missing key's default and does not merely leave the field alone.
    Prefs().TipDelay = 5;
    Prefs().ConfirmExit = false;
    PrefsRead(dir_.filePath("missing.ini"));
    EXPECT_EQ(Prefs().TipDelay, 2);
    EXPECT_TRUE(Prefs().ConfirmExit);
    EXPECT_TRUE(Prefs().AlwaysShowIntro);
    EXPECT_EQ(Prefs().CurrencyUnits, 2);
    EXPECT_TRUE(Prefs().TipHelp);
    EXPECT_TRUE(Prefs().SaveLayout);
    EXPECT_TRUE(Prefs().UseFixedColInTGrid);
    EXPECT_EQ(Prefs().DisplayUnits, 2);
    EXPECT_TRUE(Prefs().FirstTime);
}

TEST_F(PrefsTest, StoredValuesAreReadAndDisplayUnitsIsAlwaysGigabytes) {
    // TipHelp=FALSE shows that case does not matter in a boolean.
    WriteBytes(file_,
               "[Preferences]\r\nAlwaysShowIntro=false\r\nCurrencyUnits=6\r\nTipHelp=FALSE\r\n"
               "TipDelay=4\r\nConfirmExit=false\r\nSaveLayout=false\r\nUseFixedColInTGrid=false\r\n"
               "DisplayUnits=3\r\nFirstTime=false\r\n");
    PrefsRead(file_);
    EXPECT_FALSE(Prefs().AlwaysShowIntro);
    EXPECT_EQ(Prefs().CurrencyUnits, 6);
    EXPECT_FALSE(Prefs().TipHelp);
    EXPECT_EQ(Prefs().TipDelay, 4);
    EXPECT_FALSE(Prefs().ConfirmExit);
    EXPECT_FALSE(Prefs().SaveLayout);
    EXPECT_FALSE(Prefs().UseFixedColInTGrid);
    // The file says 3, yet 2 comes back: the stored number is ignored.
    EXPECT_EQ(Prefs().DisplayUnits, 2);
    EXPECT_FALSE(Prefs().FirstTime);
}

TEST_F(PrefsTest, ExitWritesTheSevenKeysInOrderInOneWrite) {
    Prefs().TipHelp = false;
    Prefs().TipDelay = 0;
    Prefs().ConfirmExit = false;
    ASSERT_TRUE(PrefsWriteAtExit(file_));
    // TipHelp, TipDelay and ConfirmExit carry the values set above, while SaveLayout and
    // UseFixedColInTGrid come from a fresh Preferences. FirstTime is written as false without the
    // test setting it. AlwaysShowIntro and CurrencyUnits are not among the exit keys; they have
    // writers of their own.
    EXPECT_EQ(ReadAll(file_), QByteArray("[Preferences]\r\nTipHelp=false\r\nTipDelay=0\r\n"
                                         "ConfirmExit=false\r\nSaveLayout=true\r\n"
                                         "UseFixedColInTGrid=true\r\nDisplayUnits=2\r\n"
                                         "FirstTime=false\r\n"));

    // An existing file keeps its other lines; the keys are edited in place.
    WriteBytes(file_,
               "; mine\r\n[Preferences]\r\nFirstTime=true\r\nMDI=0 1 2 3 4\r\n\r\n[Files]\r\n"
               "DefaultsFile=DEFAULTS.HX4\r\n");
    // WriteBytes changed the file without the Ini module knowing, so the cache is dropped to make
    // the next write start from the bytes on disk.
    IniClearCache();
    ASSERT_TRUE(PrefsWriteAtExit(file_));
    // FirstTime changes where it stands. The six missing keys go in after MDI, the last entry of
    // the section, and ahead of the blank line before [Files]; the comment line and MDI stay as
    // they were.
    EXPECT_EQ(ReadAll(file_),
              QByteArray("; mine\r\n[Preferences]\r\nFirstTime=false\r\nMDI=0 1 2 3 4\r\n"
                         "TipHelp=false\r\nTipDelay=0\r\nConfirmExit=false\r\nSaveLayout=true\r\n"
                         "UseFixedColInTGrid=true\r\nDisplayUnits=2\r\n\r\n[Files]\r\n"
                         "DefaultsFile=DEFAULTS.HX4\r\n"));
}

TEST_F(PrefsTest, AFailedExitWriteIsReportedAndKeepsTheFile) {
    WriteBytes(file_, "[Preferences]\r\nFirstTime=true\r\n");
    ASSERT_TRUE(QFile::setPermissions(file_, QFile::ReadOwner));
    EXPECT_FALSE(PrefsWriteAtExit(file_));
    EXPECT_EQ(ReadAll(file_), QByteArray("[Preferences]\r\nFirstTime=true\r\n"));
    // The default passed is false, so true can only be the stored value: the failed write must not
    // leave FirstTime=false behind in the cache.
    EXPECT_TRUE(IniGetBoolean("Preferences", "FirstTime", false, file_));

    // A plain file stands where the path needs a directory, so the settings file cannot be created
    // at all.
    WriteBytes(dir_.filePath("plain"), "x");
    EXPECT_FALSE(PrefsWriteAtExit(dir_.filePath("plain/QUILLON.INI")));
}

TEST_F(PrefsTest, GraphPrintReadersAndWriter) {
    // Without the key the dialog shows cross hatch, while printing uses grey scale or colour.
    EXPECT_EQ(PrefsGraphPrintForDialog(file_), 1);
    EXPECT_EQ(PrefsGraphPrintForPrinting(file_), 0);

    // Once the key is present the two readers agree. Only 1 gives 1, with or without regard to the
    // blank before it; 5, -1 and text that is no number give 0.
    const struct {
        const char* stored;
        int dialog, printing;
    } cases[] = {{" 0", 0, 0}, {" 1", 1, 1}, {"5", 0, 0}, {"-1", 0, 0}, {"x", 0, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(IniWriteString("Preferences", "GraphPrint", c.stored, file_));
        EXPECT_EQ(PrefsGraphPrintForDialog(file_), c.dialog) << c.stored;
        EXPECT_EQ(PrefsGraphPrintForPrinting(file_), c.printing) << c.stored;
    }

    ASSERT_TRUE(PrefsWriteGraphPrint(1, file_));
    // The writer puts a blank before the digit, the same form as the first two cases above.
    EXPECT_TRUE(ReadAll(file_).contains("GraphPrint= 1\r\n"));
    ASSERT_TRUE(PrefsWriteGraphPrint(0, file_));
    EXPECT_TRUE(ReadAll(file_).contains("GraphPrint= 0\r\n"));
}

TEST_F(PrefsTest, DialogWritersAndCurrencyOptions) {
    ASSERT_TRUE(PrefsWriteAlwaysShowIntro(false, file_));
    ASSERT_TRUE(PrefsWriteCurrencyUnits(7, file_));
    EXPECT_EQ(ReadAll(file_),
              QByteArray("[Preferences]\r\nAlwaysShowIntro=false\r\nCurrencyUnits=7\r\n"));
    ASSERT_TRUE(PrefsWriteAlwaysShowIntro(true, file_));
    // With false as the default, true proves that the key was rewritten.
    EXPECT_TRUE(IniGetBoolean("Preferences", "AlwaysShowIntro", false, file_));

    // Units 2, 5, 6 and 7 map to options 0 to 3 and back. Other values fall to option 0 and units
    // 2, so units 4 become option 0 and return as 2.
    const struct {
        int units, option;
    } toOption[] = {{2, 0}, {5, 1}, {6, 2}, {7, 3}, {4, 0}, {0, 0}, {99, 0}};
    for (const auto& c : toOption) EXPECT_EQ(CurrencyUnitsToOption(c.units), c.option) << c.units;
    const struct {
        int option, units;
    } toUnits[] = {{0, 2}, {1, 5}, {2, 6}, {3, 7}, {-1, 2}, {4, 2}};
    for (const auto& c : toUnits) EXPECT_EQ(OptionToCurrencyUnits(c.option), c.units) << c.option;
}

// The shipped settings file: Windows-1252 with CR LF line ends, the defaults, and the file names
// the other parts of the program look for.
TEST_F(PrefsTest, TheShippedSettingsFile) {
    const QString shipped = QStringLiteral(QUILLON_SOURCE_DIR "/data/QUILLON.INI");
    const QByteArray bytes = ReadAll(shipped);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));

    // Moved off the default first, so that the 2 below must come from the read.
    Prefs().TipDelay = 5;
    PrefsRead(shipped);
    EXPECT_EQ(Prefs().TipDelay, 2);
    EXPECT_TRUE(Prefs().FirstTime);
    EXPECT_EQ(IniGetSectionNames(shipped), QStringList({"", "Preferences", "Files", "Trace",
                                                        "Introduction", "Product Literature"}));
    const struct {
        const char *section, *key, *value;
    } entries[] = {
        {"Files", "DefaultsFile", "DEFAULTS.HX4"},
        {"Files", "IntroText", "INTRO.TXT,Introduction"},
        {"Files", "FBAIntroText", "INTRO.TXT,FBAIntroduction"},
        {"Files", "ViewText", "VIEWTEXT.TXT"},
        {"Files", "ResultsText", "RESULTS.TXT"},
        {"Trace", "TraceFlags", "0"},
        {"Trace", "TraceFlush", "false"},
        {"Introduction", "TreeFile", "BRIEF.TRE"},
        {"Introduction", "FilePath", "brief"},
        {"Product Literature", "TreeFile", "LITERAT.TRE"},
        {"Product Literature", "FilePath", "literat"},
    };
    // Missing keys would return the empty default, which matches none of the expected values.
    for (const auto& e : entries)
        EXPECT_EQ(IniGetString(e.section, e.key, "", shipped), QString(e.value)) << e.key;
    // The shipped file has no GraphPrint key, so the dialog and printing start from their
    // differing defaults.
    EXPECT_EQ(IniGetString("Preferences", "GraphPrint", "none", shipped), "none");
}

}  // namespace
