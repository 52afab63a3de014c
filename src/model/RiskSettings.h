#pragma once
// The sensitivity and risk settings of an analysis: the default spread of the sensitivity runs,
// the number of risk runs, the seed, and the (low, likely, high) range of each input the
// consultant has estimated. Stored in the data file's "Risk" section; a file without one gets the
// defaults, and readers that do not know the section pass it by.
//
// This layer keeps the records and their file form only; which inputs exist and what their
// ranges may be is the risk analysis's business (risk/RiskInputs.h).

#include <QList>
#include <QString>
#include <cstdint>

namespace quillon {

struct RiskRangeRec {
    QString key;  // the input's key, e.g. "UserSalary" or "Corvane.Maintenance"
    double low = 0;
    double likely = 0;
    double high = 0;

    bool operator==(const RiskRangeRec&) const = default;
};

struct RiskSettingsRec {
    double spreadPercent = 20;  // sensitivity: low and high this far either side of the figure
    int runs = 10000;           // risk runs
    uint64_t seed = 1;
    // Inputs with a range of their own. The sensitivity takes their low and high instead of the
    // spread; the risk analysis draws exactly these inputs, or every input at the spread when
    // there are none.
    QList<RiskRangeRec> ranges;

    bool isDefault() const { return *this == RiskSettingsRec(); }
    bool operator==(const RiskSettingsRec&) const = default;
};

// The limits the settings must keep.
constexpr int RiskMinRuns = 1;
constexpr int RiskMaxRuns = 10000000;
constexpr double RiskMaxSpreadPercent = 100;

// Reads the "Risk" section of file into rec (rec is reset first; no section gives the defaults).
// An entry that cannot be read (a number missing or not a number, low > likely > high out of
// order, settings outside their limits) is left out and noted as a load correction.
void LoadRiskSettings(RiskSettingsRec& rec, const QString& file);
// Writes the section (the old one is removed first, so no stale range stays behind). Default
// settings write no section at all. Joins the caller's batch for the file. False when a write
// failed.
bool SaveRiskSettings(const RiskSettingsRec& rec, const QString& file);

}  // namespace quillon
