#pragma once
// The rules of the parameter-entry windows that need no window: which tabs a profile window shows
// and the page behind each, the year-selector items, the industry choice of the customer dialog,
// the analysis-period items and the box text of the current-network checks.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

// The tabs of a window: one caption per tab and the page number each tab shows.
struct TabLayout {
    QStringList captions;
    QList<int> pages;
    bool operator==(const TabLayout&) const = default;
};

// The tabs of a profile window that compares networks: the "existing" set when the existing
// network is compared (comparisonNetwork 1), the "other" set otherwise. With the all-pages switch
// every page of allPages keeps a tab, captioned from whichever set names it.
TabLayout ComparisonTabs(const QStringList& existingCaps, const QList<int>& existingPages,
                         const QStringList& otherCaps, const QList<int>& otherPages,
                         int comparisonNetwork, bool allTabs, const QList<int>& allPages);

// The tabs of the implementation profile window (pages 0, 1, 2 networks, 4 current network),
// from the caption texts of the string table.
struct ImplementationTabTexts {
    QString currentOnly;  // "Current network profile"
    QString existing;     // "Corvane|Existing network|Current network profile"
    QString otherBefore;  // "Corvane|"
    QString otherAfter;   // "|Current network profile"
    QString allPages;     // "Corvane|Existing Network|Other|Current Network Profile"
};
TabLayout ImplementationTabs(const ImplementationTabTexts& texts, bool currentNetworkMode,
                             bool documentModified, bool allTabs, int comparisonNetwork,
                             const QString& otherName);

// "Today", then "Year 1" .. "Year <numYears - 1>" (item index = model year - 1).
QStringList YearSelectorItems(int numYears, const QString& today, const QString& year);

// The item the record's industry selects: the first item with exactly that text; otherwise the
// last item ("Other") for a non-empty industry and the third item for an empty one.
int IndustryItemFor(const QStringList& items, const QString& industry);

// Analysis period: NumYears 4 -> item 0, 5 -> 1, anything else -> 2; and back 0 -> 4, 1 -> 5,
// anything else -> 6.
int PeriodItemForYears(int numYears);
int YearsForPeriodItem(int item);

// The network the administration window's second page edits: the existing network when the
// compared name is the existing network's name, the other network otherwise.
int AdminComparedNetwork(const QString& netCompareName, const QString& existingName);

// The box of the current-network checks: the field's sentence, a line break, then
// "The value must be between <Min> and <Max>." with grouped numbers.
QString CommonCheckText(const QString& sentence, const QString& between, const QString& andWord,
                        double min, double max, int decimals, const QString& lineBreak);

}  // namespace quillon
