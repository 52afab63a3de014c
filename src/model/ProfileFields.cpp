// The stored fields' shared texts and the field walk that compares two parameter sets field by
// field, named by section and key.
#include "model/ProfileFields.h"

#include <cmath>

#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Util.h"

namespace quillon {

namespace profile_fields {

constexpr int32_t kStrCorrection = StrId(23056);

// The wording comes from the string library, which receives the values in this fixed order;
// swapping two arguments would mislabel the message without any error.
QString CorrectionLine(const QString& section, const QString& key, const QString& before,
                       const QString& after) {
    return sPrint(DllLoadString(kStrCorrection), {section, key, before, after});
}

// Nan and the infinities are caught first, which leaves only finite values for the numeric format.
QString NumberText(double v) {
    if (std::isnan(v)) return QStringLiteral("nan");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Fifteen significant digits hide the binary tail of a double: 0.1 shows as 0.1, where
    // seventeen digits would give 0.10000000000000001.
    return QString::number(v, 'g', 15);
}

}  // namespace profile_fields

using namespace profile_fields;

// ---- Field walk --------------------------------------------------------------------------------

namespace {

// Hands over each pair, equal or not; picking out the differences is left to the visitor.
template <typename R, size_t N>
void VisitFields(const R& a, const R& b, const QString& section,
                 const std::array<Field<R>, N>& fields, const QString& keySuffix,
                 const ParameterPairVisitor& visit) {
    for (const Field<R>& f : fields)
        visit(section, QLatin1String(f.key) + keySuffix, a.*f.member, b.*f.member);
}

// For the records held once per network. The implementation figures have a year level too and need
// their own loop.
template <typename R, size_t N>
void VisitNetworks(const NetArray<R>& a, const NetArray<R>& b, const SectionNames& sections,
                   const std::array<Field<R>, N>& fields, const ParameterPairVisitor& visit) {
    for (int n = 0; n < NumNetworks; ++n)
        VisitFields(a[n], b[n], QLatin1String(sections[n]), fields, QString(), visit);
}

}  // namespace

// Walks the numeric profile fields only. The comparison network, its name, the number of years,
// the customer record and the risk settings are not visited, so two sets can differ under
// operator== while each visited pair is equal.
void VisitParameterPairs(const ParameterSet& a, const ParameterSet& b,
                         const ParameterPairVisitor& visit) {
    VisitFields(a.CommonParms, b.CommonParms, kCommonParms, kCommonFields, QString(), visit);
    VisitFields(a.GlobalParms, b.GlobalParms, kGlobalParms, kGlobalFields, QString(), visit);
    // Covers all MaxYears years whatever NumYears is in either set, so a visitor also sees years
    // that lie outside the analysis.
    for (int n = 0; n < NumNetworks; ++n)
        for (int y = 1; y <= MaxYears; ++y)
            VisitFields(a.ImpParms[n][y], b.ImpParms[n][y], QLatin1String(kImpSections[n]),
                        kImpFields, QString::number(y), visit);
    VisitNetworks(a.AdminParms, b.AdminParms, kAdminSections, kAdminFields, visit);
    VisitNetworks(a.MgmtParms, b.MgmtParms, kMgmtSections, kMgmtFields, visit);
    VisitNetworks(a.ProdParms, b.ProdParms, kProdSections, kProdFields, visit);
    VisitNetworks(a.DwnParms, b.DwnParms, kDwnSections, kDwnFields, visit);
    VisitNetworks(a.StoParms, b.StoParms, kStoSections, kStoFields, visit);
    visit(kSummary, QStringLiteral("CostofFunds"), a.SummaryParms.CostofFunds,
          b.SummaryParms.CostofFunds);
}

}  // namespace quillon
