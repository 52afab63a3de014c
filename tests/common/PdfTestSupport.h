#pragma once
// Reading reports back: page count and page texts of a PDF through poppler's tools.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace quillon::testing_support {

inline QString RunTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// 0 when the file is not a readable PDF.
inline int PdfPageCount(const QString& path) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

// The text of one page (from 1), laid out as printed.
inline QString PdfPageText(const QString& path, int page) {
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
}

inline QStringList PdfPages(const QString& path) {
    QStringList pages;
    const int n = PdfPageCount(path);
    for (int i = 1; i <= n; ++i) pages << PdfPageText(path, i);
    return pages;
}

}  // namespace quillon::testing_support
