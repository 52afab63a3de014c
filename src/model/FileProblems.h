#pragma once
// Why a profile file cannot be opened as an analysis at all: too large, not a plain file,
// unreadable, or more than the memory can hold. Open paths refuse such a file with this message
// instead of reading it as an empty profile.

#include <optional>

#include "model/ProfileFiles.h"

namespace quillon {

// The message for a file that exists but cannot be read as a profile file; nullopt when it
// reads (or does not exist: callers handle a missing file their own way).
std::optional<FileMessage> FileReadProblem(const QString& path);

}  // namespace quillon
