/*
 * Turns the results of one view into a chart description that holds no drawing code, and works out
 * axis maxima, tick steps and the look of the sets. BuildViewChart selects the record array and
 * fields for the view, reads one value per plotted year into each set, then scales the sets
 * together so that they share one axis. An exception on that path is recorded and the whole
 * description is replaced by a one-value chart, so a half-built one is never returned. The tick
 * and style functions keep no state and work from their arguments alone.
 */
#include "results/ViewChart.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kModule[] = "VIEW";

// Guards the year index before it reaches a YearArray. PointYears calls it for the exception and
// ignores the returned value.
double CheckedYear(int y) {
    if (y < 1 || y > MaxYears) RaiseError(VbErr::SubscriptOutOfRange);
    return y;
}

// Model years of the points: 1..n with Today, 2..n from Year 1.
QList<int> PointYears(int numYears, bool withToday) {
    // With numYears 5 this gives 1,2,3,4,5 with Today and 2,3,4,5 without, the same number of
    // points as ChartPointLabels gives labels. The two must stay in step. One year without Today
    // gives an empty list.
    QList<int> years;
    for (int y = withToday ? 1 : 2; y <= numYears; ++y) {
        CheckedYear(y);
        years << y;
    }
    return years;
}

QString ComparisonLegend(const ParameterSet& p) {
    return p.ComparisonNetwork == NosExisting ? DllLoadString(12003) : p.NetCompareName;
}

// Divides every value by the scale of the largest one and sets the axis maximum and title.
// clampNegative: a value below 0 after scaling is plotted as 0 (the summary chart).
void ApplyScaling(ChartDescription& c, bool clampNegative) {
    // Starting at 0 means negative values never lower the maximum: a chart with nothing above 0
    // gets scale 1 and axis maximum 1.
    double m = 0;
    for (const ChartSet& s : c.sets)
        for (double v : s.values) m = std::max(m, CheckFinite(v));
    // The scale follows the rounded-up axis maximum, not the largest value itself. A largest value
    // of 960 rounds up to 1000, so the scale is 1000 and the bar is plotted as 0.96.
    const double s = ComputeScaleFactor(ComputeYAxisMax(m));
    for (ChartSet& set : c.sets)
        for (double& v : set.values) {
            v = v / s;
            if (clampNegative && v < 0) v = 0;
        }
    c.scale = s;
    // Rounded afresh from the scaled maximum, because dividing the first result would give another
    // axis: 1230000 rounds to 1500000, but scaled to 1.23 it rounds to 2.
    c.yAxisMax = ComputeYAxisMax(m / s);
    const IntlSettings& in = Intl();
    // Exact comparison of doubles works here because ComputeScaleFactor returns one of three
    // literal values.
    if (s == 1000000)
        c.yAxisTitle = in.Mil + in.sCurrency;
    else if (s == 1000)
        c.yAxisTitle = in.Thou + in.sCurrency;
    else
        c.yAxisTitle = in.sCurrency;
}

template <typename Rec>
QList<double> Series(const YearArray<Rec>& arr, double Rec::*field, const QList<int>& years) {
    // Does no range check of its own; the years must come from PointYears, which has checked them.
    QList<double> v;
    for (int y : years) v << arr[y].*field;
    return v;
}

// A bar chart of one or two sets. Two sets: colours 12 and 3 and legends; one set: every bar
// colour 12 (colourEntries of them) and no legend.
template <typename Rec>
ChartDescription BarChart(int view, const ParameterSet& p, const YearArray<Rec>& arr,
                          int32_t titleId, int32_t legendId, bool withToday, int sets,
                          double Rec::*field, double Rec::*cmpField, int colourEntries) {
    ChartDescription c;
    c.view = view;
    c.kind = ChartKind::Bar;
    c.style = 0;
    c.title = DllLoadString(titleId);
    c.pointLabels = ChartPointLabels(p.NumYears, withToday);
    const QList<int> years = PointYears(p.NumYears, withToday);
    // In this branch legendId and cmpField are not read, and the caller fixes the number of colour
    // entries independently of the number of points.
    if (sets == 1) {
        c.colourPerPoint = true;
        c.showLegend = false;
        for (int i = 0; i < colourEntries; ++i) c.colours << ChartColour::Corvane;
        c.sets << ChartSet{QString(), Series(arr, field, years)};
    } else {
        // Colour order must match the order in which the sets are appended below.
        c.colours << ChartColour::Corvane << ChartColour::Comparison;
        c.sets << ChartSet{DllLoadString(legendId), Series(arr, field, years)};
        c.sets << ChartSet{ComparisonLegend(p), Series(arr, cmpField, years)};
    }
    ApplyScaling(c, false);
    return c;
}

ChartDescription SummaryChart(const ParameterSet& p, const ResultSet& r) {
    ChartDescription c;
    c.view = ViewNo::Summary;
    c.kind = ChartKind::Line;
    c.style = 5;
    c.pointLabels = ChartPointLabels(p.NumYears, false);
    c.colours << ChartColour::Corvane << ChartColour::SummarySecond << ChartColour::SummaryThird;
    if (p.ComparisonNetwork == NosOther)
        c.title = DllLoadString(12013) + QLatin1Char(' ') + p.NetCompareName + DllLoadString(11591);
    else
        c.title = sGetViewNameFromType(ViewNo::Summary);
    // The chart starts at Year 1 although the summary table also has a Today column.
    const QList<int> years = PointYears(p.NumYears, false);
    c.sets << ChartSet{DllLoadString(12002),
                       Series(r.SummaryResults, &SummaryResultsRec::CumCost, years)};
    c.sets << ChartSet{ComparisonLegend(p),
                       Series(r.SummaryResults, &SummaryResultsRec::CmpCumCost, years)};
    // Clamping happens after the maximum is taken, so it changes the plotted points but not the
    // axis.
    ApplyScaling(c, true);
    return c;
}

ChartDescription ChartOf(int view, const ParameterSet& p, const ResultSet& r) {
    // Only productivity and storage drop the second set when comparing with NosExisting; the other
    // bar charts keep two sets and take the second legend from ComparisonLegend.
    const bool two = p.ComparisonNetwork != NosExisting;
    switch (view) {
    case ViewNo::Implementation:
        return BarChart(view, p, r.ImpResults, StrId(12006), StrId(12002), true, 2,
                        &ImpResultsRec::TotalCost, &ImpResultsRec::CmpTotalCost, 0);
    case ViewNo::Administration:
        return BarChart(view, p, r.AdminResults, StrId(12000), StrId(12002), false, 2,
                        &AdminResultsRec::TotalCost, &AdminResultsRec::CmpTotalCost, 0);
    case ViewNo::Management:
        return BarChart(view, p, r.MgmtResults, StrId(12004), StrId(12002), false, 2,
                        &MgmtResultsRec::TotalCost, &MgmtResultsRec::CmpTotalCost, 0);
    case ViewNo::Productivity:
        return BarChart(view, p, r.ProdResults, StrId(12005), StrId(12002), false, two ? 2 : 1,
                        &ProdResultsRec::TotalValue, &ProdResultsRec::CmpTotalValue, 5);
    case ViewNo::Downtime:
        return BarChart(view, p, r.DwnResults, StrId(12001), StrId(12002), false, 2,
                        &DwnResultsRec::TotalCost, &DwnResultsRec::CmpTotalCost, 0);
    case ViewNo::Storage:
        return BarChart(view, p, r.StoResults, StrId(12007), StrId(12008), true, two ? 2 : 1,
                        &StoResultsRec::StoreSavings, &StoResultsRec::CmpStoreSavings, 6);
    case ViewNo::Summary: return SummaryChart(p, r);
    // Caught in BuildViewChart, so an unknown view number ends as the fallback chart with a
    // recorded error.
    default: RaiseError(VbErr::InvalidProcedureCall);
    }
}

// What a failed chart shows: its kind and title kept, one value of 100.
ChartDescription FallbackChart(int view, const ChartDescription& started) {
    ChartDescription c;
    c.view = view;
    c.kind = started.kind;
    c.style = started.style;
    c.title = started.title;
    c.showLegend = false;
    c.colours << ChartColour::Corvane;
    c.colourPerPoint = true;
    c.pointLabels << QString();
    c.sets << ChartSet{QString(), {100.0}};
    // 100 is a power of ten and rounds to itself, so the single value reaches the top of the axis.
    c.yAxisMax = ComputeYAxisMax(100);
    c.yAxisTitle = Intl().sCurrency;
    c.fallback = true;
    return c;
}

}  // namespace

double ComputeYAxisMax(double x) {
    try {
        // A value that is not a finite number has no axis maximum (and would never leave the
        // loop below): treated as the run-time error it is.
        CheckFinite(x);
        double r;
        if (x <= 1) {
            r = 1;
        } else if (x <= 10) {
            r = std::ceil(x);
            // Odd results go up by one: 6.2 becomes 7 and then 8, while 10 stays 10.
            if (std::fmod(r, 2) != 0) r += 1;
        } else {
            double p = 1, v = x;
            // Reduces x to a leading part v above 1 and at most 10, with p as its power of ten.
            // The strict comparison leaves v at 10 for an exact power such as 100, which the last
            // branch below handles.
            while (v / 10 > 1) {
                p *= 10;
                v /= 10;
            }
            const double w = std::floor(v);
            if (w < 10) {
                // For 1234, p is 1000 and v is 1.234, giving 1500. For 1600 the fraction 0.6 adds
                // another half step, giving 2000. A value exactly on a half step also moves up, so
                // 1500 gives 2000.
                r = w * p + p / 2;
                if (v - w >= 0.5) r += p / 2;
            } else {
                r = 10 * p;
            }
        }
        if (r < 1) r = 1;
        return r;
    } catch (const VbError&) {
        return x;
    }
}

double ComputeScaleFactor(double x) {
    if (x >= 1000000) return 1000000;
    if (x >= 1000) return 1000;
    return 1;
}

namespace {

// The tolerance grows with q, which absorbs the rounding of a division: 0.3 / 0.1 comes out just
// below 3 and still counts as whole.
bool NearWhole(double q) {
    return std::abs(q - std::round(q)) <= 1e-9 * std::max(1.0, std::abs(q));
}

// The decimals needed to write x exactly, up to 10; 11 when even 10 are not enough.
int DecimalsOf(double x) {
    // 0.25 is tested as 0.25, 2.5 and 25; the third is whole, so the result is 2.
    double scaled = x;
    for (int d = 0; d <= 10; ++d, scaled *= 10)
        if (NearWhole(scaled)) return d;
    return 11;
}

// Significant digits of a positive x (30 has one, 18 two).
int SignificantDigitsOf(double x) {
    // Moves the decimal point behind the first digit and counts the decimals left: 18 becomes 1.8,
    // so two digits. The logarithm is why x must be positive.
    return DecimalsOf(x / std::pow(10.0, std::floor(std::log10(x)))) + 1;
}

double AxisMaxOrOne(double max) { return std::isfinite(max) && max > 0 ? max : 1.0; }

}  // namespace

double ChooseAxisTickStep(double max, int maxIntervals) {
    max = AxisMaxOrOne(max);
    maxIntervals = std::max(1, maxIntervals);
    const int maxDecimals = DecimalsOf(max);
    // A limit below three lowers both goals, so with maxIntervals 2 two intervals are not counted
    // as too few.
    const int fewest = std::min(3, maxIntervals);
    const int target = std::min(5, maxIntervals);

    struct Candidate {
        double step;
        int intervals;
        bool round;
    };
    QList<Candidate> candidates;
    // Round steps around the size of the maximum that divide it.
    const int top = static_cast<int>(std::floor(std::log10(max)));
    for (int e = top - 3; e <= top; ++e)
        for (double m : {1.0, 2.0, 2.5, 5.0}) {
            const double step = m * std::pow(10.0, e);
            const double n = max / step;
            // Keeps the axis ending exactly on the maximum: for 8, a step of 2 passes with 4
            // intervals and 2.5 is dropped at 3.2.
            if (!NearWhole(n)) continue;
            const int intervals = static_cast<int>(std::round(n));
            if (intervals >= 1 && intervals <= maxIntervals)
                candidates << Candidate{step, intervals, true};
        }
    // Any whole number of intervals, for a maximum no round step divides.
    for (int n = 1; n <= maxIntervals; ++n) candidates << Candidate{max / n, n, false};

    // Lower key is better.
    auto key = [&](const Candidate& c) {
        // For a maximum of 1.5 and up to 10 intervals, steps 0.5 and 0.25 both divide it. 0.25 is
        // nearer to five intervals but needs two decimals where 1.5 has one, so 0.5 wins.
        const bool tooFew = c.intervals < fewest;
        const bool tooManyDecimals = DecimalsOf(c.step) > maxDecimals;
        // Tuples compare from left to right and false sorts before true, so a later entry matters
        // only when the earlier ones tie. The negated count makes 6 intervals beat 4, which are
        // equally far from 5.
        return std::make_tuple(tooFew, tooManyDecimals, !c.round,
                               c.round ? 0 : SignificantDigitsOf(c.step),
                               std::abs(c.intervals - target), -c.intervals);
    };
    // The list is never empty, since the loop above adds at least the one-interval candidate.
    const Candidate* best = &candidates.first();
    for (const Candidate& c : candidates)
        if (key(c) < key(*best)) best = &c;
    return best->step;
}

ValueAxisTicks ChooseValueAxisTicks(double max, int maxIntervals) {
    ValueAxisTicks t;
    // Normalised first, so that the step, the interval count and the last tick all use the same
    // maximum.
    t.max = AxisMaxOrOne(max);
    t.step = ChooseAxisTickStep(t.max, maxIntervals);
    // DecimalsOf may answer 11 for "not enough", which is capped here.
    t.decimals = std::min(DecimalsOf(t.step), 10);
    const int intervals = static_cast<int>(std::round(t.max / t.step));
    for (int k = 0; k <= intervals; ++k) {
        // The last tick is the maximum itself, free of the rounding of k * step.
        const double v = k == intervals ? t.max : k * t.step;
        t.values << v;
        t.labels << Fmt(v, static_cast<int16_t>(t.decimals), true);
    }
    return t;
}

QStringList ChartPointLabels(int numYears, bool withToday) {
    QStringList labels;
    if (withToday) labels << DllLoadString(10000);
    const QString year = DllLoadString(10001) + QLatin1Char(' ');
    // Labels run one behind the model years: model year 2 is labelled as year 1.
    for (int k = 1; k <= numYears - 1; ++k) labels << year + QString::number(k);
    return labels;
}

ChartDescription BuildViewChart(int view, const ParameterSet& parms, const ResultSet& results) {
    ProcFrame frame(TraceCat::Views, kModule, "BuildViewChart", QString::number(view));
    // Filled before the try block so that the fallback keeps the right chart kind even when
    // ChartOf throws at once.
    ChartDescription started;
    started.view = view;
    started.kind = view == ViewNo::Summary ? ChartKind::Line : ChartKind::Bar;
    try {
        return ChartOf(view, parms, results);
    } catch (const VbError& e) {
        // A VbError keeps its own number, and its standard description fills in when it carries no
        // text; other standard exceptions are recorded as InternalError.
        RecordCalcError(e.number(), e.description().isEmpty() ? VbErrorDescription(e.number())
                                                              : e.description());
    } catch (const std::exception& e) {
        RecordCalcError(VbErr::InternalError, QString::fromLocal8Bit(e.what()));
    }
    return FallbackChart(view, started);
}

QColor PaletteColour(int index) {
    static const QColor palette[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
    // An index outside the palette gives black instead of reading past the array.
    if (index < 0 || index > 15) return palette[0];
    return palette[index];
}

Qt::PenStyle SeriesPenStyle(int set) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // Styles repeat after five sets, so set 5 is solid again; abs keeps a negative set number
    // inside the array.
    return styles[std::abs(set) % 5];
}

Qt::BrushStyle SeriesHatch(int set) {
    static const Qt::BrushStyle hatches[] = {Qt::NoBrush,          Qt::BDiagPattern,
                                             Qt::CrossPattern,     Qt::FDiagPattern,
                                             Qt::DiagCrossPattern, Qt::HorPattern};
    return hatches[std::abs(set) % 6];
}

int SeriesMarkerShape(int set) { return std::abs(set) % 4; }

QString ChartAccessibleName(const ChartDescription& d) {
    // simplified() trims and collapses white space, so a title of blanks counts as empty and the
    // default name is used.
    const QString title = d.title.simplified();
    return title.isEmpty() ? DllLoadString(26502) : title;
}

QString ChartAccessibleDescription(const ChartDescription& d) {
    // A chart of one set without a legend is described by its points alone.
    QStringList sets;
    for (const ChartSet& s : d.sets)
        if (!s.legend.simplified().isEmpty()) sets << s.legend.simplified();
    QStringList parts;
    if (!sets.isEmpty())
        parts << DllLoadString(26503) + sets.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!d.pointLabels.isEmpty())
        parts << DllLoadString(26504) + d.pointLabels.join(QStringLiteral(", ")) + QLatin1Char('.');
    return parts.join(QLatin1Char(' '));
}

}  // namespace quillon
