#include "workbook/Workbook.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "model/Models.h"
#include "model/Params.h"
#include "results/ViewTable.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/ProgramPart.h"
#include "workbook/Formula.h"
#include "workbook/WorkbookFile.h"
#include "workbook/WorkbookLayout.h"

namespace quillon {

namespace {

// A text as a number format shows it literally.
QString Literal(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('"'));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The money format of the international settings: the symbol where FmtCurrency puts it.
QString MoneyFormat() {
    const IntlSettings& s = Intl();
    const QString n = QStringLiteral("#,##0");
    switch (s.iCurrency) {
    case 0: return Literal(s.sCurrency) + n + QStringLiteral(";-") + Literal(s.sCurrency) + n;
    case 1: return n + Literal(s.sCurrency);
    case 2: return Literal(s.sCurrency + QLatin1Char(' ')) + n;
    case 3: return n + Literal(QLatin1Char(' ') + s.sCurrency);
    default: return n;
    }
}

// The number format codes of the workbook's formats and the names' targets, for the writer.
WorkbookFileParts FileParts(const WorkbookLayout& layout, const ParameterSet& p) {
    WorkbookFileParts parts;
    parts.layout = &layout;
    auto& f = parts.numberFormats;
    f.insert(int(WorkbookFormat::Money), MoneyFormat());
    f.insert(int(WorkbookFormat::Count), QStringLiteral("#,##0"));
    f.insert(int(WorkbookFormat::Decimal), QStringLiteral("#,##0.0"));
    f.insert(int(WorkbookFormat::Percent), QStringLiteral("0\"%\""));
    f.insert(int(WorkbookFormat::Storage), QStringLiteral("#,##0") + Literal(DllLoadString(1070)));
    // The rate with the table's texts for no rate found. A spreadsheet shows the minus sign of a
    // negative number only in a format's first part, and a format tells apart three ranges at
    // most: negative rates (down to the no-rate value), the others, the no-rate value above; the
    // one below takes its text from a conditional format.
    const QString percent = QStringLiteral("#,##0\"%\"");
    f.insert(int(WorkbookFormat::Rate), QStringLiteral("[<0]") + percent + QStringLiteral(";[<") +
                                            NumberText(IrrNoRateHigh) + QStringLiteral("]") +
                                            percent + QLatin1Char(';') +
                                            Literal(TableRateText(IrrNoRateHigh)));
    parts.rateLowLimit = IrrNoRateLow;
    parts.rateLowFormat = Literal(TableRateText(IrrNoRateLow));
    // The table's text for a payback beyond the period.
    f.insert(int(WorkbookFormat::Payback), QStringLiteral("[<0]\"> ") +
                                               QString::number((p.NumYears - 1) * 12) +
                                               QStringLiteral("\";#,##0"));
    for (const WorkbookName& n : layout.names) {
        QString quoted = layout.sheets[n.sheet].name;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        parts.names.append({n.name, QStringLiteral("='") + quoted + QStringLiteral("'!") +
                                        CellAddress(n.row, n.col, true)});
    }
    return parts;
}

}  // namespace

QString WriteAnalysisWorkbook(const QString& path, const ParameterSet& parms,
                              const ResultSet& results) {
    ProcFrame frame(TraceCat::FileIO, "WORKBOOK", "WriteAnalysisWorkbook");
    const WorkbookLayout layout = BuildWorkbookLayout(parms, results);
    // libxlsxwriter writes to a file name; the finished file then replaces the target at once.
    QTemporaryDir dir;
    if (!dir.isValid()) return dir.errorString();
    const QString scratch = dir.filePath(QStringLiteral("workbook.xlsx"));
    // The writing itself is QUILLONXLSX.so's, loaded the first time a workbook is written.
    QString failed;
    const auto write = reinterpret_cast<WriteWorkbookFileFn>(
        ProgramPartSymbol(QStringLiteral("QUILLONXLSX.so"), kWriteWorkbookFileSymbol, &failed));
    if (write == nullptr) return failed;
    if (!write(FileParts(layout, parms), NativePath(scratch), &failed)) return failed;
    QFile in(scratch);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    const QByteArray bytes = in.readAll();
    QString error;
    if (!WriteFileAtomic(path, bytes, &error)) return error;
    return QString();
}

}  // namespace quillon
