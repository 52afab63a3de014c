#pragma once
// Break-even values: for each estimated input, the figure at which the net present value turns
// from positive to negative or back, the other inputs held as entered. And the texts that show
// them: the sensitivity table's cell and the report's sentences.

#include <QString>
#include <QStringList>
#include <optional>

#include "model/Params.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskInputs.h"

namespace quillon {

// The figure of input in at which the NPV of p turns, searched within the input's field range
// (widened to the figure entered): nothing when the NPV keeps its sign over the whole range. The
// NPV "pays" when it is above 0. Where the models round and the NPV steps, the figure is that of
// the step that crosses 0: the first figure, seen from the entered one, at which the NPV has
// turned. Of two turns, one below and one above the figure entered, the nearer is taken
// (measured in the input's unit). A run in which the models fail ends the search on its side.
std::optional<double> FindBreakEven(const RiskInput& in, const ParameterSet& p,
                                    const RunFigures& base);

// How far a row's break-even value lies from its figure entered, in % of that figure (negative
// below it); nothing without a break-even value or when the figure entered is 0.
std::optional<double> BreakEvenDistance(const SensitivityRow& r);

// The sensitivity table's cell: the value in the row's decimals with its distance, e.g.
// "31,200.00 (-32 %)", or the text saying that the NPV does not turn.
QString BreakEvenCell(const SensitivityRow& r);

// Sentences for the rows whose break-even values lie closest to the figures entered (at most
// count, closest first), such as "The move stops paying if the average user salary falls below
// $31,200, 32 % under the figure entered.". Rows without a distance are left out.
QStringList BreakEvenSentences(const SensitivityResult& s, int count = 3);

}  // namespace quillon
