#pragma once
// The seven cost models and the figures of merit (NPV, IRR, break-even month).
//
// Every model reads a parameter set and writes the result records it owns for years 1..NumYears.
// It returns true on success. A run-time error inside it (an overflow or a value that is not
// finite raises error 6) is reported through ErrorHandler and the model returns false, leaving
// the fields written so far; RunAllModels then rolls the parameter set back.
//
// The overloads without a parameter set work on the program-wide instances (Parms(), Results(),
// Prefs().DisplayUnits).

#include <cstdint>
#include <span>

#include "model/Params.h"
#include "model/Results.h"

namespace quillon {

// The bound of the rate-of-return search, in percent. CalcIRR returns IrrNoRateHigh when no rate
// was found and the flows are only positive (or their NPV stays positive at every rate), and
// IrrNoRateLow when they are only negative (or the NPV stays negative).
constexpr double IrrNoRateHigh = 10000;
constexpr double IrrNoRateLow = -10000;

bool RunImplementModel(const ParameterSet& p, YearArray<ImpResultsRec>& results);
bool RunAdminModel(const ParameterSet& p, YearArray<AdminResultsRec>& results);
bool RunManageModel(const ParameterSet& p, YearArray<MgmtResultsRec>& results);
bool RunProductModel(const ParameterSet& p, YearArray<ProdResultsRec>& results);
bool RunDownTModel(const ParameterSet& p, YearArray<DwnResultsRec>& results);
// Storage amounts are held in displayUnit (storage unit code; the preferences always give 2, GB).
bool RunStorageModel(const ParameterSet& p, int16_t displayUnit, YearArray<StoResultsRec>& results);
// Reads the six cost-model arrays of `in` (which may be the same set that holds `results`).
bool RunSummaryModel(const ParameterSet& p, const ResultSet& in,
                     YearArray<SummaryResultsRec>& results);

// RunSummaryModel without the search for the comparison network's rate of return, the dearest
// part of the summary: CmpReturnRate is left 0, every other figure and the outcome (including
// every check that can fail the model) are those of RunSummaryModel.
bool RunSummaryModelWithoutComparisonRate(const ParameterSet& p, const ResultSet& in,
                                          YearArray<SummaryResultsRec>& results);

// Corvane's figures of merit as RunSummaryModel puts them into year 1 (NetPresentValue,
// ReturnRate, BreakEvenMonth), worked from its flows alone: from the implementation model, the
// Corvane side of the productivity and storage models and, against the existing network, the
// administration, management and downtime models. The rest of the summary is not worked.
struct MeritFigures {
    double npv = 0;
    double irr = 0;
    int16_t breakEvenMonth = -1;
};
bool RunMeritSummary(const ParameterSet& p, const ResultSet& in, MeritFigures& out);

bool RunImplementModel(YearArray<ImpResultsRec>& results);
bool RunAdminModel(YearArray<AdminResultsRec>& results);
bool RunManageModel(YearArray<MgmtResultsRec>& results);
bool RunProductModel(YearArray<ProdResultsRec>& results);
bool RunDownTModel(YearArray<DwnResultsRec>& results);
bool RunStorageModel(YearArray<StoResultsRec>& results);
bool RunSummaryModel(YearArray<SummaryResultsRec>& results);

// Flows are given year by year: flows[0] is year 1 (not discounted), flows[i] is year i + 1.
// Net present value at rate percent; a rate of exactly -100 is taken as -100.00000000001.
double CalcNPV(std::span<const double> flows, double rate);
// Internal rate of return in percent: the rate above -100 % at which CalcNPV is 0, to within
// 0.001 percentage points. 0 for all-zero flows; IrrNoRateHigh / IrrNoRateLow when no rate is
// found. With several roots: the first root met moving away from 0 % upward when the flows add up
// to 0 or more, downward when they add up to less (then the other side is searched).
double CalcIRR(std::span<const double> flows);
// The month (1 = first month of year 2) in which the cumulative benefits first cover the
// cumulative costs, or -1. costs and benefits have the same length.
int16_t CalcBreakEvenMonth(std::span<const double> costs, std::span<const double> benefits);

}  // namespace quillon
