// The search for break-even values and their texts.

#include "risk/BreakEven.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

namespace quillon {

namespace {

// How a figure reads in a sentence.
enum class FigureKind { Plain, Money, Percent, OfFigures, Minutes };

// Matches an input to the words and figure style of its sentences. The key is compared after the
// network prefix is cut off, so one entry serves both networks.
struct InputPhrase {
    const char* key;  // without the network's prefix
    int32_t phrase;
    FigureKind kind;
};

constexpr InputPhrase kPhrases[] = {
    {"Users", StrId(26450), FigureKind::Plain},
    {"UserGrowth", StrId(26451), FigureKind::Percent},
    {"AdminSalary", StrId(26452), FigureKind::Money},
    {"AdminSalaryGrowth", StrId(26453), FigureKind::Percent},
    {"UserSalary", StrId(26454), FigureKind::Money},
    {"UserSalaryGrowth", StrId(26455), FigureKind::Percent},
    {"CostOfFunds", StrId(26456), FigureKind::Percent},
    {"StorageGrowth", StrId(26457), FigureKind::Percent},
    {"LicencePrice", StrId(26458), FigureKind::OfFigures},
    {"Maintenance", StrId(26459), FigureKind::OfFigures},
    {"Implementation", StrId(26460), FigureKind::OfFigures},
    {"AdminTaskTimes", StrId(26461), FigureKind::OfFigures},
    {"ManagementHours", StrId(26462), FigureKind::OfFigures},
    {"ProductivityHours", StrId(26463), FigureKind::OfFigures},
    {"DowntimeMinutes", StrId(26464), FigureKind::Minutes},
    {"DowntimeGrowth", StrId(26465), FigureKind::Percent},
    {"AffectedUsers", StrId(26466), FigureKind::Percent},
    {"StoragePrice", StrId(26467), FigureKind::Money},
};

const QString kCorvane = QStringLiteral("Corvane.");
// A figure and its per cent sign stay on one line where a sentence wraps.
const QString kPercentSign = QString(QChar(0xA0)) + QLatin1Char('%');
const QString kComparison = QStringLiteral("Comparison.");

// The phrase of a key ("the average user salary", "the server downtime of Corvane") and how its
// figures read; the caption for a key without one.
std::pair<QString, FigureKind> PhraseOf(const SensitivityRow& r) {
    QString key = r.key;
    int32_t side = 0;
    if (key.startsWith(kCorvane)) {
        key = key.mid(kCorvane.size());
        side = StrId(26468);
    } else if (key.startsWith(kComparison)) {
        key = key.mid(kComparison.size());
        side = StrId(26469);
    }
    for (const InputPhrase& ph : kPhrases)
        if (key == QLatin1String(ph.key)) {
            const QString text = DllLoadString(ph.phrase);
            return {side ? sPrint(DllLoadString(side), {text}) : text, ph.kind};
        }
    // An input in RiskUnit::Percent is a scale on the figures entered, with 100 leaving them as
    // they are, so it reads as a share of them.
    return {r.caption, r.unit == RiskUnit::Percent ? FigureKind::OfFigures : FigureKind::Plain};
}

// A distance in % with the sign dropped: whole per cent from 10 up, one decimal below.
QString DistanceText(double d) {
    d = std::fabs(d);
    // The decimals are chosen before rounding: 32.4 reads as 32, while 9.5 keeps its decimal.
    return Fmt(d, static_cast<int16_t>(d >= 10 ? 0 : 1), true);
}

// The field's own decimals apply where the key names a known input; the row's decimals are the
// fallback.
QString FieldDecimalsFigure(double v, const SensitivityRow& r) {
    const RiskInput* in = FindRiskInput(r.key);
    const int decimals = in ? in->range.decimals : r.decimals;
    return Fmt(v, static_cast<int16_t>(decimals), true);
}

QString SentenceFigure(double v, const SensitivityRow& r, FigureKind kind) {
    switch (kind) {
    case FigureKind::Money: return FmtCurrency(v, RoundWhole);
    case FigureKind::Percent: return FieldDecimalsFigure(v, r) + kPercentSign;
    case FigureKind::OfFigures:
        return sPrint(DllLoadString(StrId(26424)), {FieldDecimalsFigure(v, r)});
    case FigureKind::Minutes:
        return sPrint(DllLoadString(StrId(26481)), {FieldDecimalsFigure(v, r)});
    case FigureKind::Plain: break;
    }
    return FieldDecimalsFigure(v, r);
}

}  // namespace

// Walks down and then up from the figure entered, running the models at each try until the NPV
// changes side, and takes the nearer turn. The tries share one working copy and one result set; p
// itself is never changed.
std::optional<double> FindBreakEven(const RiskInput& in, const ParameterSet& p,
                                    const RunFigures& base) {
    if (!base.ok) return std::nullopt;
    const double entered = in.get(p);
    if (!std::isfinite(entered)) return std::nullopt;
    // An NPV of exactly 0 counts as not paying, here and in paysAt.
    const bool paysEntered = base.npv > 0;
    auto work = std::make_unique<ParameterSet>(p);
    auto results = std::make_unique<ResultSet>();
    // Every figure tried lies between these two.
    const double lowest = std::min(in.range.min, entered);
    // A figure entered outside its range widens it: 120 in a range of 0 to 100 makes highest 120,
    // and the upward walk ends at once.
    const double highest = std::max(in.range.max, entered);
    // Checked once for the whole span, so it holds for every figure tried.
    const bool light = LightPathHolds(in, p, lowest, highest);
    // Whether the NPV pays with the input at v; nothing when the models fail.
    const auto paysAt = [&](double v) -> std::optional<bool> {
        in.set(*work, p, v);
        const RunFigures f = RunFiguresOnly(*work, *results, light);
        if (!f.ok) return std::nullopt;
        return f.npv > 0;
    };
    // The first turn from the figure entered towards end: steps that grow fourfold from a small
    // one find the nearest sign change within that factor, bisection then narrows it down.
    const auto towards = [&](double end) -> std::optional<double> {
        if (!(end != entered)) return std::nullopt;
        const double dir = end > entered ? 1 : -1;
        // The step is the distance from the figure entered, not from the last try: upward from
        // 1000 the tries are 1001, 1004, 1016 and so on. For figures near zero the first step is
        // 0.001.
        double step = std::max(std::fabs(entered), 1.0) * 1e-3;
        double kept = entered;  // the last figure at which the NPV had not turned
        double turned = entered;
        for (;;) {
            double v = entered + dir * step;
            // Landing exactly on end lets the equality test below stop the walk once end itself
            // has been tried.
            if ((v - end) * dir >= 0) v = end;
            const std::optional<bool> pays = paysAt(v);
            if (!pays) return std::nullopt;
            if (*pays != paysEntered) {
                turned = v;
                break;
            }
            if (v == end) return std::nullopt;
            kept = v;
            step *= 4;
        }
        // The turn stays between kept, which pays as the entered figure does, and turned, which
        // does not. From 1004 and 1016 the middle, 1010, replaces the end it agrees with. The loop
        // stops when no double lies between the two or the gap is tiny against the figure entered.
        for (int i = 0; i < 200; ++i) {
            const double mid = kept + (turned - kept) / 2;
            if (mid == kept || mid == turned ||
                std::fabs(turned - kept) <= 1e-10 * std::max(1.0, std::fabs(entered)))
                break;
            const std::optional<bool> pays = paysAt(mid);
            if (!pays) return std::nullopt;
            (*pays == paysEntered ? kept : turned) = mid;
        }
        // Returning this end rather than the middle gives a figure at which the models were run
        // and the NPV had turned.
        return turned;
    };
    const std::optional<double> below = towards(lowest);
    const std::optional<double> above = towards(highest);
    // With 100 entered, turns at 90 and 105 lie 10 and 5 away, so 105 wins; a tie goes to the
    // lower one.
    if (below && above) return entered - *below <= *above - entered ? below : above;
    return below ? below : above;
}

std::optional<double> BreakEvenDistance(const SensitivityRow& r) {
    if (!r.breakEven || r.base == 0 || !std::isfinite(r.base)) return std::nullopt;
    // Dividing by the absolute value keeps the sign a direction when the base is negative: from
    // -50 to -40 is +20.
    return (*r.breakEven - r.base) / std::fabs(r.base) * 100;
}

QString BreakEvenCell(const SensitivityRow& r) {
    if (!r.breakEven) return DllLoadString(StrId(26426));
    const QString figure = Fmt(*r.breakEven, static_cast<int16_t>(r.decimals), true);
    const std::optional<double> d = BreakEvenDistance(r);
    // With a base of 0 there is no relative distance, so the figure stands alone.
    if (!d) return figure;
    const QString distance =
        (*d < 0 ? QStringLiteral("-") : QStringLiteral("+")) + DistanceText(*d);
    return sPrint(DllLoadString(StrId(26427)), {figure, distance});
}

QStringList BreakEvenSentences(const SensitivityResult& s, int count) {
    // Holds unsigned distances with pointers into s.rows, so the rows must stay in place while it
    // is used.
    QList<std::pair<double, const SensitivityRow*>> near;
    for (const SensitivityRow& r : s.rows)
        if (const std::optional<double> d = BreakEvenDistance(r)) near.append({std::fabs(*d), &r});
    // Rows at equal distance keep their order in s.rows, which RunSensitivity() sorts by falling
    // swing.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool pays = s.base.npv > 0;
    QStringList sentences;
    for (qsizetype i = 0; i < near.size() && i < count; ++i) {
        const SensitivityRow& r = *near[i].second;
        const auto [phrase, kind] = PhraseOf(r);
        const bool falls = *r.breakEven < r.base;
        // The distance is printed without a sign, so the wording must carry the direction. With a
        // positive base NPV, 46,000 entered and a turn at 31,200, falls is true and 26420 is
        // taken.
        const int32_t id =
            pays ? (falls ? StrId(26420) : StrId(26421)) : (falls ? StrId(26422) : StrId(26423));
        sentences << sPrint(DllLoadString(id), {phrase, SentenceFigure(*r.breakEven, r, kind),
                                                DistanceText(near[i].first) + kPercentSign});
    }
    return sentences;
}

}  // namespace quillon
