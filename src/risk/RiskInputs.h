#pragma once
// The inputs a consultant estimates, as the sensitivity and risk analyses vary them. An input is
// either one figure of the parameter set in its own unit (a salary, a growth rate, minutes of
// downtime), or a group of figures (the implementation costs of every year, the six task times)
// that varies together as a percentage of the analysis's own figures, 100 being the figures as
// entered. Inputs of a network come twice: once for Corvane, once for the comparison network.

#include <QList>
#include <QString>
#include <optional>

#include "model/ParamRanges.h"
#include "model/Params.h"

namespace quillon {

enum class RiskUnit { Value, Percent };

struct RiskInput {
    QString key;      // stored key: "UserSalary", "Corvane.Maintenance", "Comparison.Maintenance"
    QString caption;  // as the tables show it
    RiskUnit unit = RiskUnit::Value;
    FieldRange range;  // what a value of the input may be
    // The input's figure in p (always 100 for a percentage input).
    double (*get)(const ParameterSet& p) = nullptr;
    // Sets the input to v in p; a percentage input scales the figures of base (the analysis as
    // entered), so that 100 gives base's figures exactly. p and base may be the same set only for
    // a value input.
    void (*set)(ParameterSet& p, const ParameterSet& base, double v) = nullptr;
};

// The decimals an input's figures are shown with, in the ranges table and in the sensitivity
// table alike: those of its field, and at least two for a figure in its own unit (one for a
// percentage), so that the default spread of a whole figure shows as it is used (9.60 to 14.40
// around 12).
int RiskInputDecimals(const RiskInput& in);

// Every input, in the order the tables list them.
const QList<RiskInput>& RiskInputs();
// The input of a key (case-insensitive), or nullptr.
const RiskInput* FindRiskInput(const QString& key);

// The range an input gets without one of its own: likely is the analysis's figure, low and high
// spreadPercent either side of it, brought into the input's range.
RiskRangeRec DefaultRiskRange(const RiskInput& in, const ParameterSet& p, double spreadPercent);
// The range of an input: its own from the settings, else the default.
RiskRangeRec RangeOfInput(const RiskInput& in, const ParameterSet& p);

// How the analyses vary an input.
enum class RiskDrawKind { OwnRange, Spread, Fixed };
bool IsFixedInput(const RiskSettingsRec& s, const QString& key);
bool HasOwnRange(const RiskSettingsRec& s, const QString& key);
RiskDrawKind DrawKindOf(const RiskInput& in, const ParameterSet& p);
// The range the analyses vary an input over: a fixed input's is its figure alone.
RiskRangeRec VariedRange(const RiskInput& in, const ParameterSet& p);

// Checks the settings against the inputs: known keys, each range and each fixed input once,
// low <= likely <= high, all inside the input's range, runs, spread and seed within their limits.
// The problems, one line each (empty when the settings can be used).
QStringList RiskSettingsProblems(const RiskSettingsRec& s);

// Puts the settings into p when they have no problem; otherwise p is left as it was and the
// message (the problems under a heading) goes to *message.
bool ApplyRiskSettings(ParameterSet& p, const RiskSettingsRec& s, QString* message);

}  // namespace quillon
