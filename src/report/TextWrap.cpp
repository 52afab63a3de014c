// Word wrapping by a measure of width: lines broken at blanks, inside a word only where the word
// alone is wider than a line, indents kept; and the same cut at a number of lines with an
// ellipsis.

#include "report/TextWrap.h"

namespace quillon {

QStringList WrapTextToWidth(const QString& text, double width,
                            const std::function<double(const QString&)>& measure) {
    if (width <= 0 || measure(text) <= width) return {text};
    // The blanks that indent the text indent every line of it, unless they take half the line.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' ')) ++lead;
    const QString indent = text.left(lead);
    const QString cont = measure(indent) * 2 <= width ? indent : QString();
    const QStringList words = text.mid(lead).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    QStringList lines;
    QString line = indent;
    bool lineHasWord = false;
    for (QString word : words) {
        const QString joined = lineHasWord ? line + QLatin1Char(' ') + word : line + word;
        if (measure(joined) <= width) {
            line = joined;
            lineHasWord = true;
            continue;
        }
        if (lineHasWord) {
            lines << line;
            line = cont;
            lineHasWord = false;
        }
        // A word wider than a line of its own is broken where the line is full.
        while (word.size() > 1 && measure(line + word) > width) {
            qsizetype lo = 1, hi = word.size() - 1;  // the longest head that fits, at least 1
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (measure(line + word.left(mid)) <= width)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            if (lo > 1 && word[lo].isLowSurrogate()) --lo;  // a character is never split
            lines << line + word.left(lo);
            word = word.mid(lo);
            line = cont;
        }
        line += word;
        lineHasWord = true;
    }
    if (lineHasWord || lines.isEmpty()) lines << line;
    return lines;
}

QStringList WrapTextToLines(const QString& text, double width, int maxLines,
                            const std::function<double(const QString&)>& measure) {
    QStringList lines = WrapTextToWidth(text, width, measure);
    if (maxLines < 1 || lines.size() <= maxLines) return lines;
    // Past the last line the text is cut, and the cut is shown.
    lines = lines.mid(0, maxLines);
    const QString more(QChar(0x2026));
    QString& lastLine = lines.last();
    while (!lastLine.isEmpty() && measure(lastLine + more) > width) lastLine.chop(1);
    lastLine += more;
    return lines;
}

}  // namespace quillon
