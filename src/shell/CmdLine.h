#pragma once
// The command line: one-letter options after "/", case-insensitive, anything between them
// ignored, repeats allowed. "t" trace, "d" development mode, "a" all profile tabs, "e" error
// trapping off, "s" silent, "*" string marking.

#include <QString>
#include <QStringList>

namespace quillon {

// The process arguments (without the program name) as one command line.
QString JoinCommandLine(const QStringList& arguments);

// Sets the command-line switches (Switches(), and tracing for "t") from the command line; the
// one place that sets them. Every unknown option shows
// "Unknown command line option." (string 1018) in an exclamation box; scanning goes on.
// Returns the unknown option characters, in order.
QString ParseCmdLine(const QString& commandLine);

}  // namespace quillon
