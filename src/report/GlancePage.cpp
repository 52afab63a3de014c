// The business case at a glance: one page with the headline figures, the cumulative savings by
// year, the savings by cost area, the inputs that move the NPV most and how sure the NPV is. Every
// position comes from the page's margins, so the page fits any paper; names wrap onto a bounded
// number of lines and the charts take the height that is left, so the page is always one page.

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/Params.h"
#include "report/GlanceFigures.h"
#include "report/PrintFrame.h"
#include "report/Report.h"
#include "results/ViewChart.h"
#include "risk/RiskView.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr int kStrTitle = 26300;
constexpr int kStrCumulativeChart = 26306;
constexpr int kStrAreaChart = 26307;
constexpr int kStrInputs = 26315;
constexpr int kStrRisk = 26316;
constexpr int kStrRiskRange = 26317;
constexpr int kStrRiskAllFailed = 26319;
constexpr int kStrPreparedFor = 22369;
constexpr int kStrPreparedBy = 22371;
constexpr int kStrPreparedOn = 22372;

// Font sizes of the page, in points.
constexpr double kBodyPt = 9;
constexpr double kSmallPt = 8;
constexpr double kChartPt = 7;
constexpr double kHeadingPt = 10;
constexpr double kFigureMaxPt = 18;
constexpr double kFigureMinPt = 8;
// The lines a name, a caption or a message may take before it is cut with an ellipsis.
constexpr int kNameLines = 2;
constexpr int kCaptionLines = 2;
constexpr int kMessageLines = 3;
// The share of the usable width the charts' height may reach, and the least height they keep
// (in lines of their own font), whatever the names above them take.
constexpr double kChartAspect = 0.62;
constexpr int kChartMinLines = 12;

const QColor kCorvaneColour(0x1f, 0x4e, 0x9c);
const QColor kComparisonColour(0xd0, 0x6a, 0x1a);
const QColor kTotalColour(0x2e, 0x7d, 0x32);
const QColor kRuleColour(0x90, 0x90, 0x90);
const QColor kBoxColour(0xee, 0xf2, 0xf8);

QFont PageFont(double points, bool bold = false) {
    return ReportFont(QStringLiteral("Arial"), points,
                      bold ? PrintStyle::Bold : PrintStyle::Normal);
}

QStringList Wrap(const QString& text, const QFont& font, double width, int lines) {
    const QFontMetricsF fm(font);
    return WrapTextToLines(text, width, lines,
                           [&](const QString& t) { return fm.horizontalAdvance(t); });
}

// A line of text at (x, top) in the box's width, aligned.
void DrawLine(QPainter& p, const QFont& font, double x, double top, double width,
              const QString& text, Qt::Alignment align) {
    const QFontMetricsF fm(font);
    p.setFont(font);
    double left = x;
    const double w = fm.horizontalAdvance(text);
    if (align & Qt::AlignHCenter) left = x + (width - w) / 2;
    if (align & Qt::AlignRight) left = x + width - w;
    p.drawText(QPointF(left, top + fm.ascent()), text);
}

// Lines drawn one under the other from top; returns the y under them.
double DrawLines(QPainter& p, const QFont& font, double x, double top, double width,
                 const QStringList& lines, Qt::Alignment align) {
    const double h = QFontMetricsF(font).height();
    for (const QString& l : lines) {
        DrawLine(p, font, x, top, width, l, align);
        top += h;
    }
    return top;
}

// A value range that holds 0 and every value, widened to round steps, and its ticks.
AxisTickMarks ValueAxis(const QList<double>& values) {
    double lo = 0, hi = 0;
    for (double v : values)
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (!(hi > lo)) hi = lo + 1;
    AxisTickMarks t;
    const double step = ChooseAxisTickStep(ComputeYAxisMax(hi - lo), 5);
    if (!(step > 0)) return MoneyAxisTicks(lo, hi);
    const double first = std::floor(lo / step), last = std::ceil(hi / step);
    t.min = first * step;
    t.max = last * step;
    for (double k = first; k <= last; ++k) {
        t.values << k * step;
        t.labels << FmtCurrency(k * step, step < 1 ? RoundCents : RoundWhole);
    }
    return t;
}

QBrush SetBrush(const QColor& colour, bool crossHatch, int k) {
    static const Qt::BrushStyle patterns[] = {Qt::BDiagPattern, Qt::FDiagPattern,
                                              Qt::DiagCrossPattern};
    return crossHatch ? QBrush(Qt::black, patterns[k % 3]) : QBrush(colour);
}

// The chart of the cumulative savings: one line per network over the years, 0 marked.
void PaintCumulativeChart(QPainter& p, const QRectF& box, const GlanceFigures& g, bool crossHatch) {
    const QFont titleFont = PageFont(kBodyPt, true), font = PageFont(kChartPt);
    const QFontMetricsF tm(titleFont), fm(font);
    double top = box.top();
    p.setPen(Qt::black);
    top = DrawLines(p, titleFont, box.left(), top, box.width(),
                    Wrap(DllLoadString(kStrCumulativeChart), titleFont, box.width(), 1),
                    Qt::AlignHCenter);
    // The legend under the plot.
    const double legendH = fm.height() * 1.4;
    const double bottom = box.bottom() - legendH;
    QList<double> all;
    for (const GlanceSeries& s : g.cumulative) all << s.values;
    const AxisTickMarks axis = ValueAxis(all);
    double labelW = 0;
    for (const QString& l : axis.labels) labelW = std::max(labelW, fm.horizontalAdvance(l));
    const QRectF plot(box.left() + labelW + fm.height() * 0.5, top + fm.height() * 0.5,
                      box.width() - labelW - fm.height() * 0.5, bottom - top - fm.height() * 2);
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const double span = axis.max - axis.min;
    const auto yOf = [&](double v) {
        return plot.bottom() - (v - axis.min) / span * plot.height();
    };
    p.setFont(font);
    for (int i = 0; i < axis.values.size(); ++i) {
        const double ty = yOf(axis.values[i]);
        p.setPen(QPen(axis.values[i] == 0 ? QColor(Qt::black) : kRuleColour, fm.height() / 30));
        p.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left(), ty - fm.height() / 2, labelW, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, axis.labels[i]);
    }
    const int points = static_cast<int>(g.yearLabels.size());
    if (points == 0) return;
    const double slot = plot.width() / points;
    for (int i = 0; i < points; ++i)
        p.drawText(
            QRectF(plot.left() + i * slot, plot.bottom() + fm.height() * 0.2, slot, fm.height()),
            Qt::AlignCenter, g.yearLabels[i]);
    const QColor colours[] = {kCorvaneColour, kComparisonColour};
    for (int s = 0; s < g.cumulative.size() && s < 2; ++s) {
        QPen pen(crossHatch ? QColor(Qt::black) : colours[s], fm.height() / 8);
        if (crossHatch && s > 0) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.setBrush(crossHatch ? QBrush(Qt::black) : QBrush(colours[s]));
        QPolygonF line;
        const QList<double>& v = g.cumulative[s].values;
        for (int i = 0; i < points && i < v.size(); ++i)
            line << QPointF(plot.left() + (i + 0.5) * slot, yOf(v[i]));
        p.drawPolyline(line);
        const double r = fm.height() / 6;
        for (const QPointF& pt : line) p.drawEllipse(pt, r, r);
    }
    p.setBrush(Qt::NoBrush);
    // Legend: a swatch and the name of each line, side by side, each cut to its share of the box.
    double lx = box.left() + labelW;
    const double ly = box.bottom() - legendH + fm.height() * 0.3;
    const int lines = static_cast<int>(std::min<qsizetype>(g.cumulative.size(), 2));
    const double room = (box.right() - lx) / std::max(1, lines) - fm.height() * 1.5;
    for (int s = 0; s < lines; ++s) {
        QPen pen(crossHatch ? QColor(Qt::black) : colours[s], fm.height() / 8);
        if (crossHatch && s > 0) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawLine(QPointF(lx, ly + fm.height() / 2),
                   QPointF(lx + fm.height(), ly + fm.height() / 2));
        p.setPen(Qt::black);
        const QString name = fm.elidedText(g.cumulative[s].legend, Qt::ElideRight, room);
        p.drawText(QPointF(lx + fm.height() * 1.3, ly + fm.ascent()), name);
        lx += fm.height() * 1.5 + room;
    }
}

// The savings of each cost area as horizontal bars from 0, each with its figure; the total last.
void PaintAreaChart(QPainter& p, const QRectF& box, const GlanceFigures& g, bool crossHatch) {
    const QFont titleFont = PageFont(kBodyPt, true), font = PageFont(kChartPt);
    const QFontMetricsF fm(font);
    p.setPen(Qt::black);
    const double top =
        DrawLines(p, titleFont, box.left(), box.top(), box.width(),
                  Wrap(DllLoadString(kStrAreaChart), titleFont, box.width(), 1), Qt::AlignHCenter) +
        fm.height() * 0.5;
    const int n = static_cast<int>(g.areas.size());
    if (n == 0) return;
    double labelW = 0, textW = 0, lo = 0, hi = 0;
    for (const GlanceBar& b : g.areas) {
        labelW = std::max(labelW, fm.horizontalAdvance(b.label));
        textW = std::max(textW, fm.horizontalAdvance(b.text));
        lo = std::min(lo, b.value);
        hi = std::max(hi, b.value);
    }
    const double gap = fm.height() * 0.4;
    labelW = std::min(labelW, box.width() * 0.38);
    const double barsLeft = box.left() + labelW + gap + (lo < 0 ? textW + gap : 0);
    const double barsRight = box.right() - (hi > 0 ? textW + gap : 0);
    if (!(hi > lo)) hi = lo + 1;
    const double scale = (barsRight - barsLeft) / (hi - lo);
    const double zero = barsLeft - lo * scale;
    const double rowH = (box.bottom() - top) / n;
    const double barH = std::min(rowH * 0.6, fm.height() * 1.2);
    p.setFont(font);
    for (int i = 0; i < n; ++i) {
        const GlanceBar& b = g.areas[i];
        const bool total = i == n - 1;
        const double y = top + i * rowH;
        if (total) {
            p.setPen(QPen(kRuleColour, fm.height() / 30));
            p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left(), y, labelW, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(b.label, Qt::ElideRight, labelW));
        const double end = zero + b.value * scale;
        const QRectF bar(std::min(zero, end), y + (rowH - barH) / 2, std::fabs(end - zero), barH);
        p.fillRect(bar, SetBrush(total ? kTotalColour : kCorvaneColour, crossHatch, total ? 1 : 0));
        if (crossHatch) p.drawRect(bar);
        const QRectF textBox = b.value < 0 ? QRectF(end - gap - textW, y, textW, rowH)
                                           : QRectF(end + gap, y, textW, rowH);
        p.drawText(textBox, (b.value < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   b.text);
    }
    p.setPen(QPen(Qt::black, fm.height() / 30));
    p.drawLine(QPointF(zero, top), QPointF(zero, top + n * rowH));
}

// One input's bars about the NPV as entered: to its NPV at low and at high, on the scale of the
// largest change among the listed inputs.
void PaintSwingBar(QPainter& p, const QRectF& box, const GlanceFigures& g, int row,
                   bool crossHatch) {
    double extent = 0;
    for (int i = 0; i < g.lowDeltas.size(); ++i)
        extent = std::max({extent, std::fabs(g.lowDeltas[i]), std::fabs(g.highDeltas[i])});
    if (!(extent > 0) || row >= g.lowDeltas.size()) return;
    const double mid = box.center().x(), scale = box.width() / 2 / extent;
    const auto bar = [&](double delta, const QColor& colour, int k) {
        const QRectF r(std::min(mid, mid + delta * scale), box.top() + box.height() * 0.2,
                       std::fabs(delta * scale), box.height() * 0.6);
        p.fillRect(r, SetBrush(colour, crossHatch, k));
        if (crossHatch) p.drawRect(r);
    };
    bar(g.lowDeltas[row], kCorvaneColour, 0);
    bar(g.highDeltas[row], kComparisonColour, 1);
    p.setPen(QPen(Qt::black, box.height() / 30));
    p.drawLine(QPointF(mid, box.top()), QPointF(mid, box.bottom()));
}

// What the swing bars' two colours stand for, in the column's heading: the input at its low and
// at its high.
void PaintSwingLegend(QPainter& p, const QRectF& box, bool crossHatch) {
    const QFont font = PageFont(kChartPt);
    const QFontMetricsF fm(font);
    p.setFont(font);
    const double sw = fm.height() * 0.7, half = box.width() / 2;
    const struct {
        int text;
        QColor colour;
    } keys[] = {{23942, kCorvaneColour}, {23943, kComparisonColour}};
    for (int k = 0; k < 2; ++k) {
        const double x = box.left() + k * half;
        const QRectF swatch(x, box.top() + (box.height() - sw) / 2, sw, sw);
        p.fillRect(swatch, SetBrush(keys[k].colour, crossHatch, k));
        if (crossHatch) p.drawRect(swatch);
        p.drawText(QPointF(x + sw * 1.4, box.top() + fm.ascent()),
                   fm.elidedText(DllLoadString(keys[k].text), Qt::ElideRight, half - sw * 1.6));
    }
}

}  // namespace

bool ReportPrinter::PrintGlanceOnly() {
    setProgress(50);
    if (!PrintGlancePage()) return false;
    s_.endJob();
    setProgress(100);
    return true;
}

bool ReportPrinter::PrintGlancePage() {
    return PrintFrame("PrintGlancePage", [&] {
        status(DllLoadString(22365));
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        if (!newSectionPage()) return false;
        AddBookmark(DllLoadString(kStrTitle));
        if (!pl_.PrintTitle(DllLoadString(kStrTitle)) || !printDataFileNotice()) return false;
        const GlanceFigures g = BuildGlanceFigures(p_, r_);
        if (!checkCancel()) return false;
        return paintGlance(g);
    });
}

bool ReportPrinter::paintGlance(const GlanceFigures& g) {
    const PrintMargins& m = pl_.margins();
    const double left = m.Left, width = m.Right - m.Left;
    const double pageTop = s_.y, pageBottom = m.Bottom;
    const bool crossHatch = graphPrint_ == 1;
    const QFont body = PageFont(kBodyPt), bodyBold = PageFont(kBodyPt, true);
    const QFont small = PageFont(kSmallPt), smallBold = PageFont(kSmallPt, true);
    const QFont heading = PageFont(kHeadingPt, true);
    const double bodyH = QFontMetricsF(body).height(), smallH = QFontMetricsF(small).height();
    const double headingH = QFontMetricsF(heading).height();
    const double gap = bodyH * 0.8;

    // For whom, by whom, when: each on lines of its own, a long name cut after two lines.
    QList<QStringList> who;
    const auto addWho = [&](int caption, const QString& value) {
        if (!value.trimmed().isEmpty())
            who << Wrap(DllLoadString(caption) + QLatin1Char(' ') + value.simplified(), body, width,
                        kNameLines);
    };
    addWho(kStrPreparedFor, g.company);
    addWho(kStrPreparedBy, g.preparer);
    addWho(kStrPreparedOn, g.date);
    double whoH = 0;
    for (const QStringList& w : who) whoH += w.size() * bodyH;

    // The headline figures: five boxes side by side, the figures in one size that fits them all.
    const int boxes = static_cast<int>(g.headline.size());
    const double boxGap = width * 0.015;
    const double boxW = boxes > 0 ? (width - (boxes - 1) * boxGap) / boxes : width;
    const double pad = smallH * 0.4;
    double figurePt = kFigureMaxPt;
    const auto widest = [&](double pt) {
        const QFontMetricsF fm(PageFont(pt, true));
        double w = 0;
        for (const GlanceFigure& f : g.headline) w = std::max(w, fm.horizontalAdvance(f.text));
        return w;
    };
    while (figurePt > kFigureMinPt && widest(figurePt) > boxW - 2 * pad) figurePt -= 1;
    QFont figureFont = PageFont(figurePt, true);
    QList<QStringList> captions;
    int captionLines = 1;
    for (const GlanceFigure& f : g.headline) {
        captions << Wrap(f.caption, small, boxW - 2 * pad, kCaptionLines);
        captionLines = std::max(captionLines, static_cast<int>(captions.last().size()));
    }
    const double figureH = QFontMetricsF(figureFont).height();
    const double boxH = pad * 2 + captionLines * smallH + figureH;

    // The inputs table: input (up to two lines), NPV at low, NPV at high, NPV swing.
    const QFontMetricsF sm(small);
    QList<double> colW(4, 0);
    for (int c = 1; c < 4; ++c) {
        colW[c] = sm.horizontalAdvance(g.inputHeadings.value(c));
        for (const QStringList& row : g.inputs)
            colW[c] = std::max(colW[c], sm.horizontalAdvance(row.value(c)));
        colW[c] += smallH * 2;
    }
    // The swing drawn as a small tornado bar in the last column.
    const double swingBarW = width * 0.16;
    colW[0] = std::max(width * 0.3, width - colW[1] - colW[2] - colW[3] - swingBarW);
    QList<QStringList> inputLines;
    for (const QStringList& row : g.inputs)
        inputLines << Wrap(row.value(0), small, colW[0] - smallH * 0.5, kCaptionLines);
    double inputsH = headingH * 1.2;
    if (g.sensitivityOk) {
        inputsH += smallH * 1.2;
        for (const QStringList& l : inputLines) inputsH += l.size() * smallH;
    } else {
        inputsH += Wrap(g.sensitivityMessage, small, width, kMessageLines).size() * smallH;
    }

    // How sure: the P10 to P90 range, the chance of a positive NPV, and the run that gave them.
    QList<QStringList> riskLines;
    if (g.riskOk) {
        riskLines << Wrap(sPrint(DllLoadString(kStrRiskRange), {g.p10, g.p90}), body, width,
                          kMessageLines)
                  << Wrap(g.probabilityLine, body, width, kMessageLines)
                  << Wrap(g.runsLine, small, width, kMessageLines);
    } else {
        riskLines << Wrap(
            g.riskMessage.isEmpty() ? DllLoadString(kStrRiskAllFailed) : g.riskMessage, body, width,
            kMessageLines);
    }
    double riskH = headingH * 1.2;
    for (int i = 0; i < riskLines.size(); ++i)
        riskH += riskLines[i].size() * (g.riskOk && i == 2 ? smallH : bodyH);

    // The charts take what is left, up to a shape that reads well; they keep a least height.
    const double chartFontH = QFontMetricsF(PageFont(kChartPt)).height();
    const double fixedH = whoH + boxH + inputsH + riskH + gap * 4;
    const double leastH = kChartMinLines * chartFontH;
    const double chartH =
        std::clamp(pageBottom - pageTop - fixedH, leastH, std::max(leastH, width * kChartAspect));

    QPainter* painter = s_.painter();
    if (!painter) return false;
    QPainter& p = *painter;
    p.save();
    p.setPen(Qt::black);
    double y = pageTop;
    for (const QStringList& w : who) y = DrawLines(p, body, left, y, width, w, Qt::AlignLeft);
    y += gap;

    for (int i = 0; i < boxes; ++i) {
        const QRectF box(left + i * (boxW + boxGap), y, boxW, boxH);
        p.setPen(QPen(kRuleColour, smallH / 30));
        p.setBrush(crossHatch ? QBrush(Qt::NoBrush) : QBrush(kBoxColour));
        p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        DrawLines(p, small, box.left() + pad, box.top() + pad, boxW - 2 * pad, captions[i],
                  Qt::AlignHCenter);
        DrawLine(p, figureFont, box.left() + pad, box.top() + pad + captionLines * smallH,
                 boxW - 2 * pad, g.headline[i].text, Qt::AlignHCenter);
    }
    y += boxH + gap;

    const double chartGap = width * 0.04;
    const double chartW = (width - chartGap) / 2;
    PaintCumulativeChart(p, QRectF(left, y, chartW, chartH), g, crossHatch);
    PaintAreaChart(p, QRectF(left + chartW + chartGap, y, chartW, chartH), g, crossHatch);
    y += chartH + gap;

    p.setPen(Qt::black);
    DrawLine(p, heading, left, y, width, DllLoadString(kStrInputs), Qt::AlignLeft);
    y += headingH * 1.2;
    if (g.sensitivityOk) {
        double x = left;
        for (int c = 0; c < 4; ++c) {
            DrawLine(p, smallBold, x, y, colW[c], g.inputHeadings.value(c),
                     c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            x += colW[c];
        }
        PaintSwingLegend(p, QRectF(x + smallH, y, swingBarW - smallH, smallH), crossHatch);
        y += smallH * 1.2;
        for (int r = 0; r < g.inputs.size(); ++r) {
            x = left;
            DrawLines(p, small, x, y, colW[0], inputLines[r], Qt::AlignLeft);
            x += colW[0];
            for (int c = 1; c < 4; ++c) {
                DrawLine(p, small, x, y, colW[c], g.inputs[r].value(c), Qt::AlignRight);
                x += colW[c];
            }
            PaintSwingBar(p, QRectF(x + smallH, y, swingBarW - smallH, smallH), g, r, crossHatch);
            y += inputLines[r].size() * smallH;
        }
    } else {
        y = DrawLines(p, small, left, y, width,
                      Wrap(g.sensitivityMessage, small, width, kMessageLines), Qt::AlignLeft);
    }
    y += gap;

    DrawLine(p, heading, left, y, width, DllLoadString(kStrRisk), Qt::AlignLeft);
    y += headingH * 1.2;
    for (int i = 0; i < riskLines.size(); ++i)
        y = DrawLines(p, g.riskOk && i == 2 ? small : (i == 1 ? bodyBold : body), left, y, width,
                      riskLines[i], Qt::AlignLeft);
    p.restore();
    s_.y = y;
    s_.x = 0;
    return true;
}

}  // namespace quillon
