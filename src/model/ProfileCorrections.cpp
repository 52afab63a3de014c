// The range corrections of the profile files: stored values that the entry fields would not
// accept are brought into their fields' ranges, and listed; the international settings likewise.
// Also the keys of the Common Parameters section, for quillon-report new.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/ParamRanges.h"
#include "model/ProfileFields.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

namespace quillon {

using namespace profile_fields;

namespace {

// Frames a text value in a correction line, so that an empty or blank text can be told from a gap;
// numbers are shown without it.
constexpr int32_t kStrQuoted = StrId(23057);

// Brings each field that an entry field edits into its range; nan takes the field of dflt.
template <typename R, size_t N, typename TagFn>
void ClampFields(R& rec, const R& dflt, const QString& section,
                 const std::array<Field<R>, N>& fields, const QString& suffix, TagFn tagOf,
                 QStringList& lines) {
    for (const auto& f : fields) {
        // A null tag means that no entry field edits this member, so it has no range to obey and
        // its stored value stays as it is.
        const char* tag = tagOf(f.member);
        if (!tag) continue;
        double& v = rec.*(f.member);
        // ClampToRange changes v in place, so the old value has to be kept here for the correction
        // line.
        const double before = v;
        if (ClampToRange(v, RangeOfTag(tag), dflt.*(f.member)))
            lines << CorrectionLine(section, QLatin1String(f.key) + suffix, NumberText(before),
                                    NumberText(v));
    }
}

}  // namespace

// ---- Values the entry fields would not accept --------------------------------------------------

QStringList CommonParameterKeys() {
    // Built from the same table that SetCommonParameter searches, so each key listed here is one
    // it accepts.
    QStringList keys;
    for (const auto& f : kCommonFields) keys << QLatin1String(f.key);
    return keys;
}

// The key must match exactly, case included; an unknown key returns false and leaves p alone. The
// value is stored without a range check, which is the work of ClampToFieldRanges.
bool SetCommonParameter(ParameterSet& p, const QString& key, double value) {
    for (const auto& f : kCommonFields)
        if (key == QLatin1String(f.key)) {
            // The dot binds tighter than .*, so this reads f.member first and then applies that
            // member pointer to CommonParms.
            p.CommonParms.*f.member = value;
            return true;
        }
    return false;
}

// Corrects p in place and returns one line per changed value; an empty list means that nothing had
// to change.
QStringList ClampToFieldRanges(ParameterSet& p) {
    QStringList lines;
    // The number of years comes first because the implementation loop below runs up to it, and the
    // year arrays end at MaxYears.
    if (p.NumYears < MinNumYears || p.NumYears > MaxNumYears) {
        const int years = std::clamp(p.NumYears, MinNumYears, MaxNumYears);
        lines << CorrectionLine(kGeneral, QStringLiteral("SelNumYearsInViewRange"),
                                QString::number(p.NumYears), QString::number(years));
        p.NumYears = years;
    }
    // A generic lambda, since the member pointer has another type for each record. It serves the
    // records whose ranges are the same for all networks.
    const auto plain = [](auto m) { return TagOf(m); };
    ClampFields(p.GlobalParms, GlobalParmsRec{}, kGlobalParms, kGlobalFields, QString(), plain,
                lines);
    // Has to come before the administration records: their NumSvrs default is derived from these
    // server counts, which must be in range by then.
    ClampFields(p.CommonParms, CommonParmsRec{}, kCommonParms, kCommonFields, QString(), plain,
                lines);
    // Only the years of the analysis are checked. With NumYears at 4, years 5 and 6 keep whatever
    // they hold. The year is also the key suffix, so year 3 of LicNumUsers is reported as
    // LicNumUsers3.
    for (int n = 0; n < NumNetworks; ++n)
        for (int y = 1; y <= p.NumYears; ++y)
            ClampFields(p.ImpParms[n][y], DefaultImpParms(n), QLatin1String(kImpSections[n]),
                        kImpFields, QString::number(y), plain, lines);
    for (int n = 0; n < NumNetworks; ++n) {
        ClampFields(p.AdminParms[n], DefaultAdminParms(n, p.CommonParms),
                    QLatin1String(kAdminSections[n]), kAdminFields, QString(), plain, lines);
        ClampFields(p.MgmtParms[n], DefaultMgmtParms(n), QLatin1String(kMgmtSections[n]),
                    kMgmtFields, QString(), plain, lines);
        ClampFields(p.ProdParms[n], DefaultProdParms(n), QLatin1String(kProdSections[n]),
                    kProdFields, QString(), plain, lines);
        ClampFields(p.DwnParms[n], DefaultDwnParms(n), QLatin1String(kDwnSections[n]), kDwnFields,
                    QString(), plain, lines);
        // The storage ranges depend on the network as well as on the member, so the tag lookup
        // captures n instead of using plain.
        ClampFields(
            p.StoParms[n], DefaultStoParms(n), QLatin1String(kStoSections[n]), kStoFields,
            QString(), [n](auto m) { return TagOf(n, m); }, lines);
    }
    // A table of one entry lets the single summary field take the same path as the other records.
    const std::array<Field<SummaryParmsRec>, 1> summary{
        {{"CostofFunds", &SummaryParmsRec::CostofFunds}}};
    ClampFields(p.SummaryParms, SummaryParmsRec{}, kSummary, summary, QString(), plain, lines);
    return lines;
}

namespace {

// A text that a number reader would take for (part of) a number.
bool ReadsAsNumber(const QString& text) {
    // One digit or sign anywhere is enough, so "k2" and "a-b" both count. An empty text does not.
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+')) return true;
    // The named values count only as the whole text, ignoring case and outer blanks: " NaN " is
    // caught, "info" is not.
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("inf") || t == QLatin1String("infinity") || t == QLatin1String("nan");
}

}  // namespace

QStringList ClampIntlSettings(IntlSettings& s) {
    QStringList lines;
    const IntlSettings dflt;
    const QString section = QString::number(s.iCountry);
    const FieldRange rate = RangeOfTag(FieldTag::ExchangeRate);
    const auto number = [&](const char* key, double& v, double fallback) {
        const double before = v;
        if (ClampToRange(v, rate, fallback))
            lines << CorrectionLine(section, QLatin1String(key), NumberText(before), NumberText(v));
    };
    number("Rate", s.Rate, dflt.Rate);
    number("PrevRate", s.PrevRate, dflt.PrevRate);
    // The value is a code and not a quantity, so one outside 0 to 3 takes the default instead of
    // the nearest end: 7 is not pulled to 3.
    if (s.iCurrency < 0 || s.iCurrency > 3) {
        lines << CorrectionLine(section, QStringLiteral("iCurrency"), QString::number(s.iCurrency),
                                QString::number(dflt.iCurrency));
        s.iCurrency = dflt.iCurrency;
    }
    const auto text = [&](const char* key, QString& v, const QString& fallback, bool needed) {
        // Leaves the text alone unless it could be read as a number or is empty where a text is
        // needed.
        if (!ReadsAsNumber(v) && !(needed && v.isEmpty())) return;
        const QString quoted = DllLoadString(kStrQuoted);
        lines << CorrectionLine(section, QLatin1String(key), sPrint(quoted, {v}),
                                sPrint(quoted, {fallback}));
        // Assigned last, because the correction line above still has to show the old text.
        v = fallback;
    };
    // An empty currency symbol or thousands separator is a choice (no symbol, no grouping); an
    // empty decimal separator or unit symbol would make figures unreadable.
    text("sCurrency", s.sCurrency, dflt.sCurrency, false);
    text("sThousand", s.sThousand, dflt.sThousand, false);
    text("sDecimal", s.sDecimal, dflt.sDecimal, true);
    text("Thou", s.Thou, dflt.Thou, true);
    text("Mil", s.Mil, dflt.Mil, true);
    text("Bil", s.Bil, dflt.Bil, true);
    return lines;
}

}  // namespace quillon
