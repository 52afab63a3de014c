// The file form of the named scenarios, and the field range of every estimated input.

#include "model/Scenarios.h"

#include <algorithm>
#include <cmath>

#include "model/EstimatedInputs.h"
#include "model/ProfileFields.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Ini.h"
#include "support/Util.h"

namespace quillon {

namespace {

// Edits lists of named scenarios in memory and carries them to and from numbered Name/Values
// entries in one section of the data file. Loading reads the count, passes each name through the
// same check that adding and renaming use, then parses the figures against the ranges of the
// estimated inputs. Saving deletes the section and writes the list afresh, numbered from 1. Names
// and keys are compared without case throughout, so two entries differing only in case count as
// one.
const QString kSection = QStringLiteral("Scenarios");
const QString kCount = QStringLiteral("Count");
QString NameKey(int i) { return QStringLiteral("Name") + QString::number(i); }
QString ValuesKey(int i) { return QStringLiteral("Values") + QString::number(i); }

constexpr int32_t kStrDropped = StrId(23990);  // "[%s] %s: \"%s\" cannot be used and is left out"
constexpr int32_t kStrNameEmpty = StrId(26440);
constexpr int32_t kStrNameLong = StrId(26441);
constexpr int32_t kStrNameControl = StrId(26442);

void NoteDropped(const QString& key, const QString& text) {
    NoteLoadCorrection(sPrint(DllLoadString(kStrDropped), {kSection, key, text}));
}

// 17 significant digits are enough for a double to read back as exactly the same value.
QString Num(double v) { return QString::number(v, 'g', 17); }

// Reads "key=value,key=value" into rec, noting what cannot be used.
void ReadValues(ScenarioRec& rec, const QString& entry, const QString& text) {
    // Skipping empty parts lets a scenario without figures, or a stray comma, pass without a note.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Without an equals sign eq is -1 and key becomes the whole part; ok then stays false, so
        // the part is dropped below.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const QString key = part.left(eq).trimmed();
        bool ok = false;
        double v = eq > 0 ? part.mid(eq + 1).trimmed().toDouble(&ok) : 0;
        const std::optional<FieldRange> range = EstimatedInputRange(key);
        const bool twice = std::any_of(
            rec.values.cbegin(), rec.values.cend(),
            [&](const ScenarioValue& sv) { return sv.key.compare(key, Qt::CaseInsensitive) == 0; });
        if (!ok || !std::isfinite(v) || !range || twice) {
            NoteDropped(entry, part.trimmed());
            continue;
        }
        // The clamp writes its result back into v, so the figure as read is kept for the
        // correction note.
        const double stored = v;
        if (ClampToRange(v, *range, v))
            NoteLoadCorrection(profile_fields::CorrectionLine(
                kSection, entry + QLatin1Char(' ') + key, profile_fields::NumberText(stored),
                profile_fields::NumberText(v)));
        // The key as the inputs spell it.
        for (const QString& known : EstimatedInputKeys())
            if (known.compare(key, Qt::CaseInsensitive) == 0) rec.values.append({known, v});
    }
}

}  // namespace

// The length is tested after trimming, so 60 characters between blanks pass and 61 do not. A valid
// name is never empty, which lets callers take an empty return as failure.
QString ScenarioName(const QString& text, QString* error) {
    const QString name = text.trimmed();
    int32_t problem = 0;
    if (name.isEmpty())
        problem = kStrNameEmpty;
    else if (name.size() > ScenarioMaxName)
        problem = kStrNameLong;
    else if (std::any_of(name.cbegin(), name.cend(),
                         [](QChar c) { return c.category() == QChar::Other_Control; }))
        problem = kStrNameControl;
    if (!problem) return name;
    if (error) *error = sPrint(DllLoadString(problem), {QString::number(ScenarioMaxName)});
    return QString();
}

// The pointer refers into list itself, so use it before the list is next changed.
const ScenarioRec* FindScenario(const QList<ScenarioRec>& list, const QString& name) {
    for (const ScenarioRec& s : list)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

void PutScenario(QList<ScenarioRec>& list, const ScenarioRec& rec) {
    for (ScenarioRec& s : list)
        if (s.name.compare(rec.name, Qt::CaseInsensitive) == 0) {
            s = rec;
            return;
        }
    list.append(rec);
}

bool AddScenario(QList<ScenarioRec>& list, const QString& name, QString* error) {
    // Tested before the name, so a full list gives this reason even when the name is bad too.
    if (list.size() >= ScenarioMaxCount) {
        if (error)
            *error = sPrint(DllLoadString(StrId(26476)), {QString::number(ScenarioMaxCount)});
        return false;
    }
    const QString n = ScenarioName(name, error);
    if (n.isEmpty()) return false;
    if (FindScenario(list, n)) {
        if (error) *error = sPrint(DllLoadString(StrId(26443)), {n});
        return false;
    }
    list.append({n, {}});
    return true;
}

bool RenameScenario(QList<ScenarioRec>& list, int index, const QString& name, QString* error) {
    // A bad index fails without setting *error.
    if (index < 0 || index >= list.size()) return false;
    const QString n = ScenarioName(name, error);
    if (n.isEmpty()) return false;
    // Another scenario of the name; the scenario itself may change its name's case.
    bool taken = false;
    for (int i = 0; i < list.size(); ++i)
        if (i != index && list.at(i).name.compare(n, Qt::CaseInsensitive) == 0) taken = true;
    if (taken) {
        if (error) *error = sPrint(DllLoadString(StrId(26443)), {n});
        return false;
    }
    list[index].name = n;
    return true;
}

// Neither key nor value is checked here; a new key is stored in the caller's spelling.
void SetScenarioValue(ScenarioRec& rec, const QString& key, double value) {
    for (ScenarioValue& v : rec.values)
        if (v.key.compare(key, Qt::CaseInsensitive) == 0) {
            v.value = value;
            return;
        }
    rec.values.append({key, value});
}

void LoadScenarios(QList<ScenarioRec>& list, const QString& file) {
    list.clear();
    const QString none;
    const auto read = [&](const QString& key) { return IniGetString(kSection, key, none, file); };
    const QString countText = read(kCount);
    // No section or no Count means no scenarios, which is not a correction.
    if (countText.isEmpty()) return;
    bool ok = false;
    int count = countText.trimmed().toInt(&ok);
    // An unusable count drops the whole section with a single note, since no entry can be reached
    // without it.
    if (!ok || count < 0 || count > ScenarioMaxCount) {
        NoteDropped(kCount, countText);
        return;
    }
    for (int i = 1; i <= count; ++i) {
        ScenarioRec rec;
        const QString stored = read(NameKey(i));
        rec.name = ScenarioName(stored);
        // The first scenario of a name wins. If Name2 repeats Name1 out of three, its values are
        // never read, and the next save writes the former third as number 2.
        if (rec.name.isEmpty() || FindScenario(list, rec.name)) {
            NoteDropped(NameKey(i), stored);
            continue;
        }
        ReadValues(rec, ValuesKey(i), read(ValuesKey(i)));
        list.append(rec);
    }
}

bool SaveScenarios(const QList<ScenarioRec>& list, const QString& file) {
    IniBatch batch(file);  // joins the caller's batch for the file, if there is one
    bool ok = IniDeleteSection(kSection, file);
    if (!list.isEmpty()) {
        // The write stands left of "&& ok" so that it still runs after an earlier failure;
        // swapped, the remaining entries would be skipped.
        ok = IniWriteString(kSection, kCount, QString::number(list.size()), file) && ok;
        for (int i = 0; i < list.size(); ++i) {
            const ScenarioRec& s = list[i];
            // In quotes, so that a name keeps quotes of its own when read back.
            ok = IniWriteString(kSection, NameKey(i + 1),
                                QLatin1Char('"') + s.name + QLatin1Char('"'), file) &&
                 ok;
            QStringList parts;
            // Nothing is escaped, so a key must not contain a comma or an equals sign.
            for (const ScenarioValue& v : s.values)
                parts << v.key + QLatin1Char('=') + Num(v.value);
            ok = IniWriteString(kSection, ValuesKey(i + 1), parts.join(QLatin1Char(',')), file) &&
                 ok;
        }
    }
    // After any failed write the batch is not committed here.
    if (!ok) return false;
    return batch.commit();
}

}  // namespace quillon
