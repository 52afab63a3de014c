#pragma once
// The command line: one-letter options after "/", case-insensitive, anything between them
// ignored, repeats allowed. "t" trace, "d" development mode, "a" all profile tabs, "e" error
// trapping off, "s" silent, "*" string marking.

#include <QString>
#include <QStringList>

namespace quillon {

// The process arguments (without the program name) as one command line.
QString JoinCommandLine(const QStringList& arguments);

// Sets the switches of App() from the command line. Every unknown option shows
// "Unknown command line option." (string 1018) in an exclamation box; scanning goes on.
// Returns the unknown option characters, in order.
QString ParseCmdLine(const QString& commandLine);

}  // namespace quillon
