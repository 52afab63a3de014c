#pragma once
// What the entry fields accept, for every parameter an entry window edits: the fields' descriptors
// (tnm|type|Min|Max|spin change|decimal places|:) live here once, the windows take them from here,
// and opening an analysis brings stored values into the same ranges.

#include <QString>
#include <QStringView>

#include "model/Params.h"

namespace quillon {

// The descriptors of the numeric entry fields, by the kind of figure they hold.
namespace FieldTag {
inline constexpr const char* Money = "tnm|0|0|999999999999|100|0|:";
inline constexpr const char* Salary = "tnm|0|0|999999999999|1000|0|:";
inline constexpr const char* Percent = "tnm|0|-100|500|1|0|:";  // growth and change
inline constexpr const char* Share = "tnm|0|0|100|1|0|:";       // percentages 0 to 100
inline constexpr const char* MinutesPerWeek = "tnm|0|0|10080|1|0|:";
inline constexpr const char* HoursPerMonth = "tnm|1|0|744|1|1|:";
inline constexpr const char* MinutesPerTask = "tnm|1|0|1440|1|1|:";
inline constexpr const char* Licences = "tnm|0|0|99999999|1|0|:";
inline constexpr const char* Count = "tnm|0|0|999999|1|0|:";        // servers
inline constexpr const char* TaskCount = "tnm|0|0|99999|1|0|:";     // times per year
inline constexpr const char* PersonHours = "tnm|0|0|99999|10|0|:";  // management hours
inline constexpr const char* AppUsers = "tnm|0|0|999999|10|0|:";
inline constexpr const char* DiskPrice = "tnm|0|0|999999|100|0|:";
inline constexpr const char* CostOfFunds = "tnm|1|0.0|500.0|1|1|:";
inline constexpr const char* ExchangeRate = "tnm|1|0.01|5000.00|1.0|2|:";
// The current-network profile: at least one user and 0.1 GB when confirmed; zero is allowed
// while a new analysis is being typed.
inline constexpr const char* Users = "tnm|0|1|999999|1|0|:";
inline constexpr const char* UsersWhileTyping = "tnm|0|0|999999|1|0|:";
inline constexpr const char* Storage = "tnm|1|0.1|99999|1|2|:";
inline constexpr const char* StorageWhileTyping = "tnm|1|0|99999|1|2|:";
}  // namespace FieldTag

// The range and the decimals a descriptor gives.
struct FieldRange {
    double min = 0;
    double max = 0;
    int decimals = 0;
    bool operator==(const FieldRange&) const = default;
};
FieldRange RangeOfTag(QStringView tag);
// The same for a descriptor text; the descriptors of FieldTag are parsed once, into a table.
FieldRange RangeOfTag(const char* tag);

// The descriptor of the field that edits a parameter; nullptr when no field edits it (the
// storage savings of the networks whose page has no such field).
const char* TagOf(double GlobalParmsRec::*m);
const char* TagOf(double CommonParmsRec::*m);
const char* TagOf(double ImpParmsRec::*m);
const char* TagOf(double AdminParmsRec::*m);
const char* TagOf(double MgmtParmsRec::*m);
const char* TagOf(double ProdParmsRec::*m);
const char* TagOf(double DwnParmsRec::*m);
const char* TagOf(int network, double StoParmsRec::*m);
const char* TagOf(double SummaryParmsRec::*m);

// The analysis years the period window offers (NumYears; the period shown is one less).
constexpr int MinNumYears = 4;
constexpr int MaxNumYears = 6;

// value brought into the range: below min gives min, above max gives max, nan gives fallback
// (itself brought into the range). True when the value changed.
bool ClampToRange(double& value, const FieldRange& range, double fallback);

}  // namespace quillon
