// The workbook in a real spreadsheet: LibreOffice headless recalculates it (cached values do not
// count) and every view cell (its value, and its text as the spreadsheet shows it in the
// workbook's number formats), the NPV, the IRR and the payback are compared with
// quillon-report run --format json of the same analysis; a workbook whose cached values are wrong
// on purpose recalculates to the right figures; two inputs changed in the workbook give what the
// program gives for the analysis changed the same way.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "../../common/FileTestSupport.h"
#include "../../common/SpreadsheetTestSupport.h"
#include "../../common/WorkbookTestSupport.h"
#include "document/ProgramState.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "model/Results.h"
#include "results/ViewTable.h"
#include "workbook/Workbook.h"
#include "workbook/WorkbookLayout.h"

namespace quillon {
namespace {

using namespace testing_support;

QJsonObject RunJson(const QString& file) {
    const ToolRun r = RunToolInProcess(
        {QStringLiteral("run"), file, QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_TRUE(r.status == 0 || r.status == 4) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Equal to the digits the spreadsheet's file holds (15 significant digits).
bool SameTo15Digits(double a, double b) {
    return std::fabs(a - b) <= 5e-15 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Whether the spreadsheet's value, as its file gives it, lies on a half: the figures are shown in
// whole units, and a number a few units in the last place off a half reads back as the half, so
// the readback alone cannot tell which way the figure rounds. The value itself is compared then.
bool OnAHalf(double v) { return std::fabs(v - std::floor(v)) == 0.5; }

// The program's root search and the spreadsheet's IRR each stop within about a millionth of a
// percentage point of the root.
constexpr double kRateTolerance = 1e-5;

// Every view cell of the JSON against the recalculated workbook: a formula there, whose value the
// program's own format turns into the JSON's text; then the three figures of merit.
void CompareWithJson(const RecalculatedWorkbook& wb, const QJsonObject& json) {
    ASSERT_FALSE(json.isEmpty());
    int compared = 0;
    for (const QJsonValue& vv : json.value(QStringLiteral("views")).toArray()) {
        const QJsonObject view = vv.toObject();
        const int v = view.value(QStringLiteral("view")).toInt();
        const QString sheet = WorkbookViewSheetName(v);
        const QList<TableRowDef> defs = ViewTableRows(v, Parms());
        for (const QJsonValue& rv : view.value(QStringLiteral("rows")).toArray()) {
            const QJsonObject row = rv.toObject();
            const int r = row.value(QStringLiteral("row")).toInt();
            const QJsonArray cells = row.value(QStringLiteral("cells")).toArray();
            const QJsonArray values = row.value(QStringLiteral("values")).toArray();
            const TableRowDef* def = nullptr;
            for (const TableRowDef& d : defs)
                if (d.row == r) def = &d;
            for (int c = 1; c < values.size(); ++c) {
                if (values[c].isNull()) continue;
                const QString where = sheet + QStringLiteral(" row %1 col %2").arg(r).arg(c + 1);
                ASSERT_NE(def, nullptr) << where.toStdString();
                const SpreadsheetCell* cell = wb.cell(sheet, r - 1, c);
                ASSERT_NE(cell, nullptr) << where.toStdString();
                EXPECT_TRUE(cell->formula) << where.toStdString();
                ASSERT_TRUE(cell->value.has_value())
                    << where.toStdString() << " " << cell->text.toStdString();
                const double got = *cell->value;
                const double want = values[c].toDouble();
                if (!OnAHalf(got) || !SameTo15Digits(got, want)) {
                    EXPECT_EQ(FormatTableValue(got, def->format, Parms()).toStdString(),
                              cells[c].toString().toStdString())
                        << where.toStdString() << ": " << got;
                }
                // As the spreadsheet shows it: the program's number format.
                if (!OnAHalf(got)) {
                    EXPECT_EQ(cell->text.toStdString(), cells[c].toString().toStdString())
                        << where.toStdString() << ": " << got;
                }
                if (def->format == ValueFormat::Rate)
                    EXPECT_NEAR(got, want, kRateTolerance) << where.toStdString();
                else
                    EXPECT_TRUE(SameTo15Digits(got, want))
                        << where.toStdString() << ": " << got << " " << want;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100);
    const QJsonObject figures = json.value(QStringLiteral("figures")).toObject();
    const auto figure = [&](const char* key) {
        return figures.value(QLatin1String(key))
            .toObject()
            .value(QStringLiteral("value"))
            .toDouble();
    };
    const std::optional<double> npv = wb.named(QStringLiteral("NPV"));
    const std::optional<double> irr = wb.named(QStringLiteral("IRR"));
    const std::optional<double> payback = wb.named(QStringLiteral("Payback"));
    ASSERT_TRUE(npv && irr && payback);
    EXPECT_TRUE(SameTo15Digits(*npv, figure("npv"))) << *npv << " " << figure("npv");
    EXPECT_NEAR(*irr, figure("irr"), kRateTolerance);
    EXPECT_EQ(*payback, figure("payback"));
}

class SpreadsheetTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { ResetProgramState(); }

    // The analysis as a file: the shipped ones as they are, a random one saved as a data file.
    QString analysisFile(const QString& name) {
        if (!name.startsWith(QStringLiteral("random:"))) return name;
        EXPECT_TRUE(OpenWorkbookAnalysis(name));
        const QString file = dir_.filePath(QStringLiteral("RANDOM.HX4"));
        EXPECT_TRUE(SaveUserParameters(Parms(), file));
        return file;
    }

    QString workbook(const QString& file, const QString& name = QStringLiteral("case.xlsx")) {
        const QString out = dir_.filePath(name);
        const ToolRun r =
            RunToolInProcess({QStringLiteral("xlsx"), file, QStringLiteral("--out"), out});
        EXPECT_TRUE(r.status == 0 || r.status == 4) << r.err.toStdString();
        return out;
    }

    QTemporaryDir dir_;
};

TEST_P(SpreadsheetTest, RecalculatesToTheProgramsFigures) {
    const QString file = analysisFile(GetParam());
    const QJsonObject json = RunJson(file);
    const QString xlsx = workbook(file);
    const RecalculatedWorkbook wb = RecalculateWithLibreOffice(xlsx);
    ASSERT_TRUE(wb.error.isEmpty()) << wb.error.toStdString();
    CompareWithJson(wb, json);
}

INSTANTIATE_TEST_SUITE_P(Analyses, SpreadsheetTest, ::testing::ValuesIn(WorkbookAnalyses()),
                         WorkbookAnalysisTestName);

class SpreadsheetEdits : public SpreadsheetTest {};

// Cached values that are not the figures are not what the spreadsheet shows after the forced
// recalculation: the test above cannot pass on the cached values alone.
TEST_F(SpreadsheetEdits, WrongCachedValuesAreRecalculated) {
    const QString file = QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT");
    const QJsonObject json = RunJson(file);
    ResultSet wrong = Results();
    for (int y = 1; y <= MaxYears; ++y) {
        wrong.ImpResults[y].TotalCost += 1000;
        wrong.AdminResults[y].HrsAddUsr += 7;
        wrong.SummaryResults[y].CostDiff *= 2;
    }
    wrong.SummaryResults[1].NetPresentValue += 12345;
    wrong.SummaryResults[1].ReturnRate += 3;
    wrong.SummaryResults[1].BreakEvenMonth += 5;
    // The layout holds the wrong values as its cached values.
    EXPECT_FALSE(BuildWorkbookLayout(Parms(), wrong).mismatches.isEmpty());
    const QString xlsx = dir_.filePath(QStringLiteral("wrong.xlsx"));
    ASSERT_EQ(WriteAnalysisWorkbook(xlsx, Parms(), wrong), QString());
    const RecalculatedWorkbook wb = RecalculateWithLibreOffice(xlsx);
    ASSERT_TRUE(wb.error.isEmpty()) << wb.error.toStdString();
    CompareWithJson(wb, json);
}

// Sets the cached value of a named input cell in the workbook file (a zip archive) to value.
bool SetWorkbookInput(const QString& xlsx, const QString& name, double value) {
    static const char* script = R"py(
import re, sys, zipfile
path, name, value = sys.argv[1], sys.argv[2], sys.argv[3]
z = zipfile.ZipFile(path)
parts = {i.filename: z.read(i.filename) for i in z.infolist()}
z.close()
wb = parts['xl/workbook.xml'].decode()
target = re.search(r'<definedName name="%s">([^<]*)</definedName>' % re.escape(name), wb).group(1)
sheet_name = re.match(r"'?(.*?)'?!", target).group(1)
m = re.match(r".*!\$([A-Z]+)\$(\d+)", target)
cell = m.group(1) + m.group(2)
sheets = re.findall(r'<sheet name="([^"]*)" sheetId="\d+" r:id="rId(\d+)"', wb)
index = [n for n, _ in sheets].index(sheet_name) + 1
part = 'xl/worksheets/sheet%d.xml' % index
xml = parts[part].decode()
xml, n = re.subn(r'(<c r="%s"[^>]*>)<v>[^<]*</v>' % cell, r'\g<1><v>%s</v>' % value, xml)
assert n == 1, (part, cell)
parts[part] = xml.encode()
out = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)
for k, v in parts.items():
    out.writestr(k, v)
out.close()
)py";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(script), xlsx, name,
                                        QString::number(value, 'g', 17)});
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << p.readAll().toStdString();
    return ok;
}

// Replaces "key=..." in the section of an INI-format file.
bool SetIniValue(const QString& file, const QString& section, const QString& key, double value) {
    QString text = QString::fromLatin1(ReadAll(file));
    const QRegularExpression re(QStringLiteral(R"((\[%1\][^\[]*?\n%2=)[^\r\n]*)")
                                    .arg(QRegularExpression::escape(section), key));
    if (!re.match(text).hasMatch()) return false;
    text.replace(re, QStringLiteral("\\1") + QString::number(value, 'g', 17));
    return WriteAll(file, text.toLatin1());
}

TEST_F(SpreadsheetEdits, ChangedInputsGiveTheProgramsFiguresForTheChangedAnalysis) {
    // A copy of the example, so that its files can be changed.
    const QString kvt = dir_.filePath(QStringLiteral("EXAMPLE.KVT"));
    const QString hx4 = dir_.filePath(QStringLiteral("EXAMPLE.HX4"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT"), kvt));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.HX4"), hx4));
    const QString xlsx = workbook(kvt);
    const double users = Parms().CommonParms.NetworkUsrs + 137;
    const double costOfFunds = Parms().SummaryParms.CostofFunds + 3.5;

    ASSERT_TRUE(SetWorkbookInput(xlsx, QStringLiteral("Common_Parameters_NetworkUsrs"), users));
    ASSERT_TRUE(SetWorkbookInput(xlsx, QStringLiteral("Summary_CostofFunds"), costOfFunds));
    const RecalculatedWorkbook wb = RecalculateWithLibreOffice(xlsx);
    ASSERT_TRUE(wb.error.isEmpty()) << wb.error.toStdString();

    // The analysis changed the same way: the users in the data file, the cost of funds in both
    // files (the common file's shared value is read last).
    ASSERT_TRUE(SetIniValue(hx4, QStringLiteral("Common Parameters"), QStringLiteral("NetworkUsrs"),
                            users));
    ASSERT_TRUE(
        SetIniValue(hx4, QStringLiteral("Summary"), QStringLiteral("CostofFunds"), costOfFunds));
    ASSERT_TRUE(SetIniValue(kvt, QStringLiteral("Common Parameters"), QStringLiteral("CostOfFunds"),
                            costOfFunds));
    const QJsonObject json = RunJson(kvt);
    ASSERT_EQ(Parms().CommonParms.NetworkUsrs, users);
    ASSERT_EQ(Parms().SummaryParms.CostofFunds, costOfFunds);
    CompareWithJson(wb, json);
    // The figures did move.
    const QJsonObject before = RunJson(QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT"));
    EXPECT_NE(before.value(QStringLiteral("figures")).toObject().value(QStringLiteral("npv")),
              json.value(QStringLiteral("figures")).toObject().value(QStringLiteral("npv")));
}

}  // namespace
}  // namespace quillon
