#include "document/UserFile.h"

#include <QFileInfo>

#include "model/FileProblems.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/NativePath.h"
#include "support/Util.h"

namespace quillon {

UserFile CheckUserFile(const QString& file) {
    UserFile f;
    f.path = AbsolutePath(file);
    const bool comparisonName =
        QFileInfo(f.path).suffix().compare(Names().extFeature, Qt::CaseInsensitive) == 0;
    const FileMessage notOurs{StrId(1013), QString()};
    // Checked by the file's own name: Qt's file information cannot name a file whose name is not
    // valid UTF-8. Only a regular file is read (a pipe would wait for a writer).
    f.readProblem = FileReadProblem(f.path);
    f.problem = f.readProblem;
    if (!f.problem && !IsRegularFile(f.path)) f.problem = FileMessage{StrId(1014), f.path};
    if (f.problem) {
        f.kind = comparisonName ? UserFileKind::Comparison : UserFileKind::Other;
        return f;
    }
    f.commonFile = ValidUserFile(f.path, CommonFileAppName());
    f.dataFile = !f.commonFile && ValidUserFile(f.path, DataFileAppName());
    // A data file counts as a comparison only under the comparison's name.
    const bool views =
        !f.commonFile && (!f.dataFile || comparisonName) &&
        !IniGetString(QStringLiteral("Views"), QStringLiteral("TabCaption"), QString(), f.path)
             .isEmpty();
    if (comparisonName) {
        f.kind = UserFileKind::Comparison;
        if (!views) f.problem = notOurs;
    } else if (f.commonFile) {
        f.kind = UserFileKind::Common;
    } else if (f.dataFile) {
        f.kind = UserFileKind::Data;
    } else if (views) {
        f.kind = UserFileKind::Comparison;
    } else {
        f.problem = notOurs;
    }
    return f;
}

std::optional<FileMessage> ComparisonProblem(const UserFile& file) {
    if (file.kind == UserFileKind::Comparison || file.problem) return file.problem;
    return FileMessage{StrId(1013), QString()};
}

}  // namespace quillon
