#pragma once
// The command line: one-letter options after "/", case-insensitive, anything between them
// ignored, repeats allowed. "t" trace, "d" development mode, "a" all profile tabs, "e" error
// trapping off, "s" silent, "*" string marking.

#include <QString>
#include <QStringList>

namespace quillon {

// The process arguments (without the program name) as one command line.
QString JoinCommandLine(const QStringList& arguments);

// The process arguments split into the switch words and the files to open. A word that names an
// existing file (relative to currentDir), or ends in ".KVT" or ".HXF" in any case, is a file,
// so the slashes of its path are never read as options; the other words are joined into the
// command line that ParseCmdLine reads. Files come back as absolute paths, in order.
struct CommandLineWords {
    QString switches;
    QStringList files;
};
CommandLineWords SplitCommandLine(const QStringList& arguments, const QString& currentDir);

// Sets the command-line switches (Switches(), and tracing for "t") from the command line; the
// one place that sets them. Every unknown option shows
// "Unknown command line option." (string 1018) in an exclamation box; scanning goes on.
// Returns the unknown option characters, in order.
QString ParseCmdLine(const QString& commandLine);

}  // namespace quillon
