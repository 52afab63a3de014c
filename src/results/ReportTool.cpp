#include "results/ReportTool.h"

#include <QJsonArray>

#include "results/ReportOutput.h"
#include "results/TableExport.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"

namespace quillon {

namespace {

// ---- Text ------------------------------------------------------------------------------------

// Cells are made safe for a terminal before they are padded, so the columns stay in line.
QString Padded(const QString& cell, int width, CellAlign align) {
    const QString text = TerminalSafeText(cell);
    if (text.size() >= width) return text;
    return align == CellAlign::Left ? text.leftJustified(width) : text.rightJustified(width);
}

QString TextLine(const QStringList& cells, const TableModelData& t) {
    QString line;
    for (int c = 0; c < cells.size(); ++c) {
        if (c > 0) line += QLatin1Char(' ');
        line += Padded(cells[c], t.widths[c], t.align[c]);
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

}  // namespace

void WriteTextTable(const TableModelData& t, QTextStream& out) {
    out << TextLine(t.headers, t) << '\n';
    for (const QStringList& row : t.cells) out << TextLine(row, t) << '\n';
}

// ---- JSON ------------------------------------------------------------------------------------

QJsonObject TableJson(const TableModelData& t) {
    QJsonObject o;
    o[QStringLiteral("view")] = t.view;
    o[QStringLiteral("name")] = sGetViewNameFromType(t.view);
    o[QStringLiteral("rowCount")] = t.rows;
    o[QStringLiteral("columnCount")] = t.cols;
    o[QStringLiteral("fixedColumns")] = t.fixedCols;
    QJsonArray cols;
    for (int c = 0; c < t.cols; ++c) {
        QJsonObject col;
        col[QStringLiteral("header")] = t.headers[c];
        col[QStringLiteral("width")] = t.widths[c];
        col[QStringLiteral("align")] =
            t.align[c] == CellAlign::Left ? QStringLiteral("left") : QStringLiteral("right");
        col[QStringLiteral("modelYear")] = t.modelYears[c];
        cols.append(col);
    }
    o[QStringLiteral("columns")] = cols;
    QJsonArray rows;
    for (int r = 0; r < t.rows; ++r) {
        QJsonObject row;
        row[QStringLiteral("row")] = r + 1;
        row[QStringLiteral("emphasised")] = t.rowStyle[r] == CellStyle::Emphasised;
        QJsonArray cells, values;
        for (int c = 0; c < t.cols; ++c) {
            cells.append(t.cells[r][c]);
            const std::optional<double>& v = t.values[r][c];
            values.append(v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null));
        }
        row[QStringLiteral("cells")] = cells;
        row[QStringLiteral("values")] = values;
        rows.append(row);
    }
    o[QStringLiteral("rows")] = rows;
    return o;
}

QJsonObject ChartJson(const ChartDescription& c) {
    QJsonObject o;
    o[QStringLiteral("kind")] = c.kind;
    o[QStringLiteral("style")] = c.style;
    o[QStringLiteral("title")] = c.title;
    o[QStringLiteral("pointLabels")] = QJsonArray::fromStringList(c.pointLabels);
    QJsonArray sets;
    for (int i = 0; i < c.sets.size(); ++i) {
        QJsonObject s;
        s[QStringLiteral("legend")] = c.sets[i].legend;
        QJsonArray values;
        for (double v : c.sets[i].values) values.append(v);
        s[QStringLiteral("values")] = values;
        sets.append(s);
    }
    o[QStringLiteral("sets")] = sets;
    QJsonArray colours;
    for (int col : c.colours) colours.append(col);
    o[QStringLiteral("colours")] = colours;
    o[QStringLiteral("colourPerPoint")] = c.colourPerPoint;
    o[QStringLiteral("showLegend")] = c.showLegend;
    o[QStringLiteral("yAxisTitle")] = c.yAxisTitle;
    o[QStringLiteral("yAxisMax")] = c.yAxisMax;
    o[QStringLiteral("scale")] = c.scale;
    o[QStringLiteral("fallback")] = c.fallback;
    return o;
}

}  // namespace quillon
