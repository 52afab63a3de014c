// The sensitivity and risk commands of quillon-report.

#include "risk/RiskReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "model/Params.h"
#include "results/ReportOutput.h"
#include "results/TableExport.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Util.h"

namespace quillon {

namespace {

QString Raw(double v) { return QString::number(v, 'g', 15); }
QJsonValue Json(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QString Money(double v) { return FmtCurrency(v, 2); }
QString Figure(double v, int decimals) { return Fmt(v, static_cast<int16_t>(decimals), true); }
QString Percent(double share) { return Fmt(share * 100, 1, true); }

QString InputFigure(const SensitivityRow& r, double v) { return Figure(v, r.decimals); }

// Text columns: the first left-aligned, the rest right-aligned, each as wide as its widest cell.
void WriteColumns(const QList<QStringList>& rows, QTextStream& out) {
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

QJsonObject FiguresJson(const RunFigures& f) {
    QJsonObject o;
    o[QStringLiteral("ok")] = f.ok;
    o[QStringLiteral("npv")] = f.npv;
    o[QStringLiteral("irr")] = Json(f.irr);
    o[QStringLiteral("payback")] = Json(f.payback);
    return o;
}

QJsonObject DistributionJson(const Distribution& d) {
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

void WriteJson(const QJsonObject& root, QTextStream& out) {
    out << QString::fromUtf8(
        QJsonDocument(JsonSafeValue(root).toObject()).toJson(QJsonDocument::Indented));
}

QStringList DistributionCells(const QString& caption, const Distribution& d, bool money, bool raw) {
    if (d.count == 0)
        return {caption, QString::number(0), QString(), QString(), QString(), QString()};
    const auto cell = [&](double v) { return raw ? Raw(v) : money ? Money(v) : Figure(v, 1); };
    return {caption, QString::number(d.count), cell(d.mean), cell(d.p10), cell(d.p50), cell(d.p90)};
}

}  // namespace

bool IsRiskReportCommand(const QStringList& args) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("-"))) {
            if (a == QLatin1String("--format") || a == QLatin1String("--trace") ||
                a == QLatin1String("--view") || a == QLatin1String("--runs") ||
                a == QLatin1String("--seed"))
                ++i;
            continue;
        }
        return a == QLatin1String("sensitivity") || a == QLatin1String("risk");
    }
    return false;
}

bool ParseRiskReportArgs(const QStringList& args, RiskReportOptions& opt, QString& error) {
    opt = RiskReportOptions();
    QStringList rest;  // the arguments "run" takes, with the command word as "run"
    bool command = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto value = [&](QString& v) { return TakeOptionValue(args, i, v, error); };
        if (a == QLatin1String("--runs")) {
            QString v;
            if (!value(v)) return false;
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!ok || n < RiskMinRuns || n > RiskMaxRuns) {
                error = QStringLiteral("--runs takes a number from %1 to %2, not ")
                            .arg(RiskMinRuns)
                            .arg(RiskMaxRuns) +
                        v;
                return false;
            }
            opt.runs = n;
        } else if (a == QLatin1String("--seed")) {
            QString v;
            if (!value(v)) return false;
            bool ok = false;
            const qulonglong s = v.toULongLong(&ok);
            if (!ok) {
                error = QStringLiteral(
                            "--seed takes a whole number from 0 to 18446744073709551615, not ") +
                        v;
                return false;
            }
            opt.seed = s;
        } else if (a == QLatin1String("--view")) {
            error = QStringLiteral("--view is an option of run only");
            return false;
        } else if (!command && !a.startsWith(QLatin1String("-"))) {
            command = true;
            opt.command = a == QLatin1String("risk") ? RiskCommand::Risk : RiskCommand::Sensitivity;
            rest << QStringLiteral("run");
        } else {
            rest << a;
            if ((a == QLatin1String("--format") || a == QLatin1String("--trace")) &&
                i + 1 < args.size())
                rest << args[++i];
        }
    }
    if (opt.command == RiskCommand::Sensitivity && (opt.runs || opt.seed)) {
        error = QStringLiteral("--runs and --seed are options of risk only");
        return false;
    }
    return ParseReportArgs(rest, opt.open, error);
}

QString RiskSummarySentence(const RiskResult& r, int periodYears) {
    return sPrint(DllLoadString(StrId(23950)),
                  {Fmt(r.probPayback * 100, 0, true), Fmt(r.npv.count, 0, true),
                   QString::number(periodYears), Money(r.npv.p10), Money(r.npv.p90)});
}

QList<QStringList> SensitivityTextRows(const SensitivityResult& s) {
    QList<QStringList> rows{{DllLoadString(StrId(23940)), DllLoadString(StrId(23941)),
                             DllLoadString(StrId(23942)), DllLoadString(StrId(23943)),
                             DllLoadString(StrId(23944)), DllLoadString(StrId(23945)),
                             DllLoadString(StrId(23946))}};
    for (const SensitivityRow& r : s.rows)
        rows << QStringList{r.caption,
                            InputFigure(r, r.base),
                            InputFigure(r, r.low),
                            InputFigure(r, r.high),
                            r.atLow.ok ? Money(r.atLow.npv) : QStringLiteral("-"),
                            r.atHigh.ok ? Money(r.atHigh.npv) : QStringLiteral("-"),
                            Money(r.swing)};
    return rows;
}

QList<QStringList> RiskDistributionTextRows(const RiskResult& r) {
    return {{QString(), DllLoadString(StrId(23951)), DllLoadString(StrId(23952)),
             QStringLiteral("P10"), QStringLiteral("P50"), QStringLiteral("P90")},
            DistributionCells(DllLoadString(StrId(23953)), r.npv, true, false),
            DistributionCells(DllLoadString(StrId(23954)), r.irr, false, false),
            DistributionCells(DllLoadString(StrId(23955)), r.payback, false, false)};
}

QString RiskRunsLine(const RiskResult& r) {
    return sPrint(DllLoadString(StrId(23956)),
                  {Fmt(r.runs, 0, true), QString::number(r.seed), Fmt(r.failed, 0, true)});
}

QString RiskProbabilityLine(const RiskResult& r, bool payback) {
    return payback ? DllLoadString(StrId(23959)) + QLatin1Char(' ') + Percent(r.probPayback) +
                         QStringLiteral(" %")
                   : DllLoadString(StrId(23958)) + QLatin1Char(' ') + Percent(r.probNpvPositive) +
                         QStringLiteral(" %");
}

void WriteSensitivity(const SensitivityResult& s, ReportFormat format, QTextStream& out) {
    const QStringList headers = SensitivityTextRows(SensitivityResult()).value(0);
    switch (format) {
    case ReportFormat::Text: {
        out << TerminalSafeText(DllLoadString(StrId(23947))) << ' ' << Money(s.base.npv) << "\n\n";
        WriteColumns(SensitivityTextRows(s), out);
        break;
    }
    case ReportFormat::Csv: {
        QStringList h = headers;
        h.prepend(QStringLiteral("key"));
        out << CsvLine(h) << "\r\n";
        for (const SensitivityRow& r : s.rows)
            out << CsvLine({r.key, r.caption, Raw(r.base), Raw(r.low), Raw(r.high),
                            r.atLow.ok ? Raw(r.atLow.npv) : QString(),
                            r.atHigh.ok ? Raw(r.atHigh.npv) : QString(), Raw(r.swing)})
                << "\r\n";
        out << "\r\n" << CsvLine({DllLoadString(StrId(23947)), Raw(s.base.npv)}) << "\r\n";
        break;
    }
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("base")] = FiguresJson(s.base);
        QJsonArray rows;
        for (const SensitivityRow& r : s.rows) {
            QJsonObject o;
            o[QStringLiteral("key")] = r.key;
            o[QStringLiteral("caption")] = r.caption;
            o[QStringLiteral("unit")] =
                r.unit == RiskUnit::Percent ? QStringLiteral("percent") : QStringLiteral("value");
            o[QStringLiteral("base")] = r.base;
            o[QStringLiteral("low")] = r.low;
            o[QStringLiteral("high")] = r.high;
            o[QStringLiteral("atLow")] = FiguresJson(r.atLow);
            o[QStringLiteral("atHigh")] = FiguresJson(r.atHigh);
            o[QStringLiteral("swing")] = r.swing;
            rows.append(o);
        }
        root[QStringLiteral("inputs")] = rows;
        WriteJson(root, out);
        break;
    }
    }
    out.flush();
}

void WriteRisk(const RiskResult& r, int periodYears, ReportFormat format, QTextStream& out) {
    switch (format) {
    case ReportFormat::Text: {
        out << TerminalSafeText(RiskRunsLine(r)) << '\n';
        out << TerminalSafeText(DllLoadString(StrId(23957))) << ' '
            << TerminalSafeText(r.inputs.join(QStringLiteral(", "))) << "\n\n";
        WriteColumns(RiskDistributionTextRows(r), out);
        out << '\n'
            << TerminalSafeText(RiskProbabilityLine(r, false)) << '\n'
            << TerminalSafeText(RiskProbabilityLine(r, true)) << "\n\n"
            << TerminalSafeText(RiskSummarySentence(r, periodYears)) << "\n\n";
        QList<QStringList> bins{{DllLoadString(StrId(23960)), DllLoadString(StrId(23961)),
                                 DllLoadString(StrId(23962))}};
        const Histogram& h = r.npvHistogram;
        for (size_t i = 0; i < h.counts.size(); ++i)
            bins << QStringList{Money(h.from + static_cast<double>(i) * h.width),
                                Money(h.from + static_cast<double>(i + 1) * h.width),
                                QString::number(h.counts[i])};
        WriteColumns(bins, out);
        break;
    }
    case ReportFormat::Csv: {
        out << CsvLine({QStringLiteral("figure"), DllLoadString(StrId(23951)),
                        DllLoadString(StrId(23952)), QStringLiteral("P10"), QStringLiteral("P50"),
                        QStringLiteral("P90")})
            << "\r\n";
        out << CsvLine(DistributionCells(QStringLiteral("npv"), r.npv, true, true)) << "\r\n";
        out << CsvLine(DistributionCells(QStringLiteral("irr"), r.irr, false, true)) << "\r\n";
        out << CsvLine(DistributionCells(QStringLiteral("payback"), r.payback, false, true))
            << "\r\n\r\n";
        out << CsvLine({QStringLiteral("runs"), QString::number(r.runs)}) << "\r\n";
        out << CsvLine({QStringLiteral("seed"), QString::number(r.seed)}) << "\r\n";
        out << CsvLine({QStringLiteral("failed"), QString::number(r.failed)}) << "\r\n";
        out << CsvLine({QStringLiteral("probNpvPositive"), Raw(r.probNpvPositive)}) << "\r\n";
        out << CsvLine({QStringLiteral("probPayback"), Raw(r.probPayback)}) << "\r\n\r\n";
        out << CsvLine(
                   {QStringLiteral("binFrom"), QStringLiteral("binTo"), QStringLiteral("count")})
            << "\r\n";
        const Histogram& h = r.npvHistogram;
        for (size_t i = 0; i < h.counts.size(); ++i)
            out << CsvLine({Raw(h.from + static_cast<double>(i) * h.width),
                            Raw(h.from + static_cast<double>(i + 1) * h.width),
                            QString::number(h.counts[i])})
                << "\r\n";
        break;
    }
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("runs")] = r.runs;
        root[QStringLiteral("seed")] = QString::number(r.seed);  // beyond what a double holds
        root[QStringLiteral("failed")] = r.failed;
        root[QStringLiteral("inputs")] = QJsonArray::fromStringList(r.inputs);
        root[QStringLiteral("base")] = FiguresJson(r.base);
        root[QStringLiteral("npv")] = DistributionJson(r.npv);
        root[QStringLiteral("irr")] = DistributionJson(r.irr);
        root[QStringLiteral("payback")] = DistributionJson(r.payback);
        root[QStringLiteral("probNpvPositive")] = r.probNpvPositive;
        root[QStringLiteral("probPayback")] = r.probPayback;
        root[QStringLiteral("periodYears")] = periodYears;
        root[QStringLiteral("summary")] = RiskSummarySentence(r, periodYears);
        QJsonObject hist;
        hist[QStringLiteral("from")] = r.npvHistogram.from;
        hist[QStringLiteral("width")] = r.npvHistogram.width;
        QJsonArray counts;
        for (int c : r.npvHistogram.counts) counts.append(c);
        hist[QStringLiteral("counts")] = counts;
        root[QStringLiteral("npvHistogram")] = hist;
        WriteJson(root, out);
        break;
    }
    }
    out.flush();
}

int RunRiskReport(const QStringList& args, const QString& programDir, QTextStream& out,
                  QTextStream& err) {
    RiskReportOptions opt;
    QString error;
    if (!ParseRiskReportArgs(args, opt, error)) return ReportUsageError(err, error);
    if (opt.open.help) {
        out << ReportUsage();
        return ReportFinishOutput(out, err, ReportExit::Ok);
    }
    ReportTrace trace(opt.open.traceFile, opt.open.file, err);
    if (!ReportStartUp(programDir, err, opt.open.traceFile)) return ReportExit::StartUp;
    ReportSink sink(err);
    if (!trace.release()) return ReportExit::OutputFailed;
    bool warned = false;
    if (!ReportOpen(opt.open, err, &warned)) return ReportExit::FileRefused;
    const ParameterSet& p = Parms();
    if (opt.command == RiskCommand::Sensitivity) {
        const SensitivityResult s = RunSensitivity(p);
        if (!s.ok) {
            WriteMessageLines(err, s.message);
            return ReportExit::NothingWritten;
        }
        WriteSensitivity(s, opt.open.format, out);
    } else {
        const RiskResult r = RunRisk(p, opt.runs, opt.seed);
        if (!r.ok) {
            WriteMessageLines(err, r.message);
            return ReportExit::NothingWritten;
        }
        WriteRisk(r, std::max(1, p.NumYears - 1), opt.open.format, out);
    }
    return ReportFinishOutput(out, err, warned ? ReportExit::Unavailable : ReportExit::Ok);
}

}  // namespace quillon
