// Fuzz target over the profile-file reader and writer: the input is a profile file. Every
// section is read with each probe key (the key-like texts of the input) through all four
// readers; then one key is written into an existing section, and the file read again from disk
// must give that value and every other value unchanged (an edit changes only its own line).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "support/Cp1252.h"
#include "support/Ini.h"

using namespace quillon;

namespace {

QString g_file;
// Enough probes to reach every part of the reader, few enough to keep a run fast.
constexpr int kMaxSections = 16;
constexpr int kMaxKeys = 32;
const QString kProbeKey = QStringLiteral("FuzzProbe");
const QString kProbeValue = QStringLiteral("written value");
const QString kNumberKey = QStringLiteral("FuzzNumber");
const QString kMissing = QStringLiteral("\x01missing");

// Texts before "=" on the input's lines: the keys worth asking for.
QStringList ProbeKeys(const QByteArray& input) {
    QStringList keys;
    for (const QByteArray& raw : input.split('\n')) {
        const int eq = raw.indexOf('=');
        if (eq <= 0) continue;
        const QString key = FromCp1252(raw.left(eq)).trimmed();
        if (key.isEmpty() || keys.contains(key, Qt::CaseInsensitive)) continue;
        keys << key;
        if (keys.size() >= kMaxKeys) break;
    }
    return keys;
}

// A section name that a write can address unambiguously.
bool Plain(const QString& s) {
    if (s.isEmpty() || s != s.trimmed()) return false;
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f || c == QLatin1Char('[') ||
            c == QLatin1Char(']') || c == QLatin1Char('=') || c == QLatin1Char(';'))
            return false;
    return true;
}

using Values = QHash<QString, QString>;  // "section\nkey" -> value

// Every probe as text; with typed, also through the number and Boolean readers.
Values ReadAll(const QStringList& sections, const QStringList& keys, bool typed) {
    Values v;
    for (const QString& s : sections) {
        for (const QString& k : keys) {
            v.insert(s + QLatin1Char('\n') + k, IniGetString(s, k, kMissing, g_file));
            if (!typed) continue;
            IniGetInteger(s, k, 7, g_file);
            IniGetDouble(s, k, 7.5, g_file);
            IniGetBoolean(s, k, true, g_file);
        }
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    g_file = fuzz::SetUp(argc, argv) + QStringLiteral("/PROFILE.INI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::WriteInput(g_file, input);
    IniClearCache();

    QStringList names = IniGetSectionNames(g_file);
    if (names.isEmpty() || !names.first().isEmpty())
        fuzz::Fail("section names do not start with the empty element 0");
    names.removeFirst();
    if (names.size() > kMaxSections) names = names.mid(0, kMaxSections);
    QStringList keys = ProbeKeys(input);
    const Values before = ReadAll(names, keys, true);

    QString target;
    for (const QString& s : names)
        if (Plain(s)) {
            target = s;
            break;
        }
    if (target.isEmpty()) return 0;

    // One plain write and one in a batch, then everything again from the file on disk.
    if (!IniWriteString(target, kProbeKey, kProbeValue, g_file)) return 0;
    {
        IniBatch batch(g_file);
        IniWriteDouble(target, kNumberKey, 1.25, 2, g_file);
        if (!batch.commit()) fuzz::Fail("a batch in the temporary folder was not written");
    }
    IniClearCache();
    const QString got = IniGetString(target, kProbeKey, kMissing, g_file);
    if (got != kProbeValue) fuzz::Fail("a written value did not read back", target + " = " + got);
    if (IniGetDouble(target, kNumberKey, 0, g_file) != 1.25)
        fuzz::Fail("a written number did not read back", target);
    keys.removeIf([](const QString& k) {
        return k.compare(kProbeKey, Qt::CaseInsensitive) == 0 ||
               k.compare(kNumberKey, Qt::CaseInsensitive) == 0;
    });
    const Values after = ReadAll(names, keys, false);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            fuzz::Fail("a write changed another value",
                       it.key() + ": " + before.value(it.key()) + " -> " + it.value());

    // A section that occurs once is gone after it is deleted.
    int count = 0;
    for (const QString& s : IniGetSectionNames(g_file))
        if (s.compare(target, Qt::CaseInsensitive) == 0) ++count;
    if (count == 1 && IniDeleteSection(target, g_file)) {
        IniClearCache();
        for (const QString& s : IniGetSectionNames(g_file))
            if (s.compare(target, Qt::CaseInsensitive) == 0)
                fuzz::Fail("a deleted section is still there", target);
    }
    return 0;
}
