#pragma once
// A real spreadsheet in the tests: LibreOffice headless opens a workbook with recalculation on
// load forced (its cached values do not count), recalculates every formula and saves the result
// as a flat OpenDocument spreadsheet, which is read back here: every sheet's cells (their values,
// the text shown and whether they hold a formula) and the workbook names. Each call has a profile
// of its own in a fresh folder, so tests running side by side never share one, and a machine
// installed with
// --no-install-recommends needs nothing beyond libreoffice-calc-nogui.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <optional>

namespace quillon::testing_support {

struct SpreadsheetCell {
    std::optional<double> value;  // a number (or a boolean as 1 or 0)
    bool formula = false;
    QString text;  // the text shown, as the flat file holds it
};

struct RecalculatedWorkbook {
    QString error;  // empty when LibreOffice ran and its file was read
    // sheet name -> (row, column from 0) -> cell
    QHash<QString, QHash<QPair<int, int>, SpreadsheetCell>> sheets;
    // workbook name -> sheet, row, column
    struct Target {
        QString sheet;
        int row = 0, col = 0;
    };
    QHash<QString, Target> names;

    const SpreadsheetCell* cell(const QString& sheet, int row, int col) const {
        auto s = sheets.constFind(sheet);
        if (s == sheets.cend()) return nullptr;
        auto c = s->constFind({row, col});
        return c == s->cend() ? nullptr : &*c;
    }
    std::optional<double> named(const QString& name) const {
        if (!names.contains(name)) return std::nullopt;
        const Target t = names.value(name);
        const SpreadsheetCell* c = cell(t.sheet, t.row, t.col);
        return c ? c->value : std::nullopt;
    }
};

// "$'Sheet name'.$B$26" -> sheet, row, column.
inline bool ParseOdfAddress(QString a, RecalculatedWorkbook::Target& t) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\$?(?:'((?:[^']|'')*)'|([^.]*))\.\$?([A-Z]+)\$?(\d+))"));
    const QRegularExpressionMatch m = re.match(a);
    if (!m.hasMatch()) return false;
    t.sheet = m.captured(1).isEmpty()
                  ? m.captured(2)
                  : m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    int col = 0;
    for (QChar ch : m.captured(3)) col = col * 26 + (ch.unicode() - 'A' + 1);
    t.col = col - 1;
    t.row = m.captured(4).toInt() - 1;
    return true;
}

inline RecalculatedWorkbook ReadFlatSpreadsheet(const QString& path) {
    RecalculatedWorkbook wb;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        wb.error = QStringLiteral("no recalculated file: ") + path;
        return wb;
    }
    QXmlStreamReader x(&f);
    QString sheet;
    // Conditional formats whose style shows a fixed text (a number format of text alone): the
    // text a cell shows when its value meets the condition, which the file's text of the cell
    // (in the cell's own format) does not give.
    QHash<QString, QString> textFormats;  // number format name -> its text, for text alone
    QString numberFormat;                 // the number format being read
    bool numberFormatTextOnly = true;
    QHash<QString, QString> styleFormats;  // cell style name -> its number format
    struct Conditional {
        RecalculatedWorkbook::Target first, last;
        QString op;
        double limit = 0;
        QString style;
    };
    QList<Conditional> conditionals;
    QString conditionalRange;
    int row = 0, col = 0, rowRepeat = 1;
    QList<QPair<int, SpreadsheetCell>> rowCells;  // the cells of the row being read
    while (!x.atEnd()) {
        x.readNext();
        const QStringView n = x.name();
        if (x.isStartElement()) {
            const QXmlStreamAttributes a = x.attributes();
            if (n == u"table" && x.namespaceUri().endsWith(u"table:1.0")) {
                sheet = a.value(QStringLiteral("table:name")).toString();
                if (sheet.isEmpty()) sheet = a.value(QStringLiteral("name")).toString();
                row = 0;
            } else if (n == u"table-row") {
                const QString r = a.value(QStringLiteral("table:number-rows-repeated")).toString();
                rowRepeat = r.isEmpty() ? 1 : r.toInt();
                col = 0;
                rowCells.clear();
            } else if (n == u"table-cell" || n == u"covered-table-cell") {
                const QString r =
                    a.value(QStringLiteral("table:number-columns-repeated")).toString();
                const int repeat = r.isEmpty() ? 1 : r.toInt();
                SpreadsheetCell c;
                c.formula = a.hasAttribute(QStringLiteral("table:formula"));
                const QString type = a.value(QStringLiteral("office:value-type")).toString();
                if (type == QLatin1String("boolean"))
                    c.value = a.value(QStringLiteral("office:boolean-value")) == u"true" ? 1 : 0;
                else if (a.hasAttribute(QStringLiteral("office:value")))
                    c.value = a.value(QStringLiteral("office:value")).toDouble();
                const bool any =
                    c.formula || c.value.has_value() || type == QLatin1String("string");
                // The shown text: the paragraphs of the cell (lines joined by "\n"), with the
                // runs of spaces the file holds as elements.
                int depth = 1;
                int paragraphs = 0;
                int inParagraph = 0;
                while (depth > 0 && !x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement()) {
                        ++depth;
                        if (x.name() == u"p") {
                            if (paragraphs++ > 0) c.text += QLatin1Char('\n');
                            ++inParagraph;
                        } else if (x.name() == u"s" && inParagraph) {
                            const QString count =
                                x.attributes().value(QStringLiteral("text:c")).toString();
                            c.text +=
                                QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
                        } else if (x.name() == u"tab" && inParagraph) {
                            c.text += QLatin1Char('\t');
                        }
                    }
                    if (x.isEndElement()) {
                        --depth;
                        if (x.name() == u"p") --inParagraph;
                    }
                    if (x.isCharacters() && inParagraph) c.text += x.text();
                }
                if (any)
                    for (int k = 0; k < repeat && k < 1024; ++k) rowCells.append({col + k, c});
                col += repeat;
            } else if (x.namespaceUri().endsWith(u"datastyle:1.0") && n.endsWith(u"-style")) {
                numberFormat = a.value(QStringLiteral("style:name")).toString();
                numberFormatTextOnly = true;
            } else if (!numberFormat.isEmpty() && x.namespaceUri().endsWith(u"datastyle:1.0")) {
                if (n == u"text")
                    textFormats[numberFormat] += x.readElementText();
                else
                    numberFormatTextOnly = false;
            } else if (n == u"style" && a.value(QStringLiteral("style:family")) == u"table-cell") {
                const QString format = a.value(QStringLiteral("style:data-style-name")).toString();
                styleFormats.insert(a.value(QStringLiteral("style:name")).toString(), format);
                if (a.hasAttribute(QStringLiteral("style:display-name")))
                    styleFormats.insert(a.value(QStringLiteral("style:display-name")).toString(),
                                        format);
            } else if (n == u"conditional-format") {
                conditionalRange =
                    a.value(QStringLiteral("calcext:target-range-address")).toString();
            } else if (n == u"condition" && !conditionalRange.isEmpty()) {
                static const QRegularExpression cond(
                    QStringLiteral(R"(^(<=|>=|<|>|=)(-?[0-9.Ee+-]+)$)"));
                const QRegularExpressionMatch m =
                    cond.match(a.value(QStringLiteral("calcext:value")).toString());
                Conditional c;
                const QStringList ends = conditionalRange.split(QLatin1Char(':'));
                if (m.hasMatch() && ParseOdfAddress(ends.first(), c.first) &&
                    ParseOdfAddress(ends.last(), c.last)) {
                    c.op = m.captured(1);
                    c.limit = m.captured(2).toDouble();
                    c.style = a.value(QStringLiteral("calcext:apply-style-name")).toString();
                    conditionals << c;
                }
            } else if (n == u"named-range" || n == u"named-expression") {
                RecalculatedWorkbook::Target t;
                if (ParseOdfAddress(a.value(QStringLiteral("table:cell-range-address")).toString(),
                                    t))
                    wb.names.insert(a.value(QStringLiteral("table:name")).toString(), t);
            }
        } else if (x.isEndElement() && x.namespaceUri().endsWith(u"datastyle:1.0") &&
                   n.endsWith(u"-style")) {
            if (!numberFormatTextOnly) textFormats.remove(numberFormat);
            numberFormat.clear();
        } else if (x.isEndElement() && n == u"table-row") {
            for (int k = 0; k < rowRepeat && (k < 1 || !rowCells.isEmpty()); ++k)
                for (const auto& [c, cell] : rowCells) wb.sheets[sheet].insert({row + k, c}, cell);
            row += rowRepeat;
        }
    }
    if (x.hasError()) wb.error = path + QStringLiteral(": ") + x.errorString();
    for (const Conditional& c : conditionals) {
        const QString format = styleFormats.value(c.style);
        if (!textFormats.contains(format)) continue;
        auto cells = wb.sheets.find(c.first.sheet);
        if (cells == wb.sheets.end()) continue;
        for (auto it = cells->begin(); it != cells->end(); ++it) {
            const auto [r, k] = it.key();
            if (r < c.first.row || r > c.last.row || k < c.first.col || k > c.last.col ||
                !it->value)
                continue;
            const double v = *it->value;
            const bool met = c.op == u"<="   ? v <= c.limit
                             : c.op == u">=" ? v >= c.limit
                             : c.op == u"<"  ? v < c.limit
                             : c.op == u">"  ? v > c.limit
                                             : v == c.limit;
            if (met) it->text = textFormats.value(format);
        }
    }
    return wb;
}

// Recalculates the workbook in LibreOffice headless and reads the result back.
inline RecalculatedWorkbook RecalculateWithLibreOffice(const QString& workbook) {
    RecalculatedWorkbook wb;
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("profile"));
    QDir().mkpath(profile + QStringLiteral("/user"));
    // Recalculation on load: always, for Excel files and for OpenDocument ones.
    QFile xcu(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!xcu.open(QIODevice::WriteOnly)) {
        wb.error = QStringLiteral("cannot write the LibreOffice profile");
        return wb;
    }
    xcu.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    xcu.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The shown texts in the formats' own separators whatever the machine's locale, and nothing
    // read from or written to the user's home.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), dir.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("--headless"), QStringLiteral("--norestore"),
             QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
             QStringLiteral("--convert-to"), QStringLiteral("fods"), QStringLiteral("--outdir"),
             out, workbook});
    if (!p.waitForStarted(30000)) {
        wb.error = QStringLiteral("soffice did not start (libreoffice-calc-nogui installed?)");
        return wb;
    }
    if (!p.waitForFinished(240000) || p.exitCode() != 0) {
        wb.error = QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(p.readAll());
        p.kill();
        p.waitForFinished(5000);
        return wb;
    }
    const QString fods =
        out + QLatin1Char('/') + QFileInfo(workbook).completeBaseName() + QStringLiteral(".fods");
    wb = ReadFlatSpreadsheet(fods);
    if (!wb.error.isEmpty())
        wb.error += QStringLiteral("; soffice said: ") + QString::fromLocal8Bit(p.readAll());
    return wb;
}

}  // namespace quillon::testing_support
