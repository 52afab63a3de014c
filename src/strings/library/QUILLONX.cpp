// QUILLONX.so: the numbered string table of QUILLON and its one export, LOADSTRINGLONG.
// The table is compiled in (StringTableData.inc, generated from QUILLONX.strings); the library
// keeps no other state and links against nothing of the program.

#include <cstdint>
#include <cstring>

namespace {

struct StringEntry {
    uint16_t number;
    uint8_t length;    // bytes, at most 255
    const char* text;  // Windows-1252 bytes
};

#include "StringTableData.inc"

const StringEntry* FindEntry(uint16_t number) {
    unsigned lo = 0;
    unsigned hi = kStringCount;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo) / 2;
        if (kStringTable[mid].number < number) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo < kStringCount && kStringTable[lo].number == number) return &kStringTable[lo];
    return nullptr;
}

// Copies the text of one number into buffer (size counts the terminating NUL), truncating to
// size - 1 characters; an unknown number leaves the empty string. Returns the characters copied.
int16_t CopyText(uint16_t number, char* buffer, int16_t size) {
    if (buffer == nullptr || size <= 0) return 0;
    const StringEntry* entry = FindEntry(number);
    size_t count = 0;
    if (entry != nullptr) {
        count = entry->length;
        if (count > static_cast<size_t>(size - 1)) count = static_cast<size_t>(size - 1);
        std::memcpy(buffer, entry->text, count);
    }
    buffer[count] = '\0';
    return static_cast<int16_t>(count);
}

}  // namespace

extern "C" {

// instance: the library's own handle (unused: the table is part of the library itself).
// id: the string number; numbers outside 0..65535 have no text.
// Result: the number of characters copied without the NUL; 0 when there is no text.
__attribute__((visibility("default"))) int16_t LOADSTRINGLONG(uint16_t instance, int32_t id,
                                                              char* buffer, int16_t size) {
    (void)instance;
    if (id >= 0 && id <= 65535) return CopyText(static_cast<uint16_t>(id), buffer, size);
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}

}  // extern "C"
