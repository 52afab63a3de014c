#pragma once
// quillon-report for a feature comparison: the category tables, the summary with every category
// expanded (ending in its "Total Score:" row) and the mandatory-requirements text, as text, CSV
// or JSON in the formats of the analysis report.

#include <QString>
#include <QTextStream>

#include "model/Feature.h"
#include "results/ReportTool.h"

namespace quillon {

// A comparison file: extension .HXF, or a file that is neither a common file nor a data file of
// this program and has a "Views" section with a "TabCaption" (FEATURE.DAT).
bool IsComparisonFile(const QString& path);

// Loads a comparison file into d and builds its summary. False, with the message on err, when the
// file cannot be read or is not a comparison (ComparisonFileProblem); *leftOut tells whether the
// load left something out or corrected values (also said on err).
bool LoadComparisonFile(FeatureData& d, const QString& path, QTextStream& err, bool* leftOut);

// Writes the report of d; view 0 = every table, k = table k only. True when every cell could be
// computed.
bool WriteComparisonReport(FeatureData& d, const ReportOptions& opt, QTextStream& out);

// Loads path into the program-wide comparison and writes its report. Exit status as RunReport:
// 4 when the load left something out (said on err) or a cell could not be computed.
int RunComparisonReport(const ReportOptions& opt, const QString& path, QTextStream& out,
                        QTextStream& err);

// Registers the comparison report with quillon-report.
void InstallComparisonReport();

}  // namespace quillon
