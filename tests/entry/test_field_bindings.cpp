// The binding tables of the profile windows and the loops that load and write back through them.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "entry/FieldBindings.h"
#include "support/DllLoadString.h"

using namespace quillon;

namespace {

std::string FieldName(const BindingGroup& g, int index) {
    return std::string("tnm") + g.name + std::to_string(g.first + index);
}

}  // namespace

// Each field takes the descriptor that opening an analysis applies to its figure, so a figure
// the window accepts is never changed by the next open (and the reverse).
TEST(FieldBindings, EveryFieldHasTheDescriptorOfItsFigure) {
    for (const WindowBindings& w : bindings::kWindows) {
        for (const BindingGroup& g : w.groups) {
            const std::vector<int> networks = g.network == ComparedNetwork
                                                  ? std::vector<int>{NosExisting, NosOther}
                                                  : std::vector<int>{g.network};
            for (size_t i = 0; i < g.fields.size(); ++i) {
                const FieldBinding& b = g.fields[i];
                SCOPED_TRACE(std::string(w.window) + " " + FieldName(g, int(i)));
                ASSERT_NE(b.tag, nullptr);
                EXPECT_GT(b.maxLength, 0);
                for (int n : networks) {
                    const char* range = RangeTagOf(b.parm, n);
                    ASSERT_NE(range, nullptr) << "network " << n;
                    EXPECT_STREQ(b.tag, range) << "network " << n;
                }
            }
        }
    }
}

// Within a window every field has a name of its own and every figure one field, so no load or
// write-back of one field is overwritten by another.
TEST(FieldBindings, EachFieldAndEachFigureOncePerWindow) {
    for (const WindowBindings& w : bindings::kWindows) {
        SCOPED_TRACE(w.window);
        std::set<std::string> names;
        // A figure: its network (records without networks share one) and its member.
        std::vector<std::pair<int, ParmMember>> figures;
        for (const BindingGroup& g : w.groups) {
            for (size_t i = 0; i < g.fields.size(); ++i) {
                EXPECT_TRUE(names.insert(FieldName(g, int(i))).second) << FieldName(g, int(i));
                const ParmMember& m = g.fields[i].parm;
                const bool perNetwork = !std::holds_alternative<double GlobalParmsRec::*>(m) &&
                                        !std::holds_alternative<double CommonParmsRec::*>(m) &&
                                        !std::holds_alternative<double SummaryParmsRec::*>(m);
                const std::pair<int, ParmMember> figure{perNetwork ? g.network : 99, m};
                for (const auto& seen : figures)
                    EXPECT_FALSE(seen == figure) << FieldName(g, int(i)) << " repeats a figure";
                figures.push_back(figure);
            }
        }
    }
}

TEST(FieldBindings, BoundFigureFollowsTheRecordAndNetwork) {
    ParameterSet p;
    ImpParmsRec year{};
    const BindingTarget existing{&p, NosExisting, nullptr};
    const BindingTarget other{&p, NosOther, &year};
    using namespace bindings;
    // The compared page follows the target's network; Corvane's page does not.
    EXPECT_EQ(BoundParm(existing, kAdm[1], kAdm[1].fields[12]), &p.AdminParms[NosExisting].NumSvrs);
    EXPECT_EQ(BoundParm(other, kAdm[1], kAdm[1].fields[12]), &p.AdminParms[NosOther].NumSvrs);
    EXPECT_EQ(BoundParm(other, kAdm[0], kAdm[0].fields[0]),
              &p.AdminParms[NosCorvane].TskTimeAddUsr);
    EXPECT_EQ(BoundParm(other, kAdm[2], kAdm[2].fields[0]), &p.GlobalParms.AvgAdminSal);
    EXPECT_EQ(BoundParm(other, kSto[2], kSto[2].fields[1]),
              &p.StoParms[NosOther].SavingsFromCompress);
    EXPECT_EQ(BoundParm(other, kMan[1], kMan[1].fields[9]),
              &p.MgmtParms[NosExisting].AnnIncHrPerYr);
    EXPECT_EQ(BoundParm(other, kSum[0], kSum[0].fields[0]), &p.SummaryParms.CostofFunds);
    EXPECT_EQ(BoundParm(other, kImp[6], kImp[6].fields[7]), &p.CommonParms.TotalStorage);
    // Implementation figures live in the record the window edits, not in the parameter set.
    EXPECT_EQ(BoundParm(other, kImp[3], kImp[3].fields[12]), &year.MaintAndSupp);
    EXPECT_EQ(BoundParm(existing, kImp[3], kImp[3].fields[12]), nullptr);
    EXPECT_EQ(BoundParm({}, kSum[0], kSum[0].fields[0]), nullptr);
}

TEST(FieldBindings, LoadAndWriteBackByPage) {
    ASSERT_TRUE(StringLibraryLoad(QString(QUILLON_PROGRAM_DIR) + QStringLiteral("/QUILLONX.so")));
    // Downtime: three runs of network figures and the salary page.
    std::deque<PlainTnmField> plain;
    std::vector<BoundField> fields;
    for (const BindingGroup& g : bindings::kDwn)
        for (const FieldBinding& b : g.fields) {
            plain.emplace_back(QString::fromLatin1(b.tag));
            fields.push_back({&plain.back(), &g, &b});
        }
    ParameterSet p;
    p.DwnParms[NosOther].DTminwksrvr = 12.6;
    p.GlobalParms.AvgUserSal = 41000;
    LoadBoundFields(fields, {&p});
    EXPECT_EQ(plain[6].text(), QStringLiteral("13"));
    EXPECT_EQ(plain[9].text(), QStringLiteral("41000"));

    // Page 2 only: the changed field goes back, the untouched one keeps its exact figure, and
    // the other pages are left alone.
    plain[7].setText(QStringLiteral("35"));
    plain[9].setText(QStringLiteral("45000"));
    p.DwnParms[NosOther].DTminwksrvr = 99;
    SaveBoundFields(fields, {&p}, 2);
    EXPECT_EQ(p.DwnParms[NosOther].DTminwksrvr, 12.6);
    EXPECT_EQ(p.DwnParms[NosOther].usersunprod, 35);
    EXPECT_EQ(p.GlobalParms.AvgUserSal, 41000);
    SaveBoundFields(fields, {&p});
    EXPECT_EQ(p.GlobalParms.AvgUserSal, 45000);

    // Loading one page leaves the fields of the others as they are.
    p.GlobalParms.AvgUserSal = 1;
    p.DwnParms[NosCorvane].usersunprod = 7;
    LoadBoundFields(fields, {&p}, 0);
    EXPECT_EQ(plain[1].text(), QStringLiteral("7"));
    EXPECT_EQ(plain[9].text(), QStringLiteral("45000"));
}
