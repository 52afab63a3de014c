#pragma once
// Reading reports back with positions: the lines and words of every page with their boxes (in
// points, from the top left) through poppler's pdftotext -bbox-layout, and the text a second
// extractor (pypdf, which reads the fonts' text maps as they are) finds.

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace quillon::testing_support {

struct PdfWord {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QString text;
};

struct PdfLine {
    double x0 = 0, y0 = 0;
    QList<PdfWord> words;
    QString text() const {
        QStringList t;
        for (const PdfWord& w : words) t << w.text;
        return t.join(QLatin1Char(' '));
    }
};

struct PdfPageLayout {
    double width = 0, height = 0;
    QList<PdfLine> lines;  // in the order poppler reads them
};

inline QList<PdfPageLayout> PdfLayout(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    QList<PdfPageLayout> pages;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    const auto num = [&](const char* name) {
        return xml.attributes().value(QLatin1String(name)).toDouble();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("page")) {
            pages.append({num("width"), num("height"), {}});
        } else if (name == QLatin1String("line") && !pages.isEmpty()) {
            pages.last().lines.append({num("xMin"), num("yMin"), {}});
        } else if (name == QLatin1String("word") && !pages.isEmpty() &&
                   !pages.last().lines.isEmpty()) {
            PdfWord w{num("xMin"), num("yMin"), num("xMax"), num("yMax"), QString()};
            w.text = xml.readElementText();
            pages.last().lines.last().words.append(w);
        }
    }
    return pages;
}

// The text of each page as pypdf extracts it; empty when pypdf cannot read the file.
inline QStringList PypdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, pypdf\n"
                            "r = pypdf.PdfReader(sys.argv[1])\n"
                            "sys.stdout.write('\\f'.join(p.extract_text() for p in r.pages))\n"),
             path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
}

}  // namespace quillon::testing_support
