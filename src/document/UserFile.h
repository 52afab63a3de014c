#pragma once
// What kind of file a user named: an analysis's common file, a data file of this program, or a
// feature comparison. Decided once, on the absolute path, for the command-line tool and the
// window's open alike, so that both take and refuse the same files.

#include <QString>
#include <optional>

#include "model/ProfileFiles.h"

namespace quillon {

enum class UserFileKind {
    Common,      // a common file (.KVT) of this program
    Data,        // a data file (.HX4) of this program, on its own
    Comparison,  // a feature comparison: the comparison extension, or a file that is neither
                 // a common nor a data file of ours and has a "Views" section with a "TabCaption"
    Other,       // none of these, or a file that cannot be read
};

struct UserFile {
    QString path;  // absolute
    UserFileKind kind = UserFileKind::Other;
    // Why the file cannot be opened as its kind: a read problem of its own (missing, too large,
    // not a regular file: 1014 with the path), or 1013 "not a data file for this application"
    // for a file of no kind and for a comparison name over a file of another kind.
    std::optional<FileMessage> problem;
    // The file's own read problem (too large, unreadable, not a regular file), nothing for a
    // missing file; and whether it holds a common or a data file of ours, whatever its name.
    std::optional<FileMessage> readProblem;
    bool commonFile = false;
    bool dataFile = false;
};

// Checks the file once. A name with the comparison extension is a comparison whatever it
// holds (a common file under that name is refused as one); a data file under that name is read
// as a comparison when it has the comparison's views.
UserFile CheckUserFile(const QString& file);

// Why the file cannot be opened as a feature comparison, or nothing when it can.
std::optional<FileMessage> ComparisonProblem(const UserFile& file);

}  // namespace quillon
