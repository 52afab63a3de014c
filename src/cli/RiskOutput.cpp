/*
 * Formats risk and sensitivity results as aligned text columns or as JSON. Missing figures become
 * JSON null, so a reader cannot take them for zero.
 */
#include "cli/RiskOutput.h"

#include <QJsonDocument>
#include <algorithm>
#include <optional>

#include "results/ReportOutput.h"
#include "support/Format.h"

namespace quillon {

namespace {

QJsonValue Json(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

}  // namespace

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
QString RiskRaw(double v) { return QString::number(v, 'g', 15); }

QString RiskMoney(double v) { return FmtCurrency(v, 2); }

// Two passes: the first finds each column's width, the second pads. Widths are measured on the
// cleaned text because that is what is printed. Widths 7 and 2 turn "NPV", "5" into NPV, four
// blanks of padding, two between columns, then " 5". Rows may differ in length.
void WriteRiskColumns(const QList<QStringList>& rows, QTextStream& out) {
    QList<int> widths;
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths << 0;
            widths[c] = std::max(widths[c], static_cast<int>(TerminalSafeText(row[c]).size()));
        }
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < row.size(); ++c) {
            const QString cell = TerminalSafeText(row[c]);
            if (c > 0) line += QLatin1String("  ");
            line += c == 0 ? cell.leftJustified(widths[c]) : cell.rightJustified(widths[c]);
        }
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        out << line << '\n';
    }
}

// npv is written even when ok is false, so readers must look at ok first.
QJsonObject RiskFiguresJson(const RunFigures& f) {
    QJsonObject o;
    o[QStringLiteral("ok")] = f.ok;
    o[QStringLiteral("npv")] = f.npv;
    o[QStringLiteral("irr")] = Json(f.irr);
    o[QStringLiteral("payback")] = Json(f.payback);
    return o;
}

// With a count of 0 the figures are null.
QJsonObject RiskDistributionJson(const Distribution& d) {
    QJsonObject o;
    o[QStringLiteral("count")] = d.count;
    const bool any = d.count > 0;
    const auto v = [&](double x) { return any ? QJsonValue(x) : QJsonValue(QJsonValue::Null); };
    o[QStringLiteral("mean")] = v(d.mean);
    o[QStringLiteral("p10")] = v(d.p10);
    o[QStringLiteral("p50")] = v(d.p50);
    o[QStringLiteral("p90")] = v(d.p90);
    o[QStringLiteral("min")] = v(d.min);
    o[QStringLiteral("max")] = v(d.max);
    return o;
}

void WriteRiskJson(const QJsonObject& root, QTextStream& out) {
    out << QString::fromUtf8(
        QJsonDocument(JsonSafeValue(root).toObject()).toJson(QJsonDocument::Indented));
}

}  // namespace quillon
