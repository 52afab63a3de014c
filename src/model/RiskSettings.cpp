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
QString RangeKey(int i) { return QStringLiteral("Range") + QString::number(i); }

constexpr int32_t kStrDropped = StrId(23990);  // "[%s] %s: \"%s\" cannot be used and is left out"
constexpr int kMaxRanges = 1000;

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
    const auto read = [&](const QString& key) { return IniGetString(kSection, key, none, file); };

    if (const QString t = read(kSpread); !t.isEmpty()) {
        double v = 0;
        if (ParseNumber(t, v) && v >= 0 && v <= RiskMaxSpreadPercent)
            rec.spreadPercent = v;
        else
            NoteDropped(kSpread, t);
    }
    if (const QString t = read(kRuns); !t.isEmpty()) {
        bool ok = false;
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
    if (const QString t = read(kCount); !t.isEmpty()) {
        bool ok = false;
        const int count = t.trimmed().toInt(&ok);
        if (!ok || count < 0 || count > kMaxRanges) {
            NoteDropped(kCount, t);
            return;
        }
        for (int i = 1; i <= count; ++i) {
            const QString key = RangeKey(i);
            const QString text = read(key);
            const QStringList parts = text.split(QLatin1Char(','));
            RiskRangeRec r;
            bool good = parts.size() == 4;
            if (good) {
                r.key = parts[0].trimmed();
                good = !r.key.isEmpty() && ParseNumber(parts[1], r.low) &&
                       ParseNumber(parts[2], r.likely) && ParseNumber(parts[3], r.high) &&
                       r.low <= r.likely && r.likely <= r.high;
            }
            for (const RiskRangeRec& earlier : rec.ranges)
                if (good && earlier.key.compare(r.key, Qt::CaseInsensitive) == 0) good = false;
            if (good)
                rec.ranges.append(r);
            else
                NoteDropped(key, text);
        }
    }
}

bool SaveRiskSettings(const RiskSettingsRec& rec, const QString& file) {
    IniBatch batch(file);  // joins the caller's batch for the file, if there is one
    bool ok = IniDeleteSection(kSection, file);
    if (!rec.isDefault()) {
        const auto num = [](double v) { return QString::number(v, 'g', 17); };
        ok = IniWriteString(kSection, kSpread, num(rec.spreadPercent), file) && ok;
        ok = IniWriteString(kSection, kRuns, QString::number(rec.runs), file) && ok;
        ok = IniWriteString(kSection, kSeed, QString::number(rec.seed), file) && ok;
        ok = IniWriteString(kSection, kCount, QString::number(rec.ranges.size()), file) && ok;
        for (int i = 0; i < rec.ranges.size(); ++i) {
            const RiskRangeRec& r = rec.ranges[i];
            const QString text = r.key + QLatin1Char(',') + num(r.low) + QLatin1Char(',') +
                                 num(r.likely) + QLatin1Char(',') + num(r.high);
            ok = IniWriteString(kSection, RangeKey(i + 1), text, file) && ok;
        }
    }
    if (!ok) return false;
    return batch.commit();
}

}  // namespace quillon
