#pragma once
// The keys of the estimated inputs that the sensitivity and risk analyses vary and the scenarios
// set, with the field range of each: what the model layer needs to check a stored figure. The
// inputs themselves (captions, how they change the parameter set) are in risk/RiskInputs.h.

#include <QString>
#include <QStringList>
#include <optional>

#include "model/ParamRanges.h"

namespace quillon {

// The field range of an estimated input's key (case-insensitive): the range of the entry field
// that edits its figure, or 0 to 1000 for an input that is a percentage of the figures entered.
// Nothing for a key that is no input.
std::optional<FieldRange> EstimatedInputRange(const QString& key);
// The keys, in the order the tables list the inputs.
QStringList EstimatedInputKeys();

}  // namespace quillon
