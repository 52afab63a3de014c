/*
 * Produces the text table of a result view, either whole or one cell at a time. A row builder per
 * view lists numbered row definitions holding a caption, a function that reads the value, a format
 * and a rule for the columns it appears in, while ViewTableGeometry separately fixes the size of
 * the table. A cell is made by finding the definition of its row, mapping its column to a model
 * year, reading the value and formatting it. Row numbers without a definition become blank lines.
 * A failing cell shows the unavailable text and records the error while the rest of the table is
 * still filled.
 */
#include "results/ViewTable.h"

#include <cmath>
#include <span>
#include <utility>

#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kModule[] = "VIEW";

using ValueFn = std::function<double(const ResultSet&, int)>;

// A field of one result record per year, checked for the year range of the arrays.
template <typename Rec>
ValueFn Field(YearArray<Rec> ResultSet::*arr, double Rec::*field) {
    // Captures pointers to members rather than data, so rows can be defined before there are
    // results; the result set is passed in when a cell is read. Year 0, which ColumnModelYear
    // gives for a column without a year, is rejected here.
    return [arr, field](const ResultSet& r, int y) {
        if (y < 1 || y > MaxYears) RaiseError(VbErr::SubscriptOutOfRange);
        return (r.*arr)[y].*field;
    };
}

// A field read from the year-1 record whatever the column (NPV, rate and payback).
ValueFn YearOneField(double SummaryResultsRec::*field) {
    // Used with the TodayOnly rule, so the figure appears once, in the Today column, instead of
    // repeating across the years.
    return [field](const ResultSet& r, int) { return r.SummaryResults[1].*field; };
}

QString Indented(const QString& text) { return QString(IndentBlanks, QLatin1Char(' ')) + text; }

// The heading row of the comparison network: the given text when comparing with the existing
// network, the name of the other network otherwise.
QString NetworkHeading(const ParameterSet& p, int32_t existingId) {
    return p.ComparisonNetwork == NosExisting ? DllLoadString(existingId) : p.NetCompareName;
}

// Collects row definitions in call order. Row numbers are given explicitly and nothing checks
// them: a skipped number becomes a blank line, and of two equal numbers FindRow returns the one
// added first.
struct RowBuilder {
    QList<TableRowDef> rows;

    void heading(int row, const QString& caption, bool emphasised) {
        TableRowDef d;
        d.row = row;
        d.caption = caption;
        d.emphasised = emphasised;
        rows.append(std::move(d));
    }
    void value(int row, const QString& caption, ValueFn fn, ValueFormat fmt,
               YearRule rule = YearRule::All) {
        TableRowDef d;
        d.row = row;
        d.caption = caption;
        // CellText tests this flag before it calls the value function, so a heading, which has no
        // function, is never read as a number.
        d.hasValue = true;
        d.format = fmt;
        d.rule = rule;
        d.value = std::move(fn);
        rows.append(std::move(d));
    }
};

constexpr auto M = ValueFormat::Money;
constexpr auto H = ValueFormat::Hours;
constexpr auto S = ValueFormat::Storage;

// Lays out the two networks with the same eight items: rows 3 to 10 and 13 to 20 under headings at
// 2 and 12, with the savings at 22. Rows 11 and 21 stay blank.
QList<TableRowDef> ImplementRows(const ParameterSet& p) {
    using R = ImpResultsRec;
    const auto A = &ResultSet::ImpResults;
    RowBuilder b;
    struct Item {
        int32_t id, cmpId;
        double R::*field;
        double R::*cmpField;
    };
    // Holds string ids and member pointers, nothing that depends on the parameters, so one static
    // copy serves every call. Captions are loaded afresh below.
    static const Item items[] = {
        {StrId(11152), StrId(11185), &R::LicCost, &R::CmpLicCost},
        {StrId(11155), StrId(11188), &R::HardCost, &R::CmpHardCost},
        {StrId(11158), StrId(11191), &R::SoftCost, &R::CmpSoftCost},
        {StrId(11161), StrId(11194), &R::PlanCost, &R::CmpPlanCost},
        {StrId(11164), StrId(11197), &R::InstCost, &R::CmpInstCost},
        {StrId(11167), StrId(11200), &R::TrainCost, &R::CmpTrainCost},
        {StrId(11170), StrId(11203), &R::MaintCost, &R::CmpMaintCost},
        {StrId(11179), StrId(11212), &R::TotalCost, &R::CmpTotalCost},
    };
    b.heading(2, DllLoadString(11149), true);
    // The count of 8 matches the items array. A new item needs this bound, the second loop, the
    // later row numbers and the row count in ViewTableGeometry changed together.
    for (int i = 0; i < 8; ++i)
        b.value(3 + i, Indented(DllLoadString(items[i].id)), Field(A, items[i].field), M);
    b.heading(12, NetworkHeading(p, StrId(11216)), true);
    for (int i = 0; i < 8; ++i)
        b.value(13 + i, Indented(DllLoadString(items[i].cmpId)), Field(A, items[i].cmpField), M);
    b.value(22, Indented(DllLoadString(11215)), Field(A, &R::Savings), M);
    return b.rows;
}

// A view of hours per task: per task its caption for Corvane and for the compared network and
// the two result fields.
template <typename R>
struct TaskItem {
    int32_t id, cmpId;
    double R::*field;
    double R::*cmpField;
};

// The tables of the administration and management views: Corvane's task hours, hourly rate and
// cost, the same for the compared network, then the savings.
template <typename R>
struct HoursView {
    // The span does not own its tasks, so the array behind it must live as long as the view; both
    // callers keep the two as statics.
    YearArray<R> ResultSet::*results;
    std::span<const TaskItem<R>> tasks;
    // These ids are filled by position and share one type, so two swapped entries still compile
    // and merely put captions on the wrong rows.
    int32_t title, subtitle, rate, total;
    int32_t existingHeading, cmpSubtitle, cmpRate, cmpTotal;
    int32_t savings;
};

// Computes the row numbers from the number n of tasks. With 7 tasks they fill rows 4 to 10, rate
// and total are at 12 and 13, the second heading is at 15, its tasks at 17 to 23, its rate and
// total at 25 and 26, and the savings at 28. The last row is always 2n + 14, which
// ViewTableGeometry repeats as a literal.
template <typename R>
QList<TableRowDef> HoursRows(const ParameterSet& p, const HoursView<R>& v) {
    const auto A = v.results;
    const int n = static_cast<int>(v.tasks.size());
    RowBuilder b;
    b.heading(2, DllLoadString(v.title), true);
    b.heading(3, DllLoadString(v.subtitle), false);
    for (int i = 0; i < n; ++i)
        b.value(4 + i, Indented(DllLoadString(v.tasks[i].id)), Field(A, v.tasks[i].field), H);
    // The extra 1 leaves a blank line between the tasks and the rate.
    const int rate = 4 + n + 1;
    b.value(rate, DllLoadString(v.rate), Field(A, &R::HourlyRate), M);
    b.value(rate + 1, DllLoadString(v.total), Field(A, &R::TotalCost), M);
    // Skips the total row and one blank line.
    const int cmp = rate + 3;
    b.heading(cmp, NetworkHeading(p, v.existingHeading), true);
    b.heading(cmp + 1, DllLoadString(v.cmpSubtitle), false);
    for (int i = 0; i < n; ++i)
        b.value(cmp + 2 + i, Indented(DllLoadString(v.tasks[i].cmpId)),
                Field(A, v.tasks[i].cmpField), H);
    // Past the heading, the subtitle, n tasks and a blank line.
    const int cmpRate = cmp + 2 + n + 1;
    b.value(cmpRate, DllLoadString(v.cmpRate), Field(A, &R::CmpHourlyRate), M);
    b.value(cmpRate + 1, DllLoadString(v.cmpTotal), Field(A, &R::CmpTotalCost), M);
    b.value(cmpRate + 3, DllLoadString(v.savings), Field(A, &R::Savings), M);
    return b.rows;
}

QList<TableRowDef> AdminRows(const ParameterSet& p) {
    using R = AdminResultsRec;
    // The total of hours is the last task entry, so it follows the tasks without a blank line and
    // counts towards n.
    static const TaskItem<R> tasks[] = {
        {StrId(11006), StrId(11039), &R::HrsAddUsr, &R::CmpHrsAddUsr},
        {StrId(11009), StrId(11042), &R::HrsModUsr, &R::CmpHrsModUsr},
        {StrId(11012), StrId(11045), &R::HrsDelUsr, &R::CmpHrsDelUsr},
        {StrId(11015), StrId(11048), &R::HrsAssRes, &R::CmpHrsAssRes},
        {StrId(11018), StrId(11051), &R::HrsAssSec, &R::CmpHrsAssSec},
        {StrId(11021), StrId(11054), &R::HrsOther, &R::CmpHrsOther},
        {StrId(11024), StrId(11057), &R::TotalHrs, &R::CmpTotalHrs},
    };
    // Refers to the tasks array above, which therefore has to be static as well.
    static const HoursView<R> view{&ResultSet::AdminResults,
                                   tasks,
                                   StrId(11000),
                                   StrId(11003),
                                   StrId(11027),
                                   StrId(11030),
                                   StrId(11033),
                                   StrId(11036),
                                   StrId(11060),
                                   StrId(11063),
                                   StrId(11066)};
    return HoursRows(p, view);
}

QList<TableRowDef> ManagementRows(const ParameterSet& p) {
    using R = MgmtResultsRec;
    // Ten entries including the total, which puts the savings of this view at row 34.
    static const TaskItem<R> tasks[] = {
        {StrId(11227), StrId(11266), &R::HrsServer, &R::CmpHrsServer},
        {StrId(11230), StrId(11269), &R::HrsDesktop, &R::CmpHrsDesktop},
        {StrId(11233), StrId(11272), &R::HrsSWLic, &R::CmpHrsSWLic},
        {StrId(11236), StrId(11275), &R::HrsSecurity, &R::CmpHrsSecurity},
        {StrId(11239), StrId(11278), &R::HrsSWDist, &R::CmpHrsSWDist},
        {StrId(11242), StrId(11281), &R::HrsVirus, &R::CmpHrsVirus},
        {StrId(11245), StrId(11284), &R::HrsPrintQ, &R::CmpHrsPrintQ},
        {StrId(11248), StrId(11287), &R::HrsRouter, &R::CmpHrsRouter},
        {StrId(11251), StrId(11290), &R::HrsOther, &R::CmpHrsOther},
        {StrId(11254), StrId(11293), &R::TotalHrs, &R::CmpTotalHrs},
    };
    static const HoursView<R> view{&ResultSet::MgmtResults,
                                   tasks,
                                   StrId(11221),
                                   StrId(11224),
                                   StrId(11257),
                                   StrId(11260),
                                   StrId(11303),
                                   StrId(11263),
                                   StrId(11296),
                                   StrId(11299),
                                   StrId(11302)};
    return HoursRows(p, view);
}

// With NosExisting there is one block ending at row 12; otherwise a second block follows at 14 to
// 24. The captions of the first block change with the comparison too, although its fields do not.
QList<TableRowDef> ProductivityRows(const ParameterSet& p) {
    using R = ProdResultsRec;
    const auto A = &ResultSet::ProdResults;
    RowBuilder b;
    const bool existing = p.ComparisonNetwork == NosExisting;
    // Caption ids: Corvane with the existing network, Corvane with another network, the other
    // network.
    struct Item {
        int32_t idE, idO, cmpId;
        double R::*field;
        double R::*cmpField;
        ValueFormat fmt;
    };
    static const Item items[] = {
        {StrId(11366), StrId(11386), StrId(11408), &R::HrsEmail, &R::CmpHrsEmail, H},
        {StrId(11368), StrId(11388), StrId(11410), &R::HrsSched, &R::CmpHrsSched, H},
        {StrId(11370), StrId(11390), StrId(11412), &R::HrsCollab, &R::CmpHrsCollab, H},
        {StrId(11372), StrId(11392), StrId(11414), &R::HrsDocMan, &R::CmpHrsDocMan, H},
        {StrId(11374), StrId(11394), StrId(11416), &R::HrsOnlineFrm, &R::CmpHrsOnlineFrm, H},
        {StrId(11376), StrId(11396), StrId(11418), &R::TotalHrs, &R::CmpTotalHrs, H},
        {StrId(11378), StrId(11398), StrId(11420), &R::HourlyRate, &R::CmpHourlyRate, M},
        {StrId(11380), StrId(11400), StrId(11422), &R::TotalValue, &R::CmpTotalValue, M},
    };
    // Row offsets of the items within a network's block (rows 4..9, 11, 12).
    static const int offsets[] = {2, 3, 4, 5, 6, 7, 9, 10};
    b.heading(2, DllLoadString(existing ? StrId(11362) : StrId(11382)), true);
    b.heading(3, DllLoadString(existing ? StrId(11364) : StrId(11384)), false);
    for (int i = 0; i < 8; ++i)
        b.value(2 + offsets[i], Indented(DllLoadString(existing ? items[i].idE : items[i].idO)),
                Field(A, items[i].field), items[i].fmt);
    // Without another network the comparison fields are not shown at all, which matches the single
    // set in the productivity chart.
    if (!existing) {
        b.heading(14, p.NetCompareName, true);
        b.heading(15, DllLoadString(11406), false);
        for (int i = 0; i < 8; ++i)
            b.value(14 + offsets[i], Indented(DllLoadString(items[i].cmpId)),
                    Field(A, items[i].cmpField), items[i].fmt);
    }
    return b.rows;
}

QList<TableRowDef> DowntimeRows(const ParameterSet& p) {
    using R = DwnResultsRec;
    const auto A = &ResultSet::DwnResults;
    RowBuilder b;
    b.heading(2, DllLoadString(11116), true);
    b.heading(3, DllLoadString(11119), false);
    b.value(4, Indented(DllLoadString(11122)), Field(A, &R::LostHrs), H);
    b.value(5, Indented(DllLoadString(11125)), Field(A, &R::HourlyRate), M);
    b.value(6, Indented(DllLoadString(11128)), Field(A, &R::TotalCost), M);
    // The heading string 11033 is shared with the administration table, so changing its text
    // changes both.
    b.heading(8, NetworkHeading(p, StrId(11033)), true);
    b.heading(9, DllLoadString(11131), false);
    b.value(10, Indented(DllLoadString(11134)), Field(A, &R::CmpLostHrs), H);
    b.value(11, Indented(DllLoadString(11137)), Field(A, &R::CmpHourlyRate), M);
    b.value(12, Indented(DllLoadString(11140)), Field(A, &R::CmpTotalCost), M);
    // Last row of the table, equal to the row count in ViewTableGeometry.
    b.value(14, DllLoadString(11143), Field(A, &R::Savings), M);
    return b.rows;
}

// The first block, rows 2 to 14, reads the same fields for either comparison and only swaps
// captions. Rows 16 to 21 are added for another network.
QList<TableRowDef> StorageRows(const ParameterSet& p) {
    using R = StoResultsRec;
    const auto A = &ResultSet::StoResults;
    RowBuilder b;
    const bool e = p.ComparisonNetwork == NosExisting;
    // Chooses between the two caption ids of a row by the comparison.
    auto id = [e](int32_t existingId, int32_t otherId) {
        return DllLoadString(e ? existingId : otherId);
    };
    b.heading(2, id(StrId(11426), StrId(11454)), true);
    b.value(3, Indented(id(StrId(11428), StrId(11456))), Field(A, &R::TotalStore), S);
    b.value(4, Indented(id(StrId(11430), StrId(11458))), Field(A, &R::AddedStore), S);
    b.value(5, Indented(id(StrId(11432), StrId(11460))), Field(A, &R::FreeStore), S);
    b.value(6, Indented(id(StrId(11434), StrId(11462))), Field(A, &R::AddedStoreCost), M);
    b.heading(8, id(StrId(11436), StrId(11464)), true);
    b.value(9, Indented(id(StrId(11438), StrId(11466))), Field(A, &R::SubAllocSaved), S);
    b.value(10, Indented(id(StrId(11440), StrId(11468))), Field(A, &R::CompressSaved), S);
    b.value(11, Indented(id(StrId(11442), StrId(11470))), Field(A, &R::NeedStore), S);
    b.value(12, Indented(id(StrId(11444), StrId(11472))), Field(A, &R::NeedStoreCost), M);
    b.value(14, id(StrId(11446), StrId(11474)), Field(A, &R::StoreSavings), M);
    if (!e) {
        b.heading(16, p.NetCompareName, true);
        b.value(17, Indented(DllLoadString(11482)), Field(A, &R::CmpCompressSaved), S);
        b.value(18, Indented(DllLoadString(11488)), Field(A, &R::CmpNeedStore), S);
        b.value(19, Indented(DllLoadString(11490)), Field(A, &R::CmpNeedStoreCost), M);
        // Row 21 is the last one with another network and row 14 the last without;
        // ViewTableGeometry holds both numbers.
        b.value(21, DllLoadString(11492), Field(A, &R::CmpStoreSavings), M);
    }
    return b.rows;
}

// Two separate layouts, 28 rows for NosExisting and 36 otherwise. Implementation cost is shown in
// all year columns, the yearly figures start at Year 1, and net present value, rate of return and
// break-even month stand once under Today. A cell excluded by its rule shows dashes.
QList<TableRowDef> SummaryRows(const ParameterSet& p) {
    using R = SummaryResultsRec;
    const auto A = &ResultSet::SummaryResults;
    constexpr auto All = YearRule::All;
    constexpr auto Y1 = YearRule::FromYear1;
    constexpr auto Today = YearRule::TodayOnly;
    RowBuilder b;
    auto in = [](int32_t sid) { return Indented(DllLoadString(sid)); };
    if (p.ComparisonNetwork == NosExisting) {
        b.heading(2, DllLoadString(11518), false);
        b.value(3, in(11520), Field(A, &R::ImpCost), M, All);
        b.value(4, in(11522), Field(A, &R::AdminCost), M, Y1);
        b.value(5, in(11526), Field(A, &R::MgmtCost), M, Y1);
        b.value(6, in(11530), Field(A, &R::DwnCost), M, Y1);
        b.value(7, in(11534), Field(A, &R::StoCost), M, Y1);
        b.value(9, in(11538), Field(A, &R::CountedCost), M, Y1);
        b.value(10, in(11542), Field(A, &R::CostPerUser), M, Y1);
        b.heading(12, DllLoadString(11546), false);
        // The existing network's Today cost is shown: its Total COO of Year 1 includes it.
        b.value(13, in(11548), Field(A, &R::CmpImpCost), M, All);
        b.value(14, in(11552), Field(A, &R::CmpAdminCost), M, Y1);
        b.value(15, in(11556), Field(A, &R::CmpMgmtCost), M, Y1);
        b.value(16, in(11560), Field(A, &R::CmpDwnCost), M, Y1);
        b.value(17, in(11564), Field(A, &R::CmpStoCost), M, Y1);
        b.value(19, in(11568), Field(A, &R::CmpCountedCost), M, Y1);
        b.value(20, in(11572), Field(A, &R::CmpCostPerUser), M, Y1);
        b.heading(22, DllLoadString(11576), false);
        b.value(23, in(11578), Field(A, &R::CostDiff), M, Y1);
        b.value(24, in(11582), Field(A, &R::ProdValue), M, Y1);
        b.value(25, in(11586), Field(A, &R::CumBenefit), M, Y1);
        // One figure for the whole calculation, kept in the record of year 1, hence the fixed-year
        // reader together with TodayOnly.
        b.value(26, in(11590), YearOneField(&R::NetPresentValue), M, Today);
        b.value(27, in(11594), YearOneField(&R::ReturnRate), ValueFormat::Rate, Today);
        b.value(28, in(11612), YearOneField(&R::BreakEvenMonth), ValueFormat::Payback, Today);
    } else {
        // A reference into the parameters, valid because the captions built from it are finished
        // before this function returns.
        const QString& name = p.NetCompareName;
        b.heading(2, DllLoadString(11620), false);
        b.value(3, in(11622), Field(A, &R::ImpCost), M, All);
        b.value(4, in(11624), Field(A, &R::AdminCost), M, Y1);
        b.value(5, in(11628), Field(A, &R::MgmtCost), M, Y1);
        b.value(6, in(11632), Field(A, &R::DwnCost), M, Y1);
        b.value(7, in(11636), Field(A, &R::StoCost), M, Y1);
        b.value(9, in(11640), Field(A, &R::CountedCost), M, Y1);
        b.value(10, in(11644), Field(A, &R::CostPerUser), M, Y1);
        b.value(12, in(11648), Field(A, &R::ProdValue), M, Y1);
        b.heading(14, name, false);
        b.value(15, in(11652), Field(A, &R::CmpImpCost), M, All);
        b.value(16, in(11654), Field(A, &R::CmpAdminCost), M, Y1);
        b.value(17, in(11658), Field(A, &R::CmpMgmtCost), M, Y1);
        b.value(18, in(11662), Field(A, &R::CmpDwnCost), M, Y1);
        b.value(19, in(11666), Field(A, &R::CmpStoCost), M, Y1);
        b.value(21, in(11670), Field(A, &R::CmpCountedCost), M, Y1);
        // The name and the loaded string are joined as they are; any space between them has to be
        // part of the string.
        b.value(22, Indented(name + DllLoadString(11674)), Field(A, &R::CmpCostPerUser), M, Y1);
        b.value(24, in(11678), Field(A, &R::CmpProdValue), M, Y1);
        b.heading(26, DllLoadString(11682), false);
        b.value(27, DllLoadString(11684) + name, Field(A, &R::CostDiff), M, Y1);
        b.heading(28, DllLoadString(11690), false);
        b.value(29, in(11692), YearOneField(&R::NetPresentValue), M, Today);
        b.value(30, in(11696), YearOneField(&R::ReturnRate), ValueFormat::Rate, Today);
        b.value(31, in(11714), YearOneField(&R::BreakEvenMonth), ValueFormat::Payback, Today);
        b.heading(33, name, false);
        b.value(34, in(11722), YearOneField(&R::CmpNetPresentValue), M, Today);
        b.value(35, in(11726), YearOneField(&R::CmpReturnRate), ValueFormat::Rate, Today);
        // Row 36 must equal the row count for this layout in ViewTableGeometry, since
        // BuildViewTable stops there and FetchTableCell returns nothing beyond it.
        b.value(36, in(11744), YearOneField(&R::CmpBreakEvenMonth), ValueFormat::Payback, Today);
    }
    return b.rows;
}

// Returns a pointer into the list, so the caller must keep the list alive and unchanged while
// using it. Null means that the row is a blank line.
const TableRowDef* FindRow(const QList<TableRowDef>& rows, int row) {
    for (const TableRowDef& d : rows)
        if (d.row == row) return &d;
    return nullptr;
}

// The text of a value cell; throws on a run-time error.
QString ValueCellText(const TableRowDef& d, const TableGeometry& g, int col,
                      const ParameterSet& parms, const ResultSet& results,
                      std::optional<double>* raw) {
    // Column 2 is Today only in tables that have that column; elsewhere it is already Year 1.
    const bool todayColumn = g.fromToday && col == 2;
    // The rules come before the value is read, so a cell that is not shown cannot fail and leaves
    // raw empty.
    if (d.rule == YearRule::FromYear1 && todayColumn) return NotShownText();
    if (d.rule == YearRule::TodayOnly && !todayColumn) return NotShownText();
    // A result that is not finite raises an error here and ends as unavailable text, not as a
    // formatted infinity.
    const double v = CheckFinite(d.value(results, ColumnModelYear(g, col)));
    // Stored unformatted and before formatting, so the number is kept even if formatting it then
    // throws.
    if (raw) *raw = v;
    return FormatTableValue(v, d.format, parms);
}

// One cell with the fallback of a run-time error.
QString CellText(const TableRowDef* d, const TableGeometry& g, int col, const ParameterSet& parms,
                 const ResultSet& results, std::optional<double>* raw, bool* failed) {
    // The order of these checks matters: a blank row has no definition to read, and the caption
    // column must be answered before the test for a value, or headings would lose their text.
    if (!d) return QString();
    if (col == 1) return d->caption;
    if (!d->hasValue || col < 2 || col > g.cols) return QString();
    // Shared by both handlers so that recording the error, setting the flag and returning the
    // replacement text always go together. The flag is optional; the error is recorded either way.
    const auto fail = [&](int number, const QString& text) {
        RecordCalcError(number, text);
        if (failed) *failed = true;
        return UnavailableText();
    };
    try {
        return ValueCellText(*d, g, col, parms, results, raw);
    } catch (const VbError& e) {
        // The error's own text is preferred, with the standard description of its number when it
        // has none.
        return fail(e.number(),
                    e.description().isEmpty() ? VbErrorDescription(e.number()) : e.description());
    } catch (const std::exception& e) {
        return fail(VbErr::InternalError, QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace

// Gives rows, columns, whether a Today column exists, and the width of the caption column. With 5
// years a table with Today has 6 columns, the caption, Today and Years 1 to 4; one without has 5.
// The row counts are the highest row numbers of the builders and must be changed with them, or the
// last rows are cut off.
TableGeometry ViewTableGeometry(int view, const ParameterSet& parms) {
    TableGeometry g;
    const bool existing = parms.ComparisonNetwork == NosExisting;
    const int n = parms.NumYears;
    switch (view) {
    case ViewNo::Implementation: g = {22, n + 1, true, 50}; break;
    case ViewNo::Administration: g = {28, n, false, 65}; break;
    case ViewNo::Management: g = {34, n, false, 55}; break;
    case ViewNo::Productivity: g = {existing ? 12 : 24, n, false, 60}; break;
    case ViewNo::Downtime: g = {14, n, false, 60}; break;
    case ViewNo::Storage: g = {existing ? 14 : 21, n + 1, true, 60}; break;
    case ViewNo::Summary: g = {existing ? 28 : 36, n + 1, true, 60}; break;
    // The callers here recognise an unknown view by the zero column count of this default
    // geometry.
    default: return TableGeometry();
    }
    // Zero or negative year counts still leave the caption column, so a known view is not mistaken
    // for an unknown one.
    if (g.cols < 1) g.cols = 1;
    return g;
}

// Model year 1 is Today. With a Today column, column 2 is therefore year 1 and column 3 year 2;
// without it, column 2 is already year 2. The caption column and columns past the end give 0.
int ColumnModelYear(const TableGeometry& g, int col) {
    if (col < 2 || col > g.cols) return 0;
    return g.fromToday ? col - 1 : col;
}

QStringList ViewTableHeaders(int view, const ParameterSet& parms) {
    const TableGeometry g = ViewTableGeometry(view, parms);
    QStringList h;
    if (g.cols == 0) return h;
    h << sGetViewNameFromType(view);
    for (int c = 2; c <= g.cols; ++c) {
        if (g.fromToday && c == 2)
            h << DllLoadString(10000);
        else
            h << DllLoadString(10001) + QLatin1Char(' ') +
                     QString::number(g.fromToday ? c - 2 : c - 1);
    }
    return h;
}

// Builds a new list on every call, loading the captions again, so a caller that needs many rows
// should keep the result. An unknown view gives an empty list.
QList<TableRowDef> ViewTableRows(int view, const ParameterSet& parms) {
    switch (view) {
    case ViewNo::Implementation: return ImplementRows(parms);
    case ViewNo::Administration: return AdminRows(parms);
    case ViewNo::Management: return ManagementRows(parms);
    case ViewNo::Productivity: return ProductivityRows(parms);
    case ViewNo::Downtime: return DowntimeRows(parms);
    case ViewNo::Storage: return StorageRows(parms);
    case ViewNo::Summary: return SummaryRows(parms);
    default: return {};
    }
}

// Marks a cell that its year rule leaves out, as distinct from the unavailable text of a failed
// calculation.
QString NotShownText() { return QStringLiteral("------"); }

QString TableRateText(double rate) {
    // The limits are inclusive: a rate of exactly 10000 already gets the "> " form, and 12500
    // shows the same text.
    if (rate >= 10000) return QStringLiteral("> ") + Fmt(10000, 0, true) + QLatin1Char('%');
    if (rate <= -10000) return QStringLiteral("< ") + Fmt(-10000, 0, true) + QLatin1Char('%');
    return Fmt(rate, 0, true) + QLatin1Char('%');
}

QString TablePaybackText(double month, int numYears) {
    if (month >= 0) return Fmt(month, 0, true);
    // A negative month is shown as later than the last calculated month. With 5 model years, one
    // of them Today, that is "> 48".
    return QStringLiteral("> ") + Fmt((numYears - 1) * 12.0, 0, true);
}

QString FormatTableValue(double value, ValueFormat format, const ParameterSet& parms) {
    switch (format) {
    case ValueFormat::Money: return FmtCurrency(value, RoundWhole);
    case ValueFormat::Hours: return Fmt(value, 0, true);
    case ValueFormat::Storage: {
        // Read from the preferences for each value, so a change of unit shows the next time the
        // table is built.
        const auto u = static_cast<int16_t>(Prefs().DisplayUnits);
        return FmtStorage(value, u, u);
    }
    case ValueFormat::Rate: return TableRateText(value);
    case ValueFormat::Payback: return TablePaybackText(value, parms.NumYears);
    }
    // Reached only with a format outside the cases above, each of which returns.
    return QString();
}

QString FetchTableCell(int view, int row, int col, const ParameterSet& parms,
                       const ResultSet& results) {
    const TableGeometry g = ViewTableGeometry(view, parms);
    // Rows and columns count from 1. Anything outside the table gives an empty text and records no
    // error.
    if (row < 1 || row > g.rows || col < 1 || col > g.cols) return QString();
    // The whole row list is built for this one cell, which makes BuildViewTable the cheaper way to
    // get a full table.
    const QList<TableRowDef> rows = ViewTableRows(view, parms);
    // No raw value or failure flag is asked for, but a failure is still recorded as the
    // calculation error.
    return CellText(FindRow(rows, row), g, col, parms, results, nullptr, nullptr);
}

int TableCellStyle(int view, int row, int col, const ParameterSet& parms) {
    // Emphasis applies to the caption column alone, so the rows need not be built for other
    // columns.
    if (col != 1) return CellStyle::Normal;
    const QList<TableRowDef> rows = ViewTableRows(view, parms);
    const TableRowDef* d = FindRow(rows, row);
    return d && d->emphasised ? CellStyle::Emphasised : CellStyle::Normal;
}

TableModelData BuildViewTable(int view, const ParameterSet& parms, const ResultSet& results) {
    ProcFrame frame(TraceCat::Views, kModule, "BuildViewTable", QString::number(view));
    TableModelData t;
    const TableGeometry g = ViewTableGeometry(view, parms);
    t.view = view;
    // An unknown view returns an empty table without recording an error, unlike BuildViewChart,
    // which records one and returns its fallback.
    if (g.cols == 0) return t;
    t.rows = g.rows;
    t.cols = g.cols;
    t.fromToday = g.fromToday;
    t.fixedCols = Prefs().UseFixedColInTGrid ? 1 : 0;
    t.headers = ViewTableHeaders(view, parms);
    // Every list is made at its size at once.
    t.widths.reserve(g.cols);
    t.align.reserve(g.cols);
    t.modelYears.reserve(g.cols);
    t.cells.reserve(g.rows);
    t.values.reserve(g.rows);
    t.rowStyle.reserve(g.rows);
    for (int c = 1; c <= g.cols; ++c) {
        // Widths, alignments and model years grow together, one entry per column, so index 0
        // describes column 1 in all three.
        t.widths << (c == 1 ? g.firstColumnWidth : YearColumnWidth);
        t.align << (c == 1 ? CellAlign::Left : CellAlign::Right);
        t.modelYears << ColumnModelYear(g, c);
    }
    // Built once before the loop; the pointers that FindRow returns below stay valid because the
    // list is not changed afterwards.
    const QList<TableRowDef> defs = ViewTableRows(view, parms);
    for (int r = 1; r <= g.rows; ++r) {
        const TableRowDef* d = FindRow(defs, r);
        QStringList cells;
        QList<std::optional<double>> values;
        cells.reserve(g.cols);
        values.reserve(g.cols);
        for (int c = 1; c <= g.cols; ++c) {
            // Fresh for each cell, so captions, blank rows and cells not shown keep an empty value
            // that cannot be confused with a real 0.
            std::optional<double> raw;
            bool failed = false;
            cells << CellText(d, g, c, parms, results, &raw, &failed);
            values << raw;
            // Once set, the flag stays set: later cells that succeed do not clear it.
            if (failed) t.hadError = true;
        }
        // Blank rows are appended as well, so index r - 1 of the cells, values and styles always
        // belongs to row r.
        t.cells << std::move(cells);
        t.values << std::move(values);
        t.rowStyle << (d && d->emphasised ? CellStyle::Emphasised : CellStyle::Normal);
    }
    return t;
}

}  // namespace quillon
