/*
 * Turns comparison data into table layouts, cells, a bar chart and complete report tables. The
 * grid functions answer for one cell at a time, and the report builders reuse the same layouts
 * and, for the summary, the same cell texts. Categories are numbered from 1 to ViewCount - 1, and
 * number ViewCount is the summary. Run-time errors in a cell or the chart become a visible
 * substitute plus a recorded calculation error, which callers can check afterwards. Most functions
 * only read the data, but BuildComparisonTables expands the summary's display list in place.
 */
#include "features/FeatureViews.h"

#include <algorithm>

#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kModule[] = "FEATURE";

// Index of a value in its scale (0 = first pick-list row), -1 when it is not on it.
int ScaleIndex(const QList<int>& scale, double v) {
    // The comparison is exact, so a fractional value such as 2.5 is off the scale and is not
    // rounded to a neighbour.
    for (int i = 0; i < scale.size(); ++i)
        if (v == scale[i]) return i;
    return -1;
}

// The string number is firstId + index * step + offset. Importance 3 has index 1, so its weight is
// string 24700 + 1 * 4 = 24704 and its description, with offset 2, is 24706.
QString ScaleText(const QList<int>& scale, double v, int firstId, int step, int offset) {
    const int i = ScaleIndex(scale, v);
    if (i < 0) return QString();
    return DllLoadString(StrId(firstId + i * step + offset));
}

// Runs a cell request; a run-time error gives "{unavailable}" and records the error.
template <typename F>
auto GuardedCell(const char* proc, F&& body) -> decltype(body()) {
    ProcFrame frame(TraceCat::Views, kModule, proc);
    using R = decltype(body());
    // The substitute fits both result types in use: a plain string, or a cell whose text is set
    // and whose picture stays None.
    const auto unavailable = [] {
        R r;
        if constexpr (std::is_same_v<R, QString>)
            r = UnavailableText();
        else
            r.text = UnavailableText();
        return r;
    };
    // With error trapping switched off the error leaves this function and nothing is recorded.
    if (!Switches().errorTrapping) return body();
    try {
        return body();
    } catch (const VbError& e) {
        ReportCaughtError(e, kModule, proc, false, QString());
        // An error raised without a description gets the general text for its number, so the
        // record is not left blank.
        RecordCalcError(e.number(), e.description().isEmpty() ? VbErrorDescription(e.number())
                                                              : e.description());
    } catch (const std::exception& e) {
        ReportCaughtError(e, kModule, proc, false, QString());
        RecordCalcError(VbErr::InternalError, QString::fromLocal8Bit(e.what()));
    }
    return unavailable();
}

// Turns a missing row into a subscript error that the surrounding guard can handle, instead of
// dereferencing a null pointer.
const Feature& CheckedRow(const FeatureData& d, int c, int r) {
    const Feature* f = d.row(c, r);
    if (!f) RaiseError(VbErr::SubscriptOutOfRange);
    return *f;
}

QString Score(double v) { return Fmt(v, 2, false); }

}  // namespace

const QList<int>& ImportanceScale() {
    static const QList<int> s{4, 3, 2, 1, 0};
    return s;
}
const QList<int>& RatingScale() {
    static const QList<int> s{3, 2, 1, 0, -1};
    return s;
}
bool OnRatingScale(double rating) { return ScaleIndex(RatingScale(), rating) >= 0; }
bool OnImportanceScale(int importance) { return ScaleIndex(ImportanceScale(), importance) >= 0; }

QString ImportanceWeightText(int importance) {
    return ScaleText(ImportanceScale(), importance, 24700, 4, 0);
}
QString ImportanceDescription(int importance) {
    return ScaleText(ImportanceScale(), importance, 24700, 4, 2);
}
QString RatingValueText(int rating) { return ScaleText(RatingScale(), rating, 24720, 4, 0); }
QString RatingDescription(int rating) { return ScaleText(RatingScale(), rating, 24720, 4, 2); }

QString ImportanceLegend(int importance) {
    return ScaleText(ImportanceScale(), importance, 24365, 1, 0);
}
QString RatingLegend(int rating) {
    // These strings are not numbered in sequence, so ScaleText cannot be used. The list follows
    // RatingScale: rating 0 has index 3 and takes 24370, while -1 takes 24364.
    static const QList<int> ids{24361, 24362, 24363, 24370, 24364};
    const int i = ScaleIndex(RatingScale(), rating);
    return i < 0 ? QString() : DllLoadString(StrId(ids[i]));
}

FeatureTableLayout FeatureTableSetup(const FeatureData& d, bool fixed, int c) {
    return Guarded(TraceCat::Views, kModule, "FeatureTableSetup", FeatureTableLayout(), [&] {
        int count = 0;
        for (int r = 1; r <= MaxFeatureRows; ++r)
            if (CheckedRow(d, c, r).Tab == c) ++count;
        FeatureTableLayout t;
        // The extra row is the empty first one. Five matching entries give six rows, and the
        // entries occupy rows 2 to 6.
        t.rows = count + 1;
        t.fixed = fixed;
        t.columns = {{DllLoadString(24741), 64, false},
                     {DllLoadString(25006), 12, true},
                     {d.PrimaryProductName, 19, true},
                     {d.OtherProductName, 11, true}};
        return t;
    });
}

FeatureCell FeatureTableShow(const FeatureData& d, int row, int col, int c) {
    return GuardedCell("FeatureTableShow", [&] {
        FeatureCell cell;
        // Grid row 2 shows feature 1, hence row - 1 below. Rows outside the range give an empty
        // cell, not an error.
        if (row < 2 || row - 1 > MaxFeatureRows) return cell;
        const Feature& f = CheckedRow(d, c, row - 1);
        switch (col) {
        case 1: cell.text = f.Name; break;
        case 2:
            if (OnImportanceScale(f.Importance)) {
                cell.picture = FeaturePicture::Importance;
                cell.value = f.Importance;
            }
            break;
        case 3:
        case 4: {
            const double v = col == 3 ? f.Primary : f.Other;
            // A rating off the scale leaves the cell blank. The cast loses nothing, because the
            // values on the scale are whole numbers.
            if (OnRatingScale(v)) {
                cell.picture = FeaturePicture::Rating;
                cell.value = static_cast<int>(v);
            }
            break;
        }
        default: break;
        }
        return cell;
    });
}

FeatureTableLayout FeatureSummaryTableSetup(const FeatureData& d, bool fixed) {
    return Guarded(TraceCat::Views, kModule, "FeatureSummaryTableSetup", FeatureTableLayout(), [&] {
        FeatureTableLayout t;
        t.rows = static_cast<int>(d.SummaryDisplayRows.size()) + 1;
        t.fixed = fixed;
        t.currentRow = 2;
        t.columns = {{QStringLiteral("+/-"), 3, false},
                     {DllLoadString(24741), 40, false},
                     {d.PrimaryProductName, 25, true},
                     {d.OtherProductName, 20, true}};
        return t;
    });
}

FeatureCell FeatureSummaryTableShow(const FeatureData& d, int row, int col) {
    return GuardedCell("FeatureSummaryTableShow", [&] {
        FeatureCell cell;
        // The display list has its own entry for the empty first row, so grid row 2 is index 1 and
        // no further shift is needed.
        if (row < 1 || row > d.SummaryDisplayRows.size()) return cell;
        const SummaryRow& e = d.SummaryDisplayRows[row - 1];
        switch (col) {
        case 1:
            if (e.IsCategory)
                cell.picture = e.Expanded ? FeaturePicture::Minus : FeaturePicture::Plus;
            break;
        case 2: cell.text = e.Text; break;
        case 3:
            // Rows without text are spacers and show no score. CheckFinite is called inside the
            // guard, so an error it raises shows as the unavailable text in this cell alone.
            if (!e.Text.isEmpty()) cell.text = Score(CheckFinite(e.Primary));
            break;
        case 4:
            if (!e.Text.isEmpty()) cell.text = Score(CheckFinite(e.Other));
            break;
        default: break;
        }
        return cell;
    });
}

QString FeatureSummaryTablePrint(const FeatureData& d, int row, int col) {
    return GuardedCell("FeatureSummaryTablePrint", [&] {
        // Only column 1 differs from the screen, where it is a picture without text. An error in
        // another column has already become the unavailable text when it arrives here.
        if (col != 1) return FeatureSummaryTableShow(d, row, col).text;
        if (row < 1 || row > d.SummaryDisplayRows.size()) return QString();
        const SummaryRow& e = d.SummaryDisplayRows[row - 1];
        if (!e.IsCategory) return QString();
        return e.Expanded ? QStringLiteral("-") : QStringLiteral("+");
    });
}

bool FeatureSummaryRowEmphasised(const FeatureData& d, int row) {
    if (row < 1 || row > d.SummaryDisplayRows.size()) return false;
    // The headings and the total, by their kind: a feature whose name ends in ":" stays plain.
    const SummaryKind k = d.SummaryDisplayRows[row - 1].Kind;
    return k == SummaryKind::Heading || k == SummaryKind::Total;
}

ChartDescription FeatureSummaryGraphShow(const FeatureData& d) {
    ProcFrame frame(TraceCat::Views, kModule, "FeatureSummaryGraphShow");
    ChartDescription chart;
    chart.kind = ChartKind::Bar;
    chart.style = 0;
    // Errors are caught here whatever the error trapping switch says, unlike in GuardedCell, so
    // callers get a chart in either case and must look at its fallback flag.
    try {
        chart.title = d.PrimaryProductName + QLatin1Char(' ') + DllLoadString(25005) +
                      QLatin1Char(' ') + d.OtherProductName;
        chart.yAxisTitle = DllLoadString(25007);
        ChartSet primary{d.PrimaryProductName, {}};
        ChartSet other{d.OtherProductName, {}};
        double m = 0;
        for (int c = 1; c < d.ViewCount; ++c) {
            // The check comes before the index, so a view list shorter than ViewCount leads to the
            // fallback chart.
            if (c >= d.views.size()) RaiseError(VbErr::SubscriptOutOfRange);
            const FeatureView& v = d.views[c];
            chart.pointLabels << v.Caption;
            // Two colours are added per category, one for each product's bar.
            chart.colours << 9 << 11;
            // The maximum starts at 0 and negative totals are drawn as 0. Totals of -3 and 12 give
            // bars of 0 and 12 and a maximum of 12, while the tables still show -3.
            m = std::max({m, CheckFinite(v.PrimaryTotal), CheckFinite(v.OtherTotal)});
            primary.values << std::max(0.0, v.PrimaryTotal);
            other.values << std::max(0.0, v.OtherTotal);
        }
        chart.sets = {primary, other};
        chart.yAxisMax = ComputeYAxisMax(m);
        return chart;
    } catch (const VbError& e) {
        RecordCalcError(e.number(), e.description().isEmpty() ? VbErrorDescription(e.number())
                                                              : e.description());
    } catch (const std::exception& e) {
        RecordCalcError(VbErr::InternalError, QString::fromLocal8Bit(e.what()));
    }
    ChartDescription fallback;
    fallback.kind = ChartKind::Bar;
    // The title survives if it was complete before the error; otherwise it is empty.
    fallback.title = chart.title;
    fallback.showLegend = false;
    fallback.pointLabels << QString();
    fallback.sets << ChartSet{QString(), {100.0}};
    fallback.colours << 9;
    fallback.yAxisMax = ComputeYAxisMax(100);
    fallback.fallback = true;
    return fallback;
}

namespace {

// text shortened in the middle to at most room wide: its first and last characters around an
// ellipsis, as many as fit.
QString ElideMiddle(const QString& text, const TextWidth& width, double room) {
    // Binary search for the largest number of characters that fits beside the ellipsis. With 8
    // characters of which 5 fit, it tries 4, 6 and 5 and ends with lo = 5.
    if (width(text) <= room) return text;
    const QString dots(QChar(0x2026));
    int lo = 0, hi = static_cast<int>(text.size());  // characters kept: lo fits, hi does not
    const auto cut = [&](int keep) {
        // An odd count gives the extra character to the front: keeping 5 of "abcdefgh" leaves
        // "abc", the ellipsis and "gh".
        const int left = (keep + 1) / 2;
        return text.left(left) + dots + text.right(keep - left);
    };
    // When the ellipsis alone is too wide the result is empty. Passing this test also makes lo = 0
    // a valid start for the search.
    if (width(cut(0)) > room) return QString();
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (width(cut(mid)) <= room ? lo : hi) = mid;
    }
    return cut(lo);
}

// Two texts within room together: each gets half, and what one leaves of its half the other.
QPair<QString, QString> FitPair(const QString& a, const QString& b, const TextWidth& width,
                                double room) {
    if (width(a) + width(b) <= room) return {a, b};
    // With room 100 and widths 30 and 90, half is 50, so the first text stays whole and the second
    // gets 70. With widths 80 and 90, both are cut to 50. Room can be negative when the separator
    // is wider than the title's box, so half is held at 0.
    const double half = std::max(0.0, room / 2);
    if (width(a) <= half) return {a, ElideMiddle(b, width, room - width(a))};
    if (width(b) <= half) return {ElideMiddle(a, width, room - width(b)), b};
    return {ElideMiddle(a, width, half), ElideMiddle(b, width, half)};
}

}  // namespace

void FitFeatureChartTexts(ChartDescription& chart, const FeatureData& d,
                          const TextWidth& titleWidth, double titleRoom,
                          const TextWidth& legendWidth, double legendRoom, double legendExtra) {
    // Must match the separator FeatureSummaryGraphShow puts in the title, since the title is
    // rebuilt from the names and this text.
    const QString vs = QLatin1Char(' ') + DllLoadString(25005) + QLatin1Char(' ');
    // A fallback title is left alone because it may be empty, and rebuilding would fill it in.
    if (!chart.fallback && titleWidth(chart.title) > titleRoom) {
        const auto [p, o] = FitPair(d.PrimaryProductName, d.OtherProductName, titleWidth,
                                    titleRoom - titleWidth(vs));
        chart.title = p + vs + o;
    }
    // The fallback chart has a single set with no legend and is passed over here.
    if (chart.sets.size() == 2) {
        const auto [p, o] = FitPair(chart.sets[0].legend, chart.sets[1].legend, legendWidth,
                                    legendRoom - 2 * legendExtra);
        chart.sets[0].legend = p;
        chart.sets[1].legend = o;
    }
}

namespace {

TableModelData StartTable(int view, const FeatureTableLayout& layout) {
    TableModelData t;
    t.view = view;
    t.cols = static_cast<int>(layout.columns.size());
    // The per-column lists filled below must stay the same length as cols. Columns centred on
    // screen become right-aligned in the report.
    t.fixedCols = layout.fixed ? 2 : 0;
    for (const FeatureColumn& c : layout.columns) {
        t.headers << c.header;
        t.widths << c.width;
        t.align << (c.centred ? CellAlign::Right : CellAlign::Left);
        t.modelYears << 0;
    }
    return t;
}

void AddRow(TableModelData& t, const QStringList& cells, const QList<std::optional<double>>& values,
            int style) {
    // Widths in characters: wide enough for every cell.
    for (int c = 0; c < cells.size() && c < t.widths.size(); ++c)
        t.widths[c] = std::max(t.widths[c], static_cast<int>(cells[c].size()));
    t.cells << cells;
    t.values << values;
    t.rowStyle << style;
    ++t.rows;
    // Errors are recognised by the cell's text, so a cell must hold exactly UnavailableText() to
    // mark the table as incomplete.
    for (const QString& s : cells)
        if (s == UnavailableText()) t.hadError = true;
}

}  // namespace

TableModelData BuildCategoryTable(const FeatureData& d, int c) {
    TableModelData t = StartTable(c, FeatureTableSetup(d, false, c));
    for (int r = 1; r <= MaxFeatureRows; ++r) {
        const Feature* f = d.row(c, r);
        // The first missing or unnamed row ends the list, so named features have to be contiguous.
        // The add row is skipped without ending it.
        if (!f || f->Name.isEmpty()) break;
        if (IsAddRow(*f)) continue;
        // A rating off the scale has no picture in the window; here it shows its number.
        const auto rating = [](double v) {
            return OnRatingScale(v) ? RatingValueText(static_cast<int>(v)) : Score(v);
        };
        // The values carry the raw numbers beside the texts, so an importance off the scale has an
        // empty text but keeps its number.
        AddRow(t,
               {f->Name, ImportanceWeightText(f->Importance), rating(f->Primary), rating(f->Other)},
               {std::nullopt, double(f->Importance), f->Primary, f->Other}, CellStyle::Normal);
    }
    return t;
}

QList<TableModelData> BuildComparisonTables(FeatureData& d) {
    QList<TableModelData> tables;
    for (int c = 1; c < d.ViewCount; ++c) tables << BuildCategoryTable(d, c);
    // Must come before the loop, which reads the display list; categories left collapsed would
    // lack their features in the report.
    ExpandAllSummaryCategories(d);
    const FeatureTableLayout layout = FeatureSummaryTableSetup(d, false);
    TableModelData s = StartTable(d.ViewCount, layout);
    // Starts at 2 to leave out the empty first entry.
    for (int row = 2; row <= d.SummaryDisplayRows.size(); ++row) {
        const SummaryRow& e = d.SummaryDisplayRows[row - 1];
        QStringList cells;
        for (int col = 1; col <= 4; ++col) cells << FeatureSummaryTablePrint(d, row, col);
        // Spacer rows get no value, which keeps them apart from a real score of 0.
        const bool shown = !e.Text.isEmpty();
        AddRow(s, cells,
               {std::nullopt, std::nullopt, shown ? std::optional<double>(e.Primary) : std::nullopt,
                shown ? std::optional<double>(e.Other) : std::nullopt},
               FeatureSummaryRowEmphasised(d, row) ? CellStyle::Emphasised : CellStyle::Normal);
    }
    tables << s;
    return tables;
}

}  // namespace quillon
