// The print dialog driven offscreen: its layout in each mode, report type options, Save as PDF
// and the page it takes from the printer set-up, Cancel during a job, and a machine without a
// printer.

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "../common/PdfTestSupport.h"
#include "cli/Commands.h"
#include "model/Feature.h"
#include "model/ModelRun.h"
#include "report/Report.h"
#include "report/ui/ReportPrinterDevice.h"
#include "report/ui/frmPrint.h"
#include "results/ReportTool.h"
#include "results/ViewCommon.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"

using namespace quillon;
using namespace quillon::testing_support;

// The tests share one process-wide state: the file opened in initTestCase, the static path chooser
// and printer set-up of frmPrint, and the printer from ReportPrinterDevice. A test may change the
// choosers and the printer freely because cleanup puts them back. PDFs written to dir carry a
// different name in each test and data row, so no test reads another's output.
class TstFrmPrint : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Searches the whole tree below w by object name and type. It gives null when nothing matches,
    // and callers mostly use the result unchecked, so renaming a control in the dialog crashes a
    // test here instead of failing it.
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }

    // Passed through the data tables as int, which QFETCH can read without a registered metatype,
    // and cast back before makeDialog.
    enum Mode { Analysis, Literature, Feature };
    // Picks the frmPrint constructor for the mode: a report source for Literature and Feature, a
    // view number for the analysis. The dialog is handed out by pointer since a QObject cannot be
    // copied.
    static std::unique_ptr<frmPrint> makeDialog(Mode mode) {
        switch (mode) {
        case Literature: return std::make_unique<frmPrint>(nullptr, LiteratureSource());
        case Feature: return std::make_unique<frmPrint>(nullptr, FeatureSource());
        default: return std::make_unique<frmPrint>(nullptr, ViewNo::Summary);
        }
    }

    // Measures the text as drawn on a control, where the ampersand of a shortcut takes no room:
    // "&Print" is as wide as "Print". A text with line breaks gives the width of its longest line.
    static int textWidth(const QWidget* w, const QString& text) {
        return QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text).width();
    }

    // What a user could not read: a caption wider or taller than the part of its control that
    // shows text, a control cut by its parent or lying over a sibling.
    static QStringList layoutFaults(QWidget* dlg) {
        QStringList faults;
        // isVisibleTo asks whether the control would show once dlg does, so controls hidden for
        // the current mode are left out and may lie under others.
        const auto shown = [dlg](QWidget* w) { return w->isVisibleTo(dlg); };
        // The search is recursive, so controls inside group boxes are checked too. Being a
        // descendant of dlg, w is sure to have a parent widget further down.
        for (QWidget* w : dlg->findChildren<QWidget*>()) {
            if (!shown(w)) continue;
            const QString name = w->objectName();
            QRect textRect;
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                // The option is filled by hand because the button's own initStyleOption is
                // protected. initFrom supplies the rectangle, state and font metrics that the
                // style works from.
                QStyleOptionButton o;
                o.initFrom(b);
                o.text = text = b->text();
                // A radio button or check box gives part of its width to the indicator. Asking for
                // the matching contents element leaves that part out, so a caption that fits the
                // whole control but not the space beside the indicator is still reported.
                const QStyle::SubElement e =
                    qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                    : qobject_cast<QCheckBox*>(b)  ? QStyle::SE_CheckBoxContents
                                                   : QStyle::SE_PushButtonContents;
                textRect = b->style()->subElementRect(e, &o, b);
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
                // The contents rectangle is without frame and margins. The text is measured
                // unwrapped, so a label relying on word wrap would be reported as too narrow.
                textRect = l->contentsRect();
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                // Group boxes leave text empty and so skip the caption check below; their title is
                // judged here by the place the style gives it.
                QStyleOptionGroupBox o;
                o.initFrom(g);
                o.text = g->title();
                o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                o.textAlignment = g->alignment();
                o.lineWidth = 1;
                // The style sizes the title's box from its text (in the title's own font): the
                // box must lie within the frame.
                const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o,
                                                               QStyle::SC_GroupBoxLabel, g);
                if (!g->rect().contains(title)) faults << name + QStringLiteral(": title cut");
                const QRect inside = g->style()->subControlRect(QStyle::CC_GroupBox, &o,
                                                                QStyle::SC_GroupBoxContents, g);
                // Direct children only: their geometry is in the group box's coordinates, the same
                // as the inside rectangle. Deeper controls are compared with their own parent when
                // the outer loop reaches them.
                for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (shown(c) && !inside.contains(c->geometry()))
                        faults << c->objectName() + QStringLiteral(" outside the frame's inside");
            }
            // An empty caption needs no room, which lets a status line without text pass. For the
            // others one line of the font must fit in height: a caption 80 wide and 14 high in a
            // space of 78 x 16 fails on its width.
            if (!text.isEmpty()) {
                const int h = QFontMetrics(w->font()).height();
                if (textWidth(w, text) > textRect.width() || h > textRect.height())
                    faults << QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
                                  .arg(name, text)
                                  .arg(textWidth(w, text))
                                  .arg(h)
                                  .arg(textRect.width())
                                  .arg(textRect.height());
            }
            QWidget* parent = w->parentWidget();
            // The parent's rect starts at 0,0 and the geometry is relative to the parent, so one
            // containment test covers all four edges.
            if (!parent->rect().contains(w->geometry()))
                faults << name + QStringLiteral(" cut by ") + parent->objectName();
            // Comparing the names reports an overlapping pair once, from the control whose name
            // sorts first: with cmdA over cmdB the fault is added when w is cmdA and passed over
            // when w is cmdB. Controls that merely touch do not intersect.
            for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != w && shown(other) && w->objectName() < other->objectName() &&
                    w->geometry().intersects(other->geometry()))
                    faults << name + QStringLiteral(" overlaps ") + other->objectName();
        }
        return faults;
    }

    // The page size of a PDF's first page in points, from pdfinfo.
    static QSizeF pdfPageSize(const QString& path) {
        const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                .match(info);
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }

private Q_SLOTS:
    // Runs once before the tests, and a failure here keeps them from running. The file has to be
    // open before the models run, and the tests count on their results being there.
    void initTestCase() {
        QVERIFY(dir.isValid());
        QString errText;
        QTextStream err(&errText);
        QVERIFY2(ReportStartUp(QStringLiteral(QUILLON_PROGRAM_DIR), err), qPrintable(errText));
        ReportOptions o;
        o.file = QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT");
        QVERIFY2(ReportOpen(o, err), qPrintable(errText));
        RunAllModels();
        ViewTextInit();
    }

    // Runs after every test function and data row, also after a failed one. The choosers are
    // emptied because the lambdas set by the tests refer to their local variables, which are gone
    // by now. An empty output file name takes the printer back from writing to a file, and the
    // paper returns to letter portrait with the margins kept.
    void cleanup() {
        frmPrint::SetPdfPathChooser({});
        frmPrint::SetPrinterSetup({});
        QPrinter& printer = ReportPrinterDevice();
        printer.setOutputFileName(QString());
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          printer.pageLayout().margins()));
    }

    void everyCaptionFitsItsControl_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("analysis") << int(Analysis);
        QTest::newRow("literature") << int(Literature);
        QTest::newRow("feature") << int(Feature);
    }

    void everyCaptionFitsItsControl() {
        QFETCH(int, mode);
        auto dlg = makeDialog(Mode(mode));
        dlg->show();
        // The layout gives the controls their final places when the dialog is shown, so the
        // geometry is read only after the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QStringList faults = layoutFaults(dlg.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The full report's options shown enabled in the analysis mode.
        if (mode == Analysis) {
            QTest::mouseClick(dlg->opt(2), Qt::LeftButton);
            QVERIFY(child<QCheckBox>(dlg.get(), "chkRiskAppendix")->isEnabled());
        }
        // Every status the dialog shows while it works can be read, without the dialog changing
        // its size.
        const QSize size = dlg->size();
        auto* status = child<QLabel>(dlg.get(), "lblStatus");
        for (const int id : {22365, 22361, 23651, 23652}) {
            status->setText(DllLoadString(id));
            // A new label text only posts a request for a new layout. Activating it at once makes
            // the size and the geometries below those of the new text instead of the previous one.
            dlg->layout()->activate();
            QCOMPARE(dlg->size(), size);
            faults = layoutFaults(dlg.get());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
    }

    // Choosing another report type must both disable the option and clear its check mark;
    // otherwise a choice made for the full report would linger unseen. The test therefore checks
    // the box before it leaves the full report.
    void opensWithCurrentViewAndTheOptionsOnlyForTheFullReport() {
        frmPrint dlg(nullptr, 3);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), DllLoadString(22300));
        QVERIFY(dlg.opt(1)->isChecked());
        auto* chk = child<QCheckBox>(&dlg, "chkParameterSummary");
        QVERIFY(!chk->isEnabled());
        QVERIFY(child<QCheckBox>(&dlg, "chkDetailedViewSummary")->isHidden());
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        QVERIFY(chk->isEnabled());
        chk->setChecked(true);
        QTest::mouseClick(dlg.opt(0), Qt::LeftButton);
        QVERIFY(!chk->isEnabled());
        QVERIFY(!chk->isChecked());
        QCOMPARE(child<QPushButton>(&dlg, "cmdSetup")->text(), DllLoadString(22370));
    }

    void savesTheChosenReportAsPdf() {
        const QString path = dir.filePath(QStringLiteral("full.pdf"));
        // Stands in for the file dialog, which would wait for a user. Here as in the other tests
        // the lambda refers to locals, so it must not be used after the test has ended.
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        child<QCheckBox>(&dlg, "chkParameterSummary")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        // The save runs inside the mouse click, so the state, result and progress can be checked
        // right after it without waiting.
        QVERIFY(!dlg.busy());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.progress(), 100);
        const QStringList pages = PdfPages(path);
        QVERIFY(pages.size() > 10);
        QVERIFY(pages.first().contains(DllLoadString(22368)));
        QVERIFY(pages.last().contains(DllLoadString(8010)));
    }

    void riskAppendixOnlyForTheFullReportAndPrintedLast() {
        const QString path = dir.filePath(QStringLiteral("risk.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        auto* chk = child<QCheckBox>(&dlg, "chkRiskAppendix");
        QVERIFY(chk);
        QCOMPARE(chk->text(), DllLoadString(23982));
        QVERIFY(!chk->isEnabled());
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        QVERIFY(chk->isEnabled());
        chk->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QStringList pages = PdfPages(path);
        QVERIFY(pages.size() > 10);
        // The appendix after the seven views: its title, the histogram's page, then how the
        // inputs are varied last.
        int histogram = static_cast<int>(pages.size()) - 1;
        while (histogram > 0 && !pages[histogram].contains(DllLoadString(23980))) --histogram;
        // The title may stand on the histogram's page or on one of the two before it. With the
        // histogram at index 12, mid(10, 3) joins the pages 10, 11 and 12.
        QVERIFY(pages.mid(histogram - 2, 3).join(QString()).contains(DllLoadString(23981)));
        QVERIFY(pages[histogram].contains(QStringLiteral("P90")));
        // Only pages after the histogram count. Were it the last page, the joined text would be
        // empty and the check would fail.
        QVERIFY(pages.mid(histogram + 1).join(QString()).contains(DllLoadString(24038)));
    }

    // The glance page is a report type of its own, and a check box of the full report that puts
    // it after the cover; the check box goes with the full report.
    void glanceIsAReportOfItsOwnAndPageTwoOfTheFullReport() {
        const QString alone = dir.filePath(QStringLiteral("glance.pdf"));
        const QString full = dir.filePath(QStringLiteral("fullglance.pdf"));
        QString path;
        // The chooser refers to path, so assigning path before a save is enough to send the two
        // reports to different files.
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        {
            frmPrint dlg(nullptr, 1);
            dlg.show();
            QCOMPARE(dlg.opt(3)->text(), DllLoadString(26300));
            path = alone;
            QTest::mouseClick(dlg.opt(3), Qt::LeftButton);
            QVERIFY(!child<QCheckBox>(&dlg, "chkGlance")->isEnabled());
            QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        const QStringList one = PdfPages(alone);
        QCOMPARE(one.size(), 1);
        QVERIFY(one[0].contains(DllLoadString(26300)));
        {
            frmPrint dlg(nullptr, 1);
            dlg.show();
            auto* chk = child<QCheckBox>(&dlg, "chkGlance");
            QCOMPARE(chk->text(), DllLoadString(26318));
            QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
            QVERIFY(chk->isEnabled());
            chk->setChecked(true);
            // Goes to another report type and back: the check mark is lost on leaving, so it has
            // to be set again before the save.
            QTest::mouseClick(dlg.opt(0), Qt::LeftButton);
            QVERIFY(!chk->isChecked());
            QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
            chk->setChecked(true);
            path = full;
            QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        const QStringList pages = PdfPages(full);
        QVERIFY(pages.size() > 10);
        QVERIFY(pages[0].contains(DllLoadString(22368)));
        QVERIFY(pages[1].contains(DllLoadString(26300)));
        // The page after the glance shows that it was inserted between the cover and what follows,
        // and did not replace a page.
        QVERIFY(pages[2].contains(DllLoadString(22373)));
        for (Mode mode : {Literature, Feature}) {
            const auto dlg = makeDialog(mode);
            QVERIFY(dlg->opt(3)->isHidden());
            QVERIFY(child<QCheckBox>(dlg.get(), "chkGlance")->isHidden());
        }
    }

    void currentViewIsTheViewShown() {
        const QString path = dir.filePath(QStringLiteral("view.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        // The view number given to the constructor is what the current view option prints. That
        // option is checked on opening, so no radio button is clicked here.
        frmPrint dlg(nullptr, ViewNo::Storage);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        const QString first = PdfPageText(path, 1);
        QVERIFY(first.contains(sGetViewNameFromType(ViewNo::Storage)));
        QVERIFY(!first.contains(DllLoadString(22368)));
    }

    // Preview shows the pages of the chosen report, as many as Save as PDF writes on the same
    // paper, and leaves the print dialog open; on A4 the report takes the pages it takes there.
    void previewShowsThePagesOfTheChosenReport_data() {
        QTest::addColumn<int>("paper");
        QTest::newRow("letter") << int(QPageSize::Letter);
        QTest::newRow("A4") << int(QPageSize::A4);
    }

    void previewShowsThePagesOfTheChosenReport() {
        QFETCH(int, paper);
        QPrinter& printer = ReportPrinterDevice();
        // The paper is set on the shared printer, from which both the saved PDF and the preview
        // take their page. The margins in use are carried over so that only the paper differs
        // between the rows.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)),
                                          QPageLayout::Portrait, printer.pageLayout().margins()));
        const QString path = dir.filePath(QStringLiteral("preview-%1.pdf").arg(paper));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        {
            frmPrint saving(nullptr, ViewNo::Summary);
            saving.show();
            QTest::mouseClick(saving.opt(2), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(&saving, "cmdSavePdf"), Qt::LeftButton);
        }
        const int pdfPages = PdfPageCount(path);
        QVERIFY(pdfPages > 8);

        frmPrint dlg(nullptr, ViewNo::Summary);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        // Stays -1 if the preview never came up or has no preview widget, so the comparison with
        // the PDF's page count then fails.
        int shown = -1;
        QString title;
        // The click on Preview does not return until the preview is closed, so what looks into it
        // must be queued beforehand. The timer fires in the event loop of the modal preview.
        QTimer::singleShot(0, &dlg, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            title = preview->windowTitle();
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            if (pages) {
                // The pages are counted only once they have been made, so the preview is built now
                // rather than whenever it would next be painted.
                pages->updatePreview();
                shown = pages->pageCount();
            }
            // Ends the modal loop; without this the click below would never return.
            preview->reject();
        });
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdPreview"), Qt::LeftButton);
        QCOMPARE(title, DllLoadString(26357));
        QCOMPARE(shown, pdfPages);
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.busy());
    }

    // A job that went to the printer cannot be called back: the pages made before Cancel stay
    // and the dialog closes. (Printing to a file stands in for a printer here.)
    void cancelWhilePrintingKeepsThePagesAndClosesTheDialog() {
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        // With a file name set, QPrinter writes a PDF there, whose pages can be counted. cleanup
        // clears the name again.
        ReportPrinterDevice().setOutputFileName(path);
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        auto* cancel = child<QPushButton>(&dlg, "cmdCancel");
        // Pressed while the report runs: the report lets events through at its cancel checks.
        bool busyWhenPressed = false;
        // Queued before the click on Print, which runs the whole job. The timer fires when the
        // report first lets events through, and the busy flag is recorded to prove that Cancel
        // came during the job and not before or after it.
        QTimer::singleShot(0, &dlg, [&] {
            busyWhenPressed = dlg.busy();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdPrint"), Qt::LeftButton);
        QVERIFY(busyWhenPressed);
        QVERIFY(dlg.cancelled());
        QVERIFY(!dlg.busy());
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.progress() < 100);
        const int pages = PdfPageCount(path);
        QVERIFY(pages >= 1);
        // The complete report has more than 10 pages in the tests above, so fewer than 10 shows
        // that the job really stopped early.
        QVERIFY(pages < 10);
    }

    // A save cancelled after several pages writes nothing: no file where there was none, the
    // earlier file byte for byte where there was one, no temporary file left; the dialog stays
    // open and its status line says so.
    void cancellingSaveAsPdfWritesNothingAndSaysSo_data() {
        QTest::addColumn<bool>("existed");
        QTest::newRow("no earlier file") << false;
        QTest::newRow("an earlier file") << true;
    }

    void cancellingSaveAsPdfWritesNothingAndSaysSo() {
        QFETCH(bool, existed);
        // A directory of its own, so that the listing after the cancel holds nothing but what this
        // save left behind.
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("report.pdf"));
        const QByteArray before = QByteArrayLiteral("%PDF-1.4 the report saved last week\n");
        // The block closes the file before the save begins, which also flushes the bytes to disk.
        if (existed) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        // Cancel once the cover sheet, the executive summary and the first view are done.
        int progressWhenPressed = -1;
        // A single shot would fire too early, with no pages done. This timer fires again whenever
        // the report lets events through, until the progress reaches 20; the test for a negative
        // progressWhenPressed then keeps Cancel to one click.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, &dlg, [&] {
            if (progressWhenPressed < 0 && dlg.busy() && dlg.progress() >= 20) {
                progressWhenPressed = dlg.progress();
                QTest::mouseClick(child<QPushButton>(&dlg, "cmdCancel"), Qt::LeftButton);
            }
        });
        poll.start();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        poll.stop();
        // Fails with -1 if Cancel was never pressed, so the checks below cannot pass on a save
        // that ran through.
        QVERIFY(progressWhenPressed >= 20 && progressWhenPressed < 100);
        QVERIFY(dlg.cancelled());
        QVERIFY(!dlg.busy());
        QVERIFY(dlg.isVisible());
        // The status differs by whether there is an earlier file to speak of: 23652 when one was
        // kept, 23651 when there is none.
        QCOMPARE(child<QLabel>(&dlg, "lblStatus")->text(), DllLoadString(existed ? 23652 : 23651));
        QCOMPARE(dlg.progress(), 0);
        // Hidden files are listed as well, since a temporary file may have a name starting with a
        // dot.
        const QStringList left = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
        if (existed) {
            QCOMPARE(left, QStringList{QStringLiteral("report.pdf")});
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        }
        // Save again without cancelling: the report is written.
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(PdfPageCount(path) > 10);
    }

    // The paper size and orientation chosen with Printer... are the pages of Save as PDF.
    void saveAsPdfTakesThePageOfThePrinterSetUp_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::newRow("letter") << int(QPageSize::Letter) << int(QPageLayout::Portrait);
        QTest::newRow("A4") << int(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("letter landscape") << int(QPageSize::Letter) << int(QPageLayout::Landscape);
    }

    void saveAsPdfTakesThePageOfThePrinterSetUp() {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        const QPageSize size{QPageSize::PageSizeId(paper)};
        // The user's choice in the page set-up, made on the program's printer.
        frmPrint::SetPrinterSetup([&](QWidget*) {
            QPrinter& printer = ReportPrinterDevice();
            printer.setPageSize(size);
            printer.setPageOrientation(QPageLayout::Orientation(orientation));
        });
        const QString path =
            dir.filePath(QStringLiteral("page-%1-%2.pdf").arg(paper).arg(orientation));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, ViewNo::Summary);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSetup"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // A QPageSize is given upright, so landscape swaps the sides: letter is 612 x 792 points
        // and becomes 792 x 612.
        QSizeF expected = size.size(QPageSize::Point);
        if (orientation == QPageLayout::Landscape) expected.transpose();
        const QSizeF got = pdfPageSize(path);
        // A tolerance of under one point absorbs the rounding of paper sizes, as for A4, which is
        // 595 x 842 in whole points but a fraction more in width.
        QVERIFY2(std::abs(got.width() - expected.width()) < 1 &&
                     std::abs(got.height() - expected.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
        QVERIFY(PdfPageText(path, 1).contains(sGetViewNameFromType(ViewNo::Summary)));
    }

    // Feature mode: only the current view, captioned 1087; it prints what the window shows.
    void featureModeSavesTheViewShownAsPdf() {
        // The feature data is shared too. It has to be loaded and its summary built before
        // CurrentFeatureSource is asked for the view, as the dialog prints from it.
        FeatureData& d = Features();
        LoadFeatures(d, QStringLiteral(QUILLON_PROGRAM_DIR "/FEATURE.DAT"));
        BuildSummaryViewContent(d);
        // The same view is printed first as a table and then as a chart. Text 25004 must be on the
        // page only for the table and the chart's title only for the chart, so the flag itself is
        // the expected value in those comparisons.
        for (const bool chart : {false, true}) {
            const QString path =
                dir.filePath(chart ? QStringLiteral("fchart.pdf") : QStringLiteral("ftable.pdf"));
            frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
            frmPrint dlg(nullptr, CurrentFeatureSource(d.ViewCount, chart));
            dlg.show();
            QVERIFY(dlg.featureMode());
            QVERIFY(dlg.opt(0)->isHidden());
            QVERIFY(dlg.opt(2)->isHidden());
            QVERIFY(!dlg.opt(1)->isHidden());
            QVERIFY(dlg.opt(1)->isChecked());
            QCOMPARE(dlg.opt(1)->text(), DllLoadString(1087));
            QVERIFY(!child<QCheckBox>(&dlg, "chkParameterSummary")->isEnabled());
            QVERIFY(!child<QCheckBox>(&dlg, "chkRiskAppendix")->isEnabled());
            QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.progress(), 100);
            const QStringList pages = PdfPages(path);
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages[0].contains(DllLoadString(22378)));
            QVERIFY(!pages[0].contains(DllLoadString(22368)));  // no cover sheet
            QCOMPARE(pages[0].contains(DllLoadString(25004)), !chart);
            const QString chartTitle = d.PrimaryProductName + QLatin1Char(' ') +
                                       DllLoadString(25005) + QLatin1Char(' ') + d.OtherProductName;
            QCOMPARE(pages[0].contains(chartTitle), chart);
            // The sentence may be broken over lines in the text taken from the PDF. simplified
            // turns line breaks and runs of spaces into single spaces, so it is found wherever it
            // wraps.
            QVERIFY(pages[0].simplified().contains(QStringLiteral("The ") + d.PrimaryProductName +
                                                   DllLoadString(25002)));
        }
    }

    // No printer installed: OK says so in plain words and points to Save as PDF, which works;
    // no run-time error box, no forced trace.
    void withoutAPrinterOkSaysSoAndSaveAsPdfStillWorks() {
        // With a printer installed the click on Print would send it a real job, so the test is
        // skipped there.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer installed");
        // Records the texts and styles of the messages, and must exist before the click that
        // raises one.
        ScriptedResponder responder;
        const bool traceWasOn = TraceOn();
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdPrint"), Qt::LeftButton);
        QCOMPARE(responder.texts, QStringList{DllLoadString(23650)});
        // The mask keeps the icon and drops the button flags of the style. It works because the
        // exclamation's bits lie within those of the other three icons: with the usual message box
        // values 16, 32 and 64 the mask is 112, and 48 passes whole.
        const int icon = MsgStyle::Critical | MsgStyle::Question | MsgStyle::Information;
        QCOMPARE(responder.styles.first() & icon, MsgStyle::Exclamation);
        QCOMPARE(TraceOn(), traceWasOn);
        QVERIFY(!dlg.busy());
        QVERIFY(dlg.isVisible());
        const QString path = dir.filePath(QStringLiteral("noprinter.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(PdfPageCount(path), 1);
        // Still the one message from Print: saving added none.
        QCOMPARE(responder.texts.size(), 1);
    }

    // The directories in the path do not exist, so the file cannot be created. The user must get
    // exactly one message, naming the path, and keep the dialog open to choose another place.
    void aPdfThatCannotBeWrittenIsReportedAndTheDialogStays() {
        ScriptedResponder responder;
        const QString path = dir.filePath(QStringLiteral("missing/dir/r.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QVERIFY(!dlg.busy());
        QVERIFY(dlg.isVisible());
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY(responder.texts.first().contains(path));
        QVERIFY(!QFile::exists(path));
    }
};

// Makes the application object that widgets need and runs the private slots as tests. The moc file
// is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TstFrmPrint)
#include "tst_frmPrint.moc"
