/*
 * Splits tip texts at ":" and turns "|" into line feeds for the tooltip, and cuts toolbar lists
 * into one tip per button. The functions keep no state; the list parser works on its own copy,
 * which CutEntry shortens from the front.
 */
#include "shell/Tips.h"

namespace quillon {

namespace {
QString HintPart(const QString& tipText) {
    const qsizetype colon = tipText.indexOf(QLatin1Char(':'));
    return colon >= 0 ? tipText.mid(colon + 1) : tipText;
}

// Cuts the next entry (up to the next ":") off the list.
QString CutEntry(QString& list) {
    const qsizetype colon = list.indexOf(QLatin1Char(':'));
    QString entry;
    if (colon < 0) {
        entry = list;
        list.clear();
    } else {
        entry = list.left(colon);
        list.remove(0, colon + 1);
    }
    return entry;
}
}  // namespace

QString TipShownText(const QString& tipText) {
    QString t = HintPart(tipText);
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return t;
}

QString TipStatusText(const QString& tipText) {
    if (tipText.isEmpty() || tipText.contains(QLatin1Char('|'))) return QString();
    return HintPart(tipText);
}

QList<ToolbarButtonTip> ParseTooltipList(const QString& list, int count) {
    QList<ToolbarButtonTip> tips;
    QString rest = list;
    int gaps = 0;
    for (int i = 0; i < count; ++i) {
        QString entry = CutEntry(rest);
        // "New:Open::Save:" with count 3 gives groups 0, 0 and 1. A used-up list also yields empty
        // entries, so buttons beyond its end get empty text and a rising group number.
        if (i > 0 && entry.isEmpty()) {
            entry = CutEntry(rest);
            ++gaps;
        }
        tips.append({entry, gaps});
    }
    return tips;
}

QString StatusLineText(const QString& text, const QString& readyText) {
    return QStringLiteral(" ") + (text.isEmpty() ? readyText : text);
}

}  // namespace quillon
