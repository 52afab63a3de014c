/*
 * Maps each parameter an entry field edits to the text descriptor of that field, and turns
 * descriptors into numeric ranges that can be enforced. A caller passes a pointer to member to
 * TagOf, hands the result to RangeOfTag and gives that range to ClampToRange; Fit in Params.cpp
 * chains the three this way. The lookup tables are constant, and the one piece of shared state is
 * a table of parsed ranges, built on first use and only read afterwards. A parameter without a
 * descriptor yields nullptr, which becomes the range 0 to 0, so clamping with it would force the
 * value to 0.
 */
#include "model/ParamRanges.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace quillon {

namespace {

template <typename R>
using Entry = std::pair<double R::*, const char*>;

// Linear search by member pointer; the first match wins. N is deduced from the array, so a row can
// be added to a table without keeping a count. A new record field without a row compiles, but
// comes back as nullptr here.
template <typename R, size_t N>
const char* Find(const Entry<R> (&table)[N], double R::*m) {
    for (const auto& e : table)
        if (e.first == m) return e.second;
    return nullptr;
}

const Entry<GlobalParmsRec> kGlobal[] = {
    {&GlobalParmsRec::AvgAdminSal, FieldTag::Salary},
    {&GlobalParmsRec::AnnAdminSalGwth, FieldTag::Percent},
    {&GlobalParmsRec::AvgUserSal, FieldTag::Salary},
    {&GlobalParmsRec::AnnUserSalGwth, FieldTag::Percent},
};

// Users and storage take the range that a new analysis may hold before its questions are
// answered (zero allowed).
const Entry<CommonParmsRec> kCommon[] = {
    {&CommonParmsRec::NetworkUsrs, FieldTag::UsersWhileTyping},
    {&CommonParmsRec::EstAnnUserGrwth, FieldTag::Percent},
    {&CommonParmsRec::Hx2and3, FieldTag::Count},
    {&CommonParmsRec::FerrowLanServer, FieldTag::Count},
    {&CommonParmsRec::FerrowLanMan, FieldTag::Count},
    {&CommonParmsRec::OstrandServer, FieldTag::Count},
    {&CommonParmsRec::Other, FieldTag::Count},
    {&CommonParmsRec::TotalStorage, FieldTag::StorageWhileTyping},
    {&CommonParmsRec::AvgUsedStorage, FieldTag::Percent},
    {&CommonParmsRec::AnnStorageGrwth, FieldTag::Percent},
};

const Entry<ImpParmsRec> kImp[] = {
    {&ImpParmsRec::LicNumUsers, FieldTag::Licences},
    {&ImpParmsRec::LicDollarsPerUser, FieldTag::Money},
    {&ImpParmsRec::HardUpComputer, FieldTag::Money},
    {&ImpParmsRec::HardUpStorage, FieldTag::Money},
    {&ImpParmsRec::HardUpMemory, FieldTag::Money},
    {&ImpParmsRec::HardUpOther, FieldTag::Money},
    {&ImpParmsRec::SoftUpApps, FieldTag::Money},
    {&ImpParmsRec::SoftUpUtils, FieldTag::Money},
    {&ImpParmsRec::SoftUpBackup, FieldTag::Money},
    {&ImpParmsRec::SoftUpOther, FieldTag::Money},
    {&ImpParmsRec::AddTotalPlan, FieldTag::Money},
    {&ImpParmsRec::AddTotalInst, FieldTag::Money},
    {&ImpParmsRec::AddTraining, FieldTag::Money},
    {&ImpParmsRec::AddNOSCost, FieldTag::Money},
    {&ImpParmsRec::MaintAndSupp, FieldTag::Money},
};

// Task times are in minutes and stop at 1440, one day (24 * 60); the yearly task counts have their
// own limit.
const Entry<AdminParmsRec> kAdmin[] = {
    {&AdminParmsRec::TskTimeAddUsr, FieldTag::MinutesPerTask},
    {&AdminParmsRec::TskTimeModUsr, FieldTag::MinutesPerTask},
    {&AdminParmsRec::TskTimeDelUsr, FieldTag::MinutesPerTask},
    {&AdminParmsRec::TskTimeAssRes, FieldTag::MinutesPerTask},
    {&AdminParmsRec::TskTimeAssSec, FieldTag::MinutesPerTask},
    {&AdminParmsRec::TskTimeOther, FieldTag::MinutesPerTask},
    {&AdminParmsRec::NumTimAddUsr, FieldTag::TaskCount},
    {&AdminParmsRec::NumTimModUsr, FieldTag::TaskCount},
    {&AdminParmsRec::NumTimDelUsr, FieldTag::TaskCount},
    {&AdminParmsRec::NumTimAssRes, FieldTag::TaskCount},
    {&AdminParmsRec::NumTimAssSec, FieldTag::TaskCount},
    {&AdminParmsRec::NumTimOther, FieldTag::TaskCount},
    {&AdminParmsRec::NumSvrs, FieldTag::Count},
    {&AdminParmsRec::AnnIncInTsks, FieldTag::Percent},
};

const Entry<MgmtParmsRec> kMgmt[] = {
    {&MgmtParmsRec::Server, FieldTag::PersonHours},
    {&MgmtParmsRec::Desktop, FieldTag::PersonHours},
    {&MgmtParmsRec::SWLic, FieldTag::PersonHours},
    {&MgmtParmsRec::Security, FieldTag::PersonHours},
    {&MgmtParmsRec::SWDist, FieldTag::PersonHours},
    {&MgmtParmsRec::Virus, FieldTag::PersonHours},
    {&MgmtParmsRec::PrintQ, FieldTag::PersonHours},
    {&MgmtParmsRec::Router, FieldTag::PersonHours},
    {&MgmtParmsRec::Other, FieldTag::PersonHours},
    {&MgmtParmsRec::AnnIncHrPerYr, FieldTag::Percent},
};

// HoursPerMonth stops at 744, the hours of a 31-day month (31 * 24), and allows one decimal.
const Entry<ProdParmsRec> kProd[] = {
    {&ProdParmsRec::Email, FieldTag::HoursPerMonth},
    {&ProdParmsRec::Sched, FieldTag::HoursPerMonth},
    {&ProdParmsRec::Collab, FieldTag::HoursPerMonth},
    {&ProdParmsRec::DocMan, FieldTag::HoursPerMonth},
    {&ProdParmsRec::OnlineFrm, FieldTag::HoursPerMonth},
    {&ProdParmsRec::UserUsingNewApps, FieldTag::AppUsers},
};

// usersunprod is a part of a whole, so it takes Share (0 to 100); incindwntim is a change, so it
// takes Percent, which goes down to -100 and up to 500.
const Entry<DwnParmsRec> kDwn[] = {
    {&DwnParmsRec::DTminwksrvr, FieldTag::MinutesPerWeek},
    {&DwnParmsRec::usersunprod, FieldTag::Share},
    {&DwnParmsRec::incindwntim, FieldTag::Percent},
};

// The storage window has the three fields for Corvane, the disk price for the existing network
// and the price and compression for the other network.
const Entry<StoParmsRec> kStoCorvane[] = {
    {&StoParmsRec::AvgCostPerHardDiskGB, FieldTag::DiskPrice},
    {&StoParmsRec::SavingsFromSubAlloc, FieldTag::Percent},
    {&StoParmsRec::SavingsFromCompress, FieldTag::Percent},
};
const Entry<StoParmsRec> kStoExisting[] = {
    {&StoParmsRec::AvgCostPerHardDiskGB, FieldTag::DiskPrice},
};
const Entry<StoParmsRec> kStoOther[] = {
    {&StoParmsRec::AvgCostPerHardDiskGB, FieldTag::DiskPrice},
    {&StoParmsRec::SavingsFromCompress, FieldTag::Percent},
};

}  // namespace

// Splitting keeps empty parts, so the positions stay fixed: 2 is the minimum, 3 the maximum, 5 the
// decimals. "tnm|1|0.1|99999|1|2|:" gives 0.1 to 99999 with 2 decimals. A text with fewer than
// seven parts gives the default range 0 to 0, and a number that does not parse reads as 0.
FieldRange RangeOfTag(QStringView tag) {
    const QList<QStringView> parts = tag.split(QLatin1Char('|'));
    FieldRange r;
    if (parts.size() < 7) return r;
    r.min = parts[2].toDouble();
    r.max = parts[3].toDouble();
    r.decimals = parts[5].toInt();
    return r;
}

namespace {

struct ParsedTag {
    const char* tag;
    FieldRange range;
};

// Every descriptor of FieldTag with its range, parsed on first use: an open checks several
// hundred stored values against them.
const std::array<ParsedTag, 19>& ParsedTags() {
    // The array size must equal the number of rows. A larger size would leave entries with a null
    // tag, which the strcmp pass in RangeOfTag must not meet.
    static const std::array<ParsedTag, 19> table = [] {
        std::array<ParsedTag, 19> t{{
            {FieldTag::Money, {}},
            {FieldTag::Salary, {}},
            {FieldTag::Percent, {}},
            {FieldTag::Share, {}},
            {FieldTag::MinutesPerWeek, {}},
            {FieldTag::HoursPerMonth, {}},
            {FieldTag::MinutesPerTask, {}},
            {FieldTag::Licences, {}},
            {FieldTag::Count, {}},
            {FieldTag::TaskCount, {}},
            {FieldTag::PersonHours, {}},
            {FieldTag::AppUsers, {}},
            {FieldTag::DiskPrice, {}},
            {FieldTag::CostOfFunds, {}},
            {FieldTag::ExchangeRate, {}},
            {FieldTag::Users, {}},
            {FieldTag::UsersWhileTyping, {}},
            {FieldTag::Storage, {}},
            {FieldTag::StorageWhileTyping, {}},
        }};
        // The QString argument selects the QStringView overload. The const char* overload would
        // call ParsedTags again while this table is still being initialised.
        for (ParsedTag& p : t) p.range = RangeOfTag(QString::fromLatin1(p.tag));
        return t;
    }();
    return table;
}

}  // namespace

FieldRange RangeOfTag(const char* tag) {
    if (!tag) return {};
    const auto& table = ParsedTags();
    // Pointers first: TagOf hands out the FieldTag pointers themselves, so they match here without
    // comparing text.
    for (const ParsedTag& p : table)
        if (p.tag == tag) return p.range;
    // Catches an equal descriptor text stored at another address; equal text means an equal range,
    // whichever entry matches.
    for (const ParsedTag& p : table)
        if (std::strcmp(p.tag, tag) == 0) return p.range;
    // A descriptor outside the table is parsed anew on every call.
    return RangeOfTag(QString::fromLatin1(tag));
}

const char* TagOf(double GlobalParmsRec::*m) { return Find(kGlobal, m); }
const char* TagOf(double CommonParmsRec::*m) { return Find(kCommon, m); }
const char* TagOf(double ImpParmsRec::*m) { return Find(kImp, m); }
const char* TagOf(double AdminParmsRec::*m) { return Find(kAdmin, m); }
const char* TagOf(double MgmtParmsRec::*m) { return Find(kMgmt, m); }
const char* TagOf(double ProdParmsRec::*m) { return Find(kProd, m); }
const char* TagOf(double DwnParmsRec::*m) { return Find(kDwn, m); }
// The network matters because the storage pages differ: SavingsFromCompress has a descriptor for
// Corvane and the other network, but gives nullptr for the existing one. Any number other than
// NosCorvane or NosExisting uses the other network's table.
const char* TagOf(int network, double StoParmsRec::*m) {
    if (network == NosCorvane) return Find(kStoCorvane, m);
    if (network == NosExisting) return Find(kStoExisting, m);
    return Find(kStoOther, m);
}
const char* TagOf(double SummaryParmsRec::*m) {
    return m == &SummaryParmsRec::CostofFunds ? FieldTag::CostOfFunds : nullptr;
}

// Only the bounds are applied; range.decimals is ignored, so 2.7 stays 2.7 in a field without
// decimals. With Percent, 600 becomes 500 and returns true, while 20 stays and returns false.
bool ClampToRange(double& value, const FieldRange& range, double fallback) {
    const double before = value;
    // Must come before the bounds: comparisons with nan are false, so a nan would pass both
    // untouched. The fallback then goes through the same bounds.
    if (std::isnan(value)) value = std::isnan(fallback) ? range.min : fallback;
    if (value < range.min) value = range.min;
    if (value > range.max) value = range.max;
    // The same bits: a nan fallback or a -0 are no change worth reporting, a nan value is.
    return std::isnan(before) || value != before;
}

}  // namespace quillon
