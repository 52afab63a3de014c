#pragma once
// What the workbook writer of QUILLONXLSX.so is handed: the layout and everything it would
// otherwise ask the program for (number format codes, the names' targets), so the library holds
// only the writing with libxlsxwriter and calls nothing of the program's.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "workbook/WorkbookLayout.h"

namespace quillon {

struct WorkbookFileParts {
    const WorkbookLayout* layout = nullptr;
    // The number format code of each format that has one, keyed by int(WorkbookFormat).
    QHash<int, QString> numberFormats;
    // Rates at or below rateLowLimit show rateLowFormat (a conditional format: a number format
    // tells apart three ranges at most).
    double rateLowLimit = 0;
    QString rateLowFormat;
    // The workbook names with their targets ("='Sheet'!$B$2").
    QList<QPair<QString, QString>> names;
};

// The library's entry point: writes the workbook into nativeFile; false with the reason.
using WriteWorkbookFileFn = bool (*)(const WorkbookFileParts&, const QByteArray& nativeFile,
                                     QString* error);
inline constexpr char kWriteWorkbookFileSymbol[] = "QuillonWriteWorkbookFile";

}  // namespace quillon
