// quillon-report scenarios: the named scenarios of an analysis beside its base case, and adding,
// replacing or removing one in the analysis's data file.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "cli/Commands.h"
#include "cli/RiskOutput.h"
#include "document/DocState.h"
#include "model/EstimatedInputs.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "model/Scenarios.h"
#include "results/ReportOutput.h"
#include "results/TableExport.h"
#include "risk/RiskInputs.h"
#include "risk/Scenarios.h"
#include "support/DllLoadString.h"
#include "support/Ini.h"
#include "support/NativePath.h"
#include "support/Util.h"

namespace quillon {

namespace {

// An absent figure becomes an explicit JSON null, so the member is present in every object.
QJsonValue Optional(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// A failed run gives null for all three figures. In a good run irr or payback may be null on its
// own, so a null npv is what marks the failure.
QJsonObject FiguresJson(const ScenarioFigures& f) {
    QJsonObject o;
    const RunFigures& r = f.figures;
    o[QStringLiteral("npv")] = r.ok ? QJsonValue(r.npv) : QJsonValue(QJsonValue::Null);
    o[QStringLiteral("irr")] = r.ok ? Optional(r.irr) : QJsonValue(QJsonValue::Null);
    o[QStringLiteral("payback")] = r.ok ? Optional(r.payback) : QJsonValue(QJsonValue::Null);
    QJsonArray cum;
    for (double v : f.cumulativeSavings) cum.append(v);
    o[QStringLiteral("cumulativeSavings")] = cum;
    return o;
}

// The keys any scenario sets, in the inputs' order: the value columns of the CSV output.
QStringList KeysSet(const QList<ScenarioRec>& list) {
    // The outer loop over the inputs fixes the column order, whatever order the scenarios set them
    // in. Two scenarios that set the same key share one column, spelled as in the input list.
    QStringList keys;
    for (const QString& key : EstimatedInputKeys())
        for (const ScenarioRec& s : list)
            for (const ScenarioValue& v : s.values)
                if (v.key.compare(key, Qt::CaseInsensitive) == 0 && !keys.contains(key))
                    keys << key;
    return keys;
}

// Keys compare without case, as in KeysSet, so each column found there also finds its value here.
// No value means that the scenario leaves the input alone.
std::optional<double> ValueOf(const ScenarioRec& s, const QString& key) {
    for (const ScenarioValue& v : s.values)
        if (v.key.compare(key, Qt::CaseInsensitive) == 0) return v.value;
    return std::nullopt;
}

// The scenario --add and --set describe; the reason in *error when they cannot be used.
std::optional<ScenarioRec> RequestedScenario(const ReportOptions& opt, QString* error) {
    ScenarioRec rec;
    // An empty name is the sign of refusal, with the reason already in *error. The caller must
    // have made sure that addScenario is set.
    rec.name = ScenarioName(*opt.addScenario, error);
    if (rec.name.isEmpty()) return std::nullopt;
    for (const QString& set : opt.sets) {
        // The split is at the first "=": "key = 5" gives "key" and "5". Without one, eq is -1 and
        // both key and text become the whole argument, so even a known key fails at the number
        // below.
        const qsizetype eq = set.indexOf(QLatin1Char('='));
        const QString key = set.left(eq).trimmed();
        const QString text = set.mid(eq + 1).trimmed();
        const RiskInput* in = FindRiskInput(key);
        if (!in) {
            *error = sPrint(DllLoadString(StrId(26470)),
                            {key, EstimatedInputKeys().join(QStringLiteral(", "))});
            return std::nullopt;
        }
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            *error = sPrint(DllLoadString(StrId(26477)), {key, text});
            return std::nullopt;
        }
        // Stored under the input's own spelling of the key, not the one typed.
        SetScenarioValue(rec, in->key, v);
    }
    // The scenario is judged as a whole, once every value is in place.
    if (const QStringList problems = ScenarioProblems(rec); !problems.isEmpty()) {
        *error = problems.join(QLatin1Char('\n'));
        return std::nullopt;
    }
    return rec;
}

// --add or --remove on the open analysis, saved into its data file: only the scenarios' section
// is written, so that the rest of the file stays as it was (also where the open corrected a
// figure for its own use). The exit status; Ok when saved, with the scenarios now in list.
int ChangeScenarios(const ReportOptions& opt, QList<ScenarioRec>& list, QTextStream& err) {
    const DocState& doc = Doc();
    const QString data = doc.dataFile;
    // A save needs a data file that the open could use and that is still a regular file of the
    // expected kind. Otherwise the command ends before the list or the file is touched.
    if (data.isEmpty() || !doc.unusableDataFile.isEmpty() || !IsRegularFile(data) ||
        !ValidUserFile(data, DataFileAppName())) {
        WriteMessageLines(err, DllLoadString(StrId(26473)));
        return ReportExit::NothingWritten;
    }
    if (opt.removeScenario) {
        const ScenarioRec* found = FindScenario(list, opt.removeScenario->trimmed());
        if (!found)
            return ReportUsageError(
                err, sPrint(DllLoadString(StrId(26472)), {opt.removeScenario->trimmed()}));
        // found points into the list's own storage, so its distance from the start is the index:
        // the third scenario gives 2. The list must not change between the search and this line.
        list.removeAt(found - list.constData());
    } else {
        QString error;
        const std::optional<ScenarioRec> rec = RequestedScenario(opt, &error);
        if (!rec) return ReportUsageError(err, error);
        // The limit holds for new names only; replacing a scenario works in a full list too.
        if (!FindScenario(list, rec->name) && list.size() >= ScenarioMaxCount)
            return ReportUsageError(
                err, sPrint(DllLoadString(StrId(26476)), {QString::number(ScenarioMaxCount)}));
        PutScenario(list, *rec);
    }
    // The list is already changed when a save fails, but the caller then returns without printing
    // it.
    if (!SaveScenarios(list, data)) {
        WriteMessageLines(err, FileMessageText({StrId(1015), data, IniLastWriteError()}));
        return ReportExit::OutputFailed;
    }
    return ReportExit::Ok;
}

}  // namespace

// The figures must come from this same p: element 0 is the base case and element i belongs to
// p.Scenarios[i - 1]. The CSV and JSON branches pair them by position, not by name.
void WriteScenarios(const ParameterSet& p, const QList<ScenarioFigures>& figures,
                    ReportFormat format, QTextStream& out) {
    // Keeps the number of year columns between 1 and MaxYears, whatever the file holds.
    const int years = std::clamp(p.NumYears, 1, MaxYears);
    switch (format) {
    case ReportFormat::Text: {
        WriteRiskColumns(ScenarioTextRows(figures, years), out);
        if (p.Scenarios.isEmpty()) {
            out << '\n' << TerminalSafeText(DllLoadString(StrId(26448))) << '\n';
            break;
        }
        out << '\n' << TerminalSafeText(DllLoadString(StrId(26479))) << '\n';
        for (const ScenarioRec& s : p.Scenarios) {
            out << TerminalSafeText(s.name) << '\n';
            for (const QString& line : ScenarioValueLines(s))
                out << "  " << TerminalSafeText(line) << '\n';
        }
        break;
    }
    case ReportFormat::Csv: {
        const QStringList keys = KeysSet(p.Scenarios);
        // Without figures the first text row is the column headings, so CSV and text share them.
        // The input keys follow as extra columns.
        QStringList head = ScenarioTextRows({}, years).value(0);
        head << keys;
        out << CsvLine(head) << "\r\n";
        for (int i = 0; i < figures.size(); ++i) {
            const ScenarioFigures& f = figures[i];
            const RunFigures& r = f.figures;
            // The base case has no name and gets string 26434 instead. Figures that are missing or
            // come from a failed run are left as empty cells, not 0, so that they cannot pass for
            // results.
            QStringList row{f.name.isEmpty() ? DllLoadString(StrId(26434)) : f.name,
                            r.ok ? RiskRaw(r.npv) : QString(),
                            r.ok && r.irr ? RiskRaw(*r.irr) : QString(),
                            r.ok && r.payback ? RiskRaw(*r.payback) : QString()};
            // Short rows are padded to keep the key columns aligned: with 5 years and 3 savings,
            // two empty cells follow.
            for (int y = 0; y < years; ++y)
                row << (y < f.cumulativeSavings.size() ? RiskRaw(f.cumulativeSavings[y])
                                                       : QString());
            // Row 0 is the base case; row i the scenario i - 1.
            for (const QString& key : keys) {
                // The test of i comes first because the base case has no scenario, and i - 1 would
                // be -1.
                const std::optional<double> v =
                    i > 0 ? ValueOf(p.Scenarios[i - 1], key) : std::nullopt;
                row << (v ? RiskRaw(*v) : QString());
            }
            out << CsvLine(row) << "\r\n";
        }
        break;
    }
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("base")] = FiguresJson(figures.value(0));
        QJsonArray list;
        // Bounded by both lists, since each step indexes both.
        for (int i = 1; i < figures.size() && i - 1 < p.Scenarios.size(); ++i) {
            QJsonObject o = FiguresJson(figures[i]);
            o[QStringLiteral("name")] = figures[i].name;
            QJsonObject values;
            // Holds only the inputs this scenario sets, where the CSV has a cell for every key.
            for (const ScenarioValue& v : p.Scenarios[i - 1].values) values[v.key] = v.value;
            o[QStringLiteral("values")] = values;
            list.append(o);
        }
        root[QStringLiteral("scenarios")] = list;
        WriteRiskJson(root, out);
        break;
    }
    }
    out.flush();
}

int ScenariosCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                     QTextStream& err) {
    ReportSession session(opt, programDir, err);
    if (session.failed()) return *session.failed();
    bool warned = false;
    if (!ReportOpen(opt, err, &warned)) return ReportExit::FileRefused;
    // The analysis as opened, with the scenarios as saved.
    ParameterSet p = Parms();
    // The change works on the copy's list, so the run below uses the new scenarios without opening
    // the file again. A failed change returns before anything is printed.
    if (opt.addScenario || opt.removeScenario)
        if (const int status = ChangeScenarios(opt, p.Scenarios, err); status != ReportExit::Ok)
            return status;
    const QList<ScenarioFigures> figures = RunScenarios(p);
    WriteScenarios(p, figures, opt.format, out);
    // One failed run, the base case included, is enough for Unavailable, though the output above
    // is still written in full.
    const bool failed = std::any_of(figures.cbegin(), figures.cend(),
                                    [](const ScenarioFigures& f) { return !f.figures.ok; });
    return ReportFinishOutput(out, err,
                              warned || failed ? ReportExit::Unavailable : ReportExit::Ok);
}

}  // namespace quillon
