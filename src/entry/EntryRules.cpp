/*
 * Turns parameter values and caption texts into what the entry windows display, and a selector
 * position back into a number of years. Nothing is kept between calls, so the caller passes the
 * current mode, network and texts each time. The page numbers in a layout identify pages and are
 * not tab positions: they may skip, as in 0, 2, 4.
 */
#include "entry/EntryRules.h"

#include <algorithm>

#include "model/Params.h"
#include "support/Format.h"

namespace quillon {

TabLayout ComparisonTabs(const QStringList& existingCaps, const QList<int>& existingPages,
                         const QStringList& otherCaps, const QList<int>& otherPages,
                         int comparisonNetwork, bool allTabs, const QList<int>& allPages) {
    if (allTabs) {
        TabLayout all;
        for (int k : allPages) {
            // A page in both sets takes the existing caption; a page in neither keeps its tab with
            // an empty caption. value() also gives an empty text when a caption list is shorter
            // than its page list.
            const qsizetype e = existingPages.indexOf(k);
            const qsizetype o = otherPages.indexOf(k);
            all.captions << (e >= 0   ? existingCaps.value(e)
                             : o >= 0 ? otherCaps.value(o)
                                      : QString());
            all.pages << k;
        }
        return all;
    }
    if (comparisonNetwork == 2) return {otherCaps, otherPages};
    return {existingCaps, existingPages};
}

TabLayout ImplementationTabs(const ImplementationTabTexts& texts, bool currentNetworkMode,
                             bool documentModified, bool allTabs, int comparisonNetwork,
                             const QString& otherName) {
    if (currentNetworkMode && !documentModified) return {{texts.currentOnly}, {4}};
    if (allTabs) {
        QStringList caps = texts.allPages.split(QLatin1Char('|'));
        // Part 2 belongs to page 2, the other network; the size check avoids indexing past a text
        // with fewer parts.
        if (caps.size() > 2) caps[2] = otherName;
        return {caps, {0, 1, 2, 4}};
    }
    if (comparisonNetwork == 2)
        return {(texts.otherBefore + otherName + texts.otherAfter).split(QLatin1Char('|')),
                {0, 2, 4}};
    return {texts.existing.split(QLatin1Char('|')), {0, 1, 4}};
}

QStringList YearSelectorItems(int numYears, const QString& today, const QString& year) {
    QStringList items{today};
    // With numYears 4 this adds years 1 to 3, four items in all; with 1 or less only today
    // remains.
    for (int k = 1; k <= numYears - 1; ++k) items << year + QLatin1Char(' ') + QString::number(k);
    return items;
}

int IndustryItemFor(const QStringList& items, const QString& industry) {
    if (items.isEmpty()) return -1;
    const int exact = static_cast<int>(items.indexOf(industry));
    if (exact >= 0) return exact;
    if (!industry.isEmpty()) return static_cast<int>(items.size()) - 1;
    // An empty industry takes index 2, or the last item of a shorter list: two items give index 1.
    return std::min<int>(2, static_cast<int>(items.size()) - 1);
}

// Years other than 4 and 5 share item 2, so 7 comes back from YearsForPeriodItem as 6.
int PeriodItemForYears(int numYears) {
    if (numYears == 4) return 0;
    if (numYears == 5) return 1;
    return 2;
}

int YearsForPeriodItem(int item) {
    if (item == 0) return 4;
    if (item == 1) return 5;
    return 6;
}

int AdminComparedNetwork(const QString& netCompareName, const QString& existingName) {
    return netCompareName == existingName ? NosExisting : NosOther;
}

QString CommonCheckText(const QString& sentence, const QString& between, const QString& andWord,
                        double min, double max, int decimals, const QString& lineBreak) {
    const auto d = static_cast<int16_t>(decimals);
    return sentence + lineBreak + between + QLatin1Char(' ') + Fmt(min, d, true) + andWord +
           QLatin1Char(' ') + Fmt(max, d, true) + QLatin1Char('.');
}

}  // namespace quillon
