#pragma once
// Printing in tests: a fresh job on a letter page written to a PDF file, with the page layout
// initialised and its first page started.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>

#include "report/PageLayout.h"

namespace quillon::testing_support {

// Prints with print(surface, layout) into file and ends the job.
template <typename F>
void PrintOnLetterPdf(const QString& file, F&& print) {
    QPdfWriter writer(file);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(TwipsPerInch);
    PrinterSurface surface(&writer);
    PageLayout pl(surface, 5);
    EXPECT_TRUE(pl.InitializePrinter());
    EXPECT_TRUE(pl.StartNewPage());
    print(surface, pl);
    surface.endJob();
}

}  // namespace quillon::testing_support
