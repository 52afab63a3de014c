// The texts of the sensitivity and risk analysis that the command-line tool, the window and the
// printed appendix share.

#include "risk/RiskReport.h"

#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

namespace quillon {

namespace {

QString Money(double v) { return FmtCurrency(v, 2); }
// Fmt takes its decimals as a 16-bit value, so the int kept in the analysis rows is narrowed here.
QString Figure(double v, int decimals) { return Fmt(v, static_cast<int16_t>(decimals), true); }
// Takes a share of 1 and gives the percentage without its sign: 0.853 becomes 85.3.
QString Percent(double share) { return Fmt(share * 100, 1, true); }

// Fifteen significant digits drop the binary noise of a double (0.30000000000000004 comes out as
// 0.3).
QString Raw(double v) { return QString::number(v, 'g', 15); }
QString InputFigure(const SensitivityRow& r, double v) { return Figure(v, r.decimals); }

}  // namespace

QStringList RiskDistributionCells(const QString& caption, const Distribution& d, bool money,
                                  bool raw) {
    // An empty distribution still gives six cells, so the row keeps its place under the headings.
    if (d.count == 0)
        return {caption, QString::number(0), QString(), QString(), QString(), QString()};
    // Raw takes precedence over money; a figure that is neither gets one decimal.
    const auto cell = [&](double v) { return raw ? Raw(v) : money ? Money(v) : Figure(v, 1); };
    return {caption, QString::number(d.count), cell(d.mean), cell(d.p10), cell(d.p50), cell(d.p90)};
}

// The run count is that of the NPV distribution, which P10 and P90 come from; RiskRunsLine gives
// the runs and the failures instead.
QString RiskSummarySentence(const RiskResult& r, int periodYears) {
    return sPrint(DllLoadString(StrId(23950)),
                  {Fmt(r.probPayback * 100, 0, true), Fmt(r.npv.count, 0, true),
                   QString::number(periodYears), Money(r.npv.p10), Money(r.npv.p90)});
}

QList<QStringList> SensitivityTextRows(const SensitivityResult& s) {
    QList<QStringList> rows{{DllLoadString(StrId(23940)), DllLoadString(StrId(23941)),
                             DllLoadString(StrId(23942)), DllLoadString(StrId(23943)),
                             DllLoadString(StrId(23944)), DllLoadString(StrId(23945)),
                             DllLoadString(StrId(23946))}};
    // Each row has seven cells, matching the headings. A run that failed at one end shows a dash
    // there, while the swing is printed in either case.
    for (const SensitivityRow& r : s.rows)
        rows << QStringList{r.caption,
                            InputFigure(r, r.base),
                            InputFigure(r, r.low),
                            InputFigure(r, r.high),
                            r.atLow.ok ? Money(r.atLow.npv) : QStringLiteral("-"),
                            r.atHigh.ok ? Money(r.atHigh.npv) : QStringLiteral("-"),
                            Money(r.swing)};
    return rows;
}

// The first heading is empty because the captions stand below it. NPV is shown as money, the other
// two with one decimal.
QList<QStringList> RiskDistributionTextRows(const RiskResult& r) {
    return {{QString(), DllLoadString(StrId(23951)), DllLoadString(StrId(23952)),
             QStringLiteral("P10"), QStringLiteral("P50"), QStringLiteral("P90")},
            RiskDistributionCells(DllLoadString(StrId(23953)), r.npv, true, false),
            RiskDistributionCells(DllLoadString(StrId(23954)), r.irr, false, false),
            RiskDistributionCells(DllLoadString(StrId(23955)), r.payback, false, false)};
}

// The seed goes through QString::number, so it stands as bare digits.
QString RiskRunsLine(const RiskResult& r) {
    return sPrint(DllLoadString(StrId(23956)),
                  {Fmt(r.runs, 0, true), QString::number(r.seed), Fmt(r.failed, 0, true)});
}

// The flag picks both the caption and the probability; a share of 0.853 ends the line as "85.3 %".
QString RiskProbabilityLine(const RiskResult& r, bool payback) {
    return payback ? DllLoadString(StrId(23959)) + QLatin1Char(' ') + Percent(r.probPayback) +
                         QStringLiteral(" %")
                   : DllLoadString(StrId(23958)) + QLatin1Char(' ') + Percent(r.probNpvPositive) +
                         QStringLiteral(" %");
}

}  // namespace quillon
