#pragma once
// quillon-report in a test's own process: its exit status and what it wrote on its two streams.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/Commands.h"
#include "support/Ini.h"

namespace quillon::testing_support {

struct ToolRun {
    int status = -1;
    QString out, err;
};

// Runs the tool on args from the build's program directory. The profile files read before are
// forgotten first, as a new process starts without them.
inline ToolRun RunToolInProcess(const QStringList& args) {
    IniClearCache();
    ToolRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = RunReportTool(args, QStringLiteral(QUILLON_PROGRAM_DIR), out, err);
    out.flush();
    err.flush();
    return r;
}

}  // namespace quillon::testing_support
