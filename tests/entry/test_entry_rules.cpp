// Window-free rules of the entry windows: tab layouts, year items, industry choice, analysis
// period and the current-network box text.

#include <gtest/gtest.h>

#include "entry/EntryRules.h"
#include "support/Format.h"

using namespace quillon;

namespace {

// Calls each rule with literal captions, page numbers and names, and compares the whole returned
// value, so a changed caption, page or order fails the test. Caption lists pair with page lists by
// position: with pages {0, 1, 3} the third caption belongs to page 3, not page 2. The tests are
// independent of each other; the one on separators alone changes shared program state and puts it
// back.
const QStringList kExisting{"Corvane", "Existing network", "User salary"};
const QStringList kOther{"Corvane", "NetPro", "User salary"};

// Captions are joined with bars. The third and fourth texts are the two ends around a network
// name, so "NetPro" gives "Corvane|NetPro|Current network profile". In the last text the "Other"
// entry gives way to that name. The capitals differ between the texts, which shows in the results
// which one was used.
ImplementationTabTexts ImpTexts() {
    return {"Current network profile", "Corvane|Existing network|Current network profile",
            "Corvane|", "|Current network profile",
            "Corvane|Existing Network|Other|Current Network Profile"};
}

}  // namespace

TEST(EntryRules, ComparisonTabsFollowTheComparedNetwork) {
    EXPECT_EQ(ComparisonTabs(kExisting, {0, 1, 3}, kOther, {0, 2, 3}, 1, false, {0, 1, 2, 3}),
              (TabLayout{kExisting, {0, 1, 3}}));
    EXPECT_EQ(ComparisonTabs(kExisting, {0, 1, 3}, kOther, {0, 2, 3}, 2, false, {0, 1, 2, 3}),
              (TabLayout{kOther, {0, 2, 3}}));
    // All pages: every page keeps a tab, in page order, named from either set.
    EXPECT_EQ(ComparisonTabs(kExisting, {0, 1, 3}, kOther, {0, 2, 3}, 2, true, {0, 1, 2, 3}),
              (TabLayout{{"Corvane", "Existing network", "NetPro", "User salary"}, {0, 1, 2, 3}}));
    // A page neither set names gets an empty caption (productivity's existing page).
    EXPECT_EQ(
        ComparisonTabs({"Corvane", "User salary"}, {0, 3}, kOther, {0, 2, 3}, 1, true, {0, 1, 2, 3})
            .captions,
        (QStringList{"Corvane", "", "NetPro", "User salary"}));
}

TEST(EntryRules, ImplementationTabs) {
    const auto t = ImpTexts();
    EXPECT_EQ(ImplementationTabs(t, true, false, false, 2, "NetPro"),
              (TabLayout{{"Current network profile"}, {4}}));
    // Current-network mode with unsaved changes shows the full set; so does the all-pages
    // switch, which then wins over the comparison.
    EXPECT_EQ(ImplementationTabs(t, true, true, false, 2, "NetPro"),
              (TabLayout{{"Corvane", "NetPro", "Current network profile"}, {0, 2, 4}}));
    // With network 1 the fixed caption "Existing network" is used and the name passed in does not
    // appear.
    EXPECT_EQ(ImplementationTabs(t, false, false, false, 1, "Existing NOS"),
              (TabLayout{{"Corvane", "Existing network", "Current network profile"}, {0, 1, 4}}));
    EXPECT_EQ(ImplementationTabs(t, false, false, true, 1, "Lantern"),
              (TabLayout{{"Corvane", "Existing Network", "Lantern", "Current Network Profile"},
                         {0, 1, 2, 4}}));
    // Without unsaved changes, current-network mode wins even over the all-pages switch, leaving
    // page 4 alone.
    EXPECT_EQ(ImplementationTabs(t, true, false, true, 1, "Lantern").pages, QList<int>{4});
}

TEST(EntryRules, YearSelectorItems) {
    // The count includes the item for today, so 5 ends at "Year 4".
    EXPECT_EQ(YearSelectorItems(5, "Today", "Year"),
              (QStringList{"Today", "Year 1", "Year 2", "Year 3", "Year 4"}));
    EXPECT_EQ(YearSelectorItems(1, "Today", "Year"), QStringList{"Today"});
}

TEST(EntryRules, IndustryChoice) {
    const QStringList items{"Banking ", "Communications", "Computing and Electronics", "Legal",
                            "Other"};
    struct Case {
        const char* industry;
        int item;
    };
    // Matching is exact in case and trailing space: "Banking" misses "Banking " and falls to
    // "Other", item 4. An empty industry gives item 2.
    const Case cases[] = {{"Banking ", 0}, {"Banking", 4}, {"Legal", 3}, {"legal", 4},
                          {"", 2},         {"Other", 4},   {"Mining", 4}};
    for (const Case& c : cases) EXPECT_EQ(IndustryItemFor(items, c.industry), c.item) << c.industry;
    EXPECT_EQ(IndustryItemFor({}, "Legal"), -1);
    // Item 2 does not exist in this short list, so the empty industry lands on "Other".
    EXPECT_EQ(IndustryItemFor({"A", "Other"}, ""), 1);
}

TEST(EntryRules, AnalysisPeriod) {
    // Years outside 4 to 6 share item 2 with 6, so 3 would come back as 6.
    const int years[] = {3, 4, 5, 6, 0, 9};
    const int items[] = {2, 0, 1, 2, 2, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PeriodItemForYears(years[i]), items[i]) << years[i];
    EXPECT_EQ(YearsForPeriodItem(0), 4);
    EXPECT_EQ(YearsForPeriodItem(1), 5);
    EXPECT_EQ(YearsForPeriodItem(2), 6);
    EXPECT_EQ(YearsForPeriodItem(-1), 6);
}

TEST(EntryRules, AdminComparedNetwork) {
    EXPECT_EQ(AdminComparedNetwork("Existing NOS", "Existing NOS"), 1);
    EXPECT_EQ(AdminComparedNetwork("NetPro", "Existing NOS"), 2);
    EXPECT_EQ(AdminComparedNetwork("", "Existing NOS"), 2);
}

TEST(EntryRules, CommonCheckTextUsesTheSeparators) {
    // The settings are shared by the whole process. EXPECT checks continue after a failure, so the
    // restore at the end is still reached; an ASSERT here could skip it.
    const IntlSettings saved = Intl();
    EXPECT_EQ(CommonCheckText("Users.", "The value must be between", " and", 1, 999999, 0, "\r\n"),
              "Users.\r\nThe value must be between 1 and 999,999.");
    Intl().sThousand = ".";
    Intl().sDecimal = ",";
    // The argument after the limits is the number of decimals: with 1, the upper limit 99999
    // becomes "99.999,0".
    EXPECT_EQ(CommonCheckText("GB.", "The value must be between", " and", 0.1, 99999, 1, "\n"),
              "GB.\nThe value must be between 0,1 and 99.999,0.");
    Intl() = saved;
}
