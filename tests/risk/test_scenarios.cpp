// Break-even values and named scenarios over the example analysis: the values checked against
// the models just before and after them, scenarios against the same inputs set by hand, their
// file form, and the scenarios command of quillon-report.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>

#include "../common/FileTestSupport.h"
#include "../common/RiskTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "document/DocState.h"
#include "document/Document.h"
#include "model/EstimatedInputs.h"
#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "model/Scenarios.h"
#include "risk/BreakEven.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskInputs.h"
#include "risk/Scenarios.h"
#include "support/Format.h"
#include "support/Globals.h"

using namespace quillon;
using quillon::testenv::RiskTest;
using quillon::testing_support::ReadAll;
using quillon::testing_support::RunToolInProcess;
using quillon::testing_support::ToolRun;
using quillon::testing_support::WriteAll;

namespace {

// An unknown key throws with the key as its text, so a misspelt key ends the test with that name
// in the report instead of a null pointer being read. The reference is to the entry found, not to
// a copy.
const RiskInput& Input(const char* key) {
    const RiskInput* in = FindRiskInput(QString::fromLatin1(key));
    if (!in) throw std::runtime_error(key);
    return *in;
}

// The NPV of p with one input at v, the others as entered.
double NpvAt(const ParameterSet& p, const RiskInput& in, double v) {
    // The input is set in a copy, while p is handed over as the set with the figures entered.
    // Percentage inputs scale those: 150 gives one and a half times the hours in p, however often
    // work is set.
    ParameterSet work = p;
    in.set(work, p, v);
    const RunFigures f = RunFiguresOf(work);
    // ASSERT_TRUE returns without a value and cannot stand in a function that returns one, so a
    // failed run is noted here and its figure is still returned.
    EXPECT_TRUE(f.ok);
    return f.npv;
}

// Every break-even value of a sensitivity: the NPV has turned at it and has not just before it
// (seen from the figure entered); where there is none, the NPV keeps its sign at both ends of
// the field range.
void ExpectBreakEvensAgreeWithTheModels(const ParameterSet& p) {
    // Paying means an NPV strictly above zero, here and in each comparison below, so an NPV of
    // exactly zero counts as not paying. The same checks therefore serve an analysis that pays and
    // one that does not.
    const SensitivityResult s = RunSensitivity(p);
    ASSERT_TRUE(s.ok) << s.message.toStdString();
    const bool pays = s.base.npv > 0;
    // Counts the inputs that turn. Without the check at the end, a search that found no value for
    // any input could pass on the sign checks at the range ends alone.
    int found = 0;
    for (const SensitivityRow& r : s.rows) {
        SCOPED_TRACE(r.key.toStdString());
        const RiskInput& in = *FindRiskInput(r.key);
        const double entered = in.get(p);
        if (!r.breakEven) {
            // The figure entered may lie outside the input's field range, so the ends tested are
            // those of the range widened to take it in. The break-even value is held to the same
            // widened range further down.
            EXPECT_EQ(NpvAt(p, in, std::min(in.range.min, entered)) > 0, pays);
            EXPECT_EQ(NpvAt(p, in, std::max(in.range.max, entered)) > 0, pays);
            continue;
        }
        ++found;
        const double be = *r.breakEven;
        EXPECT_GE(be, std::min(in.range.min, entered));
        EXPECT_LE(be, std::max(in.range.max, entered));
        // dir points from the figure entered towards the value, so be - dir * eps lies a little on
        // the entered side. With 46000 entered and a value of 31280, dir is -1, eps is 0.0046 and
        // the point tested is 31280.0046. The lower bound of 1 in eps keeps a step when the figure
        // entered is zero.
        const double dir = be > entered ? 1 : -1;
        const double eps = 1e-7 * std::max(1.0, std::fabs(entered));
        EXPECT_NE(NpvAt(p, in, be) > 0, pays) << be;
        // Together with the check before it, this brackets the turn to within eps. The loop that
        // follows tries nine points in between: with 100 entered and a value of 264.4 they run
        // from 116.44 to 247.96, and a turn at one of them would mean that the value found is not
        // the nearest.
        EXPECT_EQ(NpvAt(p, in, be - dir * eps) > 0, pays) << be;
        // Nothing turns between the figure entered and the value.
        for (int k = 1; k < 10; ++k)
            EXPECT_EQ(NpvAt(p, in, entered + (be - entered) * k / 10) > 0, pays) << k;
    }
    EXPECT_GT(found, 0);
}

// Builds a record as given, without the checks AddScenario makes, so tests can also hold unusable
// keys and figures. The name is read as UTF-8, which lets it carry characters outside the code
// page.
ScenarioRec Scenario(const char* name, QList<ScenarioValue> values) {
    return {QString::fromUtf8(name), values};
}

}  // namespace

TEST_F(RiskTest, BreakEvenValuesAgreeWithTheModelsRunBeforeAndAfterThem) {
    ExpectBreakEvensAgreeWithTheModels(example_);
    // An analysis that does not pay as entered: the values where it starts to.
    const ParameterSet losing =
        ApplyScenario(example_, Scenario("x", {{QStringLiteral("Corvane.ManagementHours"), 400}}));
    // The second half is only a different case if four times the management hours really turn the
    // NPV negative, so this is made sure of before the values are compared.
    ASSERT_LT(RunFiguresOf(losing).npv, 0);
    ExpectBreakEvensAgreeWithTheModels(losing);
}

TEST_F(RiskTest, BreakEvenOfAnInputWhoseEffectIsKnown) {
    // The NPV falls as Corvane's management hours rise: it turns above the figure entered, and a
    // scenario at the value found lands on the turn.
    const RiskInput& hours = Input("Corvane.ManagementHours");
    const RunFigures base = RunFiguresOf(example_);
    // The search is given the figures of the unchanged analysis along with the set itself; their
    // sign is what the value found has to reverse.
    const std::optional<double> be = FindBreakEven(hours, example_, base);
    ASSERT_TRUE(be);
    // This input is a percentage of the hours entered, so 100 stands for the analysis as it is. A
    // higher value means that the hours have to grow before the move stops paying.
    EXPECT_GT(*be, 100);
    EXPECT_LT(NpvAt(example_, hours, *be + 0.01), 0);
    EXPECT_GT(NpvAt(example_, hours, *be - 0.01), 0);
    // Without a run that works there is nothing to turn.
    EXPECT_FALSE(FindBreakEven(hours, example_, RunFigures()));
}

TEST_F(RiskTest, BreakEvenTextsSayTheDirectionAndTheDistance) {
    // The sentences put a no-break space between a number and its percent sign, so a line cannot
    // be broken there; the cells use a plain space. Leaving this out of the wanted texts would
    // give strings that look the same and differ.
    const QString nb(QChar(0xA0));
    // The rows are filled in by hand, so the texts do not hang on the models. The distances follow
    // from base and value: 31280 / 46000 is 0.68, hence -32 %, and 264.4 against 100 is +164.4,
    // shown as +164 %.
    SensitivityRow salary;
    salary.key = QStringLiteral("UserSalary");
    salary.decimals = 2;
    salary.base = 46000;
    salary.breakEven = 31280;
    SensitivityRow hours;
    hours.key = QStringLiteral("Corvane.ManagementHours");
    hours.unit = RiskUnit::Percent;
    hours.decimals = 1;
    hours.base = 100;
    hours.breakEven = 264.4;
    SensitivityRow none;
    none.key = QStringLiteral("Users");
    none.base = 400;
    SensitivityResult s;
    // The rows are deliberately not in order of distance: hours at 164 % stands before salary at
    // 32 %, and the sentences have to come out the other way round.
    s.rows = {hours, none, salary};
    s.base.ok = true;
    s.base.npv = 1000;
    EXPECT_EQ(BreakEvenCell(salary), QStringLiteral("31,280.00 (-32 %)"));
    EXPECT_EQ(BreakEvenCell(hours), QStringLiteral("264.4 (+164 %)"));
    EXPECT_EQ(BreakEvenCell(none), QStringLiteral("does not turn"));
    // The closest first; a row that does not turn says nothing.
    const QStringList pays = BreakEvenSentences(s);
    ASSERT_EQ(pays.size(), 2);
    SCOPED_TRACE(pays.join('\n').toStdString());
    EXPECT_EQ(pays[0], QStringLiteral("The move stops paying if the average user salary falls "
                                      "below $31,280, 32") +
                           nb + QStringLiteral("% under the figure entered."));
    EXPECT_EQ(pays[1], QStringLiteral("The move stops paying if the management time of Corvane "
                                      "rises above 264.4") +
                           nb + QStringLiteral("% of the figures entered, 164") + nb +
                           QStringLiteral("% over the figure entered."));
    // Only the sign of the base NPV changes. The direction, falls below, stays as it was, while
    // stops paying becomes starts paying.
    s.base.npv = -1000;
    EXPECT_TRUE(BreakEvenSentences(s)[0].startsWith(
        QStringLiteral("The move starts paying if the average user salary falls below")));
    // The second argument limits the number of sentences, so one is left of the two rows that
    // turn.
    EXPECT_EQ(BreakEvenSentences(s, 1).size(), 1);
    // The currency and separators of the international settings in force.
    Intl().sCurrency = QStringLiteral("EUR ");
    // These settings are changed last because the texts checked above need the dollar sign and the
    // comma between thousands. With the point in its place, 31280 reads 31.280.
    Intl().sThousand = QStringLiteral(".");
    Intl().sDecimal = QStringLiteral(",");
    EXPECT_TRUE(BreakEvenSentences(s)[0].contains(QStringLiteral("31.280")));
}

TEST_F(RiskTest, AScenarioGivesTheFiguresOfTheSameInputsSetByHand) {
    ParameterSet p = example_;
    p.Scenarios = {Scenario("Cautious", {{QStringLiteral("UserSalary"), 36000},
                                         {QStringLiteral("Corvane.ManagementHours"), 150},
                                         {QStringLiteral("CostOfFunds"), 12}})};
    // The same three changes made directly in the fields. The salary and the cost of funds replace
    // the figures entered, whereas the 150 of the management hours is a percentage and becomes a
    // factor of 1.5.
    ParameterSet byHand = example_;
    byHand.GlobalParms.AvgUserSal = 36000;
    byHand.SummaryParms.CostofFunds = 12;
    MgmtParmsRec& m = byHand.MgmtParms[NosCorvane];
    // The list holds pointers, so each of the nine figures is scaled in place in byHand; a list of
    // values would scale copies and leave the record as it was.
    for (double* h : {&m.Server, &m.Desktop, &m.SWLic, &m.Security, &m.SWDist, &m.Virus, &m.PrintQ,
                      &m.Router, &m.Other})
        *h *= 1.5;
    // The management figures of all systems are compared, so a scenario that missed one of the
    // nine, or also scaled another system's hours, would fail here.
    EXPECT_EQ(ApplyScenario(p, p.Scenarios[0]).MgmtParms, byHand.MgmtParms);

    const QList<ScenarioFigures> figures = RunScenarios(p);
    // The first entry is the analysis as entered and the scenarios follow it, so one scenario
    // gives two entries and Cautious stands at index 1.
    ASSERT_EQ(figures.size(), 2);
    EXPECT_EQ(figures[0].figures, RunFiguresOf(example_));
    EXPECT_EQ(figures[1].name, QStringLiteral("Cautious"));
    EXPECT_EQ(figures[1].figures, RunFiguresOf(byHand));
    // Shows that the scenario has an effect. If its values were ignored on both sides, the
    // comparison with the figures set by hand would prove nothing.
    EXPECT_NE(figures[1].figures.npv, figures[0].figures.npv);
    ResultSet r;
    ASSERT_TRUE(RunModels(byHand, r, 2));
    // The list starts with the first year at index 0, while SummaryResults is read from index 1,
    // hence y - 1 against y below. The size is asserted first because the loop indexes by
    // NumYears.
    ASSERT_EQ(figures[1].cumulativeSavings.size(), byHand.NumYears);
    for (int y = 1; y <= byHand.NumYears; ++y)
        EXPECT_DOUBLE_EQ(figures[1].cumulativeSavings[y - 1], r.SummaryResults[y].CumBenefit);
    // The analysis itself keeps its figures.
    EXPECT_EQ(p.GlobalParms.AvgUserSal, example_.GlobalParms.AvgUserSal);
}

TEST_F(RiskTest, ScenarioNamesAndEditsFollowTheirRules) {
    QList<ScenarioRec> list;
    QString error;
    EXPECT_TRUE(AddScenario(list, QStringLiteral("  Cautious "), &error));
    EXPECT_EQ(list[0].name, QStringLiteral("Cautious"));
    // Names are trimmed before they are judged, so three spaces count as no name, and letter case
    // is ignored when looking for a duplicate. The message quotes the name as it was typed,
    // cautious and not Cautious.
    const struct {
        const char* name;
        const char* error;
    } refused[] = {
        {"   ", "A scenario needs a name."},
        {"cautious", "A scenario named \"cautious\" exists already."},
        {"two\nlines", "The name of a scenario cannot hold control characters."},
        {"0123456789012345678901234567890123456789012345678901234567890",
         "The name of a scenario is at most 60 characters long."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AddScenario(list, QString::fromUtf8(c.name), &error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    EXPECT_TRUE(AddScenario(list, QStringLiteral("Bold"), &error));
    // Bold stands at index 1 because none of the refused names was added. It may not take the name
    // of the other scenario in different letters, but that scenario may take its own name in
    // capitals: the record being renamed is left out of the search for duplicates.
    EXPECT_FALSE(RenameScenario(list, 1, QStringLiteral("CAUTIOUS"), &error));
    EXPECT_TRUE(RenameScenario(list, 0, QStringLiteral("CAUTIOUS"), &error));
    EXPECT_EQ(list[0].name, QStringLiteral("CAUTIOUS"));
    // Figures outside an input's field range, and keys of no input, cannot be used.
    const QStringList problems =
        ScenarioProblems(Scenario("x", {{QStringLiteral("UserSalary"), -1},
                                        {QStringLiteral("Nothing"), 1},
                                        {QStringLiteral("Corvane.Maintenance"), 1000}}));
    // Two of the three values are at fault. The 1000 is the upper end of its range and still
    // counts as inside; the problems come in the order of the values.
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("Average user salary: -1 is outside")));
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("Unknown input: Nothing")));
}

// The keys and ranges exist twice, once for reading scenarios from a file and once for the risk
// inputs. An input added, moved or given another range in one of them has to change in the other
// as well, or this test fails.
TEST_F(RiskTest, TheKeysOfTheScenariosAreThoseOfTheInputsWithTheirRanges) {
    QStringList keys;
    for (const RiskInput& in : RiskInputs()) {
        keys << in.key;
        EXPECT_EQ(EstimatedInputRange(in.key), in.range) << in.key.toStdString();
    }
    EXPECT_EQ(EstimatedInputKeys(), keys);
    // Keys are found whatever their letter case, but only as a whole: the system's prefix alone
    // names no input.
    EXPECT_EQ(EstimatedInputRange(QStringLiteral("corvane.storageprice")),
              Input("Corvane.StoragePrice").range);
    EXPECT_FALSE(EstimatedInputRange(QStringLiteral("Corvane.")));
}

TEST_F(RiskTest, ScenariosSurviveSaveAndReopenByteForByte) {
    const QString file = path(QStringLiteral("A.HX4"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"), file));
    ParameterSet p = example_;
    // Names that the file's rules would change if written plainly: quotes, a leading semicolon,
    // separators of the figures, and a text outside the code page.
    p.Scenarios = {Scenario("\"Cautious\" case", {{QStringLiteral("UserSalary"), 36000.5}}),
                   Scenario("; a=b, c", {{QStringLiteral("Comparison.Maintenance"), 80},
                                         {QStringLiteral("CostOfFunds"), 0.1}}),
                   Scenario("Vorsicht \xe2\x80\x93 \xe5\x8c\x97\xe4\xba\xac", {})};
    // The target is a full copy of the example's data file, so the scenarios go into a file that
    // already holds other sections.
    ASSERT_TRUE(SaveParameters(p, file));
    const QByteArray saved = ReadAll(file);
    // The cache of the profile routines is emptied first, so that the load reads what the save put
    // on disk.
    IniClearCache();
    ParameterSet q = ParameterSet::BuiltInDefaults();
    {
        // The corrections are gathered by an object that is alive during the load and is not
        // handed to it, so it has to be declared first. The block ends it before the next save.
        LoadCorrections corrections;
        ASSERT_TRUE(LoadParameters(q, file));
        EXPECT_TRUE(corrections.lines().isEmpty()) << corrections.lines().join('\n').toStdString();
    }
    EXPECT_EQ(q.Scenarios, p.Scenarios);
    // Saving what was just read has to give the same bytes. Quotes doubled at each save, or
    // figures that gain or lose digits, would show up here.
    ASSERT_TRUE(SaveParameters(q, file));
    EXPECT_EQ(ReadAll(file), saved);
    // No scenarios: no section.
    q.Scenarios.clear();
    // The file still holds the section from the save before, so an empty list has to remove it and
    // not merely leave it unwritten.
    ASSERT_TRUE(SaveParameters(q, file));
    EXPECT_FALSE(ReadAll(file).contains("[Scenarios]"));
}

TEST_F(RiskTest, StoredScenarioFiguresOutsideTheirRangesAreCorrectedWithAWarning) {
    const QString file = path(QStringLiteral("A.HX4"));
    QByteArray bytes = ReadAll(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"));
    // The first scenario mixes a figure below its range, an unknown key, a text that is no number,
    // a figure above its range, and a key given twice in different letters. The names add an empty
    // one, a repeat of Odd in small letters, and one without quotes.
    bytes +=
        "\r\n[Scenarios]\r\nCount=4\r\nName1=\"Odd\"\r\n"
        "Values1=UserSalary=-5,Nothing=3,CostOfFunds=abc,Corvane.Maintenance=5000,"
        "usersalary=7\r\nName2=\"\"\r\nName3=\"odd\"\r\nName4=Plain\r\nValues4=Users=10\r\n";
    ASSERT_TRUE(WriteAll(file, bytes));
    IniClearCache();
    ParameterSet q = ParameterSet::BuiltInDefaults();
    LoadCorrections corrections;
    ASSERT_TRUE(LoadParameters(q, file));
    // Two of the four names are left. Figures out of range are moved to the nearest end and kept,
    // while entries that cannot be read or come a second time are dropped; for UserSalary the
    // first entry wins, so it is 0 and not 7.
    ASSERT_EQ(q.Scenarios.size(), 2);
    EXPECT_EQ(q.Scenarios[0], Scenario("Odd", {{QStringLiteral("UserSalary"), 0},
                                               {QStringLiteral("Corvane.Maintenance"), 1000}}));
    EXPECT_EQ(q.Scenarios[1], Scenario("Plain", {{QStringLiteral("Users"), 10}}));
    // One line for each correction, in the order the file is read: the values of a scenario from
    // left to right, then the next name.
    const QStringList expected = {
        QStringLiteral("[Scenarios] Values1 UserSalary: -5 becomes 0"),
        QStringLiteral("[Scenarios] Values1: \"Nothing=3\" cannot be used and is left out"),
        QStringLiteral("[Scenarios] Values1: \"CostOfFunds=abc\" cannot be used and is left out"),
        QStringLiteral("[Scenarios] Values1 Corvane.Maintenance: 5000 becomes 1000"),
        QStringLiteral("[Scenarios] Values1: \"usersalary=7\" cannot be used and is left out"),
        QStringLiteral("[Scenarios] Name2: \"\" cannot be used and is left out"),
        QStringLiteral("[Scenarios] Name3: \"odd\" cannot be used and is left out"),
    };
    EXPECT_EQ(corrections.lines(), expected);
}

namespace {

// A copy of the example analysis in dir: its common file's path.
QString CopyExample(const QString& dir) {
    // Both files are needed: the command is given the .KVT, but the scenarios are stored in the
    // .HX4 next to it.
    for (const char* name : {"EXAMPLE.KVT", "EXAMPLE.HX4"})
        QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/") + QLatin1String(name),
                    dir + QLatin1Char('/') + QLatin1String(name));
    return dir + QStringLiteral("/EXAMPLE.KVT");
}

// Output that is not JSON gives an empty object and no error, so each caller first asserts the
// status of the run.
QJsonObject Json(const ToolRun& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

}  // namespace

TEST_F(RiskTest, ScenariosCommandAddsReplacesAndRemovesInTheDataFile) {
    const QString kvt = CopyExample(path(QString()));
    const QString data = path(QStringLiteral("EXAMPLE.HX4"));
    const QByteArray original = ReadAll(data);
    const QString s = QStringLiteral("scenarios");

    const ToolRun none =
        RunToolInProcess({s, kvt, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(none.status, ReportExit::Ok) << none.err.toStdString();
    EXPECT_TRUE(Json(none)[QStringLiteral("scenarios")].toArray().isEmpty());

    const ToolRun added =
        RunToolInProcess({s, kvt, QStringLiteral("--add"), QStringLiteral("Cautious"),
                          QStringLiteral("--set"), QStringLiteral("usersalary=36000"),
                          QStringLiteral("--set"), QStringLiteral("Corvane.ManagementHours=150"),
                          QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(added.status, ReportExit::Ok) << added.err.toStdString();
    const QJsonArray list = Json(added)[QStringLiteral("scenarios")].toArray();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject o = list[0].toObject();
    EXPECT_EQ(o[QStringLiteral("name")].toString(), QStringLiteral("Cautious"));
    // The key was typed as usersalary on the command line and comes back in the input's own
    // spelling.
    EXPECT_EQ(o[QStringLiteral("values")].toObject()[QStringLiteral("UserSalary")].toDouble(),
              36000);
    // The figures are those of the models on the same inputs.
    ParameterSet p = example_;
    p.Scenarios = {Scenario("Cautious", {{QStringLiteral("UserSalary"), 36000},
                                         {QStringLiteral("Corvane.ManagementHours"), 150}})};
    const ScenarioFigures f = RunScenario(p, &p.Scenarios[0]);
    EXPECT_DOUBLE_EQ(o[QStringLiteral("npv")].toDouble(), f.figures.npv);
    EXPECT_DOUBLE_EQ(o[QStringLiteral("irr")].toDouble(), *f.figures.irr);
    EXPECT_DOUBLE_EQ(o[QStringLiteral("payback")].toDouble(), *f.figures.payback);
    const QJsonArray cum = o[QStringLiteral("cumulativeSavings")].toArray();
    ASSERT_EQ(cum.size(), f.cumulativeSavings.size());
    for (int y = 0; y < cum.size(); ++y)
        EXPECT_DOUBLE_EQ(cum[y].toDouble(), f.cumulativeSavings[y]);
    // Only the scenarios' section was added to the data file.
    const QByteArray withOne = ReadAll(data);
    // The old content is trimmed because its closing line ends need not stay where they were;
    // everything before them has to stand unchanged at the start of the file.
    EXPECT_TRUE(withOne.startsWith(original.trimmed()));
    EXPECT_TRUE(
        withOne.contains("[Scenarios]\r\nCount=1\r\nName1=\"Cautious\"\r\n"
                         "Values1=UserSalary=36000,Corvane.ManagementHours=150\r\n"));

    // The same name in other letters replaces it; the text output lists what it sets.
    const ToolRun replaced =
        RunToolInProcess({s, kvt, QStringLiteral("--add"), QStringLiteral("CAUTIOUS"),
                          QStringLiteral("--set"), QStringLiteral("CostOfFunds=12")});
    ASSERT_EQ(replaced.status, ReportExit::Ok) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.contains(QStringLiteral("CAUTIOUS\n  Cost of funds (%): 12.00\n")))
        << replaced.out.toStdString();
    // Replacing does not merge: the new record has only the cost of funds, and the salary set
    // earlier is gone. The name takes the new spelling too.
    EXPECT_FALSE(ReadAll(data).contains("UserSalary=36000"));

    // Refused requests leave the file as it was.
    const QByteArray before = ReadAll(data);
    // Each entry breaks one rule: a key that is only part of a real one, a figure out of range, a
    // text for a number, a blank name, a name not in the file, two actions at once, and --set
    // without --add.
    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{QStringLiteral("--add"), QStringLiteral("X"), QStringLiteral("--set"),
          QStringLiteral("Salary=3")},
         "Unknown input: Salary"},
        {{QStringLiteral("--add"), QStringLiteral("X"), QStringLiteral("--set"),
          QStringLiteral("UserSalary=-3")},
         "Average user salary: -3 is outside the input's range"},
        {{QStringLiteral("--add"), QStringLiteral("X"), QStringLiteral("--set"),
          QStringLiteral("UserSalary=many")},
         "UserSalary takes a number, not many"},
        {{QStringLiteral("--add"), QStringLiteral(" ")}, "A scenario needs a name."},
        {{QStringLiteral("--remove"), QStringLiteral("Bold")}, "No scenario is named \"Bold\"."},
        {{QStringLiteral("--remove"), QStringLiteral("X"), QStringLiteral("--add"),
          QStringLiteral("Y")},
         "--add and --remove do not go together"},
        {{QStringLiteral("--set"), QStringLiteral("UserSalary=3")}, "--set of scenarios gives"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        const ToolRun run = RunToolInProcess(QStringList{s, kvt} + c.args);
        // A bad figure on the command line is refused outright as a usage error, unlike one
        // already stored in the file, which is moved into its range with a warning.
        EXPECT_EQ(run.status, ReportExit::Usage);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(ReadAll(data), before);
    }

    // Removing the last scenario gives the file back as it was (the profile routines keep the
    // blank line that stood before the section).
    const ToolRun removed =
        RunToolInProcess({s, kvt, QStringLiteral("--remove"), QStringLiteral("cautious")});
    ASSERT_EQ(removed.status, ReportExit::Ok) << removed.err.toStdString();
    EXPECT_EQ(ReadAll(data).trimmed(), original.trimmed());
}

TEST_F(RiskTest, ScenariosCommandWarnsOfCorrectedFiguresAndWritesNoFileItCannotUse) {
    const QString kvt = CopyExample(path(QString()));
    const QString data = path(QStringLiteral("EXAMPLE.HX4"));
    ASSERT_TRUE(WriteAll(
        data, ReadAll(data) + "\r\n[Scenarios]\r\nCount=1\r\nName1=Odd\r\nValues1=Users=-5\r\n"));
    const QByteArray stored = ReadAll(data);
    const ToolRun run = RunToolInProcess(
        {QStringLiteral("scenarios"), kvt, QStringLiteral("--format"), QStringLiteral("csv")});
    // The stored -5 is corrected while loading, and the command reports this with a status other
    // than Ok even though it prints the whole table. The check of the message stops before the new
    // figure, so it does not depend on the lower end of the range.
    EXPECT_EQ(run.status, ReportExit::Unavailable);
    EXPECT_TRUE(run.err.contains(QStringLiteral("[Scenarios] Values1 Users: -5 becomes ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\r\nOdd,"))) << run.out.toStdString();
    EXPECT_EQ(ReadAll(data), stored);  // opening writes nothing

    // A common file whose data file is missing has nowhere to keep scenarios.
    ASSERT_TRUE(QFile::remove(data));
    const ToolRun lost = RunToolInProcess(
        {QStringLiteral("scenarios"), kvt, QStringLiteral("--add"), QStringLiteral("X")});
    EXPECT_EQ(lost.status, ReportExit::NothingWritten);
    EXPECT_TRUE(lost.err.contains(QStringLiteral("could not be used; nothing was changed")));
    // The refused --add must not create a data file that holds nothing but the scenario.
    EXPECT_FALSE(QFile::exists(data));
}

TEST_F(RiskTest, AFailedSaveOfTheScenariosSaysSoAndKeepsTheFile) {
    const QString kvt = CopyExample(path(QString()));
    const QString data = path(QStringLiteral("EXAMPLE.HX4"));
    const QByteArray before = ReadAll(data);
    // An immutable data file cannot be replaced, also by root.
    ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), data}), 0);
    // No assertion stands between setting the flag and clearing it, since one that failed would
    // leave the file immutable and the test's directory could not be removed. The run is judged
    // only after the flag is cleared.
    const ToolRun run = RunToolInProcess(
        {QStringLiteral("scenarios"), kvt, QStringLiteral("--add"), QStringLiteral("X")});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), data});
    EXPECT_EQ(run.status, ReportExit::OutputFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Could not save file: ") + data))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(ReadAll(data), before);
    // The two files are the copies of EXAMPLE.KVT and EXAMPLE.HX4; a third would be the remains of
    // the save that failed.
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files).size(), 2);  // no temporary file left
}

TEST_F(RiskTest, SensitivityCommandGivesTheBreakEvenValues) {
    const QString kvt = QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.KVT");
    const ToolRun json = RunToolInProcess(
        {QStringLiteral("sensitivity"), kvt, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, ReportExit::Ok) << json.err.toStdString();
    const QJsonArray inputs = Json(json)[QStringLiteral("inputs")].toArray();
    // The wanted values are worked out here from the same analysis and compared index by index, so
    // the command also has to keep the order of the rows.
    const SensitivityResult s = RunSensitivity(example_);
    ASSERT_EQ(inputs.size(), s.rows.size());
    int nulls = 0;
    for (int i = 0; i < inputs.size(); ++i) {
        const QJsonObject o = inputs[i].toObject();
        SCOPED_TRACE(s.rows[i].key.toStdString());
        EXPECT_EQ(o[QStringLiteral("key")].toString(), s.rows[i].key);
        if (s.rows[i].breakEven) {
            EXPECT_DOUBLE_EQ(o[QStringLiteral("breakEven")].toDouble(), *s.rows[i].breakEven);
            EXPECT_DOUBLE_EQ(o[QStringLiteral("breakEvenDistance")].toDouble(),
                             *BreakEvenDistance(s.rows[i]));
        } else {
            // The key has to be present with a JSON null. A missing key reads as undefined, for
            // which isNull() is false.
            EXPECT_TRUE(o[QStringLiteral("breakEven")].isNull());
            ++nulls;
        }
    }
    // Both kinds of row have to occur in the example, or one of the two branches above would go
    // untested.
    EXPECT_GT(nulls, 0);
    EXPECT_LT(nulls, inputs.size());
    // Text and CSV carry them too.
    const ToolRun text = RunToolInProcess({QStringLiteral("sensitivity"), kvt});
    EXPECT_TRUE(text.out.contains(QStringLiteral("NPV turns at")));
    EXPECT_TRUE(text.out.contains(BreakEvenCell(s.rows[1])));
}
