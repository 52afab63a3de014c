#pragma once
// Writes the auditable workbook of an analysis (WorkbookLayout.h) as an Office Open XML file
// (with libxlsxwriter, in QUILLONXLSX.so): the cells with their formats and cached values, the
// workbook names, frozen headings, column widths, print titles and the views' charts.

#include <QString>

namespace quillon {

struct ParameterSet;
struct ResultSet;

// Writes the workbook into path. The file is replaced only once the whole workbook is written,
// so a failed write leaves an old file as it was. Empty on success, else the reason (the
// system's, such as "Permission denied").
QString WriteAnalysisWorkbook(const QString& path, const ParameterSet& parms,
                              const ResultSet& results);

}  // namespace quillon
