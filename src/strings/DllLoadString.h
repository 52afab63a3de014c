#pragma once
// The program side of the string library: binds QUILLONX.so by path and fetches texts by number.

#include <QString>
#include <cstdint>

namespace quillon {

// Loads the library (normally programDir/QUILLONX.so). False, with the reason, when it fails.
bool StringLibraryLoad(const QString& path, QString* error = nullptr);
void StringLibraryFree();
bool StringLibraryLoaded();
QString StringLibraryPath(const QString& programDir);

// The text with the given number, or empty. Between asterisks when string marking is on.
QString DllLoadString(int32_t id);

}  // namespace quillon
