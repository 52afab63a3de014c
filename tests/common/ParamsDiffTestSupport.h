#pragma once
// Test support: the first field in which two parameter sets (or two international settings)
// differ, by name, so that a failed comparison says where instead of only "false".
//
//   Qt Test:    const std::string d = ParamsDifference(Parms(), before);
//               QVERIFY2(d.empty(), d.c_str());
//   GoogleTest: EXPECT_EQ(ParamsDifference(Parms(), before), "");
//
// Both are empty exactly when the records compare equal with ==. The numeric parameters are
// walked with the profile reader's own field list, so they are named by section and key as the
// data file stores them.

#include <QString>
#include <string>

#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "support/Format.h"

namespace quillon::testsupport {

namespace paramsdiff_detail {

inline QString Number(double v) { return QString::number(v, 'g', 17); }

inline std::string Line(const QString& field, const QString& actual, const QString& expected) {
    return (QStringLiteral("first difference: ") + field + QStringLiteral(": actual ") + actual +
            QStringLiteral(", expected ") + expected)
        .toStdString();
}

inline std::string Quoted(const QString& field, const QString& actual, const QString& expected) {
    const QChar q = QLatin1Char('"');
    return Line(field, q + actual + q, q + expected + q);
}

}  // namespace paramsdiff_detail

// Empty when actual == expected; otherwise the first differing field with both values.
inline std::string ParamsDifference(const ParameterSet& actual, const ParameterSet& expected) {
    using namespace paramsdiff_detail;
    if (actual == expected) return {};
    if (actual.ComparisonNetwork != expected.ComparisonNetwork)
        return Line(QStringLiteral("ComparisonNetwork"), QString::number(actual.ComparisonNetwork),
                    QString::number(expected.ComparisonNetwork));
    if (actual.NumYears != expected.NumYears)
        return Line(QStringLiteral("NumYears"), QString::number(actual.NumYears),
                    QString::number(expected.NumYears));
    if (actual.NetCompareName != expected.NetCompareName)
        return Quoted(QStringLiteral("NetCompareName"), actual.NetCompareName,
                      expected.NetCompareName);

    std::string found;
    VisitParameterPairs(
        actual, expected, [&](const QString& section, const QString& key, double a, double b) {
            // Not a != b: two NaNs differ for == as well.
            if (found.empty() && !(a == b))
                found = Line(QLatin1Char('[') + section + QStringLiteral("] ") + key, Number(a),
                             Number(b));
        });
    if (!found.empty()) return found;

    const CustomerRec& ca = actual.Customer;
    const CustomerRec& cb = expected.Customer;
    const auto text = [](const char* key, const QString& a, const QString& b) {
        return a == b ? std::string()
                      : Quoted(QStringLiteral("[Company] ") + QLatin1String(key), a, b);
    };
    for (const std::string& d :
         {text("Name", ca.Name, cb.Name), text("Company", ca.Company, cb.Company),
          text("Adr0", ca.Adr[0], cb.Adr[0]), text("Adr1", ca.Adr[1], cb.Adr[1]),
          text("Adr2", ca.Adr[2], cb.Adr[2]), text("Phone", ca.Phone, cb.Phone),
          text("Fax", ca.Fax, cb.Fax), text("Industry", ca.Industry, cb.Industry),
          text("Preparer0", ca.Preparer[0], cb.Preparer[0]),
          text("Preparer1", ca.Preparer[1], cb.Preparer[1]),
          text("Preparer2", ca.Preparer[2], cb.Preparer[2]),
          text("Preparer3", ca.Preparer[3], cb.Preparer[3])})
        if (!d.empty()) return d;
    // Only the unused year 0 of the implementation records is left.
    return "the parameter sets differ in year 0 of the implementation records, which no file "
           "stores";
}

// Empty when actual == expected; otherwise the first differing key of the international
// settings with both values.
inline std::string IntlDifference(const IntlSettings& actual, const IntlSettings& expected) {
    using namespace paramsdiff_detail;
    if (actual == expected) return {};
    const auto text = [](const char* key, const QString& a, const QString& b) {
        return a == b ? std::string() : Quoted(QLatin1String(key), a, b);
    };
    const auto number = [](const char* key, double a, double b) {
        return a == b ? std::string() : Line(QLatin1String(key), Number(a), Number(b));
    };
    for (const std::string& d :
         {text("sCountry", actual.sCountry, expected.sCountry),
          number("iCountry", actual.iCountry, expected.iCountry),
          number("Rate", actual.Rate, expected.Rate),
          number("PrevRate", actual.PrevRate, expected.PrevRate),
          text("sCurrency", actual.sCurrency, expected.sCurrency),
          number("iCurrency", actual.iCurrency, expected.iCurrency),
          text("sThousand", actual.sThousand, expected.sThousand),
          text("sDecimal", actual.sDecimal, expected.sDecimal),
          text("Thou", actual.Thou, expected.Thou), text("Mil", actual.Mil, expected.Mil),
          text("Bil", actual.Bil, expected.Bil), text("Date", actual.Date, expected.Date)})
        if (!d.empty()) return d;
    return "the international settings differ in a field this comparison does not know";
}

}  // namespace quillon::testsupport
