// The keys and field ranges of the estimated inputs.

#include "model/EstimatedInputs.h"

namespace quillon {

namespace {

// An input that is a percentage of the figures entered: from nothing up to ten times them.
constexpr FieldRange kPercentRange{0, 1000, 1};

// One input's key with the limits of its figure; the list of these is the source for both lookups
// below.
struct KeyRange {
    QString key;
    FieldRange range;
};

// The range belongs to the field's own tag when it has one; a null tag falls back to the given
// one, which must not be null itself.
FieldRange RangeOf(const char* tag, const char* fallback) {
    return RangeOfTag(tag ? tag : fallback);
}

// Builds the list in the order that EstimatedInputKeys hands out: eight common inputs, then ten
// for each side, 28 in all.
QList<KeyRange> BuildRanges() {
    using C = CommonParmsRec;
    using G = GlobalParmsRec;
    using S = SummaryParmsRec;
    QList<KeyRange> list{
        {QStringLiteral("Users"), RangeOf(TagOf(&C::NetworkUsrs), FieldTag::Users)},
        {QStringLiteral("UserGrowth"), RangeOf(TagOf(&C::EstAnnUserGrwth), FieldTag::Percent)},
        {QStringLiteral("AdminSalary"), RangeOf(TagOf(&G::AvgAdminSal), FieldTag::Salary)},
        {QStringLiteral("AdminSalaryGrowth"),
         RangeOf(TagOf(&G::AnnAdminSalGwth), FieldTag::Percent)},
        {QStringLiteral("UserSalary"), RangeOf(TagOf(&G::AvgUserSal), FieldTag::Salary)},
        {QStringLiteral("UserSalaryGrowth"), RangeOf(TagOf(&G::AnnUserSalGwth), FieldTag::Percent)},
        {QStringLiteral("CostOfFunds"), RangeOf(TagOf(&S::CostofFunds), FieldTag::CostOfFunds)},
        {QStringLiteral("StorageGrowth"), RangeOf(TagOf(&C::AnnStorageGrwth), FieldTag::Percent)},
    };
    // Both sides get the same ten names and differ by prefix, as in "Corvane.Maintenance" and
    // "Comparison.Maintenance". Only the storage price looks up its tag by side, through net.
    for (const bool cmp : {false, true}) {
        const QString prefix = cmp ? QStringLiteral("Comparison.") : QStringLiteral("Corvane.");
        const int net = cmp ? NosExisting : NosCorvane;
        for (const char* k : {"LicencePrice", "Maintenance", "Implementation", "AdminTaskTimes",
                              "ManagementHours", "ProductivityHours"})
            list.append({prefix + QLatin1String(k), kPercentRange});
        list.append({prefix + QStringLiteral("DowntimeMinutes"),
                     RangeOf(TagOf(&DwnParmsRec::DTminwksrvr), FieldTag::MinutesPerWeek)});
        list.append({prefix + QStringLiteral("DowntimeGrowth"),
                     RangeOf(TagOf(&DwnParmsRec::incindwntim), FieldTag::Percent)});
        list.append({prefix + QStringLiteral("AffectedUsers"),
                     RangeOf(TagOf(&DwnParmsRec::usersunprod), FieldTag::Share)});
        list.append({prefix + QStringLiteral("StoragePrice"),
                     RangeOf(TagOf(net, &StoParmsRec::AvgCostPerHardDiskGB), FieldTag::DiskPrice)});
    }
    return list;
}

// Built on the first call and kept, so later lookups do not repeat the tag searches.
const QList<KeyRange>& Ranges() {
    static const QList<KeyRange> ranges = BuildRanges();
    return ranges;
}

}  // namespace

std::optional<FieldRange> EstimatedInputRange(const QString& key) {
    // A plain scan is enough for so short a list; the first match wins, so keys must differ by
    // more than case.
    for (const KeyRange& kr : Ranges())
        if (kr.key.compare(key, Qt::CaseInsensitive) == 0) return kr.range;
    return std::nullopt;
}

QStringList EstimatedInputKeys() {
    QStringList keys;
    // The keys come out spelled as in the list, whatever case a caller used for a lookup.
    for (const KeyRange& kr : Ranges()) keys << kr.key;
    return keys;
}

}  // namespace quillon
