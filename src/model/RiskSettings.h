#pragma once
// The sensitivity and risk settings of an analysis: the default spread, the number of risk runs,
// the seed, the (low, likely, high) range of each input the consultant has estimated, and the
// inputs held fixed. Stored in the data file's "Risk" section; a file without one gets the
// defaults, and readers that do not know the section pass it by.
//
// This layer keeps the records and their file form only; which inputs exist and what their
// ranges may be is the risk analysis's business (risk/RiskInputs.h).

#include <QList>
#include <QString>
#include <cmath>
#include <cstdint>

namespace quillon {

struct RiskRangeRec {
    QString key;  // the input's key, e.g. "UserSalary" or "Corvane.Maintenance"
    double low = 0;
    double likely = 0;
    double high = 0;

    // Figures that are not numbers (a damaged file) count as equal to each other, so that settings
    // read from a file equal themselves.
    bool operator==(const RiskRangeRec& o) const {
        const auto same = [](double a, double b) {
            return a == b || (std::isnan(a) && std::isnan(b));
        };
        return key == o.key && same(low, o.low) && same(likely, o.likely) && same(high, o.high);
    }
};

struct RiskSettingsRec {
    double spreadPercent = 20;  // sensitivity: low and high this far either side of the figure
    int runs = 10000;           // risk runs
    uint64_t seed = 1;
    // Inputs with a range of their own; every other input is varied spreadPercent either side of
    // its figure. Both analyses vary every input, each at its own range or at the spread, so a
    // range given to one input never changes how the others are varied. A file written before
    // inputs could be held fixed reads the same way: its ranges keep their figures and the inputs
    // it names no range for are varied at the spread.
    QList<RiskRangeRec> ranges;
    // Keys of the inputs held at their figure as entered: neither analysis varies them. An input
    // may be fixed and keep its range, which applies again once it is no longer fixed.
    QStringList fixed;

    bool isDefault() const { return *this == RiskSettingsRec(); }
    bool operator==(const RiskSettingsRec&) const = default;
};

// The limits the settings must keep.
constexpr int RiskMinRuns = 1;
constexpr int RiskMaxRuns = 10000000;
constexpr double RiskMaxSpreadPercent = 100;

// Reads the "Risk" section of file into rec (rec is reset first; no section gives the defaults).
// A spread, runs or seed that cannot be read is left out and noted as a load correction. A range
// or fixed entry is kept as it stands even when it cannot be used (an unknown input, figures
// out of order or not numbers, which are read as NaN): leaving it out would change silently how
// its input is varied, so instead the analyses refuse to run and name it (RiskSettingsProblems).
// Only an entry that names no input at all is left out and noted.
void LoadRiskSettings(RiskSettingsRec& rec, const QString& file);
// Writes the section (the old one is removed first, so no stale range stays behind). Default
// settings write no section at all. Joins the caller's batch for the file. False when a write
// failed.
bool SaveRiskSettings(const RiskSettingsRec& rec, const QString& file);

}  // namespace quillon
