#pragma once
// The model run: the seven models in order, the rollback copy of the last parameter set for which
// all of them succeeded, and the rescaling of the money parameters to a new exchange rate.

#include <cstdint>
#include <functional>

#include "model/Models.h"
#include "model/Params.h"
#include "model/Results.h"

namespace quillon {

// The part of the parameter set that a rollback restores (the global salaries and the analysis
// settings are not part of it).
struct RollbackParms {
    CommonParmsRec CommonParms;
    NetArray<YearArray<ImpParmsRec>> ImpParms{};
    NetArray<AdminParmsRec> AdminParms{};
    NetArray<MgmtParmsRec> MgmtParms{};
    NetArray<ProdParmsRec> ProdParms{};
    NetArray<DwnParmsRec> DwnParms{};
    NetArray<StoParmsRec> StoParms{};
    SummaryParmsRec SummaryParms;
};

// Runs the seven models on p into r, in order, and stops at the first that fails (false). No
// rollback, no cursor, no messages beyond the failing model's error report.
bool RunModels(const ParameterSet& p, ResultSet& r, int16_t displayUnit);

// RunModels for a caller that reads Corvane's figures of merit alone (the risk analysis): the
// same results and outcome, except that the comparison network's rate of return is not searched
// (SummaryResults[1].CmpReturnRate is 0).
bool RunModelsForMerit(const ParameterSet& p, ResultSet& r, int16_t displayUnit);

// Corvane's figures of merit on p by the lightest path: only the models and the parts of them that
// Corvane's flows are taken from (see RunMeritSummary), r holding what they leave. Where
// MeritPathExact(p) holds, the figures and the outcome are those RunModels gives in
// SummaryResults[1].
bool RunMeritModels(const ParameterSet& p, ResultSet& r, int16_t displayUnit, MeritFigures& f);

// True when every figure of p is finite and at most 1e15 in size (a thousand times any entry
// field's limit), the licensed users are whole and not negative, the network has at least one
// user and the cost of funds is not negative. Then no figure that RunMeritModels leaves out can
// overflow or divide by (nearly) zero where the figures it works do not, so it succeeds and fails
// exactly where RunModels does. Each condition holds for every value between two that meet it.
bool MeritPathExact(const ParameterSet& p);

// What a run of the models on the program-wide sets came to.
enum class RunOutcome {
    Ran,                 // every model ran on the parameter set as it was
    RolledBack,          // a model failed; the last good set was restored and ran
    FellBackToDefaults,  // the last good set failed too; the defaults file was loaded and ran
    Failed,              // the defaults failed as well, or an error stopped the run: the results
                         // are those the failing run left
};

// Runs the models on the program-wide sets. On success the rollback copy is refreshed; on failure
// the last good parameter set is restored and run again (message 1049), and if that fails too
// the defaults file is loaded (LoadDefaultParameters) and run (messages 1062 + 1063).
// Afterwards the results view, when one is open, is told to redisplay.
RunOutcome RunAllModels();

// Copies the program-wide parameter set into the rollback copy (implementation figures for years
// 1..NumYears). Called after a successful run and after the defaults file has been loaded.
void SaveRollbackParms();
// The same from the parameter set p (the defaults just loaded into it).
void SaveRollbackParms(const ParameterSet& p);
// Recovery after a failed model, with the outcome of the run it made; called by RunAllModels only.
RunOutcome RollbackModel();
const RollbackParms& RollbackCopy();
// Puts back a copy taken earlier (an open that did not complete leaves the analysis as it was).
void RestoreRollbackCopy(const RollbackParms& copy);

// value = Round(value / oldRate * newRate, decimals) unless value is 0. An old rate of 0 raises
// a division-by-zero error, which is reported; the value is then left as it was and the result
// is false.
bool ChangeRateRound(double& value, double oldRate, double newRate, int16_t decimals);
// Rescales every money parameter (salaries, implementation prices, disk prices) to whole units.
// Stops at the first error (reported); values converted before it stay converted.
void ChangeParmsToExchangeRate(ParameterSet& p, double oldRate, double newRate);
void ChangeParmsToExchangeRate(double oldRate, double newRate);

}  // namespace quillon
