// The sensitivity and risk appendix of the full report: the tornado with its table, the NPV
// histogram with P10, P50 and P90, the figures of the risk analysis, where the NPV turns, and the
// named scenarios. The charts are drawn
// with the surface's painter in printer units, like the view charts.

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/Params.h"
#include "report/PrintFrame.h"
#include "report/Report.h"
#include "results/ViewChart.h"
#include "risk/BreakEven.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskReport.h"
#include "risk/RiskView.h"
#include "risk/Scenarios.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

QString Money(double v) { return FmtCurrency(v, RoundWhole); }

// The first row becomes the headings and the rest the cells. For an empty list value(0) gives an
// empty row and the loop does not run, so the grid comes out empty.
PrintGrid GridOfRows(const QList<QStringList>& rows) {
    PrintGrid g;
    g.headings = rows.value(0);
    for (int i = 1; i < rows.size(); ++i) g.cells << rows[i];
    return g;
}

// The two colours tell the low input from the high one in the tornado. The histogram uses them
// again, this one for its bars and the other for its percentile lines.
const QColor kLowColour(0x1f, 0x4e, 0x9c);
// The most of the usable width the tornado's label column takes.
constexpr double kTornadoLabelShare = 0.45;
const QColor kHighColour(0xd0, 0x6a, 0x1a);

}  // namespace

bool ReportPrinter::PrintRiskAppendix() {
    return PrintFrame("PrintRiskAppendix", [&] {
        status(DllLoadString(22365));
        if (!pl_.InitializePrinter() || !SetupStandardPage() || !newSectionPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        if (!pl_.PrintTitle(DllLoadString(23981))) return false;

        // Sensitivity: the tornado over the table of swings.
        const SensitivityResult sens = RunSensitivity(p_);
        if (!sens.ok) {
            if (!pl_.PrintText(sens.message)) return false;
        } else {
            if (!pl_.PrintText(DllLoadString(23947) + QLatin1Char(' ') + Money(sens.base.npv)))
                return false;
            if (!paintTornado(BuildTornado(sens))) return false;
            if (!checkCancel()) return false;
            // The table on a page of its own: it is as long as the chart.
            s_.newPage();
            if (!newSectionPage()) return false;
            if (!printTableChunked(GridOfRows(SensitivityTextRows(sens)))) return false;
            // How far the closest inputs may be off before the NPV turns.
            if (!pl_.PrintTitle(DllLoadString(26428))) return false;
            const QStringList turns = BreakEvenSentences(sens);
            if (turns.isEmpty() && !pl_.PrintText(DllLoadString(26429))) return false;
            for (const QString& sentence : turns)
                if (!pl_.PrintText(sentence)) return false;
        }
        if (!checkCancel()) return false;

        // Risk: the histogram and the figures.
        s_.newPage();
        if (!newSectionPage()) return false;
        if (!pl_.PrintTitle(DllLoadString(23980))) return false;
        const RiskResult risk = RunRisk(p_);
        if (!risk.ok) return pl_.PrintText(risk.message);
        if (!pl_.PrintText(RiskRunsLine(risk))) return false;
        if (!paintHistogram(risk)) return false;
        if (!checkCancel()) return false;
        if (!pl_.PrintFormsGrid(GridOfRows(RiskDistributionTextRows(risk)))) return false;
        if (!pl_.PrintText(RiskProbabilityLine(risk, false)) ||
            !pl_.PrintText(RiskProbabilityLine(risk, true)) ||
            !pl_.PrintText(RiskSummarySentence(risk, std::max(1, p_.NumYears - 1))))
            return false;
        if (!checkCancel()) return false;
        // How each input was varied: its low, likely and high, or fixed.
        s_.newPage();
        if (!newSectionPage()) return false;
        if (!pl_.PrintTitle(DllLoadString(24038))) return false;
        if (!printTableChunked(GridOfRows(DrawTableRows(p_)))) return false;
        if (!checkCancel()) return false;
        return printScenarios();
    });
}

// The named scenarios beside the base case: their figures, then what each sets.
bool ReportPrinter::printScenarios() {
    s_.newPage();
    if (!newSectionPage()) return false;
    if (!pl_.PrintTitle(DllLoadString(26430))) return false;
    if (p_.Scenarios.isEmpty()) return pl_.PrintText(DllLoadString(26448));
    const int years = std::clamp(p_.NumYears, 1, MaxYears);
    // The figures of merit, then the cumulative savings of each year under their own title, so
    // that each table fits the page's width.
    const QList<QStringList> rows = ScenarioTextRows(RunScenarios(p_), years);
    QList<QStringList> merit, savings;
    for (int i = 0; i < rows.size(); ++i) {
        merit << rows[i].mid(0, 4);
        savings << (QStringList{rows[i].value(0)} << rows[i].mid(4));
    }
    savings[0] = QStringList{rows[0].value(0)} << ChartPointLabels(years, true);
    if (!printTableChunked(GridOfRows(merit))) return false;
    if (!pl_.PrintTitle(DllLoadString(26437))) return false;
    if (!printTableChunked(GridOfRows(savings))) return false;
    if (!pl_.PrintTitle(DllLoadString(26479))) return false;
    for (const ScenarioRec& sc : p_.Scenarios) {
        const QStringList lines = ScenarioValueLines(sc);
        if (!pl_.PrintText(
                sc.name + QStringLiteral(": ") +
                (lines.isEmpty() ? DllLoadString(26434) : lines.join(QStringLiteral("; ")))))
            return false;
    }
    return true;
}

// Measures all rows first, then moves to a new page if the chart does not fit, and only then
// draws. Needs a low and a high delta for every category, both measured from the base value in the
// middle.
bool ReportPrinter::paintTornado(const TornadoChartData& t) {
    s_.setFontSize(7);
    s_.setFontStyle(PrintStyle::Normal);
    const double rowH = s_.textHeight() * 1.4;
    const PrintMargins& m = pl_.margins();
    const double left = m.Left, right = s_.width() - m.Left;
    QPainter* p = s_.painter();
    if (!p) return false;
    // The label column is as wide as the longest name, up to a fixed share of the width; a longer
    // name wraps onto more lines of its row, so every name prints whole.
    const QFontMetricsF fm(s_.font(), p->device());
    const double gap = rowH / 2;
    double longest = 0;
    for (const QString& c : t.categories) longest = std::max(longest, fm.horizontalAdvance(c));
    // With a usable width of 10000 and a gap of 100, a longest name of 3000 gives a column of
    // 3100, while one of 6000 is held to 4500 and wraps at 4400.
    const double labelW = std::min(longest + gap, (right - left) * kTornadoLabelShare);
    const int wrap = Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap;
    QList<double> rowHeights;
    double rowsH = 0;
    for (const QString& c : t.categories) {
        // Measured with the same width and flags as the drawing below, so the lines break at the
        // same places. The height of 1e9 sets no practical limit. With a text height of 100, rowH
        // is 140, and a name measured at 200 gets a row of 256.
        const double textH = fm.boundingRect(QRectF(0, 0, labelW - gap, 1e9), wrap, c).height();
        rowHeights << std::max(rowH, textH + rowH * 0.4);
        rowsH += rowHeights.last();
    }
    // The extra 2.5 rows are half a row above the bars, one for the axis figures and one for the
    // legend.
    const double boxH = rowsH + rowH * 2.5;
    if (s_.y + boxH >= m.Bottom && !pl_.NewPageAndStart()) return false;
    // Font and painter are set up again because starting a page may have changed them.
    s_.setFontSize(7);
    p = s_.painter();
    if (!p) return false;
    const double barL = left + labelW, barR = right;
    const double mid = (barL + barR) / 2;
    // Five per cent of headroom keeps a bar of length t.extent off the edge. For an extent of 200
    // and a half width of 2100, the axis reaches 210 and the scale is 10, so a delta of -150 ends
    // 1500 left of the middle. Without any swing, 1 avoids a division by zero.
    const double extent = t.extent > 0 ? t.extent * 1.05 : 1;
    const double scale = (barR - barL) / 2 / extent;
    const double top = s_.y + rowH / 2;
    p->save();
    p->setFont(s_.font());
    p->setPen(Qt::black);
    double y = top;
    for (int i = 0; i < t.categories.size(); ++i) {
        const double h = rowHeights[i];
        p->drawText(QRectF(left, y, labelW - gap, h), wrap, t.categories[i]);
        // A negative delta runs left of the middle, so min and fabs keep the rectangle's width
        // positive. When both deltas have the same sign the bars overlap, and the high one, drawn
        // second, covers the low one.
        const auto bar = [&](double delta, const QColor& c) {
            const double x1 = mid, x2 = mid + delta * scale;
            const double barY = y + (h - rowH * 0.7) / 2;
            p->fillRect(QRectF(std::min(x1, x2), barY, std::fabs(x2 - x1), rowH * 0.7), c);
        };
        bar(t.lowDeltas[i], kLowColour);
        bar(t.highDeltas[i], kHighColour);
        y += h;
    }
    const double axisY = top + rowsH;
    p->drawLine(QPointF(mid, top), QPointF(mid, axisY));
    p->drawLine(QPointF(barL, axisY), QPointF(barR, axisY));
    const QRectF axisText(barL, axisY, barR - barL, rowH);
    p->drawText(axisText, Qt::AlignLeft | Qt::AlignVCenter, Money(t.base - extent));
    p->drawText(axisText, Qt::AlignHCenter | Qt::AlignVCenter, Money(t.base));
    p->drawText(axisText, Qt::AlignRight | Qt::AlignVCenter, Money(t.base + extent));
    // The legend: the input at its low and at its high.
    const double ly = axisY + rowH;
    p->fillRect(QRectF(barL, ly + rowH * 0.25, rowH * 0.5, rowH * 0.5), kLowColour);
    p->drawText(QRectF(barL + rowH * 0.7, ly, labelW, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                DllLoadString(23973));
    p->fillRect(QRectF(mid, ly + rowH * 0.25, rowH * 0.5, rowH * 0.5), kHighColour);
    p->drawText(QRectF(mid + rowH * 0.7, ly, labelW, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                DllLoadString(23974));
    p->restore();
    s_.y += boxH + rowH / 2;
    s_.x = 0;
    return true;
}

// A result without bins draws nothing and counts as success, so the figures after the chart still
// print.
bool ReportPrinter::paintHistogram(const RiskResult& r) {
    const HistogramChartData h = BuildHistogramChart(r);
    if (h.counts.isEmpty()) return true;
    s_.setFontSize(7);
    s_.setFontStyle(PrintStyle::Normal);
    const double lineH = s_.textHeight();
    const double boxH = TwipsPerInch * 3.2;
    const PrintMargins& m = pl_.margins();
    if (s_.y + boxH >= m.Bottom && !pl_.NewPageAndStart()) return false;
    s_.setFontSize(7);
    QPainter* p = s_.painter();
    if (!p) return false;
    const double left = m.Left + lineH * 4, right = s_.width() - m.Left;
    // Worked out after the possible page break, since s_.y is then a different position. The room
    // above holds the percentile names, the room below the axis figures.
    const double top = s_.y + lineH * 1.5, bottom = s_.y + boxH - lineH * 2;
    const double n = static_cast<double>(h.counts.size());
    const double binW = (right - left) / n;
    // At least 1, so that bins which are all empty give bars of no height rather than a division
    // by zero.
    const double maxCount = std::max(1, h.maxCount);
    // Axis position a (bin i centred on i) to x.
    const auto xOf = [&](double a) { return left + (a + 0.5) * binW; };
    p->save();
    p->setFont(s_.font());
    p->setPen(Qt::black);
    for (int i = 0; i < h.counts.size(); ++i) {
        // The fullest bin takes the whole height: on a plot 3000 high with a maximum of 60, a
        // count of 30 is drawn 1500 high.
        const double barH = (bottom - top) * h.counts[i] / maxCount;
        const QRectF bar(left + i * binW, bottom - barH, binW, barH);
        p->fillRect(bar, kLowColour);
        p->drawRect(bar);
    }
    p->drawLine(QPointF(left, bottom), QPointF(right, bottom));
    p->drawLine(QPointF(left, top), QPointF(left, bottom));
    p->drawText(QRectF(m.Left, top - lineH / 2, lineH * 3.8, lineH),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(h.maxCount));
    p->drawText(QRectF(m.Left, bottom - lineH / 2, lineH * 3.8, lineH),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(0));
    const QRectF axisText(left, bottom, right - left, lineH * 1.2);
    p->drawText(axisText, Qt::AlignLeft | Qt::AlignVCenter, h.binLabels.first());
    // The right end is the upper edge of the last bin: from -1000 with 20 bins of width 250 it
    // reads 4000. This relies on the chart having one bar for each bin of npvHistogram.
    p->drawText(axisText, Qt::AlignRight | Qt::AlignVCenter,
                Money(r.npvHistogram.from + n * r.npvHistogram.width));
    p->drawText(QRectF(left, bottom + lineH * 1.2, right - left, lineH),
                Qt::AlignHCenter | Qt::AlignVCenter, DllLoadString(23953));
    QPen dashed(kHighColour);
    dashed.setWidthF(lineH / 8);
    dashed.setStyle(Qt::DashLine);
    const struct {
        const char* name;
        double at;
    } marks[] = {{"P10", h.p10}, {"P50", h.p50}, {"P90", h.p90}};
    for (const auto& mk : marks) {
        // Position 0 is the middle of the first bar, not its left edge. With left at 1000 and bars
        // 200 wide, 2.5 lands on 1600, the border between the third and fourth bars.
        const double x = xOf(mk.at);
        p->setPen(dashed);
        p->drawLine(QPointF(x, top), QPointF(x, bottom));
        p->setPen(Qt::black);
        p->drawText(QRectF(x - lineH * 3, top - lineH * 1.4, lineH * 6, lineH), Qt::AlignCenter,
                    QLatin1String(mk.name));
    }
    p->restore();
    s_.y += boxH;
    s_.x = 0;
    return true;
}

}  // namespace quillon
