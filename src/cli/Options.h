#pragma once
// quillon-report's command line: one table of every option with the commands that take it, and
// one parser for all commands.

#include <QList>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "report/Report.h"

namespace quillon {

enum class ReportCommand { None, Run, Pdf, Sensitivity, Risk, New, Scenarios, Xlsx };
enum class ReportFormat { Text, Csv, Json };

// The answers a new analysis is made with (quillon-report new): what the window's File > New
// asks. Unset answers keep what the defaults file and the dialogs start with.
struct NewAnalysisAnswers {
    std::optional<QString> company;
    std::optional<QString> contact;  // the customer's name
    std::optional<bool> other;       // compare with another network, not the existing one
    std::optional<QString> compareName;
    std::optional<int> years;
    QList<QPair<QString, double>> set;  // keys of the data file's "Common Parameters"
};

// One answer by its name: an option's name without "--" (company, contact, compare,
// compare-name, years) or a key of the data file's "Common Parameters" section, as --set and the
// columns of --from take them. False with the reason for an unknown name or a bad value.
bool TakeNewAnswer(const QString& name, const QString& value, NewAnalysisAnswers& answers,
                   QString& error);
// The checks of a whole set of answers (the comparison's name belongs to another network).
bool CheckNewAnswers(NewAnalysisAnswers& answers, QString& error);

struct ReportOptions {
    ReportCommand command = ReportCommand::None;
    bool help = false;
    bool defaults = false;  // the defaults file instead of an analysis file
    QString file;
    int view = 0;  // run: 0 = every view
    ReportFormat format = ReportFormat::Text;
    QString traceFile;  // --trace: the trace log goes here; without it nothing is written
    // pdf
    QString out;
    ReportRequest request = FullReportRequest();
    std::optional<QPageSize::PageSizeId> paper;  // --paper; else the country's paper
    // risk
    std::optional<int> runs;
    std::optional<uint64_t> seed;
    // new
    NewAnalysisAnswers answers;
    QString from, outDir;
    bool force = false;
    // --set KEY=VALUE as given: the answers of new, the figures of scenarios --add
    QStringList sets;
    // scenarios: the scenario to add or replace, or to remove
    std::optional<QString> addScenario, removeScenario;

    static ReportRequest FullReportRequest() {
        ReportRequest r;
        r.kind = ReportKind::Full;
        return r;
    }
};

// The commands an option belongs to (a set of these bits).
namespace CommandBit {
constexpr unsigned Run = 1;
constexpr unsigned Pdf = 2;
constexpr unsigned Sensitivity = 4;
constexpr unsigned Risk = 8;
constexpr unsigned New = 16;
constexpr unsigned Scenarios = 32;
constexpr unsigned Xlsx = 64;
constexpr unsigned Reports = Run | Pdf | Sensitivity | Risk | Scenarios | Xlsx;
constexpr unsigned All = Reports | New;
}  // namespace CommandBit

struct ReportOptionDef {
    const char* name;   // "--view"
    int values;         // the arguments after it (the value, or a word that takes one)
    unsigned commands;  // CommandBit
    // The reason given when a command that does not take it is used with it; empty: "NAME is
    // not an option of COMMAND".
    const char* elsewhere;
    bool repeatable = false;  // may be given more than once (each use adds one)
};

// Every option of the tool (--help and -h aside, which every command takes anywhere).
const QList<ReportOptionDef>& ReportOptionTable();

// Parses the arguments after the program name. The command is the first argument that is no
// option or option value; an option is refused when given twice. False with a reason for a bad
// command line.
bool ParseReportArgs(const QStringList& args, ReportOptions& opt, QString& error);

QString ReportUsage();

}  // namespace quillon
