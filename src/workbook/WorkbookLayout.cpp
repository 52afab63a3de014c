/*
 * Builds an analysis workbook in memory as sheets of captions, input cells, formulas and charts,
 * without writing a file. A Builder first lays out the named inputs, then the view tables,
 * recording which cell belongs to which field and year. The model methods then rebuild the
 * calculations as formulas: put places each one in its view cell or on the calculation sheet, and
 * at hands its reference to later formulas. The order in build therefore matters, since a formula
 * can refer only to what has been placed. Each formula's value is compared with the program's
 * figure where a view shows that field, and differences are collected in the layout's mismatches.
 */
#include "workbook/WorkbookLayout.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "model/Models.h"
#include "model/Params.h"
#include "model/ProfileFields.h"
#include "model/Results.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

// A text by its string id; the captions and units below are ids until they pass through here.
QString S(int id) { return DllLoadString(id); }

// Sheet positions: the inputs first, then the seven views, the calculation steps and the notes.
constexpr int kInputsSheet = 0;
// The views take sheets 1 to 7, so a view number serves directly as its sheet index.
constexpr int kCalcSheet = 8;
constexpr int kHowSheet = 9;

// Where a formula lives: a view cell it shows, or a row of the calculation sheet.
struct Home {
    // Row and column count from 0, as in WorkbookCell; CellAddress adds the 1.
    int sheet = 0;
    int row = 0;
    int col = 0;
};

// The fields of the view tables by table row, for the comparison with the existing network
// (existing) or another network.
struct RowKey {
    // The row as the view table numbers it, from 1; the sheet row is one less. Headings and blank
    // rows have no entry, which is why the numbers have gaps.
    int row;
    const char* key;
};

// A key is the model's prefix, then "Cmp" for the comparison network, then the field. The model
// methods compose the same strings, so a key changed here must change there too, or the formula
// goes to the calculation sheet and the view cell stays empty.
constexpr RowKey kImpRows[] = {
    {3, "Imp.LicCost"},       {4, "Imp.HardCost"},      {5, "Imp.SoftCost"},
    {6, "Imp.PlanCost"},      {7, "Imp.InstCost"},      {8, "Imp.TrainCost"},
    {9, "Imp.MaintCost"},     {10, "Imp.TotalCost"},    {13, "Imp.CmpLicCost"},
    {14, "Imp.CmpHardCost"},  {15, "Imp.CmpSoftCost"},  {16, "Imp.CmpPlanCost"},
    {17, "Imp.CmpInstCost"},  {18, "Imp.CmpTrainCost"}, {19, "Imp.CmpMaintCost"},
    {20, "Imp.CmpTotalCost"}, {22, "Imp.Savings"},
};
constexpr RowKey kAdminRows[] = {
    {4, "Adm.HrsAddUsr"},     {5, "Adm.HrsModUsr"},      {6, "Adm.HrsDelUsr"},
    {7, "Adm.HrsAssRes"},     {8, "Adm.HrsAssSec"},      {9, "Adm.HrsOther"},
    {10, "Adm.TotalHrs"},     {12, "Adm.HourlyRate"},    {13, "Adm.TotalCost"},
    {17, "Adm.CmpHrsAddUsr"}, {18, "Adm.CmpHrsModUsr"},  {19, "Adm.CmpHrsDelUsr"},
    {20, "Adm.CmpHrsAssRes"}, {21, "Adm.CmpHrsAssSec"},  {22, "Adm.CmpHrsOther"},
    {23, "Adm.CmpTotalHrs"},  {25, "Adm.CmpHourlyRate"}, {26, "Adm.CmpTotalCost"},
    {28, "Adm.Savings"},
};
constexpr RowKey kMgmtRows[] = {
    {4, "Mgt.HrsServer"},       {5, "Mgt.HrsDesktop"},     {6, "Mgt.HrsSWLic"},
    {7, "Mgt.HrsSecurity"},     {8, "Mgt.HrsSWDist"},      {9, "Mgt.HrsVirus"},
    {10, "Mgt.HrsPrintQ"},      {11, "Mgt.HrsRouter"},     {12, "Mgt.HrsOther"},
    {13, "Mgt.TotalHrs"},       {15, "Mgt.HourlyRate"},    {16, "Mgt.TotalCost"},
    {20, "Mgt.CmpHrsServer"},   {21, "Mgt.CmpHrsDesktop"}, {22, "Mgt.CmpHrsSWLic"},
    {23, "Mgt.CmpHrsSecurity"}, {24, "Mgt.CmpHrsSWDist"},  {25, "Mgt.CmpHrsVirus"},
    {26, "Mgt.CmpHrsPrintQ"},   {27, "Mgt.CmpHrsRouter"},  {28, "Mgt.CmpHrsOther"},
    {29, "Mgt.CmpTotalHrs"},    {31, "Mgt.CmpHourlyRate"}, {32, "Mgt.CmpTotalCost"},
    {34, "Mgt.Savings"},
};
constexpr RowKey kProdRows[] = {
    {4, "Pro.HrsEmail"},         {5, "Pro.HrsSched"},      {6, "Pro.HrsCollab"},
    {7, "Pro.HrsDocMan"},        {8, "Pro.HrsOnlineFrm"},  {9, "Pro.TotalHrs"},
    {11, "Pro.HourlyRate"},      {12, "Pro.TotalValue"},   {16, "Pro.CmpHrsEmail"},
    {17, "Pro.CmpHrsSched"},     {18, "Pro.CmpHrsCollab"}, {19, "Pro.CmpHrsDocMan"},
    {20, "Pro.CmpHrsOnlineFrm"}, {21, "Pro.CmpTotalHrs"},  {23, "Pro.CmpHourlyRate"},
    {24, "Pro.CmpTotalValue"},
};
constexpr RowKey kDwnRows[] = {
    {4, "Dwn.LostHrs"},     {5, "Dwn.HourlyRate"},     {6, "Dwn.TotalCost"},
    {10, "Dwn.CmpLostHrs"}, {11, "Dwn.CmpHourlyRate"}, {12, "Dwn.CmpTotalCost"},
    {14, "Dwn.Savings"},
};
constexpr RowKey kStoRows[] = {
    {3, "Sto.TotalStore"},        {4, "Sto.AddedStore"},     {5, "Sto.FreeStore"},
    {6, "Sto.AddedStoreCost"},    {9, "Sto.SubAllocSaved"},  {10, "Sto.CompressSaved"},
    {11, "Sto.NeedStore"},        {12, "Sto.NeedStoreCost"}, {14, "Sto.StoreSavings"},
    {17, "Sto.CmpCompressSaved"}, {18, "Sto.CmpNeedStore"},  {19, "Sto.CmpNeedStoreCost"},
    {21, "Sto.CmpStoreSavings"},
};
// The summary has a table of its own for each kind of comparison, because the same field stands in
// different rows: Sum.NPV is in row 26 here and in row 29 of the next table.
constexpr RowKey kSumRowsExisting[] = {
    {3, "Sum.ImpCost"},
    {4, "Sum.AdminCost"},
    {5, "Sum.MgmtCost"},
    {6, "Sum.DwnCost"},
    {7, "Sum.StoCost"},
    {9, "Sum.CountedCost"},
    {10, "Sum.CostPerUser"},
    {13, "Sum.CmpImpCost"},
    {14, "Sum.CmpAdminCost"},
    {15, "Sum.CmpMgmtCost"},
    {16, "Sum.CmpDwnCost"},
    {17, "Sum.CmpStoCost"},
    {19, "Sum.CmpCountedCost"},
    {20, "Sum.CmpCostPerUser"},
    {23, "Sum.CostDiff"},
    {24, "Sum.ProdValue"},
    {25, "Sum.CumBenefit"},
    {26, "Sum.NPV"},
    {27, "Sum.IRR"},
    {28, "Sum.Payback"},
};
constexpr RowKey kSumRowsOther[] = {
    {3, "Sum.ImpCost"},       {4, "Sum.AdminCost"},       {5, "Sum.MgmtCost"},
    {6, "Sum.DwnCost"},       {7, "Sum.StoCost"},         {9, "Sum.CountedCost"},
    {10, "Sum.CostPerUser"},  {12, "Sum.ProdValue"},      {15, "Sum.CmpImpCost"},
    {16, "Sum.CmpAdminCost"}, {17, "Sum.CmpMgmtCost"},    {18, "Sum.CmpDwnCost"},
    {19, "Sum.CmpStoCost"},   {21, "Sum.CmpCountedCost"}, {22, "Sum.CmpCostPerUser"},
    {24, "Sum.CmpProdValue"}, {27, "Sum.CostDiff"},       {29, "Sum.NPV"},
    {30, "Sum.IRR"},          {31, "Sum.Payback"},        {34, "Sum.CmpNPV"},
    {35, "Sum.CmpIRR"},       {36, "Sum.CmpPayback"},
};

// The spans refer to the constant arrays above, so they stay valid after the return. An unknown
// view gives an empty span, and its rows then get no keys.
std::span<const RowKey> ViewRowKeys(int view, bool existing) {
    switch (view) {
    case ViewNo::Implementation: return kImpRows;
    case ViewNo::Administration: return kAdminRows;
    case ViewNo::Management: return kMgmtRows;
    case ViewNo::Productivity: return kProdRows;
    case ViewNo::Downtime: return kDwnRows;
    case ViewNo::Storage: return kStoRows;
    case ViewNo::Summary:
        if (existing) return kSumRowsExisting;
        return kSumRowsOther;
    default: return {};
    }
}

// Maps the view table's format to the workbook's; hours become plain counts. The return after the
// switch serves a value outside the enumeration.
WorkbookFormat FormatOf(ValueFormat f) {
    switch (f) {
    case ValueFormat::Money: return WorkbookFormat::Money;
    case ValueFormat::Hours: return WorkbookFormat::Count;
    case ValueFormat::Storage: return WorkbookFormat::Storage;
    case ValueFormat::Rate: return WorkbookFormat::Rate;
    case ValueFormat::Payback: return WorkbookFormat::Payback;
    }
    return WorkbookFormat::Step;
}

// A sheet name as a formula refers to it: in quotes unless it is one plain word.
QString SheetPrefix(const QString& name) {
    // A first digit also forces quotes. An apostrophe inside a quoted name is doubled: Year's plan
    // becomes 'Year''s plan'! in the formula.
    bool plain = !name.isEmpty() && !name.at(0).isDigit();
    for (QChar ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != QLatin1Char('_')) plain = false;
    if (plain) return name + QLatin1Char('!');
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QStringLiteral("'!");
}

// A sheet name a spreadsheet accepts: at most 31 characters, none of []:*?/\.
QString SafeSheetName(QString name) {
    // Each bad character becomes one underscore, so the replacement does not change the length
    // that is then cut to 31.
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (QChar& ch : name)
        if (bad.contains(ch)) ch = QLatin1Char('_');
    return name.left(31);
}

// Names that differ only in a year number at their end as one entry: "ImpHX4_LicNumUsers1-6".
QStringList YearRuns(const QStringList& names) {
    // Splits LicNumUsers3 into LicNumUsers and 3. A key that merely ends in a digit is split too:
    // Hx2and3 gives Hx2and and 3, and having one number it is joined again unchanged.
    static const QRegularExpression yearAtEnd(QStringLiteral("^(.*[^0-9])([0-9]+)$"));
    QStringList stems;
    QHash<QString, QList<int>> years;
    for (const QString& n : names) {
        const QRegularExpressionMatch m = yearAtEnd.match(n);
        const QString stem = m.hasMatch() ? m.captured(1) : n;
        // The stems keep the order in which the names were first read; the hash alone has no
        // order.
        if (!years.contains(stem)) stems << stem;
        if (m.hasMatch())
            years[stem] << m.captured(2).toInt();
        else
            years[stem];
    }
    QStringList out;
    for (const QString& s : stems) {
        // Only the lowest and highest numbers are printed, so the range stands for a run without
        // gaps, such as the years 1 to n that implementation reads.
        QList<int> y = years.value(s);
        std::sort(y.begin(), y.end());
        if (y.isEmpty())
            out << s;
        else if (y.size() == 1)
            out << s + QString::number(y.first());
        else
            out << s + QString::number(y.first()) + QLatin1Char('-') + QString::number(y.last());
    }
    return out;
}

// NaN compares unequal to itself, so without the second test two NaN results would be reported as
// a mismatch.
bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Holds everything one build needs and is used for a single call of build, which moves the result
// out. It keeps references to the parameters and results, so both must outlive it.
class Builder {
public:
    // The year count is held between 1 and MaxYears, because it bounds the loops over the yearly
    // input records. A comparison setting other than NosOther counts as the existing network.
    Builder(const ParameterSet& p, const ResultSet& r)
        : p_(p),
          r_(r),
          years_(std::clamp<int>(p.NumYears, 1, MaxYears)),
          c_(p.ComparisonNetwork == NosOther ? NosOther : NosExisting) {}

    WorkbookLayout build() {
        // The sheets are created at full number before any work starts. Methods below hold
        // references to a sheet while adding cells, which growing the list could invalidate.
        out_.sheets.resize(kHowSheet + 1);
        out_.sheets[kInputsSheet].name = WorkbookInputsSheetName();
        for (int v = ViewNo::First; v <= ViewNo::Last; ++v)
            out_.sheets[v].name = WorkbookViewSheetName(v);
        out_.sheets[kCalcSheet].name = WorkbookCalcSheetName();
        out_.sheets[kHowSheet].name = WorkbookHowSheetName();
        // Inputs come first because formulas look up their names; the views follow because put
        // asks them for a cell. The summary reads the results of the six models before it, and the
        // notes list the inputs these methods have read by then.
        inputsSheet();
        viewSheets();
        calcSheetFrame();
        implementation();
        administration();
        management();
        productivity();
        downtime();
        storage();
        summary();
        charts();
        howSheet();
        return std::move(out_);
    }

private:
    const ParameterSet& p_;
    const ResultSet& r_;
    const int years_;
    const int c_;
    WorkbookLayout out_;

    // Kept for the life of the builder because defs_ points at its elements. A list must not be
    // changed once viewSheets has filled it.
    QList<TableRowDef> rows_[ViewNo::Last + 1];
    QHash<QString, Home> homes_;               // "key@year"
    QHash<QString, const TableRowDef*> defs_;  // key: the view row that shows it
    QHash<QString, QString> viewLabels_;       // key: "view: network: caption"
    QHash<QString, Formula> placed_;           // "key@year": the cell's reference
    QHash<QString, int> calcRows_;             // key: row of the calculation sheet
    // Row 0 of the calculation sheet holds the headings.
    int nextCalcRow_ = 1;
    QHash<QString, Formula> inputs_;  // workbook name
    // The input names each model has read, by view number and in the order of first use; howSheet
    // prints them. Entry 0 is a spare, so that view numbers index directly.
    QList<QStringList> reads_ = QList<QStringList>(ViewNo::Last + 1);
    int model_ = 0;  // the view whose model is being written

    // The key of one yearly figure, such as "Imp.TotalCost@3" for year 3.
    static QString Id(const QString& key, int y) {
        return key + QLatin1Char('@') + QString::number(y);
    }

    // Adds a text cell. Numbers and formulas are added in input and put, which also register the
    // cell for later references.
    void cell(int sheet, int row, int col, const QString& text, WorkbookFormat f) {
        WorkbookCell c;
        c.row = row;
        c.col = col;
        c.text = text;
        c.format = f;
        out_.sheets[sheet].cells.append(c);
    }

    // The other network goes by its stored name, or by text 8355 when that is empty.
    QString networkName(int n) const {
        if (n == NosCorvane) return S(12002);
        if (n == NosExisting) return S(12003);
        return p_.NetCompareName.isEmpty() ? S(8355) : p_.NetCompareName;
    }

    // ---- Inputs ------------------------------------------------------------------------------

    int inputRow_ = 1;

    // A top-level heading leaves a blank row above it, except at the top of the sheet, where
    // inputRow_ is still 1. Deeper levels are indented by three spaces each.
    void inputHeading(const QString& text, int indent) {
        if (indent == 0 && inputRow_ > 1) ++inputRow_;
        cell(kInputsSheet, inputRow_++, 0, QString(indent * 3, QLatin1Char(' ')) + text,
             indent == 0 ? WorkbookFormat::Title : WorkbookFormat::Caption);
    }

    // One named input cell; the caption and unit when it starts a row.
    void input(const QString& section, const QString& key, double value, WorkbookFormat f,
               int col = 2) {
        // The row counter is left as it is, so that the yearly figures of one line can share a
        // row; the caller advances it after the last of them.
        WorkbookCell c;
        c.row = inputRow_;
        c.col = col;
        c.isNumber = true;
        c.value = value;
        c.format = f;
        out_.sheets[kInputsSheet].cells.append(c);
        const QString name = WorkbookInputName(section, key);
        // The cell gets a workbook name and formulas refer to it by that name, so moving an input
        // to another row does not change their text.
        out_.names.append({name, kInputsSheet, inputRow_, col});
        inputs_.insert(name, Ref(name, value));
    }

    // Writes a whole row: caption in column 0, unit in column 1, the single value in column 2.
    void inputLine(const QString& caption, int unitId, const QString& section, const QString& key,
                   double value, WorkbookFormat f) {
        cell(kInputsSheet, inputRow_, 0, QString(6, QLatin1Char(' ')) + caption,
             WorkbookFormat::Caption);
        cell(kInputsSheet, inputRow_, 1, S(unitId), WorkbookFormat::Text);
        input(section, key, value, f);
        ++inputRow_;
    }

    // One row of an input block. Caption and unit are string ids; the key is the second half of
    // the workbook name and must match what the models ask for.
    struct InputLine {
        int caption;
        int unit;
        const char* key;
        double value;
        WorkbookFormat format;
    };
    // Adds the lines in the order given, which decides the order on the sheet but nothing in the
    // formulas.
    void inputLines(const QString& section, std::initializer_list<InputLine> lines) {
        for (const InputLine& l : lines)
            inputLine(S(l.caption), l.unit, section, QLatin1String(l.key), l.value, l.format);
    }

    void inputsSheet();

    // ---- Views and the calculation sheet -----------------------------------------------------

    void viewSheets() {
        // Writes the headings and captions of the seven view tables and notes where each figure
        // belongs. The value cells themselves are added later by put.
        const bool existing = c_ == NosExisting;
        for (int v = ViewNo::First; v <= ViewNo::Last; ++v) {
            WorkbookSheet& sh = out_.sheets[v];
            const TableGeometry g = ViewTableGeometry(v, p_);
            const QStringList headers = ViewTableHeaders(v, p_);
            // Table columns count from 1 and sheet columns from 0, hence the col - 1 here and
            // below. The first column holds the captions.
            for (int col = 1; col <= g.cols; ++col)
                cell(v, 0, col - 1, headers.value(col - 1),
                     col == 1 ? WorkbookFormat::Title : WorkbookFormat::Heading);
            sh.widths << g.firstColumnWidth;
            for (int col = 2; col <= g.cols; ++col) sh.widths << YearColumnWidth + 2;
            sh.freezeRows = 1;
            sh.freezeCols = 1;
            sh.repeatFirstRow = sh.repeatFirstColumn = true;
            rows_[v] = ViewTableRows(v, p_);
            // Looks up the field by the table's own row number. Entries of the key table whose row
            // the view does not have are simply not used.
            QHash<int, QString> keys;
            for (const RowKey& k : ViewRowKeys(v, existing))
                keys.insert(k.row, QLatin1String(k.key));
            for (const TableRowDef& d : rows_[v]) {
                cell(v, d.row - 1, 0, d.caption,
                     d.emphasised ? WorkbookFormat::Title : WorkbookFormat::Caption);
                // Rows without a value, and rows without a key, get their caption and nothing
                // else.
                if (!d.hasValue) continue;
                const QString key = keys.value(d.row);
                if (key.isEmpty()) continue;
                // From here on the row also supplies the number format and the program's figure
                // that put compares with.
                defs_.insert(key, &d);
                // The network too: both networks' rows carry the same captions.
                const QString caption = d.caption.trimmed();
                // A key with ".Cmp" belongs to the comparison network; the rest belong to the
                // first one.
                const QString network =
                    networkName(key.contains(QStringLiteral(".Cmp")) ? c_ : NosCorvane);
                // The network is added only where the caption does not begin with it, so it is not
                // named twice. The label is used when a year of this field has to go to the
                // calculation sheet.
                viewLabels_.insert(key, sGetViewNameFromType(v) + QStringLiteral(": ") +
                                            (caption.startsWith(network)
                                                 ? caption
                                                 : network + QStringLiteral(": ") + caption));
                for (int col = 2; col <= g.cols; ++col) {
                    // Column 2 is Today only in tables that start there; in others it is already a
                    // later year.
                    const bool today = g.fromToday && col == 2;
                    if ((d.rule == YearRule::FromYear1 && today) ||
                        (d.rule == YearRule::TodayOnly && !today)) {
                        // A year the row does not show gets the placeholder text and no home. If a
                        // model still computes that year, put sends it to the calculation sheet,
                        // where other formulas can refer to it.
                        cell(v, d.row - 1, col - 1, NotShownText(), WorkbookFormat::Text);
                        continue;
                    }
                    // The home is stored under the model's year, not the column number, since the
                    // two differ with the table's starting year.
                    homes_.insert(Id(key, ColumnModelYear(g, col)), {v, d.row - 1, col - 1});
                }
            }
        }
    }

    void calcSheetFrame() {
        // Lays out the headings of the calculation sheet. Year y stands in column y, a rule that
        // put and calcRange both rely on.
        WorkbookSheet& sh = out_.sheets[kCalcSheet];
        cell(kCalcSheet, 0, 0, S(26215), WorkbookFormat::Title);
        // Model year 1 has a heading of its own and the later ones count from 1, so model year 4
        // is headed with the number 3.
        for (int y = 1; y <= years_; ++y)
            cell(kCalcSheet, 0, y,
                 y == 1 ? S(10000) : S(10001) + QLatin1Char(' ') + QString::number(y - 1),
                 WorkbookFormat::Heading);
        sh.widths << 60;
        for (int y = 1; y <= years_; ++y) sh.widths << YearColumnWidth + 2;
        sh.freezeRows = 1;
        sh.freezeCols = 1;
        sh.repeatFirstRow = sh.repeatFirstColumn = true;
    }

    // Writes the formula of a field for a year into its cell: the view cell that shows it, or a
    // row of the calculation sheet (captioned label). The cached value is the program's figure
    // where the field is one of the views'; a formula that does not give it is recorded.
    Formula put(const QString& key, int y, const Formula& f, const QString& label = QString()) {
        const QString id = Id(key, y);
        Home h;
        // A view cell takes precedence, so a figure is written once and the other formulas point
        // to it there.
        if (homes_.contains(id)) {
            h = homes_.value(id);
        } else {
            // The first year placed for a key claims the next free row and writes the caption;
            // later years reuse the row, and their label is then ignored.
            if (!calcRows_.contains(key)) {
                const int row = nextCalcRow_++;
                calcRows_.insert(key, row);
                cell(kCalcSheet, row, 0, viewLabels_.value(key, label), WorkbookFormat::Caption);
            }
            h = {kCalcSheet, calcRows_.value(key), y};
        }
        const TableRowDef* d = defs_.value(key);
        // Without a view row the formula's own value is what the cell shows before a
        // recalculation.
        double cached = f.value;
        if (d) {
            // If the program's figure cannot be computed, the formula's value stays as the cached
            // one and no mismatch is noted.
            try {
                cached = d->value(r_, y);
            } catch (const VbError&) {
            }
            // Compared exactly, not within a tolerance, because the formulas repeat the program's
            // steps in the same order. The entry gives the cell address, the formula's value and
            // the program's value.
            if (!SameNumber(cached, f.value))
                out_.mismatches << SheetPrefix(out_.sheets[h.sheet].name) +
                                       CellAddress(h.row, h.col) + QStringLiteral(": ") +
                                       NumberText(f.value) + QStringLiteral(", ") +
                                       NumberText(cached);
        }
        WorkbookCell c;
        c.row = h.row;
        c.col = h.col;
        c.isFormula = true;
        c.text = f.text;
        c.value = cached;
        c.format = d ? FormatOf(d->format) : WorkbookFormat::Step;
        out_.sheets[h.sheet].cells.append(c);
        // The reference carries the formula's value rather than the cached one. Later formulas are
        // thus checked against what a spreadsheet would derive from the inputs, without the
        // program's figures entering the chain.
        const Formula ref =
            Ref(SheetPrefix(out_.sheets[h.sheet].name) + CellAddress(h.row, h.col), f.value);
        placed_.insert(id, ref);
        return ref;
    }

    // The key and year must have been put before. An unknown one gives an empty formula with value
    // 0 and no error, so a new step has to be placed ahead of its readers.
    Formula at(const QString& key, int y) const { return placed_.value(Id(key, y)); }

    // A range of the calculation sheet: the key's row over years first..last.
    QString calcRange(const QString& key, int first, int last) const {
        // Correct only for a key whose years all lie on the calculation sheet, since it counts
        // columns as years. Row index 40 over years 1 to 5 gives $B$41:$F$41.
        const int row = calcRows_.value(key);
        return SheetPrefix(out_.sheets[kCalcSheet].name) + CellAddress(row, first, true) +
               QLatin1Char(':') + CellAddress(row, last, true);
    }

    // Every input a model reads goes through here, which is how the notes know what each view
    // depends on. The caller must have set model_ first. The name must already have been written
    // by inputsSheet, else the formula is empty.
    Formula in(const QString& section, const QString& key) {
        const QString name = WorkbookInputName(section, key);
        if (!reads_[model_].contains(name)) reads_[model_] << name;
        return inputs_.value(name);
    }
    Formula common(const char* key) { return in(profile_fields::kCommonParms, QLatin1String(key)); }
    Formula global(const char* key) { return in(profile_fields::kGlobalParms, QLatin1String(key)); }
    // The yearly inputs carry the year at the end of the key, as inputsSheet writes them:
    // LicNumUsers for year 3 is LicNumUsers3.
    Formula imp(int n, const char* key, int y) {
        return in(QLatin1String(profile_fields::kImpSections[n]),
                  QLatin1String(key) + QString::number(y));
    }
    Formula rec(const profile_fields::SectionNames& sections, int n, const char* key) {
        return in(QLatin1String(sections[n]), QLatin1String(key));
    }

    // Adds from left to right, ((a + b) + c) + d, because the last digits of a floating-point sum
    // depend on the order. At least one term is required.
    static Formula Sum(std::initializer_list<Formula> terms) {
        Formula f = *terms.begin();
        for (auto it = terms.begin() + 1; it != terms.end(); ++it) f = f + *it;
        return f;
    }
    static Formula R0(const Formula& x) { return Rounded(x, 0); }
    // x * (1 + pct / 100), rounded: one year of a grown series.
    static Formula Grown(const Formula& prev, const Formula& pct) {
        // The rounded result feeds the next year: 10 at 5 % gives 10.5, so 11, then 11.55, so 12.
        // Growing the unrounded 10 for two years would give 11.025, so 11.
        return R0(prev * (Num(1) + pct / Num(100)));
    }
    // The part of the key that tells the two networks apart: "Imp." with "Cmp" and "LicCost" makes
    // Imp.CmpLicCost.
    QString side(bool cmp) const { return cmp ? QStringLiteral("Cmp") : QString(); }
    QString label(int network, int id) const {
        return networkName(network) + QStringLiteral(": ") + S(id);
    }

    // ---- The models --------------------------------------------------------------------------

    void implementation() {
        // Set before the first input is read, so that the reads are listed under this view. The
        // other model methods begin the same way.
        model_ = ViewNo::Implementation;
        const Formula servers =
            put(QStringLiteral("Imp.Servers"), 1,
                Sum({common("Hx2and3"), common("FerrowLanServer"), common("FerrowLanMan"),
                     common("OstrandServer"), common("Other")}),
                S(26216));
        // The server total does not vary by year, so it is placed once, for year 1, and that cell
        // is used in each year.
        for (int y = 1; y <= years_; ++y) {
            // Pass 0 is the NosCorvane network and pass 1 the comparison network; the later models
            // use the same two passes.
            for (int s = 0; s < 2; ++s) {
                const int n = s == 0 ? NosCorvane : c_;
                const QString k = QStringLiteral("Imp.") + side(s == 1);
                auto I = [&](const char* key) { return imp(n, key, y); };
                // Licences bought in the year times the price per user.
                Formula lic = I("LicNumUsers") * I("LicDollarsPerUser");
                // Only the comparison network has a fee per server, and only its input block has
                // the AddNOSCost line. Asking for it in pass 0 would find no such input.
                if (s == 1) lic = lic + I("AddNOSCost") * servers;
                // A braced list is evaluated from left to right, so the items are placed in this
                // order, and the total below adds them in the same order.
                const QList<Formula> items = {
                    put(k + QStringLiteral("LicCost"), y, lic),
                    put(k + QStringLiteral("HardCost"), y,
                        Sum({I("HardUpComputer"), I("HardUpStorage"), I("HardUpMemory"),
                             I("HardUpOther")})),
                    put(k + QStringLiteral("SoftCost"), y,
                        Sum({I("SoftUpApps"), I("SoftUpUtils"), I("SoftUpBackup"),
                             I("SoftUpOther")})),
                    put(k + QStringLiteral("PlanCost"), y, I("AddTotalPlan")),
                    put(k + QStringLiteral("InstCost"), y, I("AddTotalInst")),
                    put(k + QStringLiteral("TrainCost"), y, I("AddTraining")),
                    put(k + QStringLiteral("MaintCost"), y, I("MaintAndSupp")),
                };
                Formula total = items[0];
                for (int i = 1; i < items.size(); ++i) total = total + items[i];
                put(k + QStringLiteral("TotalCost"), y, total);
            }
            // Comparison less first network, so a positive figure means the comparison costs more.
            // Both totals must be placed by then, which is why this follows the inner loop.
            put(QStringLiteral("Imp.Savings"), y,
                at(QStringLiteral("Imp.CmpTotalCost"), y) - at(QStringLiteral("Imp.TotalCost"), y));
        }
    }

    // A series grown year by year from its first value: rounded, then each year the previous
    // rounded value times (1 + pct / 100), rounded.
    void grownSeries(const QString& key, const Formula& first, const Formula& pct,
                     const QString& label = QString()) {
        // The first value is written as it comes, so the callers round it beforehand. Each later
        // year refers to the cell of the year before, which makes the ascending order necessary.
        put(key, 1, first, label);
        for (int y = 2; y <= years_; ++y) put(key, y, Grown(at(key, y - 1), pct), label);
    }

    // The hours-and-cost models (administration, management, productivity): hours per item,
    // their total, the hourly rate, and the cost or value of the hours.
    void hoursSide(const QString& prefix, const QStringList& items, const QList<Formula>& first,
                   const Formula& growth, const Formula& rateFirst, const Formula& rateGrowth,
                   const QString& costKey, const QStringList& labels, const QString& rateLabel,
                   const QString& costLabel) {
        // The labels hold one caption per item and then one for the total. An empty list gives
        // empty captions, which does no harm for rows a view shows, since put prefers the view's
        // own label.
        for (int i = 0; i < items.size(); ++i)
            grownSeries(prefix + items[i], first[i], growth, labels.value(i));
        for (int y = 1; y <= years_; ++y) {
            // Starts from the first item, so the list must not be empty.
            Formula total = at(prefix + items[0], y);
            for (int i = 1; i < items.size(); ++i) total = total + at(prefix + items[i], y);
            put(prefix + QStringLiteral("TotalHrs"), y, total, labels.value(items.size()));
        }
        grownSeries(prefix + QStringLiteral("HourlyRate"), rateFirst, rateGrowth, rateLabel);
        // Needs the total and the rate of the same year, both placed above. With 120 hours at a
        // rate of 25 the figure is 3000.
        for (int y = 1; y <= years_; ++y)
            put(prefix + costKey, y,
                at(prefix + QStringLiteral("TotalHrs"), y) *
                    at(prefix + QStringLiteral("HourlyRate"), y),
                costLabel);
    }

    // The prefix is passed with its dot, "Adm." for instance. Both networks' TotalCost rows must
    // exist for each year first.
    void savings(const QString& model) {
        for (int y = 1; y <= years_; ++y)
            put(model + QStringLiteral("Savings"), y,
                at(model + QStringLiteral("CmpTotalCost"), y) -
                    at(model + QStringLiteral("TotalCost"), y));
    }

    void administration() {
        model_ = ViewNo::Administration;
        // Each suffix is used three times: after TskTime and NumTim for the inputs and after Hrs
        // for the result.
        static const char* tasks[] = {"AddUsr", "ModUsr", "DelUsr", "AssRes", "AssSec", "Other"};
        for (int s = 0; s < 2; ++s) {
            const int n = s == 0 ? NosCorvane : c_;
            QStringList items;
            QList<Formula> first;
            for (const char* t : tasks) {
                items << QStringLiteral("Hrs") + QLatin1String(t);
                // The composed keys are held in local variables because rec takes a plain pointer,
                // which must stay valid during the call.
                const QByteArray time = QByteArray("TskTime") + t;
                const QByteArray count = QByteArray("NumTim") + t;
                // Minutes per task times the number of times and the servers, over 60 for hours:
                // 15 minutes, 40 times, on 3 servers is 1800 minutes or 30 hours.
                first << R0(rec(profile_fields::kAdminSections, n, time.constData()) *
                            rec(profile_fields::kAdminSections, n, count.constData()) *
                            rec(profile_fields::kAdminSections, n, "NumSvrs") / Num(60));
            }
            // A yearly salary over 52 weeks of 40 hours, rounded to whole money: 52000 gives 25.
            // The two divisions are not merged into one by 2080, because the last digits could
            // then differ.
            const Formula rate = R0(global("AvgAdminSal") / Num(52) / Num(40));
            hoursSide(QStringLiteral("Adm.") + side(s == 1), items, first,
                      rec(profile_fields::kAdminSections, n, "AnnIncInTsks"), rate,
                      global("AnnAdminSalGwth"), QStringLiteral("TotalCost"), {}, {}, {});
        }
        // Runs after both passes, since it subtracts one network's totals from the other's.
        savings(QStringLiteral("Adm."));
    }

    void management() {
        model_ = ViewNo::Management;
        // The names serve both as the input keys and, after Hrs, as the result keys.
        static const char* items[] = {"Server", "Desktop", "SWLic",  "Security", "SWDist",
                                      "Virus",  "PrintQ",  "Router", "Other"};
        for (int s = 0; s < 2; ++s) {
            const int n = s == 0 ? NosCorvane : c_;
            QStringList keys;
            QList<Formula> first;
            for (const char* it : items) {
                keys << QStringLiteral("Hrs") + QLatin1String(it);
                // The input is hours per month, so 2.5 becomes 30 for the year.
                first << R0(rec(profile_fields::kMgmtSections, n, it) * Num(12));
            }
            const Formula rate = R0(global("AvgAdminSal") / Num(52) / Num(40));
            hoursSide(QStringLiteral("Mgt.") + side(s == 1), keys, first,
                      rec(profile_fields::kMgmtSections, n, "AnnIncHrPerYr"), rate,
                      global("AnnAdminSalGwth"), QStringLiteral("TotalCost"), {}, {}, {});
        }
        savings(QStringLiteral("Mgt."));
    }

    void productivity() {
        model_ = ViewNo::Productivity;
        // This model yields a value of hours, not a cost. It therefore has no savings row, and its
        // result key is TotalValue.
        static const char* items[] = {"Email", "Sched", "Collab", "DocMan", "OnlineFrm"};
        for (int s = 0; s < 2; ++s) {
            const int n = s == 0 ? NosCorvane : c_;
            QStringList keys;
            QList<Formula> first;
            QStringList labels;
            // The captions of the other network's rows, for the rows no view shows.
            for (int i = 0; i < 5; ++i) {
                keys << QStringLiteral("Hrs") + QLatin1String(items[i]);
                // Hours per month per user, times the users, times 12 months: half an hour for 100
                // users is 600 hours a year.
                first << R0(rec(profile_fields::kProdSections, n, items[i]) *
                            rec(profile_fields::kProdSections, n, "UserUsingNewApps") * Num(12));
                // The captions lie two ids apart: the five items take 11408 to 11416, then come
                // 11418 for the total, 11420 for the rate and 11422 for the value.
                labels << label(n, 11408 + 2 * i);
            }
            labels << label(n, 11418);
            const Formula rate = R0(global("AvgUserSal") / Num(2080));
            // The hours of both networks grow with the common user growth, unlike the
            // administration and management hours, which have a rate per network.
            hoursSide(QStringLiteral("Pro.") + side(s == 1), keys, first, common("EstAnnUserGrwth"),
                      rate, global("AnnUserSalGwth"), QStringLiteral("TotalValue"), labels,
                      label(n, 11420), label(n, 11422));
        }
    }

    void downtime() {
        model_ = ViewNo::Downtime;
        for (int s = 0; s < 2; ++s) {
            const int n = s == 0 ? NosCorvane : c_;
            const QString k = QStringLiteral("Dwn.") + side(s == 1);
            const QString users = k + QStringLiteral("Users");
            const QString minutes = k + QStringLiteral("Minutes");
            // Kept as one factor in parentheses. 30 minutes a week for 50 users gives 30 * (52 /
            // 60) * 50 = 1300 lost hours a year.
            const Formula k5260 = Num(52) / Num(60);  // weeks per year over minutes per hour
            for (int y = 1; y <= years_; ++y) {
                Formula u, m;
                if (y == 1) {
                    // The users who cannot work during an outage, as a rounded share of the
                    // network's users: 25 % of 200 is 50.
                    u = put(users, y,
                            R0(common("NetworkUsrs") *
                               rec(profile_fields::kDwnSections, n, "usersunprod") / Num(100)),
                            label(n, 26217));
                    m = put(minutes, y, rec(profile_fields::kDwnSections, n, "DTminwksrvr"),
                            label(n, 26218));
                } else {
                    // The user count is rounded in each year, while the minutes below keep their
                    // fraction. Rounding both alike would change the lost hours of later years.
                    u = put(users, y, Grown(at(users, y - 1), common("EstAnnUserGrwth")),
                            label(n, 26217));
                    m = put(minutes, y,
                            at(minutes, y - 1) *
                                (Num(1) +
                                 rec(profile_fields::kDwnSections, n, "incindwntim") / Num(100)),
                            label(n, 26218));
                }
                put(k + QStringLiteral("LostHrs"), y, R0(m * k5260 * u));
            }
            // The rate is the same in both passes but is placed under each network's key, because
            // each view block shows its own row.
            grownSeries(k + QStringLiteral("HourlyRate"), R0(global("AvgUserSal") / Num(2080)),
                        global("AnnUserSalGwth"));
            for (int y = 1; y <= years_; ++y)
                put(k + QStringLiteral("TotalCost"), y,
                    R0(at(k + QStringLiteral("LostHrs"), y) *
                       at(k + QStringLiteral("HourlyRate"), y)));
        }
        // The savings need the totals of both networks, so they come after the loop.
        savings(QStringLiteral("Dwn."));
    }

    // Storage is always held in gigabytes (the preferences force that unit), so the conversion
    // the model makes between the held unit and gigabytes is the rounding alone.
    void storage() {
        model_ = ViewNo::Storage;
        const auto K = [](const char* f) { return QStringLiteral("Sto.") + QLatin1String(f); };
        const Formula p0 = rec(profile_fields::kStoSections, NosCorvane, "AvgCostPerHardDiskGB");
        // The existing network's price is the baseline for the whole growth. It is read even when
        // the comparison is another network.
        const Formula p1 = rec(profile_fields::kStoSections, NosExisting, "AvgCostPerHardDiskGB");
        const Formula used = common("AvgUsedStorage");
        const Formula a =
            rec(profile_fields::kStoSections, NosCorvane, "SavingsFromSubAlloc") / Num(100);
        const Formula b =
            rec(profile_fields::kStoSections, NosCorvane, "SavingsFromCompress") / Num(100);
        // The capacity, the space in use, the growth and the free space (both passes alike).
        for (int y = 1; y <= years_; ++y) {
            Formula total;
            // Year 1 is the starting point and has no growth. From then on growth is taken from
            // the previous total: 500 GB at 20 % adds 100 and makes 600, the next year adds 120
            // and makes 720.
            if (y == 1) {
                put(K("AddedStore"), y, Num(0));
                total = put(K("TotalStore"), y, R0(common("TotalStorage")));
            } else {
                const Formula g =
                    put(K("AddedStore"), y,
                        R0(at(K("TotalStore"), y - 1) * (common("AnnStorageGrwth") / Num(100))));
                total = put(K("TotalStore"), y, at(K("TotalStore"), y - 1) + g);
            }
            // The used part is rounded and the free part is the remainder, so the two add up to
            // the total exactly.
            const Formula u = put(K("UsedStore"), y, R0(total * (used / Num(100))), S(26219));
            put(K("FreeStore"), y, total - u);
            // The cost of buying the whole growth at the existing network's price, from which each
            // network's own cost is later subtracted.
            put(K("AddedStoreCost"), y, R0(at(K("AddedStore"), y)) * p1);
        }
        // The disk a network buys: the growth less the space its savings free, never below zero;
        // saved space beyond the growth is carried into the next year.
        const auto need = [&](const QString& prefix, const Formula& share,
                              const QList<QString>& savedYearOne, const Formula& price,
                              int network) {
            // The share is the part of the growth left after the savings on the new data itself.
            // The keys in savedYearOne name the space freed on the data already there, which is
            // counted once, in year 2.
            for (int y = 1; y <= years_; ++y) {
                Formula n;
                if (y == 1) {
                    // Nothing is bought in year 1, and no carry is placed for it. Year 2 must
                    // therefore take the other branch below.
                    n = put(prefix + QStringLiteral("NeedStore"), y, Num(0));
                } else {
                    // With a growth of 100, a share of 0.7 and 150 saved in year 1, year 2 has 70
                    // - 150 = -80: nothing is bought and 80 is carried. A growth of 120 in year 3
                    // then needs 84 - 80 = 4.
                    Formula raw = at(K("AddedStore"), y) * share;
                    if (y == 2)
                        for (const QString& k : savedYearOne) raw = raw - at(k, 1);
                    else
                        raw = raw - at(prefix + QStringLiteral("Carry"), y - 1);
                    const Formula r =
                        put(prefix + QStringLiteral("RawNeed"), y, R0(raw), label(network, 26220));
                    n = put(prefix + QStringLiteral("NeedStore"), y,
                            If(Less(r, Num(0)), Num(0), r));
                    // The carry is the shortfall with its sign turned, so at most one of need and
                    // carry is above zero in a year.
                    put(prefix + QStringLiteral("Carry"), y,
                        If(Less(r, Num(0)), Num(0) - r, Num(0)), label(network, 26221));
                }
                const Formula cost =
                    put(prefix + QStringLiteral("NeedStoreCost"), y, R0(n) * price);
                // What the full growth would have cost at the baseline price, less what this
                // network spends.
                put(prefix + QStringLiteral("StoreSavings"), y, at(K("AddedStoreCost"), y) - cost);
            }
        };
        // Both savings are placed for all the years before need runs, which looks up their year 1
        // cells.
        for (int y = 1; y <= years_; ++y) {
            const Formula u = at(K("UsedStore"), y);
            put(K("SubAllocSaved"), y, u * a);
            put(K("CompressSaved"), y, u * b);
        }
        need(QStringLiteral("Sto."), Num(1) - a - b, {K("SubAllocSaved"), K("CompressSaved")}, p0,
             NosCorvane);
        // Against the existing network there is no second purchase calculation; the summary then
        // uses the baseline cost of the growth instead. Sto.Cmp cells are placed for another
        // network alone.
        if (c_ == NosOther) {
            const Formula b2 =
                rec(profile_fields::kStoSections, NosOther, "SavingsFromCompress") / Num(100);
            for (int y = 1; y <= years_; ++y)
                put(K("CmpCompressSaved"), y, at(K("UsedStore"), y) * b2);
            need(QStringLiteral("Sto.Cmp"), Num(1) - b2, {K("CmpCompressSaved")},
                 rec(profile_fields::kStoSections, NosOther, "AvgCostPerHardDiskGB"), NosOther);
        }
    }

    void summary();
    void charts();
    void figuresOfMerit(const QString& prefix, const QString& costKey, const QString& benefitKey,
                        const QString& netKey, int network);
    void howSheet();
};

void Builder::inputsSheet() {
    using F = WorkbookFormat;
    // Fills the input sheet and, through input, the table of names from which the models build
    // their formulas. An input that a model reads must be written here under the same section and
    // key.
    WorkbookSheet& sh = out_.sheets[kInputsSheet];
    cell(kInputsSheet, 0, 0, S(26203), F::Title);
    cell(kInputsSheet, 0, 1, S(26204), F::Title);
    cell(kInputsSheet, 0, 2, S(26205), F::Heading);
    // Caption and unit columns; the values begin in column 2, with one column per year for the
    // implementation figures.
    sh.widths << 70 << 24;
    for (int y = 1; y <= years_; ++y) sh.widths << YearColumnWidth + 2;
    sh.freezeRows = 1;
    sh.freezeCols = 1;
    sh.repeatFirstRow = sh.repeatFirstColumn = true;

    // Units: 26206 number, 26207 percent, 26208 money, 26209 minutes, 26210 hours per month,
    // 26211 hours per month per user, 26212 GB, 26213 money per GB, 26214 minutes per week.
    const CommonParmsRec& cp = p_.CommonParms;
    const QString common = profile_fields::kCommonParms;
    inputHeading(S(8094), 0);
    inputHeading(S(8096), 1);
    inputLines(common, {{8098, 26206, "NetworkUsrs", cp.NetworkUsrs, F::Count},
                        {8100, 26207, "EstAnnUserGrwth", cp.EstAnnUserGrwth, F::Percent}});
    inputHeading(S(8102), 1);
    inputLines(common, {{8104, 26206, "Hx2and3", cp.Hx2and3, F::Count},
                        {8106, 26206, "FerrowLanServer", cp.FerrowLanServer, F::Count},
                        {8108, 26206, "FerrowLanMan", cp.FerrowLanMan, F::Count},
                        {8110, 26206, "OstrandServer", cp.OstrandServer, F::Count},
                        {8112, 26206, "Other", cp.Other, F::Count}});
    inputHeading(S(8114), 1);
    inputLines(common, {{8116, 26212, "TotalStorage", cp.TotalStorage, F::Count},
                        {8118, 26207, "AvgUsedStorage", cp.AvgUsedStorage, F::Percent},
                        {8120, 26207, "AnnStorageGrwth", cp.AnnStorageGrwth, F::Percent}});

    const GlobalParmsRec& g = p_.GlobalParms;
    inputHeading(S(8122), 0);
    inputLines(profile_fields::kGlobalParms,
               {{8124, 26208, "AvgAdminSal", g.AvgAdminSal, F::Money},
                {8126, 26207, "AnnAdminSalGwth", g.AnnAdminSalGwth, F::Percent},
                {8128, 26208, "AvgUserSal", g.AvgUserSal, F::Money},
                {8130, 26207, "AnnUserSalGwth", g.AnnUserSalGwth, F::Percent}});

    // The two networks in the order of the blocks, matching pass 0 and pass 1 of the models.
    const int nets[] = {NosCorvane, c_};
    // Implementation: one row per figure, one column per year.
    inputHeading(S(8162), 0);
    for (int b = 0; b < 2; ++b) {
        const int n = nets[b];
        // The offset leads from the first network's string ids to the matching ones of the
        // comparison: the licence caption 8170 becomes 8212. The blocks further down do the same
        // with their own offsets.
        const int o = b == 0 ? 0 : 42;  // the comparison block's captions follow the first's
        inputHeading(networkName(n) + S(8164 + o), 1);
        // Year y stands in column 1 + y here, one further right than on the calculation sheet,
        // because of the unit column.
        for (int y = 1; y <= years_; ++y)
            cell(kInputsSheet, inputRow_, 1 + y,
                 y == 1 ? S(8168 + o) : S(8166 + o) + QLatin1Char(' ') + QString::number(y - 1),
                 F::Heading);
        ++inputRow_;
        struct ImpLine {
            int heading;  // a heading line before the figure, or 0
            int caption;
            int unit;
            const char* key;
            // A pointer to the record's member, so that one table of lines serves both networks
            // and each year.
            double ImpParmsRec::*field;
            WorkbookFormat format;
        };
        QList<ImpLine> lines = {
            {0, 8170, 26206, "LicNumUsers", &ImpParmsRec::LicNumUsers, F::Count},
            {0, 8172, 26208, "LicDollarsPerUser", &ImpParmsRec::LicDollarsPerUser, F::Money},
            {8174, 8176, 26208, "HardUpComputer", &ImpParmsRec::HardUpComputer, F::Money},
            {0, 8178, 26208, "HardUpStorage", &ImpParmsRec::HardUpStorage, F::Money},
            {0, 8180, 26208, "HardUpMemory", &ImpParmsRec::HardUpMemory, F::Money},
            {0, 8182, 26208, "HardUpOther", &ImpParmsRec::HardUpOther, F::Money},
            {8184, 8186, 26208, "SoftUpApps", &ImpParmsRec::SoftUpApps, F::Money},
            {0, 8188, 26208, "SoftUpUtils", &ImpParmsRec::SoftUpUtils, F::Money},
            {0, 8190, 26208, "SoftUpBackup", &ImpParmsRec::SoftUpBackup, F::Money},
            {0, 8192, 26208, "SoftUpOther", &ImpParmsRec::SoftUpOther, F::Money},
            {8194, 8196, 26208, "AddTotalPlan", &ImpParmsRec::AddTotalPlan, F::Money},
            {0, 8198, 26208, "AddTotalInst", &ImpParmsRec::AddTotalInst, F::Money},
            {0, 8200, 26208, "AddTraining", &ImpParmsRec::AddTraining, F::Money},
        };
        // Only the comparison network pays a fee per server.
        if (b == 1)
            lines.append({0, 8202, 26208, "AddNOSCost", &ImpParmsRec::AddNOSCost, F::Money});
        // Appended after the optional server fee, which keeps it the last line in both blocks.
        lines.append({0, 8204, 26208, "MaintAndSupp", &ImpParmsRec::MaintAndSupp, F::Money});
        for (const ImpLine& l : lines) {
            if (l.heading) inputHeading(S(l.heading + o), 2);
            const int caption = l.caption == 8202 ? 8244 : l.caption + o;
            cell(kInputsSheet, inputRow_, 0, QString(9, QLatin1Char(' ')) + S(caption), F::Caption);
            cell(kInputsSheet, inputRow_, 1, S(l.unit), F::Text);
            // One named cell per year in the same row, with the year at the end of the name, as
            // imp expects it.
            for (int y = 1; y <= years_; ++y)
                input(QLatin1String(profile_fields::kImpSections[n]),
                      QLatin1String(l.key) + QString::number(y), p_.ImpParms[n][y].*l.field,
                      l.format, 1 + y);
            ++inputRow_;
        }
    }

    inputHeading(S(8024), 0);
    for (int b = 0; b < 2; ++b) {
        const AdminParmsRec& a = p_.AdminParms[nets[b]];
        const int o = b == 0 ? 0 : 30;
        inputHeading(networkName(nets[b]) + S(8026 + o), 1);
        inputLines(QLatin1String(profile_fields::kAdminSections[nets[b]]),
                   {{8028 + o, 26209, "TskTimeAddUsr", a.TskTimeAddUsr, F::Decimal},
                    {8030 + o, 26206, "NumTimAddUsr", a.NumTimAddUsr, F::Count},
                    {8032 + o, 26209, "TskTimeModUsr", a.TskTimeModUsr, F::Decimal},
                    {8034 + o, 26206, "NumTimModUsr", a.NumTimModUsr, F::Count},
                    {8036 + o, 26209, "TskTimeDelUsr", a.TskTimeDelUsr, F::Decimal},
                    {8038 + o, 26206, "NumTimDelUsr", a.NumTimDelUsr, F::Count},
                    {8040 + o, 26209, "TskTimeAssRes", a.TskTimeAssRes, F::Decimal},
                    {8042 + o, 26206, "NumTimAssRes", a.NumTimAssRes, F::Count},
                    {8044 + o, 26209, "TskTimeAssSec", a.TskTimeAssSec, F::Decimal},
                    {8046 + o, 26206, "NumTimAssSec", a.NumTimAssSec, F::Count},
                    {8048 + o, 26209, "TskTimeOther", a.TskTimeOther, F::Decimal},
                    {8050 + o, 26206, "NumTimOther", a.NumTimOther, F::Count},
                    {8052 + o, 26206, "NumSvrs", a.NumSvrs, F::Count},
                    {8054 + o, 26207, "AnnIncInTsks", a.AnnIncInTsks, F::Percent}});
    }

    inputHeading(S(8248), 0);
    for (int b = 0; b < 2; ++b) {
        const MgmtParmsRec& m = p_.MgmtParms[nets[b]];
        const int o = b == 0 ? 0 : 24;
        inputHeading(networkName(nets[b]) + S(8250 + o), 1);
        inputHeading(S(8252 + o), 2);
        inputLines(QLatin1String(profile_fields::kMgmtSections[nets[b]]),
                   {{8254 + o, 26210, "Server", m.Server, F::Decimal},
                    {8256 + o, 26210, "Desktop", m.Desktop, F::Decimal},
                    {8258 + o, 26210, "SWLic", m.SWLic, F::Decimal},
                    {8260 + o, 26210, "Security", m.Security, F::Decimal},
                    {8262 + o, 26210, "SWDist", m.SWDist, F::Decimal},
                    {8264 + o, 26210, "Virus", m.Virus, F::Decimal},
                    {8266 + o, 26210, "PrintQ", m.PrintQ, F::Decimal},
                    {8268 + o, 26210, "Router", m.Router, F::Decimal},
                    {8270 + o, 26210, "Other", m.Other, F::Decimal},
                    {8272 + o, 26207, "AnnIncHrPerYr", m.AnnIncHrPerYr, F::Percent}});
    }

    inputHeading(S(8298), 0);
    for (int b = 0; b < 2; ++b) {
        const ProdParmsRec& m = p_.ProdParms[nets[b]];
        const int o = b == 0 ? 0 : 16;
        inputHeading(networkName(nets[b]) + S(8300 + o), 1);
        inputHeading(S(8302 + o), 2);
        inputLines(QLatin1String(profile_fields::kProdSections[nets[b]]),
                   {{8304 + o, 26211, "Email", m.Email, F::Decimal},
                    {8306 + o, 26211, "Sched", m.Sched, F::Decimal},
                    {8308 + o, 26211, "Collab", m.Collab, F::Decimal},
                    {8310 + o, 26211, "DocMan", m.DocMan, F::Decimal},
                    {8312 + o, 26211, "OnlineFrm", m.OnlineFrm, F::Decimal},
                    {8314 + o, 26206, "UserUsingNewApps", m.UserUsingNewApps, F::Count}});
    }

    inputHeading(S(8132), 0);
    for (int b = 0; b < 2; ++b) {
        const DwnParmsRec& d = p_.DwnParms[nets[b]];
        const int o = b == 0 ? 0 : 14;
        inputHeading(networkName(nets[b]) + S(8134 + o), 1);
        inputHeading(S(8136 + o), 2);
        // The share of users made unproductive is read as a percentage by the model.
        inputLines(QLatin1String(profile_fields::kDwnSections[nets[b]]),
                   {{8138 + o, 26214, "DTminwksrvr", d.DTminwksrvr, F::Count},
                    {8144 + o, 26207, "usersunprod", d.usersunprod, F::Percent},
                    {8146 + o, 26207, "incindwntim", d.incindwntim, F::Percent}});
    }

    inputHeading(S(8332), 0);
    // The existing network's disk price is the baseline of every comparison, so it is an input
    // also when the comparison is another network.
    QList<int> stoNets = {NosCorvane, c_};
    // Gives the order NosCorvane, NosExisting, NosOther. When the comparison is the existing
    // network itself it is already in the list and must not be added again, or its inputs would be
    // named twice.
    if (c_ == NosOther) stoNets.insert(1, NosExisting);
    for (int n : stoNets) {
        const StoParmsRec& s = p_.StoParms[n];
        const int o = n == NosCorvane ? 0 : 8;
        inputHeading(networkName(n) + S(8334 + o), 1);
        inputLines(QLatin1String(profile_fields::kStoSections[n]),
                   {{8336 + o, 26213, "AvgCostPerHardDiskGB", s.AvgCostPerHardDiskGB, F::Money}});
        // The saving from suballocation belongs to the NosCorvane network alone, so it has a fixed
        // caption without an offset.
        if (n == NosCorvane)
            inputLines(QLatin1String(profile_fields::kStoSections[n]),
                       {{8338, 26207, "SavingsFromSubAlloc", s.SavingsFromSubAlloc, F::Percent}});
        // The existing network has no compression saving; storage reads just its disk price.
        if (n != NosExisting)
            inputLines(
                QLatin1String(profile_fields::kStoSections[n]),
                {{8340 + o, 26207, "SavingsFromCompress", s.SavingsFromCompress, F::Percent}});
    }

    inputHeading(S(8350), 0);
    inputLines(profile_fields::kSummary,
               {{8352, 26207, "CostofFunds", p_.SummaryParms.CostofFunds, F::Percent}});
}

void Builder::summary() {
    model_ = ViewNo::Summary;
    // The two kinds of comparison differ below in what counts as a benefit, in the storage cost of
    // the comparison and in the cost difference.
    const bool ex = c_ == NosExisting;
    const auto K = [](const char* f) { return QStringLiteral("Sum.") + QLatin1String(f); };
    const auto A = [&](const char* k, int y) { return at(QLatin1String(k), y); };
    // The difference of the comparison network's and Corvane's cost in one model.
    const auto diff = [&](const char* model, int y) {
        const QString m = QLatin1String(model);
        return at(m + QStringLiteral("CmpTotalCost"), y) - at(m + QStringLiteral("TotalCost"), y);
    };
    // The years ascend because the running totals refer to the year before.
    for (int y = 1; y <= years_; ++y) {
        const Formula impCost = put(K("ImpCost"), y, A("Imp.TotalCost", y));
        const Formula adm = put(K("AdminCost"), y, A("Adm.TotalCost", y));
        const Formula mgt = put(K("MgmtCost"), y, A("Mgt.TotalCost", y));
        const Formula dwn = put(K("DwnCost"), y, A("Dwn.TotalCost", y));
        // The storage cost is the disk the network has to buy, not the cost of the whole growth.
        const Formula sto = put(K("StoCost"), y, A("Sto.NeedStoreCost", y));
        const Formula cImp = put(K("CmpImpCost"), y, A("Imp.CmpTotalCost", y));
        const Formula cAdm = put(K("CmpAdminCost"), y, A("Adm.CmpTotalCost", y));
        const Formula cMgt = put(K("CmpMgmtCost"), y, A("Mgt.CmpTotalCost", y));
        const Formula cDwn = put(K("CmpDwnCost"), y, A("Dwn.CmpTotalCost", y));
        // The existing network buys the whole growth at its own price. Its purchase cells do not
        // exist in that case, so the choice has to be made before the lookup.
        const Formula cSto =
            put(K("CmpStoCost"), y, ex ? A("Sto.AddedStoreCost", y) : A("Sto.CmpNeedStoreCost", y));
        const Formula yearCost =
            put(K("YearCost"), y, Sum({impCost, adm, mgt, dwn, sto}), label(NosCorvane, 26222));
        const Formula cYearCost =
            put(K("CmpYearCost"), y, Sum({cImp, cAdm, cMgt, cDwn, cSto}), label(c_, 26222));
        const Formula prod = put(K("ProdValue"), y, A("Pro.TotalValue", y));
        const Formula cProd =
            put(K("CmpProdValue"), y, A("Pro.CmpTotalValue", y), label(c_, 11422));
        const Formula stoSav =
            put(K("StoSavings"), y, A("Sto.StoreSavings", y), label(NosCorvane, 26223));

        // The first network's benefit begins with the productivity value and the storage savings
        // in both kinds of comparison; the branches below add the rest.
        Formula benefit = prod + stoSav;
        Formula cBenefit = cProd;
        if (ex) {
            // Cost savings against the existing network; year 1's implementation cost is
            // counted in year 2.
            Formula cs = Num(0);
            if (y > 1) {
                Formula impPart = diff("Imp.", y);
                // If the first network's implementation costs 1000 in year 1 and 200 in year 2,
                // against 500 for the comparison in year 2, the part is 500 - 200 - 1000 = -700.
                if (y == 2) impPart = impPart - A("Imp.TotalCost", 1);
                cs = Sum({diff("Adm.", y), diff("Mgt.", y), diff("Dwn.", y), impPart});
            }
            benefit = benefit + put(K("CostSavings"), y, cs, label(NosCorvane, 26224));
        } else {
            cBenefit =
                cProd + put(K("CmpStoSavings"), y, A("Sto.CmpStoreSavings", y), label(c_, 26223));
        }
        // From here the variables hold references to the placed cells, so the totals below point
        // to a cell instead of repeating the whole sum.
        benefit = put(K("Benefit"), y, benefit, label(NosCorvane, 26225));
        cBenefit = put(K("CmpBenefit"), y, cBenefit, label(c_, 26225));
        // The running benefit starts at 0, so the benefit of year 1 is left out of it.
        put(K("CumBenefit"), y, y == 1 ? Num(0) : at(K("CumBenefit"), y - 1) + benefit,
            label(NosCorvane, 26226));
        put(K("CmpCumBenefit"), y, y == 1 ? Num(0) : at(K("CmpCumBenefit"), y - 1) + cBenefit,
            label(c_, 26226));

        // Year 1 shows no cost, and its implementation cost is moved into year 2: with 1000 in
        // year 1 and a year cost of 400 in year 2 the figures are 0 and 1400. The other costs of
        // year 1 are not counted.
        const Formula counted =
            put(K("CountedCost"), y,
                y == 1 ? Num(0) : (y == 2 ? at(K("ImpCost"), 1) + yearCost : yearCost));
        const Formula cCounted =
            put(K("CmpCountedCost"), y,
                y == 1 ? Num(0) : (y == 2 ? at(K("CmpImpCost"), 1) + cYearCost : cYearCost));
        // Against another network each side's productivity value is taken off its cost first.
        // Against the existing network the plain costs are compared.
        put(K("CostDiff"), y, ex ? cCounted - counted : (cCounted - cProd) - (counted - prod));
        // These running costs are the rows the summary's chart plots.
        put(K("CumCost"), y, y == 1 ? counted : at(K("CumCost"), y - 1) + counted,
            label(NosCorvane, 26227));
        put(K("CmpCumCost"), y, y == 1 ? cCounted : at(K("CmpCumCost"), y - 1) + cCounted,
            label(c_, 26227));

        const Formula lic0 = imp(NosCorvane, "LicNumUsers", y);
        const Formula licC = imp(c_, "LicNumUsers", y);
        const Formula users = put(K("CumUsers"), y, y == 1 ? lic0 : at(K("CumUsers"), y - 1) + lic0,
                                  label(NosCorvane, 26228));
        // The existing network starts from the users it already has plus the licences of year 1;
        // another network starts from its licences alone.
        const Formula cUsers = put(K("CmpCumUsers"), y,
                                   y == 1 ? (ex ? common("NetworkUsrs") + licC : licC)
                                          : at(K("CmpCumUsers"), y - 1) + licC,
                                   label(c_, 26228));
        // Guards against a division by zero in the spreadsheet. The quotient is still computed
        // here, as infinity or NaN, but If then takes the 0.
        put(K("CostPerUser"), y, If(Equal(users, Num(0)), Num(0), counted / users));
        put(K("CmpCostPerUser"), y, If(Equal(cUsers, Num(0)), Num(0), cCounted / cUsers));
    }

    // The yearly flows of the figures of merit. Against the existing network the yearly savings
    // already hold the difference of the implementation costs, so each cost enters once: Today is
    // Corvane's implementation cost alone, every later year the savings of the year.
    for (int y = 1; y <= years_; ++y) {
        Formula cost, benefit;
        if (ex) {
            cost = y == 1 ? at(K("ImpCost"), 1) : Num(0);
            // Uses each year's own implementation difference. The Benefit row would not do here,
            // since its year 2 also contains the cost of year 1, which is already the flow of
            // Today.
            benefit = y == 1 ? Num(0)
                             : Sum({at(K("ProdValue"), y), at(K("StoSavings"), y), diff("Adm.", y),
                                    diff("Mgt.", y), diff("Dwn.", y),
                                    at(K("CmpImpCost"), y) - at(K("ImpCost"), y)});
        } else {
            // Against another network each side stands by itself, with its yearly implementation
            // cost and its own benefit.
            cost = at(K("ImpCost"), y);
            benefit = at(K("Benefit"), y);
        }
        cost = put(QStringLiteral("Flow.Cost"), y, cost, label(NosCorvane, 26229));
        benefit = put(QStringLiteral("Flow.Benefit"), y, benefit, label(NosCorvane, 26230));
        // The net flow has no view row, so its years lie side by side on the calculation sheet, as
        // the range for IRR requires.
        put(QStringLiteral("Flow.Net"), y, benefit - cost, label(NosCorvane, 26231));
        // The comparison network's flows are formed in the same way for both kinds of comparison.
        const Formula cCost =
            put(QStringLiteral("Flow.CmpCost"), y, at(K("CmpImpCost"), y), label(c_, 26229));
        const Formula cBenefit =
            put(QStringLiteral("Flow.CmpBenefit"), y, at(K("CmpBenefit"), y), label(c_, 26230));
        put(QStringLiteral("Flow.CmpNet"), y, cBenefit - cCost, label(c_, 26231));
    }
    // Read while model_ is still the summary, so that the rate is listed among its inputs.
    const Formula cof = in(profile_fields::kSummary, QStringLiteral("CostofFunds"));
    // A rate of exactly -100 % would divide by zero; the program takes a rate just below it.
    put(QStringLiteral("Fig.Rate"), 1, If(Equal(cof, Num(-100)), Num(-100.00000000001), cof),
        S(26232));
    // Both calls need Fig.Rate and the flows of each year in place.
    figuresOfMerit(QString(), QStringLiteral("Flow.Cost"), QStringLiteral("Flow.Benefit"),
                   QStringLiteral("Flow.Net"), NosCorvane);
    figuresOfMerit(QStringLiteral("Cmp"), QStringLiteral("Flow.CmpCost"),
                   QStringLiteral("Flow.CmpBenefit"), QStringLiteral("Flow.CmpNet"), c_);
    const auto name = [&](const char* n, const char* key) {
        // Looks the cell up among the view cells alone, so the key must be one that the summary
        // table shows for year 1.
        const Home h = homes_.value(Id(QLatin1String(key), 1));
        out_.names.append({QLatin1String(n), h.sheet, h.row, h.col});
    };
    name("NPV", "Sum.NPV");
    name("IRR", "Sum.IRR");
    name("Payback", "Sum.Payback");
}

void Builder::figuresOfMerit(const QString& prefix, const QString& costKey,
                             const QString& benefitKey, const QString& netKey, int network) {
    // Net present value: year 1 is not discounted, year y is divided by (1 + rate/100)^(y - 1).
    const Formula rate = at(QStringLiteral("Fig.Rate"), 1);
    // Flows of -1000, 550 and 605 at 10 % give -1000 + 550 / 1.1 + 605 / 1.21, which is 0.
    Formula npv = at(netKey, 1);
    std::vector<double> flows;
    for (int y = 1; y <= years_; ++y) {
        // The flows in year order, with year 1 first, for CalcIRR below.
        flows.push_back(at(netKey, y).value);
        if (y > 1) npv = npv + at(netKey, y) / Power(Num(1) + rate / Num(100), Num(y - 1));
    }
    const QString npvKey = QStringLiteral("Sum.") + prefix + QStringLiteral("NPV");
    const QString irrKey = QStringLiteral("Sum.") + prefix + QStringLiteral("IRR");
    const QString paybackKey = QStringLiteral("Sum.") + prefix + QStringLiteral("Payback");
    put(npvKey, 1, npv, label(network, 11590));

    // The rate of return: the spreadsheet's IRR started at the program's own root, so that it
    // finds the same one; the program's values where no rate is found (0 for flows that are all
    // zero, 10000 % or -10000 % where they have one sign only or no root lies in reach).
    const double irr = CalcIRR(flows);
    // Takes the figure the view shows where there is one. Against the existing network the
    // comparison's rate has no view row, and the value just computed is used.
    const double program = defs_.contains(irrKey) ? defs_.value(irrKey)->value(r_, 1) : irr;
    // IRR expects a fraction and the program works in percent, so 25 becomes 0.25. Where the
    // program found no rate the search starts from 0.1.
    const double guess = std::fabs(program) < IrrNoRateHigh ? program / 100 : 0.1;
    const QString r = calcRange(netKey, 1, years_);
    const QString hi = NumberText(IrrNoRateHigh);
    // In parentheses because a negative number is pasted into the middle of a formula.
    const QString lo = QLatin1Char('(') + NumberText(IrrNoRateLow) + QLatin1Char(')');
    // The root IRR finds, or a number outside the range when it finds none.
    const Formula found = put(
        QStringLiteral("Fig.") + prefix + QStringLiteral("IrrFound"), 1,
        Formula{QStringLiteral("IFERROR(IRR(%1,%2)*100,%3)").arg(r, NumberText(guess), hi), irr, 9},
        label(network, 26247));
    // Only a root between -100 % and 10000 % counts, as in the program's search.
    const QString text = QStringLiteral(
                             "IF(MAX(%1)<=0,IF(MIN(%1)<0,%3,0),IF(MIN(%1)>=0,%2,"
                             "IF(SUM(%1)=0,0,IF(AND(%4>-100,%4<%2),%4,"
                             "IF(SUM(%1)>=0,%2,%3)))))")
                             .arg(r, hi, lo, found.text);
    // Flows without a positive one give the low value, or 0 if none is negative; flows without a
    // negative one give the high value. A sum of exactly 0 gives 0. Otherwise the root counts if
    // it is in range, and if not the sign of the sum picks the high or low value. The cached value
    // comes from CalcIRR, as the text is not evaluated here.
    put(irrKey, 1, Formula{text, irr, 9}, label(network, 11594));

    // Payback: the first year whose cumulative benefits cover the costs paid up to its end; that
    // year is spread evenly over its months, month by month as the program adds them up.
    const QString pb = QStringLiteral("Pb.") + prefix;
    // Benefits added up to the end of each year, year 1 included, unlike the summary's CumBenefit
    // row.
    for (int y = 1; y <= years_; ++y)
        put(pb + QStringLiteral("Cum"), y,
            y == 1 ? at(benefitKey, 1) : at(pb + QStringLiteral("Cum"), y - 1) + at(benefitKey, y),
            label(network, 26233));
    // Paid holds the costs of the years before y, so adding the cost of y gives what must be
    // covered by its end. Year 1 is not tested.
    for (int y = 2; y <= years_; ++y) {
        const Formula before = put(
            pb + QStringLiteral("Paid"), y,
            y == 2 ? at(costKey, 1) : at(pb + QStringLiteral("Paid"), y - 1) + at(costKey, y - 1),
            label(network, 26234));
        put(pb + QStringLiteral("Hit"), y,
            If(AtLeast(at(pb + QStringLiteral("Cum"), y), before + at(costKey, y)), Num(1), Num(0)),
            label(network, 26235));
    }
    // The months are laid out for each year, not just the one that pays back, because that year
    // can change when an input does.
    for (int y = 2; y <= years_; ++y) {
        // Both start from the position at the end of the previous year.
        Formula paid = at(pb + QStringLiteral("Paid"), y);
        Formula acc = at(pb + QStringLiteral("Cum"), y - 1);
        QList<Formula> paidAt, accAt;
        for (int m = 1; m <= 12; ++m) {
            const QString ms = QString::number(m);
            // A twelfth is added each month instead of multiplying by m / 12, since the two can
            // differ in the last digits and shift the month. With 1200 paid, no further cost, 600
            // earned and 1200 coming in, month 6 reaches 1200.
            paid = put(pb + QStringLiteral("PaidM") + ms, y, paid + at(costKey, y) / Num(12),
                       label(network, 26236) + ms);
            acc = put(pb + QStringLiteral("AccM") + ms, y, acc + at(benefitKey, y) / Num(12),
                      label(network, 26237) + ms);
            paidAt << paid;
            accAt << acc;
        }
        Formula month = Num(12);  // no month qualifies: the last
        // Built from December back to January, so that the test for month 1 ends up outermost and
        // the earliest qualifying month wins.
        for (int m = 12; m >= 1; --m)
            month = If(AtLeast(accAt[m - 1], paidAt[m - 1]), Num(m), month);
        put(pb + QStringLiteral("Month"), y, month, label(network, 26238));
    }
    // Stands for no payback within the period; the Payback number format turns a negative number
    // into a text.
    Formula payback = Num(-1);
    // Again built from the end, so that the earliest year with a hit is tested first. Year 3 and
    // month 5 give (3 - 2) * 12 + 5 = 17 months.
    for (int y = years_; y >= 2; --y)
        payback = If(Equal(at(pb + QStringLiteral("Hit"), y), Num(1)),
                     Num((y - 2) * 12) + at(pb + QStringLiteral("Month"), y), payback);
    put(paybackKey, 1, payback, label(network, 11612));
}

// The views' graphs over the rows they plot: the two networks' totals per year, and on the summary
// the cumulative counted costs of the calculation sheet.
void Builder::charts() {
    // One pair per view, in the order of the view numbers, with the first network ahead of the
    // comparison.
    static const char* const keys[][2] = {
        {"Imp.TotalCost", "Imp.CmpTotalCost"}, {"Adm.TotalCost", "Adm.CmpTotalCost"},
        {"Mgt.TotalCost", "Mgt.CmpTotalCost"}, {"Pro.TotalValue", "Pro.CmpTotalValue"},
        {"Dwn.TotalCost", "Dwn.CmpTotalCost"}, {"Sto.StoreSavings", "Sto.CmpStoreSavings"},
        {"Sum.CumCost", "Sum.CmpCumCost"},
    };
    for (int v = ViewNo::First; v <= ViewNo::Last; ++v) {
        const ChartDescription d = BuildViewChart(v, p_, r_);
        // A view whose chart description is a fallback gets no chart in the workbook.
        if (d.fallback) continue;
        WorkbookChart ch;
        ch.columns = d.kind == ChartKind::Bar;
        ch.title = d.title;
        const TableGeometry g = ViewTableGeometry(v, p_);
        // The years the graph shows: from Today where the table starts there, else from year 2.
        const int first = v != ViewNo::Summary && g.fromToday ? 1 : 2;
        // At most two series, one for each key of the pair.
        for (int i = 0; i < d.sets.size() && i < 2; ++i) {
            const QString key = QLatin1String(keys[v - 1][i]);
            // A field may have no formula at all: against the existing network Sto.CmpStoreSavings
            // is not placed, and its series is left out.
            if (!placed_.contains(Id(key, first))) continue;
            // Assumes the calculation sheet, where the column equals the year, and switches to the
            // view's cell if the field has one there.
            int sheet = kCalcSheet, row = calcRows_.value(key, -1), col = first;
            if (homes_.contains(Id(key, first))) {
                const Home h = homes_.value(Id(key, first));
                sheet = h.sheet;
                row = h.row;
                col = h.col;
            }
            if (row < 0) continue;
            // The chart has one data sheet and one column range for both series, so the two fields
            // of a pair must lie on the same sheet and begin in the same column.
            ch.dataSheet = sheet;
            ch.firstCol = col;
            // With 6 years, a start in year 2 and column 2, the last column is 2 + 6 - 2 = 6.
            ch.lastCol = col + years_ - first;
            ch.series << WorkbookChartSeries{
                d.sets[i].legend.isEmpty() ? d.title : d.sets[i].legend, row};
        }
        if (ch.series.isEmpty()) continue;
        // Leaves one row free between the table and the chart.
        ch.anchorRow = g.rows + 1;
        ch.anchorCol = 0;
        out_.sheets[v].charts << ch;
    }
}

void Builder::howSheet() {
    // Lists, for each view, the inputs its formulas read. It must run after the models, which fill
    // those lists as they go.
    WorkbookSheet& sh = out_.sheets[kHowSheet];
    sh.widths << 34 << 150;
    cell(kHowSheet, 0, 0, S(26239), WorkbookFormat::Title);
    cell(kHowSheet, 0, 1, S(26240), WorkbookFormat::Title);
    // The view number is also the row, which leaves row 0 for the headings.
    for (int v = ViewNo::First; v <= ViewNo::Last; ++v) {
        cell(kHowSheet, v, 0, out_.sheets[v].name, WorkbookFormat::Caption);
        cell(kHowSheet, v, 1, YearRuns(reads_[v]).join(QStringLiteral(", ")),
             WorkbookFormat::Wrapped);
    }
    // The two closing texts follow after one blank row.
    cell(kHowSheet, ViewNo::Last + 2, 0, S(26242), WorkbookFormat::Text);
    cell(kHowSheet, ViewNo::Last + 3, 0, S(26241), WorkbookFormat::Text);
    sh.freezeRows = 1;
    sh.repeatFirstRow = true;
}
}  // namespace

// The names pass through SafeSheetName here, so that the sheets and the references to them use the
// same spelling.
QString WorkbookViewSheetName(int view) { return SafeSheetName(sGetViewNameFromType(view)); }
QString WorkbookInputsSheetName() { return SafeSheetName(S(26200)); }
QString WorkbookCalcSheetName() { return SafeSheetName(S(26201)); }
QString WorkbookHowSheetName() { return SafeSheetName(S(26202)); }

// Gives the workbook name for an input, used both when the cell is named and when a formula looks
// it up. Characters other than ASCII letters, digits, underscore and dot become underscores, and a
// leading digit gets an underscore in front. Two keys must not become equal by this.
QString WorkbookInputName(const QString& section, const QString& key) {
    QString name = section + QLatin1Char('_') + key;
    for (QChar& ch : name)
        if (!(ch.unicode() < 128 &&
              (ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('.'))))
            ch = QLatin1Char('_');
    if (!name.isEmpty() && name.at(0).isDigit()) name.prepend(QLatin1Char('_'));
    return name;
}

QString CellAddress(int row, int col, bool absolute) {
    QString letters;
    // Column letters have no zero digit, so 1 is subtracted before each step. Column 25 gives Z;
    // column 27 gives B from 28, then A from the remaining 1, so AB.
    for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    const QString dollar = absolute ? QStringLiteral("$") : QString();
    return dollar + letters + dollar + QString::number(row + 1);
}

// The entry point. The builder exists for this one call, and the layout returned is independent of
// it.
WorkbookLayout BuildWorkbookLayout(const ParameterSet& parms, const ResultSet& results) {
    ProcFrame frame(TraceCat::Views, "WORKBOOK", "BuildWorkbookLayout");
    return Builder(parms, results).build();
}

}  // namespace quillon
