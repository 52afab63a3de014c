// The field walk of the parameter set and the test helper built on it: every stored number is
// visited once under its section and key, and a difference is named by that key.

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <functional>
#include <limits>

#include "../common/ParamsDiffTestSupport.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"

using namespace quillon;
using quillon::testsupport::IntlDifference;
using quillon::testsupport::ParamsDifference;

namespace {

template <typename R>
constexpr int Doubles() {
    static_assert(sizeof(R) % sizeof(double) == 0);
    return static_cast<int>(sizeof(R) / sizeof(double));
}

// A field added to a record but not to the profile reader's list would be neither saved nor
// compared: the walk must visit as many numbers as the records hold.
TEST(ParameterWalk, VisitsEveryNumberOnceUnderItsOwnKey) {
    const ParameterSet p = ParameterSet::BuiltInDefaults();
    int visits = 0;
    QSet<QString> keys;
    VisitParameterPairs(p, p, [&](const QString& section, const QString& key, double a, double b) {
        ++visits;
        keys.insert(section + QLatin1Char('/') + key);
        EXPECT_EQ(a, b);
    });
    const int expected =
        Doubles<CommonParmsRec>() + Doubles<GlobalParmsRec>() +
        NumNetworks * MaxYears * Doubles<ImpParmsRec>() +
        NumNetworks * (Doubles<AdminParmsRec>() + Doubles<MgmtParmsRec>() +
                       Doubles<ProdParmsRec>() + Doubles<DwnParmsRec>() + Doubles<StoParmsRec>()) +
        Doubles<SummaryParmsRec>();
    EXPECT_EQ(visits, expected);
    EXPECT_EQ(keys.size(), visits);  // no key twice
}

TEST(ParamsDifference, NamesTheFirstDifferingField) {
    struct Case {
        const char* what;
        std::function<void(ParameterSet&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"equal sets", [](ParameterSet&) {}, ""},
        {"a yearly figure",
         [](ParameterSet& p) { p.ImpParms[NosExisting][3].LicDollarsPerUser = 99; },
         "first difference: [ImpExisting] LicDollarsPerUser3: actual 99, expected 100"},
        {"a network record",
         [](ParameterSet& p) { p.StoParms[NosOther].SavingsFromCompress = 12.5; },
         "first difference: [StoOther] SavingsFromCompress: actual 12.5, expected 0"},
        {"the first of two changes",
         [](ParameterSet& p) {
             p.GlobalParms.AvgUserSal = 1;
             p.SummaryParms.CostofFunds = 2;
         },
         "first difference: [Global Parameters] AvgUserSal: actual 1, expected 52000"},
        {"the number of years", [](ParameterSet& p) { p.NumYears = 4; },
         "first difference: NumYears: actual 4, expected 6"},
        {"a customer text", [](ParameterSet& p) { p.Customer.Preparer[2] = QStringLiteral("Jo"); },
         "first difference: [Company] Preparer2: actual \"Jo\", expected \"\""},
        {"the unused year 0", [](ParameterSet& p) { p.ImpParms[NosCorvane][0].LicNumUsers = 1; },
         "the parameter sets differ in year 0 of the implementation records, which no file "
         "stores"},
        // NaN is unequal to itself for ==, so the helper must not call such sets equal.
        {"not a number on both sides",
         [](ParameterSet& p) { p.DwnParms[NosCorvane].incindwntim = std::nan(""); },
         "first difference: [DwnHX4] incindwntim: actual nan, expected nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParameterSet actual = ParameterSet::BuiltInDefaults();
        ParameterSet expected = actual;
        c.change(actual);
        if (std::string(c.what) == "not a number on both sides") c.change(expected);
        EXPECT_EQ(ParamsDifference(actual, expected), c.message);
    }
}

TEST(IntlDifference, NamesTheFirstDifferingKey) {
    IntlSettings a, b;
    EXPECT_EQ(IntlDifference(a, b), "");
    a.Rate = 1.5;
    a.Date = QStringLiteral("Long Date");
    EXPECT_EQ(IntlDifference(a, b), "first difference: Rate: actual 1.5, expected 1");
    a.Rate = 1;
    EXPECT_EQ(IntlDifference(a, b),
              "first difference: Date: actual \"Long Date\", expected \"Short Date\"");
}

}  // namespace
