// The file form of the sensitivity and risk settings.

#include "model/RiskSettings.h"

#include <cmath>

#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Ini.h"
#include "support/Util.h"

namespace quillon {

namespace {

const QString kSection = QStringLiteral("Risk");
const QString kSpread = QStringLiteral("SpreadPercent");
const QString kRuns = QStringLiteral("Runs");
const QString kSeed = QStringLiteral("Seed");
const QString kCount = QStringLiteral("RangeCount");
const QString kFixedCount = QStringLiteral("FixedCount");
QString RangeKey(int i) { return QStringLiteral("Range") + QString::number(i); }
QString FixedKey(int i) { return QStringLiteral("Fixed") + QString::number(i); }

constexpr int32_t kStrDropped = StrId(23990);  // "[%s] %s: \"%s\" cannot be used and is left out"
// Bounds the loading loops, so a damaged count such as 2000000000 is refused instead of causing
// that many reads.
constexpr int kMaxRanges = 1000;               // also the most fixed entries

// The line reaches the caller only while a LoadCorrections is alive; outside one it is lost.
void NoteDropped(const QString& key, const QString& text) {
    NoteLoadCorrection(sPrint(DllLoadString(kStrDropped), {kSection, key, text}));
}

bool ParseNumber(const QString& text, double& v) {
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

}  // namespace

void LoadRiskSettings(RiskSettingsRec& rec, const QString& file) {
    rec = RiskSettingsRec();
    const QString none;
    // A missing key and an empty value both come back empty, and both keep the default without a
    // note.
    const auto read = [&](const QString& key) { return IniGetString(kSection, key, none, file); };

    if (const QString t = read(kSpread); !t.isEmpty()) {
        double v = 0;
        // Both ends are allowed: 0 and 100 are taken, while 100.5 is noted and the spread stays
        // 20.
        if (ParseNumber(t, v) && v >= 0 && v <= RiskMaxSpreadPercent)
            rec.spreadPercent = v;
        else
            NoteDropped(kSpread, t);
    }
    if (const QString t = read(kRuns); !t.isEmpty()) {
        bool ok = false;
        // Whole numbers only: "1e4" is noted and the default stays.
        const int v = t.trimmed().toInt(&ok);
        if (ok && v >= RiskMinRuns && v <= RiskMaxRuns)
            rec.runs = v;
        else
            NoteDropped(kRuns, t);
    }
    if (const QString t = read(kSeed); !t.isEmpty()) {
        bool ok = false;
        const qulonglong v = t.trimmed().toULongLong(&ok);
        if (ok)
            rec.seed = v;
        else
            NoteDropped(kSeed, t);
    }
    // A count entry: the number it holds, or -1 (noted) when it is no count.
    const auto count = [&](const QString& key) {
        // An absent count and an unusable one both end as 0, which skips the loop over the
        // entries; only the unusable one is noted.
        const QString t = read(key);
        if (t.isEmpty()) return 0;
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok && n >= 0 && n <= kMaxRanges) return n;
        NoteDropped(key, t);
        return 0;
    };
    const int ranges = count(kCount);
    for (int i = 1; i <= ranges; ++i) {
        const QString key = RangeKey(i);
        const QString text = read(key);
        const QStringList parts = text.split(QLatin1Char(','));
        RiskRangeRec r;
        // Splitting an empty text still gives one empty part, so parts[0] exists even when the key
        // is missing from the file.
        r.key = parts[0].trimmed();
        if (r.key.isEmpty()) {
            NoteDropped(key, text);
            continue;
        }
        // Figures that are missing or no numbers stay NaN, which the checks name.
        double* figures[] = {&r.low, &r.likely, &r.high};
        // The size test comes first and guards parts[k + 1]. With a wrong number of parts all
        // three figures become NaN; otherwise only the bad one does: "UserSalary,10,x,30" gives
        // 10, NaN, 30.
        for (int k = 0; k < 3; ++k)
            if (parts.size() != 4 || !ParseNumber(parts[k + 1], *figures[k]))
                *figures[k] = std::nan("");
        rec.ranges.append(r);
    }
    const int fixed = count(kFixedCount);
    for (int i = 1; i <= fixed; ++i) {
        const QString key = FixedKey(i);
        const QString text = read(key).trimmed();
        if (text.isEmpty())
            NoteDropped(key, text);
        else
            rec.fixed.append(text);
    }
}

bool SaveRiskSettings(const RiskSettingsRec& rec, const QString& file) {
    IniBatch batch(file);  // joins the caller's batch for the file, if there is one
    // Removed before the default test, so going back to the defaults also clears an earlier
    // section.
    bool ok = IniDeleteSection(kSection, file);
    if (!rec.isDefault()) {
        // 17 significant digits bring a double back exactly. NaN is written as "nan", which
        // ParseNumber refuses, so it loads as NaN again.
        const auto num = [](double v) { return QString::number(v, 'g', 17); };
        // The write stands before "&& ok", so it is still tried after an earlier failure.
        ok = IniWriteString(kSection, kSpread, num(rec.spreadPercent), file) && ok;
        ok = IniWriteString(kSection, kRuns, QString::number(rec.runs), file) && ok;
        ok = IniWriteString(kSection, kSeed, QString::number(rec.seed), file) && ok;
        ok = IniWriteString(kSection, kCount, QString::number(rec.ranges.size()), file) && ok;
        for (int i = 0; i < rec.ranges.size(); ++i) {
            const RiskRangeRec& r = rec.ranges[i];
            const QString text = r.key + QLatin1Char(',') + num(r.low) + QLatin1Char(',') +
                                 num(r.likely) + QLatin1Char(',') + num(r.high);
            // File keys count from 1, as the loader expects: ranges[0] becomes Range1. Entries
            // dropped on loading leave no gap, since the list is numbered afresh.
            ok = IniWriteString(kSection, RangeKey(i + 1), text, file) && ok;
        }
        // Written only when an input is fixed, so a file without fixed inputs stays readable
        // by a reader that knows ranges only.
        if (!rec.fixed.isEmpty()) {
            // Without this key the loader counts 0 fixed inputs.
            ok = IniWriteString(kSection, kFixedCount, QString::number(rec.fixed.size()), file) &&
                 ok;
            for (int i = 0; i < rec.fixed.size(); ++i)
                ok = IniWriteString(kSection, FixedKey(i + 1), rec.fixed[i], file) && ok;
        }
    }
    // After a failed step the batch is not committed here.
    if (!ok) return false;
    return batch.commit();
}

}  // namespace quillon
