// The model run with its rollback, and the exchange-rate conversion of the money parameters.

#include "model/ModelRun.h"

#include <cmath>

#include "model/ModelSupport.h"
#include "model/Models.h"
#include "model/ProfileFields.h"
#include "model/ProfileFiles.h"
#include "support/CoreEvents.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

// Runs the cost models and the summary in a fixed order, recovers when one fails, and rescales
// money parameters to a new exchange rate. A successful program-wide run saves its parameters as
// the rollback copy. A failed one goes to RollbackModel, which restores that copy and calls
// RunAllModels again; a second failure loads the defaults, and a third ends the recursion. The
// copy and the recovery stage live in one shared state object, so nested calls know how far
// recovery has got.
constexpr const char* kModule = "MODEL";

struct RunState {
    RollbackParms copy;
    int16_t rollbackState = 0;  // 1 while the rollback copy is tried, 2 while the defaults are
};

RunState& State() {
    static RunState s;
    return s;
}

// Number of implementation years to visit, held to 0..MaxYears so that it can bound an array loop.
// At 0 the loops from year 1 do nothing.
int ImpYears(const ParameterSet& p) {
    if (p.NumYears < 1) return 0;
    return p.NumYears > MaxYears ? MaxYears : p.NumYears;
}

// The fields a rollback keeps, copied either way between the parameter set and the rollback copy
// (both carry them under the same names); implementation figures for years 1..years only.
template <typename From, typename To>
void CopyRollbackFields(const From& f, To& t, int years) {
    t.CommonParms = f.CommonParms;
    for (int n = 0; n < NumNetworks; ++n)
        for (int y = 1; y <= years; ++y) t.ImpParms[n][y] = f.ImpParms[n][y];
    t.AdminParms = f.AdminParms;
    t.MgmtParms = f.MgmtParms;
    t.ProdParms = f.ProdParms;
    t.DwnParms = f.DwnParms;
    t.StoParms = f.StoParms;
    t.SummaryParms = f.SummaryParms;
}

// The year count is taken from the parameter set in both directions, because the rollback copy
// does not hold one.
void CopyToRollback(const ParameterSet& p, RollbackParms& r) {
    CopyRollbackFields(p, r, ImpYears(p));
}

void CopyFromRollback(const RollbackParms& r, ParameterSet& p) {
    CopyRollbackFields(r, p, ImpYears(p));
}

// value / old * new, rounded; raises on an old rate of 0 or a result that is not finite.
void RescaleValue(double& value, double oldRate, double newRate, int16_t decimals) {
    if (value == 0) return;
    if (oldRate == 0) RaiseError(VbErr::DivisionByZero);
    value = CheckFinite(Round(CheckFinite((value / oldRate) * newRate), decimals));
}

}  // namespace

namespace {

// Order matters: management reads the hourly rates of the administration results, and downtime
// those of the productivity results. The chain stops at the first false, so the records of later
// models are then not written by this run.
bool RunCostModels(const ParameterSet& p, ResultSet& r, int16_t displayUnit) {
    return RunImplementModel(p, r.ImpResults) && RunAdminModel(p, r.AdminResults) &&
           modeldetail::ManageModel(p, r.MgmtResults, &r.AdminResults) &&
           RunProductModel(p, r.ProdResults) &&
           modeldetail::DownTModel(p, r.DwnResults, &r.ProdResults) &&
           RunStorageModel(p, displayUnit, r.StoResults);
}

}  // namespace

// The summary goes last because it is worked from the results of the other six models.
bool RunModels(const ParameterSet& p, ResultSet& r, int16_t displayUnit) {
    return RunCostModels(p, r, displayUnit) && RunSummaryModel(p, r, r.SummaryResults);
}

bool RunModelsForMerit(const ParameterSet& p, ResultSet& r, int16_t displayUnit) {
    return RunCostModels(p, r, displayUnit) &&
           RunSummaryModelWithoutComparisonRate(p, r, r.SummaryResults);
}

bool RunMeritModels(const ParameterSet& p, ResultSet& r, int16_t displayUnit, MeritFigures& f) {
    // Against the other network Corvane's flows are its own implementation cost and its own
    // benefits: the administration, management and downtime models do not enter them.
    const bool existing = p.ComparisonNetwork == NosExisting;
    // A skipped model counts as success: with another comparison, !existing is true and the chain
    // moves on. Where downtime does run, it needs only Corvane's hourly rate from the productivity
    // results, so leaving out that model's comparison side does not affect it.
    return RunImplementModel(p, r.ImpResults) &&
           (!existing || (RunAdminModel(p, r.AdminResults) &&
                          modeldetail::ManageModel(p, r.MgmtResults, &r.AdminResults))) &&
           modeldetail::ProductModel(p, r.ProdResults, false) &&
           (!existing || modeldetail::DownTModel(p, r.DwnResults, &r.ProdResults)) &&
           modeldetail::StorageModel(p, displayUnit, r.StoResults, false) &&
           RunMeritSummary(p, r, f);
}

bool MeritPathExact(const ParameterSet& p) {
    using namespace profile_fields;
    constexpr double kBound = 1e15;
    bool ok = true;
    // Once ok is false it stays false. A NaN or an infinity is refused by isfinite, and a negative
    // figure is measured by its size.
    const auto check = [&](double v) { ok = ok && std::isfinite(v) && std::fabs(v) <= kBound; };
    const auto checkAll = [&](const auto& rec, const auto& fields) {
        for (const auto& f : fields) check(rec.*f.member);
    };
    checkAll(p.GlobalParms, kGlobalFields);
    checkAll(p.CommonParms, kCommonFields);
    check(p.SummaryParms.CostofFunds);
    for (int n = 0; n < NumNetworks; ++n) {
        // Checks the years up to MaxYears, not just those of the analysis, so a bad figure in an
        // unused year also makes the answer false.
        for (int y = 1; y <= MaxYears; ++y) {
            checkAll(p.ImpParms[n][y], kImpFields);
            // Whole and not negative: 25 passes, 25.5 and -1 do not.
            const double lic = p.ImpParms[n][y].LicNumUsers;
            ok = ok && lic >= 0 && lic == std::floor(lic);
        }
        checkAll(p.AdminParms[n], kAdminFields);
        checkAll(p.MgmtParms[n], kMgmtFields);
        checkAll(p.ProdParms[n], kProdFields);
        checkAll(p.DwnParms[n], kDwnFields);
        checkAll(p.StoParms[n], kStoFields);
    }
    return ok && p.CommonParms.NetworkUsrs >= 1 && p.SummaryParms.CostofFunds >= 0;
}

// Also re-entered from RollbackModel, so one outer call may make up to three runs, and modelsRan
// is then emitted after each nested run as well as the outer one.
RunOutcome RunAllModels() {
    ProcFrame frame(TraceCat::Model, kModule, "RunAllModels");
    HourglassGuard hourglass;

    RunOutcome outcome = RunOutcome::Failed;
    const auto steps = [&] {
        // The copy is refreshed only after every model has succeeded, so a failing parameter set
        // does not replace the last good one.
        if (RunModels(Parms(), Results(), static_cast<int16_t>(Prefs().DisplayUnits))) {
            SaveRollbackParms();
            outcome = RunOutcome::Ran;
        } else {
            outcome = RollbackModel();
        }
    };
    // With error trapping off, an exception leaves this function at once and the signal below is
    // not sent. With it on, the error is reported, the outcome is Failed and the views are still
    // told.
    if (!Switches().errorTrapping) {
        steps();
    } else {
        try {
            steps();
        } catch (const std::exception& e) {
            outcome = RunOutcome::Failed;
            ReportCaughtError(e, kModule, "RunAllModels", true, QString());
        }
    }

    // The open results views show the new figures.
    emit Events().modelsRan();
    return outcome;
}

void SaveRollbackParms() { SaveRollbackParms(Parms()); }

void SaveRollbackParms(const ParameterSet& p) {
    GuardedVoid(TraceCat::Model, kModule, "SaveRollbackParms",
                [&] { CopyToRollback(p, State().copy); });
}

RunOutcome RollbackModel() {
    return Guarded(TraceCat::Model, kModule, "RollbackModel", RunOutcome::Failed, [] {
        RunState& s = State();
        // Resets the stage on every way out, exceptions included, so the next failure starts again
        // with the rollback copy. Inner calls reset it too, which is harmless because an outer
        // call does not read the stage again after its run.
        struct ResetState {
            ~ResetState() { State().rollbackState = 0; }
        } reset;
        // The stage is raised before the run, so that a failure inside it lands in the next branch
        // instead of restoring the same copy again.
        if (s.rollbackState == 0) {
            s.rollbackState = 1;
            MsgBoxExclaim(DllLoadString(1049));
            CopyFromRollback(s.copy, Parms());
            // A run that needed the defaults (or failed) says so; one that ran is the rollback.
            const RunOutcome again = RunAllModels();
            // Only a plain Ran is renamed. If the nested run had to load the defaults, its
            // FellBackToDefaults passes through unchanged.
            return again == RunOutcome::Ran ? RunOutcome::RolledBack : again;
        }
        if (s.rollbackState == 1) {
            s.rollbackState = 2;
            MsgBoxExclaim(DllLoadString(1062) + DllLoadString(1063));
            LoadDefaultParameters();  // its result does not matter: the run shows what it gives
            const RunOutcome again = RunAllModels();
            return again == RunOutcome::Ran ? RunOutcome::FellBackToDefaults : again;
        }
        // Stage 2 means the defaults failed as well; returning here without another run ends the
        // recursion.
        return RunOutcome::Failed;
    });
}

const RollbackParms& RollbackCopy() { return State().copy; }

void RestoreRollbackCopy(const RollbackParms& copy) { State().copy = copy; }

bool ChangeRateRound(double& value, double oldRate, double newRate, int16_t decimals) {
    return Guarded(TraceCat::Model, kModule, "ChangeRateRound", false, [&] {
        RescaleValue(value, oldRate, newRate, decimals);
        return true;
    });
}

void ChangeParmsToExchangeRate(ParameterSet& p, double oldRate, double newRate) {
    GuardedVoid(TraceCat::Model, kModule, "ChangeParmsToExchangeRate", [&] {
        // Rounds to whole units: 45 at an old rate of 1 and a new rate of 1.25 is 56.25, stored as
        // 56. A later conversion starts from that rounded figure.
        const auto conv = [&](double& v) { RescaleValue(v, oldRate, newRate, 0); };
        conv(p.GlobalParms.AvgAdminSal);
        conv(p.GlobalParms.AvgUserSal);
        // Prices in years beyond the analysis period keep their old amounts, while the disk price
        // has no year and is converted once for each network.
        const int years = ImpYears(p);
        for (int n = 0; n < NumNetworks; ++n) {
            for (int y = 1; y <= years; ++y) {
                ImpParmsRec& I = p.ImpParms[n][y];
                conv(I.LicDollarsPerUser);
                conv(I.HardUpComputer);
                conv(I.HardUpStorage);
                conv(I.HardUpMemory);
                conv(I.HardUpOther);
                conv(I.SoftUpApps);
                conv(I.SoftUpUtils);
                conv(I.SoftUpBackup);
                conv(I.SoftUpOther);
                conv(I.AddTotalPlan);
                conv(I.AddTotalInst);
                conv(I.AddTraining);
                conv(I.AddNOSCost);
                conv(I.MaintAndSupp);
            }
            conv(p.StoParms[n].AvgCostPerHardDiskGB);
        }
    });
}

void ChangeParmsToExchangeRate(double oldRate, double newRate) {
    ChangeParmsToExchangeRate(Parms(), oldRate, newRate);
}

}  // namespace quillon
