// quillon-report sensitivity: the inputs of an analysis by the swing of its net present value.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "cli/Commands.h"
#include "cli/RiskOutput.h"
#include "model/Params.h"
#include "results/ReportOutput.h"
#include "results/TableExport.h"
#include "risk/BreakEven.h"
#include "risk/RiskReport.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"

namespace quillon {

// SensitivityTextRows gives the headings as its first row even for an empty result, which is how
// the CSV branch gets them without the data rows. Text, CSV and JSON each write straight to the
// stream, and the flush after the switch serves all three.
void WriteSensitivity(const SensitivityResult& s, ReportFormat format, QTextStream& out) {
    const QStringList headers = SensitivityTextRows(SensitivityResult()).value(0);
    switch (format) {
    case ReportFormat::Text: {
        out << TerminalSafeText(DllLoadString(StrId(23947))) << ' ' << RiskMoney(s.base.npv)
            << "\n\n";
        // The tornado's table with the column of where the NPV turns.
        QList<QStringList> rows = SensitivityTextRows(s);
        rows[0] << DllLoadString(StrId(26425));
        // Row 0 holds the headings, so input i belongs in row i + 1: with three inputs and four
        // rows, i runs from 0 to 2 and fills rows 1 to 3. The second bound keeps the index inside
        // the table should it have fewer rows than there are inputs.
        for (int i = 0; i < s.rows.size() && i + 1 < rows.size(); ++i)
            rows[i + 1] << BreakEvenCell(s.rows[i]);
        WriteRiskColumns(rows, out);
        break;
    }
    case ReportFormat::Csv: {
        // The copy is extended in the same order as the ten cells written for each input below:
        // the key in front, the break-even and its distance at the end. A column added here needs
        // its cell there too.
        QStringList h = headers;
        h.prepend(QStringLiteral("key"));
        h << DllLoadString(StrId(26425)) << DllLoadString(StrId(26480));
        out << CsvLine(h) << "\r\n";
        for (const SensitivityRow& r : s.rows) {
            // A figure that could not be computed, or a break-even that does not exist, becomes an
            // empty cell and not a zero, so the later cells keep their columns.
            const std::optional<double> distance = BreakEvenDistance(r);
            out << CsvLine({r.key, r.caption, RiskRaw(r.base), RiskRaw(r.low), RiskRaw(r.high),
                            r.atLow.ok ? RiskRaw(r.atLow.npv) : QString(),
                            r.atHigh.ok ? RiskRaw(r.atHigh.npv) : QString(), RiskRaw(r.swing),
                            r.breakEven ? RiskRaw(*r.breakEven) : QString(),
                            distance ? RiskRaw(*distance) : QString()})
                << "\r\n";
        }
        // The blank line ends the table; the base NPV after it is a two-cell line of its own and
        // not another input.
        out << "\r\n" << CsvLine({DllLoadString(StrId(23947)), RiskRaw(s.base.npv)}) << "\r\n";
        break;
    }
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("base")] = RiskFiguresJson(s.base);
        QJsonArray rows;
        for (const SensitivityRow& r : s.rows) {
            QJsonObject o;
            o[QStringLiteral("key")] = r.key;
            o[QStringLiteral("caption")] = r.caption;
            // Any unit other than Percent is written as "value".
            o[QStringLiteral("unit")] =
                r.unit == RiskUnit::Percent ? QStringLiteral("percent") : QStringLiteral("value");
            o[QStringLiteral("base")] = r.base;
            o[QStringLiteral("low")] = r.low;
            o[QStringLiteral("high")] = r.high;
            o[QStringLiteral("atLow")] = RiskFiguresJson(r.atLow);
            o[QStringLiteral("atHigh")] = RiskFiguresJson(r.atHigh);
            o[QStringLiteral("swing")] = r.swing;
            // Where the NPV turns, in the input's unit; null when it keeps its sign.
            o[QStringLiteral("breakEven")] =
                r.breakEven ? QJsonValue(*r.breakEven) : QJsonValue(QJsonValue::Null);
            const std::optional<double> distance = BreakEvenDistance(r);
            o[QStringLiteral("breakEvenDistance")] =
                distance ? QJsonValue(*distance) : QJsonValue(QJsonValue::Null);
            rows.append(o);
        }
        root[QStringLiteral("inputs")] = rows;
        WriteRiskJson(root, out);
        break;
    }
    }
    out.flush();
}

int SensitivityCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                       QTextStream& err) {
    ReportSession session(opt, programDir, err);
    // failed() holds the exit status when the session could not start, so it is tested before
    // anything is opened.
    if (session.failed()) return *session.failed();
    bool warned = false;
    if (!ReportOpen(opt, err, &warned)) return ReportExit::FileRefused;
    // The run works on the program-wide parameters, so it has to come after the open. Nothing has
    // gone to out yet, which lets a failed run end with NothingWritten.
    const SensitivityResult s = RunSensitivity(Parms());
    if (!s.ok) {
        WriteMessageLines(err, s.message);
        return ReportExit::NothingWritten;
    }
    WriteSensitivity(s, opt.format, out);
    // A warning from the open does not stop the output; it only turns the final status from Ok
    // into Unavailable.
    return ReportFinishOutput(out, err, warned ? ReportExit::Unavailable : ReportExit::Ok);
}

}  // namespace quillon
