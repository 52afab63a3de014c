// The repair of the text maps (ToUnicode CMaps) of the PDF files the reports write: each entry
// that names U+0009 for the blank's glyph is set to U+0020 in place, at the same length.

#include "report/PdfTextMaps.h"

#include <QList>
#include <QPair>

namespace quillon {

namespace {

// The hex strings and brackets of a CMap section: (offset, token).
QList<QPair<qsizetype, QByteArray>> CMapTokens(const QByteArray& pdf, qsizetype from,
                                               qsizetype to) {
    QList<QPair<qsizetype, QByteArray>> tokens;
    for (qsizetype i = from; i < to; ++i) {
        const char c = pdf[i];
        if (c == '[' || c == ']') {
            tokens.append({i, QByteArray(1, c)});
        } else if (c == '<') {
            const qsizetype end = pdf.indexOf('>', i);
            if (end < 0 || end >= to) break;
            tokens.append({i, pdf.mid(i, end - i + 1)});
            i = end;
        }
    }
    return tokens;
}

// The offsets of the destinations that name U+0009 in the tokens of a bfchar section (source,
// destination) or a bfrange section (first, last, then a destination, the first of a run, or
// an array of destinations).
QList<qsizetype> TabDestinations(const QList<QPair<qsizetype, QByteArray>>& tokens, bool range) {
    static const QByteArray tab("<0009>");
    QList<qsizetype> found;
    for (qsizetype i = 0; i < tokens.size();) {
        if (!range) {
            if (i + 1 < tokens.size() && tokens[i + 1].second == tab) found << tokens[i + 1].first;
            i += 2;
            continue;
        }
        if (i + 2 >= tokens.size()) break;
        if (tokens[i + 2].second == "[") {
            qsizetype j = i + 3;
            for (; j < tokens.size() && tokens[j].second != "]"; ++j)
                if (tokens[j].second == tab) found << tokens[j].first;
            i = j + 1;
        } else {
            // A run of one code only: a longer run starting at U+0009 goes on with other control
            // codes and is left as it is.
            if (tokens[i + 2].second == tab && tokens[i].second == tokens[i + 1].second)
                found << tokens[i + 2].first;
            i += 3;
        }
    }
    return found;
}

}  // namespace

int RepairPdfBlankGlyphs(QByteArray& pdf) {
    static const QByteArray blank("<0020>");
    int changed = 0;
    const auto repair = [&](qsizetype at) {
        pdf.replace(at, blank.size(), blank);
        ++changed;
    };
    qsizetype at = 0;
    while ((at = pdf.indexOf("begincmap", at)) >= 0) {
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0) break;
        for (const char* kind : {"bfchar", "bfrange"}) {
            const QByteArray open = QByteArray("begin") + kind, close = QByteArray("end") + kind;
            qsizetype s = at;
            while ((s = pdf.indexOf(open, s)) >= 0 && s < end) {
                const qsizetype e = pdf.indexOf(close, s);
                if (e < 0 || e > end) break;
                for (const qsizetype offset :
                     TabDestinations(CMapTokens(pdf, s + open.size(), e), close == "endbfrange"))
                    repair(offset);
                s = e;
            }
        }
        at = end;
    }
    return changed;
}

}  // namespace quillon
