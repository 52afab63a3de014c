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
// Call it with a literal number, DllLoadString(1064), or wrap numbers kept in tables in StrId():
// a test checks that every number written either way exists in the string table.
QString DllLoadString(int32_t id);

constexpr int32_t StrId(int32_t id) { return id; }

// The library's language code: text 1 read as a number, without the marking asterisks when
// string marking is on. 0 when the text holds no number (for example when no library is loaded).
int LanguageCodeFromString1();

}  // namespace quillon
