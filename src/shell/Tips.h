#pragma once
// Tip texts and toolbar tooltip lists. A control's tip text holds an optional part before ":" and
// the hint after it; "|" in a hint is a line break. A tooltip list is a run of entries each ended
// by ":", where an empty entry marks the gap between two button groups.

#include <QList>
#include <QString>

namespace quillon {

// What the tooltip shows: the part after the first ":" (the whole text when there is none), with
// every "|" turned into a line feed.
QString TipShownText(const QString& tipText);
// What the status line shows when the mouse enters the control: the same part, or empty when the
// text is empty or contains "|" (multi-line tips stay off the status line).
QString TipStatusText(const QString& tipText);

struct ToolbarButtonTip {
    QString text;   // tooltip and status text
    int group = 0;  // number of gaps before the button
    bool operator==(const ToolbarButtonTip&) const = default;
};
// The tooltips and group numbers of count buttons cut from a tooltip list.
QList<ToolbarButtonTip> ParseTooltipList(const QString& list, int count);

// The status-line text of UpdateStatusLine: " " + text, or " " + readyText when text is empty.
QString StatusLineText(const QString& text, const QString& readyText);

}  // namespace quillon
