#pragma once
// The writers of the command-line tool's formats that other reports use too: a table as padded
// text lines (cells made safe for a terminal), a table and a chart as JSON objects.

#include <QJsonObject>
#include <QTextStream>

namespace quillon {

struct TableModelData;
struct ChartDescription;

void WriteTextTable(const TableModelData& t, QTextStream& out);
QJsonObject TableJson(const TableModelData& t);
QJsonObject ChartJson(const ChartDescription& c);

}  // namespace quillon
