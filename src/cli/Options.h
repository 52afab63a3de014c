#pragma once
// quillon-report's command line: one table of every option with the commands that take it, and
// one parser for all commands.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "report/Report.h"

namespace quillon {

enum class ReportCommand { None, Run, Pdf, Sensitivity, Risk };
enum class ReportFormat { Text, Csv, Json };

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
    // risk
    std::optional<int> runs;
    std::optional<uint64_t> seed;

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
constexpr unsigned All = Run | Pdf | Sensitivity | Risk;
}  // namespace CommandBit

struct ReportOptionSpec {
    const char* name;   // "--view"
    int values;         // the arguments after it (the value, or a word that takes one)
    unsigned commands;  // CommandBit
    // The reason given when a command that does not take it is used with it; empty: "NAME is
    // not an option of COMMAND".
    const char* elsewhere;
};

// Every option of the tool (--help and -h aside, which every command takes anywhere).
const QList<ReportOptionSpec>& ReportOptionTable();

// Parses the arguments after the program name. The command is the first argument that is no
// option or option value; an option is refused when given twice. False with a reason for a bad
// command line.
bool ParseReportArgs(const QStringList& args, ReportOptions& opt, QString& error);

QString ReportUsage();

}  // namespace quillon
