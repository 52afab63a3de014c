#pragma once
// The one rule for every file the program writes as its output (a printed report, an export, the
// trace log of the report tool): an output never replaces a file the program reads, and never
// anything but a regular file. Files are compared by what they reach, so a symbolic link, a hard
// link or another spelling of a read file's name is refused as the name itself is. Paths are
// named as NativePath.h describes.

#include <QString>
#include <QStringList>

namespace quillon {

// Why nothing may be written to path: empty when it may be written. Refused are a path that
// reaches one of the files in reads (for a name that does not exist yet: the name one of them
// would have once links and folders are resolved), and a path that exists and is not a regular
// file (a folder, a device, a pipe or a socket). Empty entries of reads are skipped. Whether the
// folder can be written is for the writer to find out.
QString OutputPathProblem(const QString& path, const QStringList& reads);

// The files every run of the program reads besides its document: the settings file (the user's
// copy and the shipped one), the international settings, the defaults file, the feature template
// and the string library, as far as start-up has named them.
QStringList ProgramFiles();

}  // namespace quillon
