#pragma once
// The feature-comparison branch of quillon-report's run and pdf: the category tables, the summary
// with every category expanded (ending in its "Total Score:" row) and the mandatory-requirements
// text, as text, CSV or JSON in the formats of the analysis report, or printed.

#include <QString>
#include <QTextStream>

#include "cli/Options.h"
#include "document/UserFile.h"

namespace quillon {

struct FeatureData;

// Loads a comparison file into d and builds its summary. False, with the message on err, when the
// file cannot be read or is not a comparison (ComparisonProblem); *leftOut tells whether the
// load left something out or corrected values (also said on err).
bool LoadComparisonFile(FeatureData& d, const UserFile& file, QTextStream& err, bool* leftOut);

// Writes the report of d; view 0 = every table, k = table k only. True when every cell could be
// computed.
bool WriteComparisonReport(FeatureData& d, const ReportOptions& opt, QTextStream& out);

// run: loads the file into the program-wide comparison and writes its report. Exit status as
// for an analysis: 4 when the load left something out (said on err) or a cell could not be
// computed.
int RunComparisonReport(const ReportOptions& opt, const UserFile& file, QTextStream& out,
                        QTextStream& err);

// pdf: the printed comparison, the full report (every category, then the summary) or one view.
// Defined with the pdf command, which alone needs the GUI library.
int RunComparisonPdf(const ReportOptions& opt, const UserFile& file, QTextStream& err);

}  // namespace quillon
