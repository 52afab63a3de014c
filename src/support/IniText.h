#pragma once
// The in-memory text of one profile file, shared by the profile routines (Ini.cpp) and nothing
// else: the model that parsing builds from a file's text, the look-ups and edits the routines make
// in it, and the text it is written back as; and the value texts of integers and decimals.
//
// One text buffer holds every line; lines, sections and the two look-up tables are flat vectors
// of small numbers into it, so a file costs a small multiple of its size however it is cut into
// sections. Lines keep their text exactly as read, so that writing the file back changes nothing
// but the lines that were edited. An edit appends the new text to the buffer and points its line
// there; a write to disk rebuilds the model from what was written, which drops the old texts.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/Cp1252.h"

namespace quillon::ini {

constexpr int kMaxValue = 255;  // a value read as text fits a 256-character buffer
constexpr uint32_t kNone = 0xFFFFFFFFu;

// A line of the buffer, without its line end.
struct Line {
    uint32_t offset = 0;
    uint32_t length = 0;
};

struct Section {
    uint32_t header = kNone;  // line id of the "[name]" line; kNone for the preamble
    uint32_t first = 0;       // the section's lines are the ids first .. first + count - 1,
    uint32_t count = 0;       // unless order >= 0 names a list of ids
    int32_t order = -1;       // index in Model::orders once a line was put in the middle
    int32_t lastEntry = -1;   // position (0-based, within the section) of its last entry line
    bool removed = false;
};

// Open addressing over small records: a 32-bit hash and two ids. Slot ids are stored plus one,
// so that 0 means "empty"; a removed record keeps its slot with a = kNone.
struct FlatIndex {
    struct Slot {
        uint32_t hash = 0;
        uint32_t a = 0;  // id + 1, 0 = empty, kNone = removed
        uint32_t b = 0;
    };
    std::vector<Slot> table;
    size_t used = 0;

    size_t mask() const { return table.size() - 1; }

    // Calls match(a, b) for each record of the hash until it returns true; returns the slot or
    // nullptr.
    template <typename Match>
    const Slot* find(uint32_t hash, Match&& match) const {
        if (table.empty()) return nullptr;
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& s = table[i];
            if (s.a == 0) return nullptr;
            if (s.a != kNone && s.hash == hash && match(s.a - 1, s.b)) return &s;
        }
    }
    template <typename Match>
    Slot* find(uint32_t hash, Match&& match) {
        return const_cast<Slot*>(std::as_const(*this).find(hash, std::forward<Match>(match)));
    }

    void insert(uint32_t hash, uint32_t a, uint32_t b) {
        if ((used + 1) * 4 > table.size() * 3) grow();
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& s = table[i];
            if (s.a != 0) continue;
            s = Slot{hash, a + 1, b};
            ++used;
            return;
        }
    }

    void reserve(size_t n) {
        size_t cap = 16;
        while (cap * 3 < n * 4 + 4) cap *= 2;
        if (cap > table.size()) rehash(cap);
    }

private:
    void grow() { rehash(table.empty() ? 16 : table.size() * 2); }
    void rehash(size_t cap) {
        std::vector<Slot> old;
        old.swap(table);
        table.assign(cap, Slot{});
        used = 0;
        for (const Slot& s : old)
            if (s.a != 0 && s.a != kNone) insert(s.hash, s.a - 1, s.b);
    }
};

struct Model {
    QString text;                               // the lines' texts
    std::vector<Line> lines;                    // by line id
    std::vector<Section> sections;              // [0] is the preamble, then file order
    std::vector<std::vector<uint32_t>> orders;  // explicit line lists (Section::order)
    FlatIndex names;  // folded section name -> first section of that name (a = section)
    FlatIndex keys;   // (section, folded key) -> first entry (a = line id, b = section)
    TextEncoding encoding = TextEncoding::Cp1252;  // as read; written back the same (Serialize)
    // The section name last looked up, as the caller spelled it, and the section it named:
    // readers ask for many keys of one section in a row. Forgotten when sections come or go.
    mutable QString lastSectionName;
    mutable uint32_t lastSection = kNone;
    mutable bool lastSectionKnown = false;

    Model() { sections.push_back(Section{}); }

    QStringView lineText(uint32_t id) const {
        const Line& l = lines[id];
        return QStringView(text).sliced(l.offset, l.length);
    }
    uint32_t lineAt(const Section& s, uint32_t pos) const {
        return s.order >= 0 ? orders[size_t(s.order)][pos] : s.first + pos;
    }
    uint32_t addLine(const QString& t) {
        const Line l{uint32_t(text.size()), uint32_t(t.size())};
        text += t;
        lines.push_back(l);
        return uint32_t(lines.size() - 1);
    }
};

// The model of a file's text. Lines end at CR LF, LF or CR.
Model Parse(QString text);
// The file's bytes in its encoding; *used is the encoding they are in (see EncodeText: a text
// the file's encoding cannot hold makes it UTF-8 with the byte-order mark).
QByteArray Serialize(const Model& m, TextEncoding* used);
// The value of section/key, false when there is none.
bool FindValue(const Model& m, const QString& section, const QString& key, QString& value);
// Sets section/key: an existing entry keeps its place and spelling, a new key goes after the
// last entry of its section, a new section at the end of the file.
void SetValue(Model& m, const QString& section, const QString& key, const QString& value);
// Removes every section of the name; false when there was none.
bool RemoveSection(Model& m, const QString& section);

// The leading integer of a value: optional sign and decimal digits, kept within 16 bits.
int16_t LeadingInteger(const QString& text);

}  // namespace quillon::ini
