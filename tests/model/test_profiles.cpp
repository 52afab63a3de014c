// The profile files: loading and saving the parameter set, opening and saving an analysis, Save As
// with the family's files, and the shipped defaults and example analysis.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <type_traits>

#include "../common/FileTestSupport.h"
#include "../common/ParamsDiffTestSupport.h"
#include "document/DocState.h"
#include "document/DocStateEdit.h"
#include "document/Document.h"
#include "document/ProgramState.h"
#include "model/Feature.h"
#include "model/ModelRun.h"
#include "model/ParamRanges.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "model/Results.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"

using namespace quillon;
using quillon::testing_support::ReadAll;
using quillon::testsupport::IntlDifference;
using quillon::testsupport::ParamsDifference;

namespace {

// Writes text as a Windows-style file: each \n becomes \r\n on the way out, so callers pass plain
// \n and must not pass \r\n, which would end up as \r\r\n. toLatin1 keeps only characters up to
// U+00FF. The file is closed when f goes out of scope, so the bytes are on disk before the caller
// goes on. A failed open ends this helper only, not the test that called it. The write bypasses
// the Ini layer, so a test that has already read the path calls IniClearCache afterwards.
void WriteText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    QString t = text;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    f.write(t.toLatin1());
}

// Every field of a record of doubles set to a distinct value (records hold doubles only).
template <typename R>
void FillRecord(R& rec, double& next) {
    // The record is overwritten as a plain array of doubles below. The assertion checks only
    // layout and total size, so a record with other members of a matching size would still
    // compile; keep such members out of records passed here.
    static_assert(std::is_standard_layout_v<R> && sizeof(R) % sizeof(double) == 0);
    auto* d = reinterpret_cast<double*>(&rec);
    for (size_t i = 0; i < sizeof(R) / sizeof(double); ++i) {
        // next is the caller's counter, taken by reference, so numbering runs on across calls.
        // Starting from 0.3, the first record gets 0.3, 0.55, 0.8 and so on, and the next record
        // continues where that one ended. Two swapped fields, networks or years therefore show up
        // as a difference.
        d[i] = next;
        next += 0.25;
    }
}

// A parameter set in which every field differs from its default and from every other field, each
// within the range of its entry field. The values shared with the common file are whole numbers
// there (the common file rounds them).
ParameterSet DistinctParameters(int years) {
    // Starts from the built-in set so that whatever is not assigned below still holds a valid
    // value. The running fill comes first and the fixed values after it; in the other order the
    // fill would overwrite them.
    ParameterSet p = ParameterSet::BuiltInDefaults();
    double v = 0.3;
    p.ComparisonNetwork = 2;
    p.NumYears = years;
    p.NetCompareName = QStringLiteral("Branch network");
    FillRecord(p.GlobalParms, v);
    FillRecord(p.CommonParms, v);
    for (int n = 0; n < NumNetworks; ++n) {
        // Years count from 1, and only those up to the requested period are filled. The years
        // above keep their built-in values, since a save does not write them.
        for (int y = 1; y <= years; ++y) FillRecord(p.ImpParms[n][y], v);
        FillRecord(p.AdminParms[n], v);
        FillRecord(p.MgmtParms[n], v);
        FillRecord(p.ProdParms[n], v);
        FillRecord(p.DwnParms[n], v);
        FillRecord(p.StoParms[n], v);
    }
    // One decimal is what the common file keeps for this value (8.25 comes back as 8.3 in a test
    // below), so 7.5 survives the round trip unchanged.
    p.SummaryParms.CostofFunds = 7.5;
    // Assigned in the declaration order of the record, so reordering its members would change
    // which field gets which number. The two growth figures are whole because the common file
    // stores them without decimals and is read after the data file: a 3.5 here would come back as
    // 4.
    p.GlobalParms = {71000, 4, 47000, 2};
    p.DwnParms[NosCorvane].DTminwksrvr = 25;
    p.DwnParms[NosCorvane].usersunprod = 12;
    p.DwnParms[NosCorvane].incindwntim = 6;
    p.Customer.Name = QStringLiteral("Ana Núñez");  // a Windows-1252 character
    p.Customer.Company = QStringLiteral("Kestrel Freight");
    p.Customer.Adr = {QStringLiteral("1 Dock Road"), QStringLiteral("Unit 4"),
                      QStringLiteral("Leeds")};
    p.Customer.Phone = QStringLiteral("0113 496 0000");
    p.Customer.Fax = QStringLiteral("0113 496 0001");
    p.Customer.Industry = QStringLiteral("Transportation");
    // The third preparer line is empty between two filled ones. A save or load that closed up
    // empty lines would move the fourth line and fail the comparison.
    p.Customer.Preparer = {QStringLiteral("Orvenco, Inc."), QStringLiteral("A. Consultant"),
                           QString(), QStringLiteral("line 4")};
    return p;
}

// The loader reads years 1..NumYears only; the years above keep what was in memory (after an
// open: the defaults file's). Compares everything else.
::testing::AssertionResult SameParameters(const ParameterSet& expected,
                                          const ParameterSet& actual) {
    // Works on a copy of the expected set and overwrites its years above the period with the
    // actual ones, which makes them equal by construction. The period is the expected one, so a
    // wrong NumYears is still reported. With NumYears at MaxYears the loop does nothing and the
    // comparison is complete.
    ParameterSet e = expected;
    for (int n = 0; n < NumNetworks; ++n)
        for (int y = e.NumYears + 1; y <= MaxYears; ++y) e.ImpParms[n][y] = actual.ImpParms[n][y];
    if (e == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ParamsDifference(actual, e);
}

}  // namespace

// Gives each test its own temporary tree, with a program directory holding a copy of the defaults
// file and a separate work directory for analyses. The code under test keeps its parameters,
// results, document, features and Ini cache in program-wide state, so SetUp puts all of these into
// a known state and tests may change them freely.
class ProfileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked first because every path below is built on this directory.
        ASSERT_TRUE(tmp_.isValid());
        prog_ = tmp_.path() + QStringLiteral("/prog");
        work_ = tmp_.path() + QStringLiteral("/work");
        ASSERT_TRUE(QDir().mkpath(prog_));
        ASSERT_TRUE(QDir().mkpath(work_));
        // An unset variable reads as an empty array here, and TearDown then sets it to an empty
        // value, which the XDG convention treats like an unset one. Pointing it into the temporary
        // tree keeps the user's own configuration out of the tests.
        savedXdg_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (tmp_.path() + QStringLiteral("/config")).toUtf8());
        ResetProgramState();
        SetProgramDirectory(prog_);
        // The tests load a copy, so the file in the source tree is never the one at risk, and
        // ShippedDefaultsLoad can compare the two byte for byte. QFile::copy does not overwrite an
        // existing file, which is fine in a fresh directory.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/DEFAULTS.HX4"),
                                prog_ + QStringLiteral("/DEFAULTS.HX4")));
        // Naming the defaults file outright spares the tests a settings file.
        // DefaultsFileIsFoundThroughTheSettingsFile clears this path to exercise the lookup
        // instead.
        SetDefaultsFile(prog_ + QStringLiteral("/DEFAULTS.HX4"));
        IniClearCache();
        IntlInit();  // no INTL.INI in this program directory: no international sections
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet();
        ResetDocState();
        Features() = FeatureData();
        // Several tests compare complete message texts, so the string library has to be loaded
        // before any of them runs.
        ASSERT_TRUE(StringLibraryLoad(QString(QUILLON_PROGRAM_DIR) + "/QUILLONX.so"));
    }

    // Puts the program-wide state back so that nothing leaks into the next test. IntlInit runs
    // again after the program state is reset because one test initialises from an INTL.INI in its
    // own program directory. The temporary tree itself goes away later, when the fixture object is
    // destroyed.
    void TearDown() override {
        Features() = FeatureData();
        ResetDocState();
        Parms() = ParameterSet::BuiltInDefaults();
        IniClearCache();
        ResetProgramState();
        IntlInit();
        qputenv("XDG_CONFIG_HOME", savedXdg_);
    }

    QString Work(const QString& name) const { return work_ + QLatin1Char('/') + name; }

    // Saves p as a titled analysis A.KVT / A.HX4 in the work directory.
    void SaveAnalysis(const ParameterSet& p, const QString& base = QStringLiteral("A")) {
        // SaveDocument takes its figures and file names from the program-wide set and document, so
        // both are filled in first. They stay that way afterwards: the saved analysis is the open
        // one and Parms() equals p. Tests that want to prove a later open reads the files must
        // reset them before opening.
        Parms() = p;
        MutableDoc().commonFile = Work(base + QStringLiteral(".KVT"));
        MutableDoc().dataFile = Work(base + QStringLiteral(".HX4"));
        MutableDoc().documentName = base + QStringLiteral(".KVT");
        // Marks the document as already named, matching the three names set above. The asserts in
        // this helper end only the helper, so a test goes on after a failed save.
        MutableDoc().untitled = false;
        const SaveResult r = SaveDocument(false);
        ASSERT_TRUE(r.ok());
    }

    QTemporaryDir tmp_;
    QString prog_, work_;
    QByteArray savedXdg_;
    // Collects the texts the program would show the user. The document steps return their messages
    // to the caller instead, so after an open this list is expected to be empty.
    ScriptedResponder responder_;
};

// ---- Round trip ---------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, SavedAnalysisOpensWithEveryFieldIntact) {
    // Six years is the longest period, so no year is left out of the files and the whole set can
    // be compared exactly, without the allowance SameParameters makes.
    const ParameterSet p = DistinctParameters(6);
    SaveAnalysis(p);
    EXPECT_FALSE(IsDirty());

    // Without this reset the comparison below would also pass if the open had read nothing,
    // because the saved values would still be in memory.
    Parms() = ParameterSet::BuiltInDefaults();
    ResetDocState();
    const OpenResult r = OpenAnalysisFiles(Work(QStringLiteral("A.KVT")));
    EXPECT_EQ(r.outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(ParamsDifference(Parms(), p), "");
    EXPECT_EQ(Doc().documentName, QStringLiteral("A.KVT"));
    // The common file stores only the bare name A.HX4; the open joins it to the directory of the
    // common file.
    EXPECT_EQ(Doc().dataFile, Work(QStringLiteral("A.HX4")));
    EXPECT_FALSE(Doc().untitled);
    EXPECT_FALSE(Doc().newProfile);
    EXPECT_TRUE(responder_.texts.isEmpty());
}

// The routines read and write the set they are given; the program-wide set and the document
// are left alone (the document steps own those).
TEST_F(ProfileFilesTest, ProfileRoutinesWorkOnTheSetTheyAreGiven) {
    const ParameterSet p = DistinctParameters(6);
    const ParameterSet untouched = Parms();
    const QString data = Work(QStringLiteral("L.HX4"));
    const QString common = Work(QStringLiteral("L.KVT"));
    // The document is marked changed before the routines run, so the check after them shows that
    // they do not clear the mark. Only the document step does that, as the first test shows.
    MarkChanged();
    ASSERT_TRUE(SaveUserParameters(p, data));
    ASSERT_TRUE(SaveCommonUserParameters(p, common));
    EXPECT_TRUE(IsDirty());
    EXPECT_EQ(Parms(), untouched);

    ParameterSet q = ParameterSet::BuiltInDefaults();
    // The data file is read first and the common file second, the order an open uses. Both take
    // the set as an argument, so q can be filled while the program-wide set stays at its old
    // value.
    ASSERT_TRUE(LoadUserParameters(q, data, common));
    ASSERT_TRUE(LoadCommonUserParameters(q, common));
    EXPECT_EQ(q, p);
    EXPECT_EQ(Parms(), untouched);
    EXPECT_TRUE(Doc().commonFile.isEmpty());

    // The seed values come from the common file named, not from the document's.
    IniWriteString(QStringLiteral("Common Parameters"), QStringLiteral("LocalUsersHeadCountYr1"),
                   QStringLiteral("-5"), common);
    // The document has no common file at this point, so the count can only come from the path
    // passed in. The stored -5 is not a usable head count and is raised to 1; q held a different
    // value from p before, so the 1 proves both the read and the lower bound.
    SeedInitialParmsFromOpen(q, common);
    EXPECT_EQ(q.CommonParms.NetworkUsrs, 1);
    EXPECT_EQ(Parms(), untouched);
}

TEST_F(ProfileFilesTest, FilesCarryTheirIdentityAndRoundedSharedValues) {
    // The two altered values have more decimals than the common file keeps, while the data file
    // stores them in full. That makes the two files disagree on purpose, and the open at the end
    // shows which one wins.
    ParameterSet p = DistinctParameters(5);
    p.GlobalParms.AnnAdminSalGwth = 3.5;
    p.SummaryParms.CostofFunds = 8.25;
    SaveAnalysis(p);
    const QString data = Work(QStringLiteral("A.HX4"));
    const QString common = Work(QStringLiteral("A.KVT"));
    EXPECT_TRUE(ValidUserFile(data, QStringLiteral("TIVA")));
    EXPECT_TRUE(ValidUserFile(common, QStringLiteral("Orvenco Common File")));
    EXPECT_EQ(IniGetString("General", "AppVersion", "", data), QStringLiteral("3.4b"));
    // Only the file name is stored, without a directory, so an analysis can be moved as long as
    // its files stay together.
    EXPECT_EQ(IniGetString("TIVA", "File", "", common), QStringLiteral("A.HX4"));
    EXPECT_EQ(IniGetString("General", "SelNumYearsInViewRange", "", data), QStringLiteral("5"));
    EXPECT_EQ(IniGetString("Global Parameters", "AnnAdminSalGwth", "", data),
              QStringLiteral("3.5"));
    EXPECT_EQ(IniGetString("Common Parameters", "LANMgrSalaryGrowthPcnt", "", common),
              QStringLiteral("4"));
    // 8.25 is exact in binary and so a true tie at one decimal. The expected 8.3 means that ties
    // are rounded away from zero; rounding to even would give 8.2.
    EXPECT_EQ(IniGetString("Common Parameters", "CostOfFunds", "", common), QStringLiteral("8.3"));
    EXPECT_EQ(IniGetString("Common Parameters", "AnalysisPeriod", "", common), QStringLiteral("5"));
    // Year 6 is not written for a five-year analysis.
    EXPECT_EQ(IniGetString("ImpHX4", "LicNumUsers6", "none", data), QStringLiteral("none"));
    EXPECT_TRUE(ReadAll(common).contains("\r\n"));

    // The common file is read last: its rounded values win.
    Parms() = ParameterSet::BuiltInDefaults();
    // The data file brings 3.5 and 8.25, then the common file replaces them with 4 and 8.3. Shared
    // values with more decimals than the common file holds therefore do not survive a save and an
    // open.
    ASSERT_EQ(OpenAnalysisFiles(common).outcome, OpenOutcome::Loaded);
    EXPECT_EQ(Parms().GlobalParms.AnnAdminSalGwth, 4);
    EXPECT_EQ(Parms().SummaryParms.CostofFunds, 8.3);
}

// Loading and saving both stop at the analysis period. The file starts with 11, 22 and so on up to
// 66 for six years but declares four, and memory starts with 500 in every year, so each later
// value tells where it came from.
TEST_F(ProfileFilesTest, YearsAboveTheAnalysisPeriodAreKeptInMemoryAndInTheFile) {
    const QString data = Work(QStringLiteral("Y.HX4"));
    QString text = QStringLiteral(
        "[General]\nAppName=TIVA\nComparisonNetwork=1\n"
        "SelNumYearsInViewRange=4\n[ImpHX4]\n");
    for (int y = 1; y <= 6; ++y) text += QStringLiteral("LicNumUsers%1=%2\n").arg(y).arg(y * 11);
    WriteText(data, text);

    for (int y = 1; y <= 6; ++y) Parms().ImpParms[NosCorvane][y].LicNumUsers = 500;
    ASSERT_TRUE(LoadParameters(Parms(), data));
    EXPECT_EQ(Parms().NumYears, 4);
    // Years 1 to 4 come from the file as 11, 22, 33 and 44. Years 5 and 6 have keys in the file
    // too, yet keep the 500 from memory.
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(Parms().ImpParms[NosCorvane][y].LicNumUsers, y * 11);
    for (int y = 5; y <= 6; ++y) EXPECT_EQ(Parms().ImpParms[NosCorvane][y].LicNumUsers, 500);

    Parms().ImpParms[NosCorvane][2].LicNumUsers = 99;
    // The save updates the keys of years 1 to 4 inside the existing file rather than writing a new
    // one. Years 5 and 6 therefore remain 55 and 66 in the file, not the 500 held in memory.
    // Someone who shortens the period and saves does not lose the later years.
    ASSERT_TRUE(SaveUserParameters(Parms(), data));
    // Drops the cached copy so that the checks read what actually reached the disk.
    IniClearCache();
    EXPECT_EQ(IniGetDouble("ImpHX4", "LicNumUsers2", 0, data), 99);
    for (int y = 5; y <= 6; ++y)
        EXPECT_EQ(IniGetDouble("ImpHX4", QStringLiteral("LicNumUsers%1").arg(y), 0, data), y * 11);
}

// Separates two cases that must not be confused: a key that is absent takes the built-in default,
// while a key that is present is taken as it stands, even when it holds -1. Each section of the
// file has at least one stored value, and other keys are left out on purpose.
TEST_F(ProfileFilesTest, StoredValuesAreKeptAndMissingKeysTakeTheBuiltInDefaults) {
    const QString data = Work(QStringLiteral("M.HX4"));
    WriteText(data, QStringLiteral("[General]\nComparisonNetwork=2\n"
                                   "[Common Parameters]\nHx2and3=3\nFerrowLanMan=4\n"
                                   "[Global Parameters]\nAvgUserSal=-1\n"
                                   "[ImpExisting]\nLicDollarsPerUser1=120\nLicDollarsPerUser2=-1\n"
                                   "[ImpOther]\nAddNOSCost1=-1\n"
                                   "[AdminHX4]\nNumSvrs=-1\n"
                                   "[MgmtExist]\nAnnIncHrPerYr=-1\n"
                                   "[StoHX4]\nAvgCostPerHardDiskGB=-1\nSavingsFromCompress=-1\n"
                                   "[Summary]\nCostofFunds=-1\n"));
    // A leftover of 1 in memory for a year within the period. The check for 100 further down shows
    // that a missing key is replaced by the default and does not keep the old value, unlike the
    // years above the period.
    Parms().ImpParms[NosExisting][3].LicDollarsPerUser = 1;
    ASSERT_TRUE(LoadParameters(Parms(), data));
    const ParameterSet& p = Parms();
    EXPECT_EQ(p.NumYears, 6);
    EXPECT_EQ(p.NetCompareName, QStringLiteral("Other NOS"));
    EXPECT_EQ(p.ImpParms[NosExisting][1].LicDollarsPerUser, 120);
    // Missing keys take the built-in defaults of their network.
    for (int n : {NosCorvane, NosOther}) EXPECT_EQ(p.ImpParms[n][3].LicDollarsPerUser, 80);
    EXPECT_EQ(p.ImpParms[NosExisting][3].LicDollarsPerUser, 100);
    EXPECT_EQ(p.ImpParms[NosCorvane][1].AddNOSCost, 0);
    // Each year's key stands alone: year 1 of this network is stored as -1 while year 2 is missing
    // and gets 500.
    EXPECT_EQ(p.ImpParms[NosOther][2].AddNOSCost, 500);
    // Seven servers: the comparison networks default to four.
    EXPECT_EQ(p.AdminParms[NosExisting].NumSvrs, 4);
    // The 3 and 4 stored under the common parameters add up to the seven servers. The default
    // therefore depends on figures read earlier in the same load, so those must be read before the
    // administration section.
    EXPECT_EQ(p.AdminParms[NosOther].NumSvrs, 4);
    EXPECT_EQ(p.MgmtParms[NosCorvane].AnnIncHrPerYr, 10);
    EXPECT_EQ(p.MgmtParms[NosOther].AnnIncHrPerYr, 20);
    EXPECT_EQ(p.StoParms[NosCorvane].SavingsFromSubAlloc, 15);
    EXPECT_EQ(p.GlobalParms.AvgAdminSal, 60000);
    // A stored -1 is a value like any other: the loader keeps it (an open then brings it into
    // the field's range).
    EXPECT_EQ(p.ImpParms[NosExisting][2].LicDollarsPerUser, -1);
    EXPECT_EQ(p.ImpParms[NosOther][1].AddNOSCost, -1);
    EXPECT_EQ(p.AdminParms[NosCorvane].NumSvrs, -1);
    EXPECT_EQ(p.MgmtParms[NosExisting].AnnIncHrPerYr, -1);
    EXPECT_EQ(p.StoParms[NosCorvane].SavingsFromCompress, -1);
    EXPECT_EQ(p.StoParms[NosCorvane].AvgCostPerHardDiskGB, -1);
    EXPECT_EQ(p.SummaryParms.CostofFunds, -1);
    EXPECT_EQ(p.GlobalParms.AvgUserSal, -1);
    EXPECT_EQ(p.CommonParms.AvgUsedStorage, 70);
    // No "Company" section: empty texts, the company name as first preparer.
    EXPECT_TRUE(p.Customer.Name.isEmpty());
    EXPECT_EQ(p.Customer.Preparer[0], QStringLiteral("Orvenco, Inc."));
}

// The comparison number in the General section steers the rest of the load. Each case starts from
// the same values in memory, and the outcome shows how far the loader got. The company section is
// read in every case, even in those where the load reports failure.
TEST_F(ProfileFilesTest, ComparisonChoiceDecidesWhatTheLoaderReads) {
    struct Case {
        const char* general;
        bool loaded;
        int comparison;
        int years;
        const char* name;
        double users;  // NetworkUsrs after the load
    };
    // A missing or unknown number stops the load with false, and NetworkUsrs keeps its 7. With -2
    // the load succeeds but keeps comparison, years and name from memory, so the stored 5 years
    // are ignored while NetworkUsrs still becomes 250. With 1 the general values are read: 9 years
    // are cut to 6, 0 ends as 4, and a missing name becomes the default one.
    const Case cases[] = {
        {"", false, 2, 4, "Kept", 7},  // missing: stop
        {"ComparisonNetwork=-2\nSelNumYearsInViewRange=5\n", true, 2, 4, "Kept", 250},
        {"ComparisonNetwork=7\n", false, 2, 4, "Kept", 7},  // damaged
        {"ComparisonNetwork=1\nSelNumYearsInViewRange=9\n", true, 1, 6, "Other NOS", 250},
        {"ComparisonNetwork=1\nSelNumYearsInViewRange=0\nNetCompareName=X\n", true, 1, 4, "X", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        const QString data = Work(QStringLiteral("C.HX4"));
        WriteText(data, QStringLiteral("[General]\n") + QLatin1String(c.general) +
                            QStringLiteral("[Company]\nName=Read anyway\n"
                                           "[Common Parameters]\nNetworkUsrs=250\n"));
        IniClearCache();
        // Set again for each case, since the previous one may have changed them. The 7 and the
        // "Kept" name occur in no file, so finding them afterwards means that the loader left the
        // field alone.
        Parms().ComparisonNetwork = 2;
        Parms().NumYears = 4;
        Parms().NetCompareName = QStringLiteral("Kept");
        Parms().CommonParms.NetworkUsrs = 7;
        EXPECT_EQ(LoadParameters(Parms(), data), c.loaded);
        EXPECT_EQ(Parms().Customer.Name, QStringLiteral("Read anyway"));
        EXPECT_EQ(Parms().ComparisonNetwork, c.comparison);
        EXPECT_EQ(Parms().NumYears, c.years);
        EXPECT_EQ(Parms().NetCompareName, QLatin1String(c.name));
        EXPECT_EQ(Parms().CommonParms.NetworkUsrs, c.users);
    }
}

// ---- Opening
// -------------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, ForeignFilesAreRefused) {
    const QString common = Work(QStringLiteral("F.KVT"));
    const ParameterSet before = Parms();

    // The name differs from the accepted one only in its capitals, so this also pins down that the
    // identity is compared with regard to case.
    WriteText(common, QStringLiteral("[General]\nAppName=orvenco common file\n"));
    // The document open before stays what it was.
    MutableDoc().untitled = false;
    MutableDoc().commonFile = Work(QStringLiteral("Open.KVT"));
    MutableDoc().documentName = QStringLiteral("Open.KVT");
    MarkChanged();
    // Keeps a copy of the document to compare with. A refused open must come before any change to
    // the document, the dirty mark or the parameters, otherwise the user would lose unsaved work
    // to a file that was never opened.
    const DocState doc = Doc();
    OpenResult r = OpenAnalysisFiles(common);
    EXPECT_EQ(r.outcome, OpenOutcome::Refused);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(FileMessageText(r.messages[0]),
              QStringLiteral("This file is not a data file for this application."));
    EXPECT_EQ(Doc().documentName, doc.documentName);
    EXPECT_EQ(Doc().commonFile, doc.commonFile);
    EXPECT_FALSE(Doc().untitled);
    EXPECT_TRUE(IsDirty());
    EXPECT_EQ(ParamsDifference(Parms(), before), "");

    // A common file whose data file belongs to another tool: refused, and the common file is
    // left as it was (it still names that tool's file, so no save of ours can write over it).
    WriteText(common, QStringLiteral("[General]\nAppName=Orvenco Common File\n"
                                     "[TIVA]\nFile=F.HX4\n"));
    WriteText(Work(QStringLiteral("F.HX4")),
              QStringLiteral("[General]\nAppName=PELNA\nComparisonNetwork=1\n"));
    // Both paths have been rewritten behind the Ini layer, and the common file was read just
    // before. Without this the second open could still see the old contents.
    IniClearCache();
    const QByteArray bytes = ReadAll(common);
    r = OpenAnalysisFiles(common);
    EXPECT_EQ(r.outcome, OpenOutcome::Refused);
    // A data file of another tool is treated differently from a missing one: it does not start a
    // new profile, because the next save would then go to that tool's file.
    EXPECT_EQ(ReadAll(common), bytes);
    EXPECT_EQ(ParamsDifference(Parms(), before), "");
    EXPECT_EQ(Doc().documentName, doc.documentName);
}

TEST_F(ProfileFilesTest, FilesThatCannotBeReadAreRefusedWithTheirReason) {
    const QString common = Work(QStringLiteral("BIG.KVT"));
    WriteText(common, QStringLiteral("[General]\nAppName=Orvenco Common File\n"));
    // One byte past the limit. The beginning of the file is still a valid identity, so the size
    // alone is the reason for the refusal.
    ASSERT_TRUE(QFile::resize(common, IniMaxFileSize + 1));
    MutableDoc().untitled = false;
    MutableDoc().commonFile = Work(QStringLiteral("OPEN.KVT"));
    OpenResult r = OpenAnalysisFiles(common);
    EXPECT_EQ(r.outcome, OpenOutcome::Refused);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(FileMessageText(r.messages[0]),
              "The file is larger than 16 MB and cannot be an analysis file: " + common);
    // The analysis that was open stays open.
    EXPECT_FALSE(Doc().untitled);
    EXPECT_EQ(Doc().commonFile, Work(QStringLiteral("OPEN.KVT")));

    // A data file too large: refused, and the common file still names it.
    SaveAnalysis(DistinctParameters(6));
    const QString data = Work(QStringLiteral("A.HX4"));
    const QByteArray oldCommon = ReadAll(Work(QStringLiteral("A.KVT")));
    ASSERT_TRUE(QFile::resize(data, IniMaxFileSize + 1));
    IniClearCache();
    r = OpenAnalysisFiles(Work(QStringLiteral("A.KVT")));
    // A data file that is absent starts a new profile, but one that exists and cannot be read
    // refuses the whole open. Falling back to defaults here would let the next save replace
    // figures the user still has.
    EXPECT_EQ(r.outcome, OpenOutcome::Refused);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0], (FileMessage{23000, data, QString()}));
    EXPECT_EQ(ReadAll(Work(QStringLiteral("A.KVT"))), oldCommon);

    // Not a plain file.
    const QString folder = Work(QStringLiteral("FOLDER.KVT"));
    // A directory whose name ends like an analysis. It exists, so an existence check alone would
    // let it through.
    ASSERT_TRUE(QDir().mkpath(folder));
    r = OpenAnalysisFiles(folder);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(FileMessageText(r.messages[0]),
              "This is not a plain file and cannot be an analysis file: " + folder);
}

// Follows an open whose data file does not exist yet. Three layers are applied in order, each over
// the one before: the defaults file, the values of the common file, and two figures seeded from
// its first-year counts. The absence is reported as a warning, not as an error message.
TEST_F(ProfileFilesTest, CommonFileWithoutDataFileStartsANewProfile) {
    const QString common = Work(QStringLiteral("N.KVT"));
    WriteText(common, QStringLiteral("[General]\nAppName=Orvenco Common File\n"
                                     "[TIVA]\nFile=N.HX4\nAppVersion=3.4b\n"
                                     "[Company]\nCompany=Ferrule Works\n"
                                     "[Common Parameters]\nAnalysisPeriod=4\nUserSalary=51000\n"
                                     "NumServersYr1=6\nLocalUsersHeadCountYr1=-5\n"));
    const QByteArray bytes = ReadAll(common);
    bool hookRan = false;
    // The second argument is an optional callback. The test only requires that it has run by the
    // time the open returns on the new-profile path.
    const OpenResult r = OpenAnalysisFiles(common, [&] { hookRan = true; });
    EXPECT_EQ(r.outcome, OpenOutcome::NewProfile);
    EXPECT_TRUE(r.messages.isEmpty());
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_EQ(FileMessageText(r.warnings[0]),
              QStringLiteral("The default figures are used: the data file of this analysis was "
                             "not found: ") +
                  Work(QStringLiteral("N.HX4")));
    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(Doc().newProfile);
    // The document already carries the path of the file that is missing, so the next save knows
    // where to create it.
    EXPECT_EQ(Doc().dataFile, Work(QStringLiteral("N.HX4")));
    // Opening wrote nothing (the user may still cancel the new-analysis questions).
    EXPECT_EQ(ReadAll(common), bytes);
    // Defaults, then the common file's values, then the two seeded figures.
    EXPECT_EQ(Parms().ComparisonNetwork, 1);
    EXPECT_EQ(Parms().ImpParms[NosCorvane][1].LicDollarsPerUser, 85);  // from DEFAULTS.HX4
    EXPECT_EQ(Parms().NumYears, 4);
    EXPECT_EQ(Parms().GlobalParms.AvgUserSal, 51000);
    EXPECT_EQ(Parms().Customer.Company, QStringLiteral("Ferrule Works"));
    // NumServersYr1=6 in the common file becomes the 6 here, and LocalUsersHeadCountYr1=-5 is
    // raised to 1 for the users below.
    EXPECT_EQ(Parms().CommonParms.Hx2and3, 6);
    EXPECT_EQ(Parms().CommonParms.NetworkUsrs, 1);

    // The next save names the data file in the common file and writes it.
    SetOpenedDocument(common);
    ASSERT_TRUE(SaveDocument(false).ok());
    IniClearCache();
    EXPECT_EQ(IniGetString("TIVA", "File", "", common), QStringLiteral("N.HX4"));
    EXPECT_TRUE(ValidUserFile(Work(QStringLiteral("N.HX4")), DataFileAppName()));
}

// A data file name that cannot be followed never stops the open: the defaults are used, one
// warning explains why, and the common file is not touched. The warning number differs by cause,
// and the path shown with it differs too.
TEST_F(ProfileFilesTest, UnusableDataFileGivesTheDefaultsWithAWarningNamingIt) {
    ASSERT_TRUE(QDir().mkpath(Work(QStringLiteral("Dir.HX4"))));
    const QString fifo = Work(QStringLiteral("Pipe.HX4"));
    // Opening a pipe for reading blocks until something writes to it. If the open ever tried to
    // read this one, the test would hang instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    struct Case {
        const char* name;
        int32_t warning;
        QString shown;
    };
    // Links out of the folder to a data file of ours, by the name read and by another case.
    SaveAnalysis(DistinctParameters(6));  // A.HX4 in work
    const QString outside = tmp_.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    // The file outside is a valid data file of this program, so the only thing that can rule it
    // out is its location.
    ASSERT_TRUE(QFile::copy(Work(QStringLiteral("A.HX4")), outside + QStringLiteral("/O.HX4")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/O.HX4"), Work(QStringLiteral("Link.HX4"))));
    // A relative link target is resolved from the directory that holds the link, so this one leads
    // out of the work directory just like the absolute link above. The common file asks for
    // case.hx4, which means the name has to be matched regardless of case first and the link
    // checked after that.
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside/O.HX4"), Work(QStringLiteral("CASE.HX4"))));
    // A name leading outside is shown as the common file wrote it. A missing file or one that is
    // not plain is shown with its full path, and pipe.hx4 appears in the spelling found on disk,
    // Pipe.HX4.
    const Case cases[] = {
        {"../outside/O.HX4", 23050, QStringLiteral("../outside/O.HX4")},
        {"Link.HX4", 23050, QStringLiteral("Link.HX4")},
        {"case.hx4", 23050, QStringLiteral("case.hx4")},
        {"Gone.HX4", 23051, Work(QStringLiteral("Gone.HX4"))},
        {"Dir.HX4", 23053, Work(QStringLiteral("Dir.HX4"))},
        {"pipe.hx4", 23053, fifo},  // found in another case, never opened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString common = Work(QStringLiteral("U.KVT"));
        WriteText(common, QStringLiteral("[General]\nAppName=Orvenco Common File\n[TIVA]\nFile=") +
                              QLatin1String(c.name) + QStringLiteral("\n"));
        IniClearCache();
        const QByteArray bytes = ReadAll(common);
        const OpenResult r = OpenAnalysisFiles(common);
        EXPECT_EQ(r.outcome, OpenOutcome::NewProfile);
        EXPECT_TRUE(r.messages.isEmpty());
        ASSERT_EQ(r.warnings.size(), 1);
        EXPECT_EQ(r.warnings[0].stringId, c.warning);
        EXPECT_EQ(r.warnings[0].path, c.shown);
        EXPECT_TRUE(FileMessageText(r.warnings[0]).endsWith(c.shown));
        EXPECT_EQ(Parms().ImpParms[NosCorvane][1].LicDollarsPerUser, 85);  // the defaults
        EXPECT_EQ(ReadAll(common), bytes);
    }
}

// Covers the three ways a missing defaults file is reported: on a new profile, on an open with a
// data file, and on a direct call of the loader. The first two return the messages in the result;
// the last one shows its own.
TEST_F(ProfileFilesTest, MissingDefaultsAreReported) {
    const QString common = Work(QStringLiteral("D.KVT"));
    WriteText(common, QStringLiteral("[General]\nAppName=Orvenco Common File\n"));
    SetDefaultsFile(prog_ + QStringLiteral("/NOPE.HX4"));
    OpenResult r = OpenAnalysisFiles(common);
    EXPECT_EQ(r.outcome, OpenOutcome::NewProfile);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(FileMessageText(r.messages[0]),
              QStringLiteral("Could not find default parameter file."));

    // With a data file: 1017 from the defaults, then 1014 for the data file.
    SetDefaultsFile(prog_ + QStringLiteral("/DEFAULTS.HX4"));
    // The defaults file is put back for the save and taken away again for the open, so only the
    // open runs without it.
    SaveAnalysis(DistinctParameters(6));
    SetDefaultsFile(prog_ + QStringLiteral("/NOPE.HX4"));
    r = OpenAnalysisFiles(Work(QStringLiteral("A.KVT")));
    // The outcome is still Loaded although two messages come back, so callers have to look at the
    // messages as well as the outcome. They come in the order of the steps: first the defaults,
    // then the data file.
    EXPECT_EQ(r.outcome, OpenOutcome::Loaded);
    ASSERT_EQ(r.messages.size(), 2);
    EXPECT_EQ(r.messages[0].stringId, 1017);
    EXPECT_EQ(FileMessageText(r.messages[1]),
              QStringLiteral("Could not load file: ") + Work(QStringLiteral("A.HX4")));
    EXPECT_TRUE(responder_.texts.isEmpty());  // the caller shows them

    // Called on its own, LoadUserParameters shows 1017 itself.
    EXPECT_FALSE(LoadUserParameters(Parms(), Work(QStringLiteral("A.HX4")), Doc().commonFile));
    EXPECT_EQ(responder_.texts,
              QStringList{QStringLiteral("Could not find default parameter file.")});
}

// The name in the common file may only refer to a file directly beside it. Each of the listed
// names is ignored and replaced by the common file's own base name, which gives X.HX4. That file
// does not exist, so each open ends as a new profile.
TEST_F(ProfileFilesTest, DataFileNamesAreFollowedInTheCommonFilesDirectoryOnly) {
    SaveAnalysis(DistinctParameters(6));  // A.KVT / A.HX4 in work
    const QString outside = tmp_.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(Work(QStringLiteral("sub"))));
    ASSERT_TRUE(QFile::copy(Work(QStringLiteral("A.HX4")), outside + QStringLiteral("/O.HX4")));
    // The copies outside and in the subdirectory are valid data files. If one of the names were
    // followed, the outcome would be Loaded and the test would fail.
    ASSERT_TRUE(QFile::copy(Work(QStringLiteral("A.HX4")), Work(QStringLiteral("sub/S.HX4"))));

    // Covers both separators, an absolute path, a subdirectory of the allowed directory, a bare
    // parent reference and a name made of blanks. The subdirectory is refused too, although it
    // lies inside the tree.
    const QString names[] = {QStringLiteral("../outside/O.HX4"),
                             QStringLiteral("..\\outside\\O.HX4"),
                             outside + QStringLiteral("/O.HX4"),
                             QStringLiteral("sub/S.HX4"),
                             QStringLiteral(".."),
                             QStringLiteral("   ")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString common = Work(QStringLiteral("X.KVT"));
        WriteText(common, QStringLiteral("[General]\nAppName=Orvenco Common File\n[TIVA]\nFile=") +
                              name + QStringLiteral("\n"));
        IniClearCache();
        const OpenResult r = OpenAnalysisFiles(common);
        EXPECT_EQ(r.outcome, OpenOutcome::NewProfile);
        EXPECT_EQ(Doc().dataFile, Work(QStringLiteral("X.HX4")));
    }

    // A name that differs only in case, as written on a case-blind system, is found.
    const QString common = Work(QStringLiteral("X.KVT"));
    WriteText(common,
              QStringLiteral("[General]\nAppName=Orvenco Common File\n[TIVA]\nFile=a.hx4\n"));
    IniClearCache();
    EXPECT_EQ(OpenAnalysisFiles(common).outcome, OpenOutcome::Loaded);
    // The document takes the spelling found on disk, not the one in the common file. Keeping a.hx4
    // would make the next save create a second file on a case-sensitive system.
    EXPECT_EQ(Doc().dataFile, Work(QStringLiteral("A.HX4")));
}

TEST_F(ProfileFilesTest, FeatureFileOpensAndSavesOnItsOwn) {
    ParameterSet p = DistinctParameters(4);
    Parms() = p;
    MutableDoc().commonFile = Work(QStringLiteral("C.HXF"));
    // With true the document is saved as one feature file that carries the parameters as well, so
    // no common file appears beside it.
    ASSERT_TRUE(SaveDocument(true).ok());
    EXPECT_FALSE(QFile::exists(Work(QStringLiteral("C.KVT"))));
    Parms() = ParameterSet::BuiltInDefaults();
    const OpenResult r = OpenFeatureFile(Work(QStringLiteral("C.HXF")));
    EXPECT_EQ(r.outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(r.messages.isEmpty());
    // A four-year set leaves years 5 and 6 out of the file, hence the comparison that ignores
    // them.
    EXPECT_TRUE(SameParameters(p, Parms()));
    EXPECT_EQ(Doc().documentName, QStringLiteral("C.HXF"));

    // A comparison that holds its views alone, as the shipped template does, opens without a
    // message and with the default figures; one whose analysis part is damaged still says so.
    const QString views = Work(QStringLiteral("V.HXF"));
    WriteText(views, QStringLiteral("[Views]\nOtherName=Other\nPrimaryProduct=Corvane\n"
                                    "TabCaption=&A|S&ummary\nFeature1Name=One\n"));
    IniClearCache();
    Parms() = ParameterSet::BuiltInDefaults();
    // A value that is neither in the file nor in the defaults. It has to be gone after the open,
    // which shows that the default figures were really loaded over the old ones.
    Parms().CommonParms.NetworkUsrs = 12345;
    const OpenResult alone = OpenFeatureFile(views);
    EXPECT_EQ(alone.outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(alone.messages.isEmpty());
    ParameterSet defaults = ParameterSet::BuiltInDefaults();
    ASSERT_TRUE(LoadDefaultParameters(defaults));
    EXPECT_TRUE(SameParameters(defaults, Parms()));
    // Adding a General section gives the file an analysis part, and 7 is not a valid comparison.
    // That is what separates a damaged file from one that never held an analysis.
    WriteText(views, QStringLiteral("[General]\nComparisonNetwork=7\n[Views]\nTabCaption=&A\n"));
    IniClearCache();
    EXPECT_EQ(OpenFeatureFile(views).messages.size(), 1);
}

// ---- Saving ------------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, FailedSaveReportsFailureAndLeavesTheOldFilesIntact) {
    SaveAnalysis(DistinctParameters(6));
    const QString data = Work(QStringLiteral("A.HX4"));
    const QString common = Work(QStringLiteral("A.KVT"));
    const QByteArray oldData = ReadAll(data);
    const QByteArray oldCommon = ReadAll(common);
    Parms().CommonParms.NetworkUsrs = 12345;
    MarkChanged();

    // The data file cannot be replaced (a directory stands in its way): nothing is written.
    MutableDoc().dataFile = Work(QStringLiteral("Blocked.HX4"));
    // A directory under the target name blocks the replacement whoever runs the test; permission
    // bits would not stop the superuser.
    ASSERT_TRUE(QDir().mkpath(Doc().dataFile));
    SaveResult r = SaveDocument(false);
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(FileMessageText(r.messages[0]),
              QStringLiteral("Could not save file: ") + Doc().dataFile);
    // The data file is the first of the two to be written, so when it fails the common file must
    // not have been touched.
    EXPECT_EQ(ReadAll(common), oldCommon);
    EXPECT_TRUE(IsDirty());

    // The common file fails after the data file was written: the data file is put back.
    MutableDoc().dataFile = data;
    MutableDoc().commonFile = Work(QStringLiteral("BlockedCommon.KVT"));
    ASSERT_TRUE(QDir().mkpath(Doc().commonFile));
    // By the time the common file fails, the data file has already been replaced with the new
    // figures. Restoring it keeps the pair consistent; otherwise the old common file would
    // describe figures that were never saved completely.
    r = SaveDocument(false);
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].path, Doc().commonFile);
    EXPECT_EQ(ReadAll(data), oldData);
    EXPECT_TRUE(IsDirty());
    IniClearCache();
    EXPECT_NE(IniGetDouble("Common Parameters", "NetworkUsrs", 0, data), 12345);

    // A directory that vanished.
    MutableDoc().commonFile = tmp_.path() + QStringLiteral("/gone/A.KVT");
    MutableDoc().dataFile = tmp_.path() + QStringLiteral("/gone/A.HX4");
    // The save routines report failure for a missing directory or an empty path, and they do not
    // create the directory.
    EXPECT_EQ(SaveDocument(false).outcome, SaveOutcome::Failed);
    EXPECT_FALSE(SaveUserParameters(Parms(), Doc().dataFile));
    EXPECT_FALSE(SaveCommonUserParameters(Parms(), Doc().commonFile));
    EXPECT_FALSE(SaveUserParameters(Parms(), QString()));
    EXPECT_FALSE(SaveCommonUserParameters(Parms(), QString()));
    EXPECT_FALSE(QDir(tmp_.path() + QStringLiteral("/gone")).exists());
}

TEST_F(ProfileFilesTest, AFailedSaveSaysWhyTheSystemRefused) {
    SaveAnalysis(DistinctParameters(6));
    const QString data = Work(QStringLiteral("A.HX4"));
    const QString common = Work(QStringLiteral("A.KVT"));
    const QByteArray oldData = ReadAll(data);
    const QByteArray oldCommon = ReadAll(common);
    Parms().CommonParms.NetworkUsrs = 12345;
    MarkChanged();
    // The data file is immutable, even for the superuser: it cannot be replaced.
    ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), data}), 0);
    const SaveResult r = SaveDocument(false);
    // The attribute is removed straight after the save and before any check. A failed check in
    // between would leave a file that the temporary directory could not delete.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), data});
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    ASSERT_EQ(r.messages.size(), 1);
    // The system's reason follows the usual text on a line of its own. EPERM is the error for an
    // immutable file, as opposed to EACCES for missing permissions.
    EXPECT_EQ(FileMessageText(r.messages[0]), "Could not save file: " + data + Names().lineBreak +
                                                  QString::fromLocal8Bit(std::strerror(EPERM)));
    EXPECT_EQ(ReadAll(data), oldData);
    EXPECT_EQ(ReadAll(common), oldCommon);
    EXPECT_TRUE(IsDirty());
}

// The feature comparison travels with the analysis without any window: the defaults bring the
// template beside the program, a save writes the comparison into the data file, an open reads it
// back and marks it set up.
TEST_F(ProfileFilesTest, TheFeatureComparisonTravelsWithTheDataFile) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/FEATURE.DAT"),
                            prog_ + QStringLiteral("/FEATURE.DAT")));
    ASSERT_TRUE(LoadDefaultParameters(Parms()));
    EXPECT_EQ(Features().ViewCount, 7);
    EXPECT_FALSE(Features().setUp);

    // The features live apart from the parameter set, so this change survives the assignment to
    // Parms() inside SaveAnalysis and is written with the rest of the document.
    Features().OtherProductName = QStringLiteral("Rival");
    SaveAnalysis(DistinctParameters(6));
    const QString data = Work(QStringLiteral("A.HX4"));
    IniClearCache();
    EXPECT_EQ(IniGetString("Views", "OtherName", "", data), QStringLiteral("Rival"));

    // Emptied so that the name and the seven views can only come back from the data file.
    Features() = FeatureData();
    ASSERT_EQ(OpenAnalysisFiles(Work(QStringLiteral("A.KVT"))).outcome, OpenOutcome::Loaded);
    EXPECT_EQ(Features().OtherProductName, QStringLiteral("Rival"));
    EXPECT_EQ(Features().ViewCount, 7);
    EXPECT_TRUE(Features().setUp);
}

TEST_F(ProfileFilesTest, InternationalSettingsTravelWithTheCommonFile) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/INTL.INI"),
                            prog_ + QStringLiteral("/INTL.INI")));
    // SetUp ran this when the directory had no INTL.INI, so it has to run again after the copy for
    // the file to be noticed.
    IntlInit();
    ASSERT_TRUE(IntlFileExists());
    IntlRead(2, Intl(), QString());
    ASSERT_EQ(Intl().iCountry, 2);
    // Changes one value after reading the country's settings. The 1.25 found in the common file
    // then shows that the save writes the settings in memory and not those of INTL.INI.
    Intl().PrevRate = 1.25;
    const IntlSettings chosen = Intl();
    SaveAnalysis(DistinctParameters(6));
    const QString common = Work(QStringLiteral("A.KVT"));
    EXPECT_EQ(IniGetInteger("Intl", "iCountry", 0, common), 2);
    EXPECT_EQ(IniGetString("2", "PrevRate", "", common), QStringLiteral("1.25"));
    EXPECT_FALSE(
        IniGetSectionNames(Work(QStringLiteral("A.HX4"))).contains(QStringLiteral("Intl")));

    // Switches to another country, so the comparison after the open passes only if the common file
    // brought the chosen settings back.
    IntlRead(1, Intl(), QString());
    ASSERT_EQ(OpenAnalysisFiles(common).outcome, OpenOutcome::Loaded);
    EXPECT_EQ(IntlDifference(Intl(), chosen), "");
}

// ---- Save As
// -------------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, SaveAsCopiesTheFamilysFilesUnderTheNewName) {
    ParameterSet p = DistinctParameters(4);
    SaveAnalysis(p);
    const QString oldCommon = Work(QStringLiteral("A.KVT"));
    // Another tool's data file, one that is missing, and one named outside the directory.
    WriteText(Work(QStringLiteral("A.PEL")), QStringLiteral("[General]\nAppName=PELNA\n"));
    WriteText(tmp_.path() + QStringLiteral("/secret.dat"), QStringLiteral("secret\n"));
    // Three entries for three outcomes. The first names a file that exists and becomes B.PEL; the
    // second names a file that does not exist; the third leads out of the directory. The last two
    // must vanish from the new common file, because under the new name they would refer to
    // nothing.
    IniWriteString("PELNA", "File", "A.PEL", oldCommon);
    IniWriteString("DORKU", "File", "A.DRK", oldCommon);
    IniWriteString("MEXO", "File", "../secret.dat", oldCommon);
    // A year above the analysis period, kept in the data file.
    IniWriteDouble("ImpHX4", "LicNumUsers6", 66, -1, Work(QStringLiteral("A.HX4")));
    // Taken after the entries were added, since these are the contents Save As must leave alone.
    const QByteArray oldCommonBytes = ReadAll(oldCommon);
    const QByteArray oldDataBytes = ReadAll(Work(QStringLiteral("A.HX4")));

    const QString dir2 = tmp_.path() + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(dir2));
    const QString target = dir2 + QStringLiteral("/B.KVT");
    Parms().CommonParms.NetworkUsrs = 321;
    const SaveResult r = SaveDocumentAs(target, false);
    ASSERT_TRUE(r.ok());

    EXPECT_EQ(Doc().commonFile, target);
    EXPECT_EQ(Doc().documentName, QStringLiteral("B.KVT"));
    EXPECT_EQ(Doc().dataFile, dir2 + QStringLiteral("/B.HX4"));
    EXPECT_FALSE(Doc().untitled);
    EXPECT_EQ(ReadAll(dir2 + QStringLiteral("/B.PEL")), ReadAll(Work(QStringLiteral("A.PEL"))));
    EXPECT_EQ(IniGetString("PELNA", "File", "", target), QStringLiteral("B.PEL"));
    EXPECT_EQ(IniGetString("TIVA", "File", "", target), QStringLiteral("B.HX4"));
    const QStringList sections = IniGetSectionNames(target);
    EXPECT_FALSE(sections.contains(QStringLiteral("DORKU")));
    EXPECT_FALSE(sections.contains(QStringLiteral("MEXO")));
    EXPECT_FALSE(QFile::exists(dir2 + QStringLiteral("/B.dat")));
    // Exactly B.KVT, B.HX4 and B.PEL. The count also catches a stray temporary or backup file that
    // the other checks would not notice.
    EXPECT_EQ(QDir(dir2).entryList(QDir::Files).size(), 3);
    const QString newData = dir2 + QStringLiteral("/B.HX4");
    // The analysis has four years, so a freshly written data file would have no entry for year 6.
    // The 66 shows that the old data file was copied before the new figures were written into it,
    // and the 321 below that those figures did get there.
    EXPECT_EQ(IniGetDouble("ImpHX4", "LicNumUsers6", 0, newData), 66);
    EXPECT_EQ(IniGetDouble("Common Parameters", "NetworkUsrs", 0, newData), 321);
    // The old analysis is untouched.
    EXPECT_EQ(ReadAll(oldCommon), oldCommonBytes);
    EXPECT_EQ(ReadAll(Work(QStringLiteral("A.HX4"))), oldDataBytes);

    // The new analysis opens with what was saved.
    const ParameterSet saved = Parms();
    Parms() = ParameterSet::BuiltInDefaults();
    ASSERT_EQ(OpenAnalysisFiles(target).outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(SameParameters(saved, Parms()));
}

TEST_F(ProfileFilesTest, SaveAsOfAnUntitledAnalysisAndItsRefusals) {
    // Never saved: nothing to copy, the two files are written fresh.
    Parms() = DistinctParameters(6);
    // Clears the names left in the document, so that Save As finds no old files to copy from.
    ResetDocState();
    const QString target = Work(QStringLiteral("New.KVT"));
    ASSERT_TRUE(SaveDocumentAs(target, false).ok());
    EXPECT_FALSE(Doc().untitled);
    EXPECT_TRUE(ValidUserFile(target, CommonFileAppName()));
    EXPECT_TRUE(ValidUserFile(Work(QStringLiteral("New.HX4")), DataFileAppName()));

    // The same path again is a plain save.
    Parms().CommonParms.NetworkUsrs = 77;
    // Source and target are the same file here, so the copying step has to be skipped and only the
    // figures written.
    ASSERT_TRUE(SaveDocumentAs(target, false).ok());
    IniClearCache();
    EXPECT_EQ(IniGetDouble("Common Parameters", "NetworkUsrs", 0, Work(QStringLiteral("New.HX4"))),
              77);

    // A directory that cannot be written: nothing saved, the document keeps its name.
    const SaveResult r = SaveDocumentAs(tmp_.path() + QStringLiteral("/none/Z.KVT"), false);
    EXPECT_EQ(r.outcome, SaveOutcome::ReadOnlyDirectory);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].stringId, 1015);
    EXPECT_EQ(Doc().commonFile, target);

    // A save that fails under the new name leaves the document as it was.
    const QString blocked = Work(QStringLiteral("Blocked.KVT"));
    // The directory takes the name the data file would get beside Blocked.KVT. The save therefore
    // fails only after the document was due for its new names, and all three must be back at the
    // old ones.
    ASSERT_TRUE(QDir().mkpath(Work(QStringLiteral("Blocked.HX4"))));
    EXPECT_FALSE(SaveDocumentAs(blocked, false).ok());
    EXPECT_EQ(Doc().commonFile, target);
    EXPECT_EQ(Doc().documentName, QStringLiteral("New.KVT"));
    EXPECT_EQ(Doc().dataFile, Work(QStringLiteral("New.HX4")));
}

// ---- Shipped files
// -------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, ShippedDefaultsLoad) {
    ASSERT_TRUE(LoadDefaultParameters());
    const ParameterSet& p = Parms();
    EXPECT_EQ(p.ComparisonNetwork, 1);
    EXPECT_EQ(p.NumYears, 6);
    EXPECT_EQ(p.NetCompareName, QStringLiteral("Other NOS"));
    EXPECT_GT(p.GlobalParms.AvgAdminSal, 0);
    EXPECT_GT(p.GlobalParms.AvgUserSal, 0);
    EXPECT_EQ(p.Customer.Preparer[0], QStringLiteral("Orvenco, Inc."));
    for (int n = 0; n < NumNetworks; ++n) {
        EXPECT_GT(p.ImpParms[n][6].LicDollarsPerUser, 0);
        EXPECT_GT(p.AdminParms[n].TskTimeAddUsr, 0);
        EXPECT_GT(p.StoParms[n].AvgCostPerHardDiskGB, 0);
    }
    // The rollback copy holds what was loaded.
    EXPECT_EQ(RollbackCopy().CommonParms, p.CommonParms);
    // The defaults file is never written by loading it.
    EXPECT_EQ(ReadAll(App().defaultsFile),
              ReadAll(QStringLiteral(QUILLON_SOURCE_DIR "/data/DEFAULTS.HX4")));
}

TEST_F(ProfileFilesTest, DefaultsFileIsFoundThroughTheSettingsFile) {
    // With no explicit path, the name comes from the settings file and is resolved against the
    // program directory.
    SetDefaultsFile(QString());
    WriteText(App().settingsFile, QStringLiteral("[Files]\nDefaultsFile=DEFAULTS.HX4\n"));
    EXPECT_EQ(DefaultsFilePath(), prog_ + QStringLiteral("/DEFAULTS.HX4"));
    WriteText(App().settingsFile, QStringLiteral("[Files]\nDefaultsFile=../x/DEFAULTS.HX4\n"));
    IniClearCache();
    // A name that leads out of the program directory gives an empty path instead of another file,
    // and the load then returns false.
    EXPECT_TRUE(DefaultsFilePath().isEmpty());
    EXPECT_FALSE(LoadDefaultParameters());
    // Nor through a symbolic link out of the program directory.
    const QString outside = tmp_.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::copy(prog_ + QStringLiteral("/DEFAULTS.HX4"),
                            outside + QStringLiteral("/DEFAULTS.HX4")));
    // The directory is linked, not the file, so the name linked/DEFAULTS.HX4 contains nothing
    // suspicious. Only resolving the link reveals where it leads.
    ASSERT_TRUE(QFile::link(outside, prog_ + QStringLiteral("/linked")));
    WriteText(App().settingsFile, QStringLiteral("[Files]\nDefaultsFile=linked/DEFAULTS.HX4\n"));
    IniClearCache();
    EXPECT_TRUE(DefaultsFilePath().isEmpty());
    EXPECT_FALSE(LoadDefaultParameters());
}

// Runs the shipped example from files to results. Except for a few inputs it checks only signs and
// limits; the exact figures of merit have their own test further down.
TEST_F(ProfileFilesTest, ExampleAnalysisOpensAndGivesResults) {
    for (const char* name : {"EXAMPLE.KVT", "EXAMPLE.HX4"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/") + QLatin1String(name),
                                Work(QLatin1String(name))));
    const OpenResult r = OpenAnalysisFiles(Work(QStringLiteral("EXAMPLE.KVT")));
    ASSERT_EQ(r.outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(r.messages.isEmpty());
    const ParameterSet& p = Parms();
    EXPECT_EQ(p.ComparisonNetwork, 1);
    EXPECT_EQ(p.NumYears, 6);
    EXPECT_EQ(p.CommonParms.NetworkUsrs, 400);
    EXPECT_EQ(p.CommonParms.TotalServers(), 8);
    EXPECT_EQ(p.CommonParms.TotalStorage, 300);
    EXPECT_EQ(p.Customer.Company, QStringLiteral("Halberd Marine Supply"));
    EXPECT_EQ(p.Customer.Industry, QStringLiteral("Distribution"));

    ResultSet res;
    ASSERT_TRUE(RunModels(p, res, 2));
    // Element 1 of the summary carries the figures of merit for the analysis as a whole, while the
    // cumulative benefit is read from the last year.
    const SummaryResultsRec& y1 = res.SummaryResults[1];
    EXPECT_GT(res.ImpResults[1].TotalCost, 0);
    EXPECT_GT(res.AdminResults[2].Savings, 0);
    EXPECT_GT(res.MgmtResults[2].Savings, 0);
    EXPECT_GT(res.DwnResults[2].Savings, 0);
    EXPECT_GT(res.StoResults[2].StoreSavings, 0);
    EXPECT_GT(y1.NetPresentValue, 0);
    // The benefits repay the implementation within the analysis period.
    EXPECT_GT(y1.BreakEvenMonth, 0);
    // 60 months are the five years after Today in which the example has savings.
    EXPECT_LT(y1.BreakEvenMonth, 60);
    EXPECT_GT(res.SummaryResults[6].CumBenefit, res.ImpResults[1].TotalCost);
}

// An analysis an editor saved as UTF-8 without the byte-order mark opens with its names as typed
// and is saved back in UTF-8 without the mark; a name outside the code page typed into a
// code-page analysis makes that file UTF-8 with the mark.
TEST_F(ProfileFilesTest, NamesKeepTheirCharactersThroughOpenAndSave) {
    // Mixes Chinese with accented Latin letters. No single-byte code page holds all of these, so
    // reading the file as Windows-1252 would garble the name.
    const QString company =
        QString::fromUtf8("\u5317\u4eac\u6d77\u6e2f\u4f9b\u5e94 M\u00fcller & S\u00f8n");
    for (const char* name : {"UTF8.KVT", "UTF8.HX4"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_TEST_DATA "/support/") + QLatin1String(name),
                                Work(QLatin1String(name))));
    const QString common = Work(QStringLiteral("UTF8.KVT"));
    const QString data = Work(QStringLiteral("UTF8.HX4"));
    const QByteArray commonBytes = ReadAll(common);
    ASSERT_EQ(OpenAnalysisFiles(common).outcome, OpenOutcome::Loaded);
    EXPECT_EQ(Parms().Customer.Company, company);
    EXPECT_EQ(Parms().Customer.Name, QString::fromUtf8("\u5f20\u4f1f"));

    ASSERT_TRUE(SaveDocument(false).ok());
    EXPECT_EQ(ReadAll(common), commonBytes);  // nothing changed, no byte changed
    const QByteArray saved = ReadAll(data);
    // The file had no mark when it was opened, and the save keeps it that way. Adding one would
    // change the file for an editor or tool that does not expect it.
    EXPECT_FALSE(saved.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(saved.contains(company.toUtf8()));

    // The example (code page) with a Chinese contact typed in.
    for (const char* name : {"EXAMPLE.KVT", "EXAMPLE.HX4"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/") + QLatin1String(name),
                                Work(QLatin1String(name))));
    // Clears everything from the first half, so that the example is opened as in a new session.
    Parms() = ParameterSet::BuiltInDefaults();
    ResetDocState();
    IniClearCache();
    ASSERT_EQ(OpenAnalysisFiles(Work(QStringLiteral("EXAMPLE.KVT"))).outcome, OpenOutcome::Loaded);
    // The code page cannot hold these characters, so the save has to switch the encoding of the
    // whole file. The mark tells the next open how to read it; the company name checked at the end
    // shows that the existing text came through as well.
    Parms().Customer.Name = QString::fromUtf8("\u5f20\u4f1f");
    ASSERT_TRUE(SaveDocument(false).ok());
    EXPECT_TRUE(ReadAll(Work(QStringLiteral("EXAMPLE.KVT"))).startsWith("\xEF\xBB\xBF"));
    Parms() = ParameterSet::BuiltInDefaults();
    ResetDocState();
    IniClearCache();
    ASSERT_EQ(OpenAnalysisFiles(Work(QStringLiteral("EXAMPLE.KVT"))).outcome, OpenOutcome::Loaded);
    EXPECT_EQ(Parms().Customer.Name, QString::fromUtf8("\u5f20\u4f1f"));
    EXPECT_EQ(Parms().Customer.Company, QStringLiteral("Halberd Marine Supply"));
}

// ---- Values outside the entry fields' ranges ---------------------------------------------------

TEST(FieldRanges, ValuesOutsideTheFieldsAreBroughtIntoRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // Returns a reference, so the same function both stores the bad value and reads the
        // corrected one.
        std::function<double&(ParameterSet&)> field;
        double stored, expected;
    };
    // An infinite value goes to the limit on its side, for example 500 for growth. NaN has no
    // nearest limit and becomes 10 for the cost of funds, where -100 becomes 0. The lower limit is
    // not always zero: compression of the other network may go down to -100.
    const Case cases[] = {
        {"cost of funds -100",
         [](ParameterSet& p) -> double& { return p.SummaryParms.CostofFunds; }, -100, 0},
        {"cost of funds nan", [](ParameterSet& p) -> double& { return p.SummaryParms.CostofFunds; },
         nan, 10},
        {"growth inf", [](ParameterSet& p) -> double& { return p.CommonParms.EstAnnUserGrwth; },
         inf, 500},
        {"salary -inf", [](ParameterSet& p) -> double& { return p.GlobalParms.AvgUserSal; }, -inf,
         0},
        {"share 101", [](ParameterSet& p) -> double& { return p.DwnParms[1].usersunprod; }, 101,
         100},
        {"licence price -1",
         [](ParameterSet& p) -> double& { return p.ImpParms[NosExisting][2].LicDollarsPerUser; },
         -1, 0},
        {"task minutes 2000",
         [](ParameterSet& p) -> double& { return p.AdminParms[2].TskTimeOther; }, 2000, 1440},
        {"other network compression -300",
         [](ParameterSet& p) -> double& { return p.StoParms[NosOther].SavingsFromCompress; }, -300,
         -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParameterSet p = ParameterSet::BuiltInDefaults();
        c.field(p) = c.stored;
        const QStringList lines = ClampToFieldRanges(p);
        // One line is returned per corrected value. Exactly one also means that the built-in
        // defaults, which fill all the other fields, lie within their ranges.
        EXPECT_EQ(lines.size(), 1);
        EXPECT_EQ(c.field(p), c.expected);
    }
    // Values at the limits, -1 growth and a parameter no field edits stay as they are.
    ParameterSet p = ParameterSet::BuiltInDefaults();
    p.CommonParms.EstAnnUserGrwth = -1;
    p.DwnParms[0].incindwntim = -100;
    p.GlobalParms.AvgAdminSal = 999999999999.0;
    // For this network no entry field edits the value, so there is no range to apply and even 9000
    // stays. The other network's value of the same name does have limits, as the last case above
    // shows.
    p.StoParms[NosExisting].SavingsFromCompress = 9000;
    const ParameterSet kept = p;
    EXPECT_TRUE(ClampToFieldRanges(p).isEmpty());
    EXPECT_EQ(ParamsDifference(p, kept), "");
    // The analysis years are 4, 5 or 6.
    for (const auto& [years, expected] : {std::pair{1, 4}, {3, 4}, {7, 6}, {-2, 4}}) {
        // The set is reused from above, where nothing needed correcting, so the single line can
        // only concern the years.
        p.NumYears = years;
        EXPECT_EQ(ClampToFieldRanges(p).size(), 1);
        EXPECT_EQ(p.NumYears, expected);
    }
}

TEST(FieldRanges, InternationalSettingsThatWouldReadAsNumbersGoBackToTheBuiltInTexts) {
    IntlSettings s;
    s.Rate = 0;
    s.PrevRate = std::numeric_limits<double>::infinity();
    s.iCurrency = 9;
    s.sCurrency = QStringLiteral("-inf");
    s.sThousand = QStringLiteral("7");
    s.sDecimal = QString();
    s.Thou = QStringLiteral("nan");
    s.Mil = QString();
    s.Bil = QStringLiteral("Mrd");
    // Nine members are changed above and eight corrected; "Mrd" is an acceptable text. An empty
    // decimal separator or unit text is replaced, and so are texts that read as a number, such as
    // "7", "nan" or "-inf".
    EXPECT_EQ(ClampIntlSettings(s).size(), 8);
    IntlSettings expected;
    // The two rates go to the nearest limit, 0 up to 0.01 and infinity down to 5000. The other
    // corrected members return to what a new IntlSettings holds, which is why they need no line
    // here.
    expected.Rate = 0.01;
    expected.PrevRate = 5000;
    expected.Bil = QStringLiteral("Mrd");
    EXPECT_EQ(s, expected);
    // Chosen texts and an empty symbol or thousands separator are kept.
    IntlSettings chosen;
    chosen.sCurrency = QString();
    chosen.sThousand = QString();
    chosen.sDecimal = QStringLiteral(",");
    chosen.Rate = 1.55;
    const IntlSettings before = chosen;
    EXPECT_TRUE(ClampIntlSettings(chosen).isEmpty());
    EXPECT_EQ(IntlDifference(chosen, before), "");
}

// Both files of a saved analysis are given impossible values. The open still succeeds and gathers
// all corrections into a single warning, instead of one for each value or file.
TEST_F(ProfileFilesTest, OpeningCorrectsOutOfRangeValuesInOneWarning) {
    SaveAnalysis(DistinctParameters(6));
    const QString data = Work(QStringLiteral("A.HX4"));
    const QString common = Work(QStringLiteral("A.KVT"));
    // Values no entry window accepts, in both files; 1e400 is beyond the double range.
    IniWriteString("General", "SelNumYearsInViewRange", "1", data);
    IniWriteString("Summary", "CostofFunds", "-100", data);
    IniWriteString("ImpOther", "AddTraining3", "1e400", data);
    IniWriteString("DwnExist", "usersunprod", "250", data);
    IniWriteString("Common Parameters", "AnalysisPeriod", "9", common);
    IniWriteString("Common Parameters", "CostOfFunds", "-100", common);
    // Taken after the values were written, so the comparison at the end covers the open alone.
    const QByteArray dataBytes = ReadAll(data);
    const QByteArray commonBytes = ReadAll(common);
    Parms() = ParameterSet::BuiltInDefaults();
    IniClearCache();

    const OpenResult r = OpenAnalysisFiles(common);
    ASSERT_EQ(r.outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(r.messages.isEmpty());
    ASSERT_EQ(r.warnings.size(), 1);
    const QString text = FileMessageText(r.warnings[0]);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("These values of the analysis lay outside what the "
                                       "entry windows accept and were corrected:\r\n")))
        << text.toStdString();
    // Each file is corrected as it is read, so the period appears twice: 1 becomes 4 from the data
    // file, then 9 becomes 6 from the common file, which is read last and decides the result. The
    // overflowing 1e400 is reported as nan.
    for (const char* line :
         {"[General] SelNumYearsInViewRange: 1 becomes 4",
          "[Common Parameters] AnalysisPeriod: 9 becomes 6",
          "[Summary] CostofFunds: -100 becomes 0", "[ImpOther] AddTraining3: nan becomes 0",
          "[DwnExist] usersunprod: 250 becomes 100"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    const ParameterSet& p = Parms();
    EXPECT_EQ(p.NumYears, 6);
    EXPECT_EQ(p.SummaryParms.CostofFunds, 0);
    EXPECT_EQ(p.ImpParms[NosOther][3].AddTraining, 0);
    EXPECT_EQ(p.DwnParms[NosExisting].usersunprod, 100);
    // The figures in memory now differ from the files, yet the document does not count as changed
    // by the user.
    EXPECT_FALSE(IsDirty());
    // Correcting is no write: the files stay as they are until the user saves.
    EXPECT_EQ(ReadAll(data), dataBytes);
    EXPECT_EQ(ReadAll(common), commonBytes);
}

// Random parameter sets within every field's range (negative values included) come back from a
// save and an open as they were, to the decimals each field shows.
TEST_F(ProfileFilesTest, RandomParameterSetsSurviveSaveAndOpen) {
    // The fixed seed repeats the same numbers on each run with a given standard library, so a
    // failing round can be run again.
    std::mt19937 rng(20240611);
    const auto pick = [&](const char* tag) {
        const FieldRange r = RangeOfTag(tag);
        std::uniform_real_distribution<double> d(r.min, r.max);
        // Rounded to the decimals of the field before saving. Digits beyond those are not kept in
        // the files, and an unrounded value would fail the exact comparison.
        return Round(d(rng), static_cast<int16_t>(r.decimals));
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        ParameterSet p = ParameterSet::BuiltInDefaults();
        // The two choices and the three periods combine into all six pairs within each six rounds.
        // Round 7, for example, has comparison 2 and one year more than the minimum.
        p.ComparisonNetwork = 1 + round % 2;
        p.NumYears = MinNumYears + round % 3;
        p.NetCompareName = QStringLiteral("Net %1").arg(round);
        const auto set = [&](double& v, const char* tag) {
            // A null tag means that no entry field edits the value, so there is no range to draw
            // from and the default stays.
            if (tag) v = pick(tag);
        };
        set(p.GlobalParms.AvgAdminSal, TagOf(&GlobalParmsRec::AvgAdminSal));
        set(p.GlobalParms.AvgUserSal, TagOf(&GlobalParmsRec::AvgUserSal));
        for (double CommonParmsRec::*m :
             {&CommonParmsRec::NetworkUsrs, &CommonParmsRec::EstAnnUserGrwth,
              &CommonParmsRec::Hx2and3, &CommonParmsRec::FerrowLanServer,
              &CommonParmsRec::FerrowLanMan, &CommonParmsRec::OstrandServer, &CommonParmsRec::Other,
              &CommonParmsRec::TotalStorage, &CommonParmsRec::AvgUsedStorage,
              &CommonParmsRec::AnnStorageGrwth})
            set(p.CommonParms.*m, TagOf(m));
        for (int n = 0; n < NumNetworks; ++n) {
            // Stops at the period of this round, since later years would not be saved.
            for (int y = 1; y <= p.NumYears; ++y)
                for (double ImpParmsRec::*m :
                     {&ImpParmsRec::LicNumUsers, &ImpParmsRec::LicDollarsPerUser,
                      &ImpParmsRec::HardUpComputer, &ImpParmsRec::HardUpStorage,
                      &ImpParmsRec::HardUpMemory, &ImpParmsRec::HardUpOther,
                      &ImpParmsRec::SoftUpApps, &ImpParmsRec::SoftUpUtils,
                      &ImpParmsRec::SoftUpBackup, &ImpParmsRec::SoftUpOther,
                      &ImpParmsRec::AddTotalPlan, &ImpParmsRec::AddTotalInst,
                      &ImpParmsRec::AddTraining, &ImpParmsRec::AddNOSCost,
                      &ImpParmsRec::MaintAndSupp})
                    set(p.ImpParms[n][y].*m, TagOf(m));
            for (double AdminParmsRec::*m :
                 {&AdminParmsRec::TskTimeAddUsr, &AdminParmsRec::TskTimeModUsr,
                  &AdminParmsRec::TskTimeDelUsr, &AdminParmsRec::TskTimeAssRes,
                  &AdminParmsRec::TskTimeAssSec, &AdminParmsRec::TskTimeOther,
                  &AdminParmsRec::NumTimAddUsr, &AdminParmsRec::NumTimModUsr,
                  &AdminParmsRec::NumTimDelUsr, &AdminParmsRec::NumTimAssRes,
                  &AdminParmsRec::NumTimAssSec, &AdminParmsRec::NumTimOther,
                  &AdminParmsRec::NumSvrs, &AdminParmsRec::AnnIncInTsks})
                set(p.AdminParms[n].*m, TagOf(m));
            for (double MgmtParmsRec::*m :
                 {&MgmtParmsRec::Server, &MgmtParmsRec::Desktop, &MgmtParmsRec::SWLic,
                  &MgmtParmsRec::Security, &MgmtParmsRec::SWDist, &MgmtParmsRec::Virus,
                  &MgmtParmsRec::PrintQ, &MgmtParmsRec::Router, &MgmtParmsRec::Other,
                  &MgmtParmsRec::AnnIncHrPerYr})
                set(p.MgmtParms[n].*m, TagOf(m));
            for (double ProdParmsRec::*m :
                 {&ProdParmsRec::Email, &ProdParmsRec::Sched, &ProdParmsRec::Collab,
                  &ProdParmsRec::DocMan, &ProdParmsRec::OnlineFrm, &ProdParmsRec::UserUsingNewApps})
                set(p.ProdParms[n].*m, TagOf(m));
            for (double DwnParmsRec::*m :
                 {&DwnParmsRec::DTminwksrvr, &DwnParmsRec::usersunprod, &DwnParmsRec::incindwntim})
                set(p.DwnParms[n].*m, TagOf(m));
            // The tag for these values depends on the network as well as on the member, because
            // the same member can have a field in one network and none in another.
            for (double StoParmsRec::*m :
                 {&StoParmsRec::AvgCostPerHardDiskGB, &StoParmsRec::SavingsFromSubAlloc,
                  &StoParmsRec::SavingsFromCompress})
                set(p.StoParms[n].*m, TagOf(n, m));
        }
        // The values the common file shares are stored there with its own decimals, and it is
        // read last: the fields that edit them show as many.
        set(p.GlobalParms.AnnAdminSalGwth, TagOf(&GlobalParmsRec::AnnAdminSalGwth));
        set(p.GlobalParms.AnnUserSalGwth, TagOf(&GlobalParmsRec::AnnUserSalGwth));
        set(p.SummaryParms.CostofFunds, TagOf(&SummaryParmsRec::CostofFunds));
        // A -1 now and then, the value the loader once took for a missing key.
        if (round % 5 == 0) {
            // Must come after the random values, which would otherwise overwrite them. The check
            // is that -1 is stored and read like any other number within the range.
            p.CommonParms.EstAnnUserGrwth = -1;
            p.DwnParms[NosCorvane].incindwntim = -1;
            p.MgmtParms[NosOther].AnnIncHrPerYr = -1;
        }

        // Each round saves over the files of the one before. A four-year round that follows a
        // six-year one therefore finds old years 5 and 6 in the data file, and the open must not
        // pick them up.
        SaveAnalysis(p);
        Parms() = ParameterSet::BuiltInDefaults();
        ResetDocState();
        IniClearCache();
        const OpenResult r = OpenAnalysisFiles(Work(QStringLiteral("A.KVT")));
        ASSERT_EQ(r.outcome, OpenOutcome::Loaded);
        // An assert inside the loop stops at the first bad round, and the trace gives its number.
        // The text after << is evaluated only on failure, when the list is not empty.
        ASSERT_TRUE(r.warnings.isEmpty()) << FileMessageText(r.warnings[0]).toStdString();
        ASSERT_TRUE(SameParameters(p, Parms()));
    }
}

// A new analysis saved straight after its figures were derived opens with the same figures, the
// same results and no corrections: with shrinking users (no negative licences) and with a
// profile at the top of every field (no derived figure beyond its field).
TEST_F(ProfileFilesTest, DerivedNewAnalysisOpensAsItWasSaved) {
    struct Case {
        double users, growth, servers;
        int comparison;
    };
    // The cases are moderate shrinkage, a full loss of users with no servers at all, every input
    // at its upper limit, and ordinary growth.
    for (const Case& c : {Case{100, -20, 3, 1}, Case{40, -100, 0, 2}, Case{999999, 500, 999999, 2},
                          Case{250, 35, 12, 1}}) {
        SCOPED_TRACE(c.growth);
        ParameterSet p = ParameterSet::BuiltInDefaults();
        p.ComparisonNetwork = c.comparison;
        p.NumYears = 6;
        p.NetCompareName = QStringLiteral("Branch network");
        p.CommonParms.NetworkUsrs = c.users;
        p.CommonParms.EstAnnUserGrwth = c.growth;
        p.CommonParms.Hx2and3 = c.servers;
        // Derives the remaining figures in place from users, growth and servers, so these have to
        // be set beforehand.
        CalcDflts(p);
        ResultSet before;
        ASSERT_TRUE(RunModels(p, before, 2));
        for (int y = 1; y <= p.NumYears; ++y) {
            // Licence counts that followed shrinking users below zero would show up as a negative
            // cost here.
            EXPECT_GE(before.ImpResults[y].TotalCost, 0) << y;
            EXPECT_GE(before.ImpResults[y].CmpTotalCost, 0) << y;
        }

        SaveAnalysis(p);
        Parms() = ParameterSet::BuiltInDefaults();
        ResetDocState();
        IniClearCache();
        const OpenResult r = OpenAnalysisFiles(Work(QStringLiteral("A.KVT")));
        ASSERT_EQ(r.outcome, OpenOutcome::Loaded);
        EXPECT_TRUE(r.warnings.isEmpty()) << FileMessageText(r.warnings[0]).toStdString();
        EXPECT_TRUE(SameParameters(p, Parms()));
        ResultSet after;
        ASSERT_TRUE(RunModels(Parms(), after, 2));
        // The results are compared exactly, not within a tolerance. A derived figure that lost
        // digits in the files would change them, so derived figures must already be rounded to
        // what the files keep.
        EXPECT_TRUE(after == before);
    }
}

// The figures of merit of the example, worked out from its tables (cost of funds 9 %):
//   Today   -88,400 (Corvane's implementation)
//   Year 1  60,306 productivity + 24,300 storage + 26,758 admin + 49,946 mgmt + 28,980 downtime
//           + 3,480 implementation difference = 193,770
//   Year 2  70,488 + 19,080 + 30,870 + 65,555 + 40,008 + 3,540 = 229,541
//   Year 3  82,200 + 23,040 + 35,568 + 85,068 + 54,450 + 3,600 = 283,926
//   Year 4  95,732 + 33,300 + 41,033 + 109,039 + 73,190 + 3,670 = 355,964
//   Year 5  111,348 + 48,420 + 47,158 + 138,320 + 98,874 + 3,750 = 447,870
// NPV = -88,400 + 177,770.64 + 193,200.07 + 219,242.97 + 252,173.87 + 291,084.77 = 1,045,072.32;
// the rate at which these flows have no present value is 238.29 %; Year 1's savings of
// 16,147.50 a month cover the 88,400 in month 6 (5.47 months).
TEST_F(ProfileFilesTest, ExampleAnalysisFiguresOfMerit) {
    for (const char* name : {"EXAMPLE.KVT", "EXAMPLE.HX4"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/") + QLatin1String(name),
                                Work(QLatin1String(name))));
    ASSERT_EQ(OpenAnalysisFiles(Work(QStringLiteral("EXAMPLE.KVT"))).outcome, OpenOutcome::Loaded);
    ResultSet res;
    ASSERT_TRUE(RunModels(Parms(), res, 2));
    const SummaryResultsRec& y1 = res.SummaryResults[1];
    // Today's outlay is not discounted and Year n is divided by 1.09 to the power n: 193,770 /
    // 1.09 gives 177,770.64. The tolerance of 0.01 allows for the two decimals of the expected
    // total.
    EXPECT_NEAR(y1.NetPresentValue, 1045072.32, 0.01);
    EXPECT_NEAR(y1.ReturnRate, 238.29, 0.01);
    // Five months of savings come to 80,737.50, still short of the 88,400; six come to 96,885. The
    // result is the month in which the cost is covered, so 5.47 is rounded up and not to the
    // nearest.
    EXPECT_EQ(y1.BreakEvenMonth, 6);
}
