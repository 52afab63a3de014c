/*
 * Turns the read status of a profile file into the message that refuses it; the reason text goes
 * along only for an unreadable file.
 */
#include "model/FileProblems.h"

#include "support/DllLoadString.h"
#include "support/Ini.h"

namespace quillon {

std::optional<FileMessage> FileReadProblem(const QString& path) {
    QString reason;
    switch (IniFileStatus(path, &reason)) {
    case FileReadStatus::Ok:
    case FileReadStatus::Missing: return std::nullopt;
    case FileReadStatus::TooLarge: return FileMessage{StrId(23000), path, QString()};
    case FileReadStatus::Unreadable: return FileMessage{StrId(23001), path, reason};
    case FileReadStatus::NotRegular: return FileMessage{StrId(23002), path, QString()};
    case FileReadStatus::OutOfMemory: return FileMessage{StrId(23003), path, QString()};
    }
    // Reached only by a status outside the cases above, which counts as no problem.
    return std::nullopt;
}

}  // namespace quillon
