// The catalogue of the inputs the sensitivity and risk analyses vary, and the checks of their
// ranges.

#include "risk/RiskInputs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/EstimatedInputs.h"
#include "support/DllLoadString.h"
#include "support/Util.h"

namespace quillon {

namespace {

// Index of one side's record in a NetArray. The comparison side has two possible slots: NosOther
// when the set names it, and NosExisting for any other value of ComparisonNetwork.
int NetOf(const ParameterSet& p, bool cmp) {
    if (!cmp) return NosCorvane;
    return p.ComparisonNetwork == NosOther ? NosOther : NosExisting;
}

// Bounds the year loop of ScaleImp: a NumYears of 0 still gives year 1, and a figure above
// MaxYears stops at MaxYears, so the loop stays within 1 to MaxYears.
int YearsOf(const ParameterSet& p) { return std::clamp(p.NumYears, 1, MaxYears); }

// One figure of a record of the set.
template <typename R, R ParameterSet::*Rec, double R::*F>
double GetOne(const ParameterSet& p) {
    return (p.*Rec).*F;
}
// The unnamed second parameter is the base set of RiskInput::set. An absolute figure needs no
// base, but the signature has to match so that value and percentage inputs can share one pointer
// type.
template <typename R, R ParameterSet::*Rec, double R::*F>
void SetOne(ParameterSet& p, const ParameterSet&, double v) {
    (p.*Rec).*F = v;
}

// One figure of a network's record.
template <typename R, NetArray<R> ParameterSet::*Rec, double R::*F, bool Cmp>
double GetNet(const ParameterSet& p) {
    return (p.*Rec)[NetOf(p, Cmp)].*F;
}
// The network is chosen from p itself, through the same NetOf call as in GetNet, so a get after a
// set on one set reads the figure just written.
template <typename R, NetArray<R> ParameterSet::*Rec, double R::*F, bool Cmp>
void SetNet(ParameterSet& p, const ParameterSet&, double v) {
    (p.*Rec)[NetOf(p, Cmp)].*F = v;
}

// The getter of the percentage inputs. A group has no single figure of its own, so its figure as
// entered is 100 by definition; a spread of 20 then gives 80 to 120 before the field range is
// applied.
double Hundred(const ParameterSet&) { return 100; }

// A group of figures of a network's record, scaled together.
template <typename R, size_t N>
using Fields = std::array<double R::*, N>;

// Reads from base and writes to p, so repeated calls do not compound: 110 followed by 90 leaves
// 0.9 of the entered figures, not 0.99. With p and base the same set the second call would scale
// figures already scaled.
template <typename R, NetArray<R> ParameterSet::*Rec, size_t N, const Fields<R, N>& F, bool Cmp>
void ScaleNet(ParameterSet& p, const ParameterSet& base, double v) {
    const int n = NetOf(base, Cmp);
    // At v = 100 the factor is exactly 1, so the products equal base's figures to the last bit.
    const double factor = v / 100;
    for (double R::*f : F) (p.*Rec)[n].*f = (base.*Rec)[n].*f * factor;
}

// A group of implementation figures of a network, every analysis year.
template <size_t N, const Fields<ImpParmsRec, N>& F, bool Cmp>
void ScaleImp(ParameterSet& p, const ParameterSet& base, double v) {
    const int n = NetOf(base, Cmp);
    const double factor = v / 100;
    // Years count from 1. Element 0 and the years after the analysis period are left in p as they
    // were.
    for (int y = 1; y <= YearsOf(base); ++y)
        for (double ImpParmsRec::*f : F) p.ImpParms[n][y].*f = base.ImpParms[n][y].*f * factor;
}

// These arrays are passed to the scaling templates by reference as template arguments, which
// requires objects with static storage. The length in the type must agree with the number given in
// AddNetworkInputs.
constexpr Fields<ImpParmsRec, 1> kLicPrice{&ImpParmsRec::LicDollarsPerUser};
constexpr Fields<ImpParmsRec, 1> kMaint{&ImpParmsRec::MaintAndSupp};
// The three figures take one common factor, so their proportions to each other stay as entered.
constexpr Fields<ImpParmsRec, 3> kImplement{&ImpParmsRec::AddTotalPlan, &ImpParmsRec::AddTotalInst,
                                            &ImpParmsRec::AddTraining};
constexpr Fields<AdminParmsRec, 6> kTaskTimes{
    &AdminParmsRec::TskTimeAddUsr, &AdminParmsRec::TskTimeModUsr, &AdminParmsRec::TskTimeDelUsr,
    &AdminParmsRec::TskTimeAssRes, &AdminParmsRec::TskTimeAssSec, &AdminParmsRec::TskTimeOther};
constexpr Fields<MgmtParmsRec, 9> kMgmtHours{
    &MgmtParmsRec::Server,   &MgmtParmsRec::Desktop, &MgmtParmsRec::SWLic,
    &MgmtParmsRec::Security, &MgmtParmsRec::SWDist,  &MgmtParmsRec::Virus,
    &MgmtParmsRec::PrintQ,   &MgmtParmsRec::Router,  &MgmtParmsRec::Other};
constexpr Fields<ProdParmsRec, 5> kProdHours{&ProdParmsRec::Email, &ProdParmsRec::Sched,
                                             &ProdParmsRec::Collab, &ProdParmsRec::DocMan,
                                             &ProdParmsRec::OnlineFrm};

// The ranges are set once the keys are complete (EstimatedInputRange).
RiskInput Value(const char* key, int32_t caption, double (*get)(const ParameterSet&),
                void (*set)(ParameterSet&, const ParameterSet&, double)) {
    return {QString::fromLatin1(key), DllLoadString(caption), RiskUnit::Value, {}, get, set};
}

// Takes no getter, unlike Value: Hundred serves every percentage input, and only the setter knows
// which figures are scaled.
RiskInput Percent(const char* key, int32_t caption,
                  void (*set)(ParameterSet&, const ParameterSet&, double)) {
    return {QString::fromLatin1(key), DllLoadString(caption), RiskUnit::Percent, {}, &Hundred, set};
}

// The inputs of one side (Corvane or the comparison network).
template <bool Cmp>
void AddNetworkInputs(QList<RiskInput>& list) {
    const QString prefix = QString::fromLatin1(Cmp ? "Comparison." : "Corvane.");
    const QString side = DllLoadString(Cmp ? StrId(23919) : StrId(23918));
    // Completes the key and caption before the input joins the list: "Maintenance" becomes
    // "Corvane.Maintenance" or "Comparison.Maintenance". The range lookup in BuildInputs depends
    // on the full key.
    const auto add = [&](RiskInput in) {
        in.key = prefix + in.key;
        in.caption = sPrint(side, {in.caption});
        list.append(in);
    };
    add(Percent("LicencePrice", StrId(23908), &ScaleImp<1, kLicPrice, Cmp>));
    add(Percent("Maintenance", StrId(23909), &ScaleImp<1, kMaint, Cmp>));
    add(Percent("Implementation", StrId(23910), &ScaleImp<3, kImplement, Cmp>));
    add(Percent("AdminTaskTimes", StrId(23911),
                &ScaleNet<AdminParmsRec, &ParameterSet::AdminParms, 6, kTaskTimes, Cmp>));
    add(Percent("ManagementHours", StrId(23912),
                &ScaleNet<MgmtParmsRec, &ParameterSet::MgmtParms, 9, kMgmtHours, Cmp>));
    add(Percent("ProductivityHours", StrId(23913),
                &ScaleNet<ProdParmsRec, &ParameterSet::ProdParms, 5, kProdHours, Cmp>));
    add(Value("DowntimeMinutes", StrId(23914),
              &GetNet<DwnParmsRec, &ParameterSet::DwnParms, &DwnParmsRec::DTminwksrvr, Cmp>,
              &SetNet<DwnParmsRec, &ParameterSet::DwnParms, &DwnParmsRec::DTminwksrvr, Cmp>));
    add(Value("DowntimeGrowth", StrId(23915),
              &GetNet<DwnParmsRec, &ParameterSet::DwnParms, &DwnParmsRec::incindwntim, Cmp>,
              &SetNet<DwnParmsRec, &ParameterSet::DwnParms, &DwnParmsRec::incindwntim, Cmp>));
    add(Value("AffectedUsers", StrId(23916),
              &GetNet<DwnParmsRec, &ParameterSet::DwnParms, &DwnParmsRec::usersunprod, Cmp>,
              &SetNet<DwnParmsRec, &ParameterSet::DwnParms, &DwnParmsRec::usersunprod, Cmp>));
    add(Value(
        "StoragePrice", StrId(23917),
        &GetNet<StoParmsRec, &ParameterSet::StoParms, &StoParmsRec::AvgCostPerHardDiskGB, Cmp>,
        &SetNet<StoParmsRec, &ParameterSet::StoParms, &StoParmsRec::AvgCostPerHardDiskGB, Cmp>));
}

// The order here matters beyond the tables: each run of the risk analysis takes one random number
// per input in this order, so inserting or moving an input changes the figures a given seed
// produces.
QList<RiskInput> BuildInputs() {
    QList<RiskInput> list;
    using C = CommonParmsRec;
    using G = GlobalParmsRec;
    using S = SummaryParmsRec;
    list.append(Value("Users", StrId(23900),
                      &GetOne<C, &ParameterSet::CommonParms, &C::NetworkUsrs>,
                      &SetOne<C, &ParameterSet::CommonParms, &C::NetworkUsrs>));
    list.append(Value("UserGrowth", StrId(23901),
                      &GetOne<C, &ParameterSet::CommonParms, &C::EstAnnUserGrwth>,
                      &SetOne<C, &ParameterSet::CommonParms, &C::EstAnnUserGrwth>));
    list.append(Value("AdminSalary", StrId(23902),
                      &GetOne<G, &ParameterSet::GlobalParms, &G::AvgAdminSal>,
                      &SetOne<G, &ParameterSet::GlobalParms, &G::AvgAdminSal>));
    list.append(Value("AdminSalaryGrowth", StrId(23903),
                      &GetOne<G, &ParameterSet::GlobalParms, &G::AnnAdminSalGwth>,
                      &SetOne<G, &ParameterSet::GlobalParms, &G::AnnAdminSalGwth>));
    list.append(Value("UserSalary", StrId(23904),
                      &GetOne<G, &ParameterSet::GlobalParms, &G::AvgUserSal>,
                      &SetOne<G, &ParameterSet::GlobalParms, &G::AvgUserSal>));
    list.append(Value("UserSalaryGrowth", StrId(23905),
                      &GetOne<G, &ParameterSet::GlobalParms, &G::AnnUserSalGwth>,
                      &SetOne<G, &ParameterSet::GlobalParms, &G::AnnUserSalGwth>));
    list.append(Value("CostOfFunds", StrId(23906),
                      &GetOne<S, &ParameterSet::SummaryParms, &S::CostofFunds>,
                      &SetOne<S, &ParameterSet::SummaryParms, &S::CostofFunds>));
    list.append(Value("StorageGrowth", StrId(23907),
                      &GetOne<C, &ParameterSet::CommonParms, &C::AnnStorageGrwth>,
                      &SetOne<C, &ParameterSet::CommonParms, &C::AnnStorageGrwth>));
    AddNetworkInputs<false>(list);
    AddNetworkInputs<true>(list);
    // The result is unwrapped without a test, so every key built above must be known to
    // EstimatedInputRange; a new input needs its range there too.
    for (RiskInput& in : list) in.range = EstimatedInputRange(in.key).value();
    return list;
}

// Up to 12 significant digits without trailing zeros, so 2.50 reads 2.5 and 1000000 stays 1000000
// rather than turning to exponent form.
QString Num(double v) { return QString::number(v, 'g', 12); }

}  // namespace

// The list is not changed after it is built, so references to it and the pointers FindRiskInput
// returns stay valid until the program ends.
const QList<RiskInput>& RiskInputs() {
    // Built on first use, after the string library is loaded, since the captions come from it.
    static const QList<RiskInput> inputs = BuildInputs();
    return inputs;
}

const RiskInput* FindRiskInput(const QString& key) {
    for (const RiskInput& in : RiskInputs())
        if (in.key.compare(key, Qt::CaseInsensitive) == 0) return &in;
    return nullptr;
}

RiskRangeRec DefaultRiskRange(const RiskInput& in, const ParameterSet& p, double spreadPercent) {
    const double likely = in.get(p);
    // The absolute value keeps low below high for a negative figure: -5 with a spread of 20 gives
    // d = 1 and the range -6 to -4. A figure of 0 gives a range of no width.
    const double d = std::fabs(likely) * spreadPercent / 100;
    RiskRangeRec r{in.key, likely - d, likely, likely + d};
    // The analysis's own figure stays the likely one even where the field would not take it.
    r.low = std::clamp(r.low, std::min(in.range.min, likely), likely);
    // With a field range of 0 to 100 and a spread of 20, a figure of 90 gives 72 to 100 instead of
    // 108. A figure of 120 gives 96 to 120, as the upper bound moves out to the figure. That also
    // keeps the clamp's bounds in order.
    r.high = std::clamp(r.high, likely, std::max(in.range.max, likely));
    return r;
}

// A stored range is returned exactly as it stands in the settings, its likely value included, even
// where the analysis's present figure differs. Only the default follows the figure in p.
RiskRangeRec RangeOfInput(const RiskInput& in, const ParameterSet& p) {
    for (const RiskRangeRec& r : p.Risk.ranges)
        if (r.key.compare(in.key, Qt::CaseInsensitive) == 0) return r;
    return DefaultRiskRange(in, p, p.Risk.spreadPercent);
}

int RiskInputDecimals(const RiskInput& in) {
    // A percentage input whose field has 0 decimals shows 1; a value input whose field has 3 keeps
    // 3.
    return std::max(in.range.decimals, in.unit == RiskUnit::Percent ? 1 : 2);
}

bool IsFixedInput(const RiskSettingsRec& s, const QString& key) {
    return std::any_of(s.fixed.cbegin(), s.fixed.cend(),
                       [&](const QString& k) { return k.compare(key, Qt::CaseInsensitive) == 0; });
}

bool HasOwnRange(const RiskSettingsRec& s, const QString& key) {
    return std::any_of(s.ranges.cbegin(), s.ranges.cend(), [&](const RiskRangeRec& r) {
        return r.key.compare(key, Qt::CaseInsensitive) == 0;
    });
}

RiskDrawKind DrawKindOf(const RiskInput& in, const ParameterSet& p) {
    // Fixed is tested first, so an input that is both held fixed and has its own range counts as
    // fixed. VariedRange tests in the same order, which keeps the kind and the range in step.
    if (IsFixedInput(p.Risk, in.key)) return RiskDrawKind::Fixed;
    return HasOwnRange(p.Risk, in.key) ? RiskDrawKind::OwnRange : RiskDrawKind::Spread;
}

RiskRangeRec VariedRange(const RiskInput& in, const ParameterSet& p) {
    if (IsFixedInput(p.Risk, in.key)) {
        // For a percentage input this is 100, so setting it reproduces the entered figures.
        const double v = in.get(p);
        return {in.key, v, v, v};
    }
    return RangeOfInput(in, p);
}

// Collects every problem instead of stopping at the first, so that all of them can be shown at
// once.
QStringList RiskSettingsProblems(const RiskSettingsRec& s) {
    QStringList problems;
    if (!(s.runs >= RiskMinRuns && s.runs <= RiskMaxRuns))
        problems << sPrint(DllLoadString(StrId(23926)),
                           {Num(RiskMinRuns), Num(RiskMaxRuns), Num(s.runs)});
    // Written as a negated test of the permitted range because comparisons with NaN are false: a
    // NaN spread is thus reported rather than let through.
    if (!(s.spreadPercent >= 0 && s.spreadPercent <= RiskMaxSpreadPercent))
        problems << sPrint(DllLoadString(StrId(23927)),
                           {Num(RiskMaxSpreadPercent), Num(s.spreadPercent)});
    for (int i = 0; i < s.ranges.size(); ++i) {
        const RiskRangeRec& r = s.ranges[i];
        const RiskInput* in = FindRiskInput(r.key);
        // Without a known input there is neither a caption nor a field range to check against, so
        // the key is reported as stored and the other checks are skipped.
        if (!in) {
            problems << sPrint(DllLoadString(StrId(23921)), {r.key});
            continue;
        }
        bool twice = false;
        // Looks only at earlier entries, so the first of a repeated key is checked as usual and
        // each later one is reported. RangeOfInput would use just the first.
        for (int j = 0; j < i; ++j)
            if (s.ranges[j].key.compare(r.key, Qt::CaseInsensitive) == 0) twice = true;
        if (twice) {
            problems << sPrint(DllLoadString(StrId(23925)), {in->caption});
            continue;
        }
        // Has to come before the comparisons below, which a NaN would pass unnoticed.
        if (!std::isfinite(r.low) || !std::isfinite(r.likely) || !std::isfinite(r.high)) {
            problems << sPrint(DllLoadString(StrId(23928)), {in->caption});
            continue;
        }
        // The two order checks are independent: 5, 3, 1 is reported twice, once for low above
        // likely and once for likely above high.
        if (r.low > r.likely)
            problems << sPrint(DllLoadString(StrId(23922)),
                               {in->caption, Num(r.low), Num(r.likely)});
        if (r.likely > r.high)
            problems << sPrint(DllLoadString(StrId(23923)),
                               {in->caption, Num(r.likely), Num(r.high)});
        for (double v : {r.low, r.likely, r.high})
            if (v < in->range.min || v > in->range.max) {
                problems << sPrint(DllLoadString(StrId(23924)),
                                   {in->caption, Num(v), Num(in->range.min), Num(in->range.max)});
                // One message per range is enough: the first of low, likely and high outside the
                // field range is named.
                break;
            }
    }
    // A key found in both the fixed list and the ranges is not a problem; holding fixed takes
    // precedence.
    for (int i = 0; i < s.fixed.size(); ++i) {
        const RiskInput* in = FindRiskInput(s.fixed[i]);
        if (!in) {
            problems << sPrint(DllLoadString(StrId(23921)), {s.fixed[i]});
            continue;
        }
        for (int j = 0; j < i; ++j)
            if (s.fixed[j].compare(s.fixed[i], Qt::CaseInsensitive) == 0) {
                problems << sPrint(DllLoadString(StrId(24030)), {in->caption});
                // Stops at the first earlier match, so a key listed three times gives two
                // problems, not three.
                break;
            }
    }
    return problems;
}

bool ApplyRiskSettings(ParameterSet& p, const RiskSettingsRec& s, QString* message) {
    // The check runs before p is touched, so settings are taken whole or not at all.
    const QStringList problems = RiskSettingsProblems(s);
    if (!problems.isEmpty()) {
        // The caller may pass nullptr when the reason is not wanted. On success *message is left
        // as it was.
        if (message)
            *message =
                DllLoadString(StrId(23920)) + QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
        return false;
    }
    // Replaces the whole record: ranges and fixed inputs set earlier are dropped unless s holds
    // them too.
    p.Risk = s;
    return true;
}

}  // namespace quillon
