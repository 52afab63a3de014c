// quillon-report risk: the spread of the figures when every input is drawn from its range.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "cli/Commands.h"
#include "cli/RiskOutput.h"
#include "model/Params.h"
#include "results/ReportOutput.h"
#include "results/TableExport.h"
#include "risk/RiskReport.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"

namespace quillon {

// Expects a result whose ok flag is set, as RiskCommand checks before calling. The three formats
// share the bin arithmetic but not the layout: text and CSV spell out both edges of a bin, JSON
// gives the start, the width and the counts.
void WriteRisk(const RiskResult& r, int periodYears, ReportFormat format, QTextStream& out) {
    switch (format) {
    case ReportFormat::Text: {
        out << TerminalSafeText(RiskRunsLine(r)) << '\n';
        out << TerminalSafeText(DllLoadString(StrId(23957))) << ' '
            << TerminalSafeText(r.inputs.join(QStringLiteral(", "))) << "\n\n";
        WriteRiskColumns(RiskDistributionTextRows(r), out);
        out << '\n'
            << TerminalSafeText(RiskProbabilityLine(r, false)) << '\n'
            << TerminalSafeText(RiskProbabilityLine(r, true)) << "\n\n"
            << TerminalSafeText(RiskSummarySentence(r, periodYears)) << "\n\n";
        // The captions go in as the first row, so that WriteRiskColumns lays them out together
        // with the figures. Bin i runs from h.from + i * h.width to h.from + (i + 1) * h.width:
        // with from -100 and width 50, bin 2 is printed as 0 to 50. Working from the index, not
        // from a running sum, keeps rounding errors from adding up and makes the end of one bin
        // equal the start of the next.
        QList<QStringList> bins{{DllLoadString(StrId(23960)), DllLoadString(StrId(23961)),
                                 DllLoadString(StrId(23962))}};
        const Histogram& h = r.npvHistogram;
        for (size_t i = 0; i < h.counts.size(); ++i)
            bins << QStringList{RiskMoney(h.from + static_cast<double>(i) * h.width),
                                RiskMoney(h.from + static_cast<double>(i + 1) * h.width),
                                QString::number(h.counts[i])};
        WriteRiskColumns(bins, out);
        break;
    }
    case ReportFormat::Csv: {
        // The CSV holds three blocks with an empty line between them: the distributions, the name
        // and value pairs, then the bins. The blocks differ in their number of columns, so a
        // reader has to split at the empty lines before it parses columns.
        out << CsvLine({QStringLiteral("figure"), DllLoadString(StrId(23951)),
                        DllLoadString(StrId(23952)), QStringLiteral("P10"), QStringLiteral("P50"),
                        QStringLiteral("P90")})
            << "\r\n";
        out << CsvLine(RiskDistributionCells(QStringLiteral("npv"), r.npv, true, true)) << "\r\n";
        out << CsvLine(RiskDistributionCells(QStringLiteral("irr"), r.irr, false, true)) << "\r\n";
        // The second line end makes the empty line that closes the block; the probPayback line
        // does the same for the next one.
        out << CsvLine(RiskDistributionCells(QStringLiteral("payback"), r.payback, false, true))
            << "\r\n\r\n";
        out << CsvLine({QStringLiteral("runs"), QString::number(r.runs)}) << "\r\n";
        out << CsvLine({QStringLiteral("seed"), QString::number(r.seed)}) << "\r\n";
        out << CsvLine({QStringLiteral("failed"), QString::number(r.failed)}) << "\r\n";
        out << CsvLine({QStringLiteral("probNpvPositive"), RiskRaw(r.probNpvPositive)}) << "\r\n";
        out << CsvLine({QStringLiteral("probPayback"), RiskRaw(r.probPayback)}) << "\r\n\r\n";
        out << CsvLine(
                   {QStringLiteral("binFrom"), QStringLiteral("binTo"), QStringLiteral("count")})
            << "\r\n";
        const Histogram& h = r.npvHistogram;
        for (size_t i = 0; i < h.counts.size(); ++i)
            out << CsvLine({RiskRaw(h.from + static_cast<double>(i) * h.width),
                            RiskRaw(h.from + static_cast<double>(i + 1) * h.width),
                            QString::number(h.counts[i])})
                << "\r\n";
        break;
    }
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("runs")] = r.runs;
        // Many JSON readers keep numbers as doubles, which are exact for whole numbers up to 2^53:
        // 9007199254740993 would come back as 9007199254740992, and a run repeated with that seed
        // would draw other values.
        root[QStringLiteral("seed")] = QString::number(r.seed);  // beyond what a double holds
        root[QStringLiteral("failed")] = r.failed;
        root[QStringLiteral("inputs")] = QJsonArray::fromStringList(r.inputs);
        root[QStringLiteral("base")] = RiskFiguresJson(r.base);
        root[QStringLiteral("npv")] = RiskDistributionJson(r.npv);
        root[QStringLiteral("irr")] = RiskDistributionJson(r.irr);
        root[QStringLiteral("payback")] = RiskDistributionJson(r.payback);
        root[QStringLiteral("probNpvPositive")] = r.probNpvPositive;
        root[QStringLiteral("probPayback")] = r.probPayback;
        root[QStringLiteral("periodYears")] = periodYears;
        root[QStringLiteral("summary")] = RiskSummarySentence(r, periodYears);
        // No edges are stored here; a reader rebuilds the start of bin i as from + i * width, with
        // i counted from 0 in counts.
        QJsonObject hist;
        hist[QStringLiteral("from")] = r.npvHistogram.from;
        hist[QStringLiteral("width")] = r.npvHistogram.width;
        QJsonArray counts;
        for (int c : r.npvHistogram.counts) counts.append(c);
        hist[QStringLiteral("counts")] = counts;
        root[QStringLiteral("npvHistogram")] = hist;
        WriteRiskJson(root, out);
        break;
    }
    }
    out.flush();
}

// Opens the analysis, draws the runs, then writes. Each step that fails returns its own status
// before WriteRisk is reached, so out gets no partial report from here.
int RiskCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                QTextStream& err) {
    ReportSession session(opt, programDir, err);
    if (session.failed()) return *session.failed();
    bool warned = false;
    if (!ReportOpen(opt, err, &warned)) return ReportExit::FileRefused;
    const ParameterSet& p = Parms();
    const RiskResult r = RunRisk(p, opt.runs, opt.seed);
    // The analysis did open, so this is not FileRefused: the reason goes to err and the status
    // says that no output was made.
    if (!r.ok) {
        WriteMessageLines(err, r.message);
        return ReportExit::NothingWritten;
    }
    // The period is one less than NumYears and at least 1: NumYears 6 gives 5, while 1 or 0 gives
    // 1. The same number goes into the summary sentence and the JSON field periodYears.
    WriteRisk(r, std::max(1, p.NumYears - 1), opt.format, out);
    // A warning from opening the file does not hold back the output; it changes the status from Ok
    // to Unavailable.
    return ReportFinishOutput(out, err, warned ? ReportExit::Unavailable : ReportExit::Ok);
}

}  // namespace quillon
