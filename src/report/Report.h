#pragma once
// The printed report of an analysis: cover sheet, executive summary, the sections of the seven
// views (table, chart and presentation text each), and the profile-summary appendix that lists
// every input; the printed literature: the current topic or the whole book; and the printed
// feature comparison: the view shown, or every category and the summary. The report draws
// through the page-layout library on any printer surface, so the print dialog and
// quillon-report make the same pages.

#include <QString>
#include <functional>

#include "literature/Browser.h"
#include "model/Feature.h"
#include "report/PageLayout.h"
#include "report/PdfDocument.h"

namespace quillon {

struct ParameterSet;
struct ResultSet;
struct GlanceFigures;
struct RiskResult;
struct TornadoChartData;

enum class ReportKind {
    ExecutiveSummary,
    CurrentView,
    Full,
    LiteratureTopic,
    LiteratureBook,
    FeatureCurrentView,  // the comparison's view shown: a category table, the summary table or
                         // chart
    FeatureFull,         // every category's table, then the summary (table, chart and text)
    Glance,              // the business case at a glance, on one page
};

// The literature book a literature report prints, as the literature window shows it. The report
// reads the book again from its files; the window's list gives the selected topic and how many
// topics the whole book has (up to the first without a title).
struct LiteratureSource {
    QString settingsFile;  // the program's settings file (the perspective's section)
    QString programDir;
    QString perspective;
    QString caption;  // the window's caption, the printed header
    QList<BrowserEntry> entries;
    int current = 0;  // the selected topic
};
// The book the literature window shows now.
LiteratureSource BrowserLiteratureSource();

// The feature comparison a feature report prints: a copy of the comparison as the window shows
// it (with the summary's expanded categories), the view shown and whether the summary shows its
// chart. The report works on its own copy, so the window's state is left as it is.
struct FeatureSource {
    FeatureData data;
    int view = 0;        // 1..n - 1 a category, n (or anything else) the summary
    bool chart = false;  // the summary view shows its chart rather than its table
};
// The program-wide comparison shown at view, with the chart or the table.
FeatureSource CurrentFeatureSource(int view, bool chart);

struct ReportRequest {
    ReportKind kind = ReportKind::CurrentView;
    int view = 7;                 // the view of a current-view report
    bool profileSummary = false;  // a full report ends with the profile-summary appendix
    bool riskAppendix = false;    // ... and then with the sensitivity and risk appendix
    bool glance = false;          // a full report has the business case at a glance as page 2
    LiteratureSource literature;  // the book of a literature report
    FeatureSource feature;        // the comparison of a feature report
    // The data file the analysis names but could not use (the document's unusableDataFile):
    // the cover, the executive summary and a current view say that the default figures stand in
    // for it. Empty when the figures are the analysis' own.
    QString unusableDataFile;
};

// How the report talks to whoever runs it. Every member may be empty.
struct ReportCallbacks {
    std::function<void(int)> progress;           // 0..100
    std::function<void(const QString&)> status;  // "Printing..."
    // Lets pending events run and tells whether the user asked to cancel.
    std::function<bool()> cancelRequested;
};

enum class ReportOutcome { Done, Cancelled, Failed };

class ReportPrinter {
public:
    // graphPrint: the "GraphPrint" preference (1 cross hatch, otherwise colour).
    ReportPrinter(PrinterSurface& surface, const ParameterSet& parms, const ResultSet& results,
                  ReportCallbacks callbacks, int graphPrint);

    // Prints the request from opening the job to its end. A cancelled job ends at once and
    // keeps the pages produced so far.
    ReportOutcome Run(const ReportRequest& request);

    int progress() const { return progress_; }
    // An outline entry (bookmark) of the report: title and the page the next output goes to.
    // A section calls it as it starts; a PDF report turns the entries into the file's outline.
    void AddBookmark(const QString& title);
    const QList<PdfBookmark>& bookmarks() const { return bookmarks_; }
    // The data file named by the notice of the cover and the summary (see ReportRequest).
    void setUnusableDataFile(const QString& path) { unusableDataFile_ = path; }
    PageLayout& layout() { return pl_; }

    bool SetupStandardPage();
    bool PrintExecutiveSummaryOnly();
    bool PrintExecutiveSummary();
    bool PrintViewCurrent(int view);
    bool PrintViewReport(bool profileSummary, bool riskAppendix = false, bool glance = false);
    // The business case at a glance on a page of its own, and as a report of its own.
    bool PrintGlancePage();
    bool PrintGlanceOnly();
    // The tornado and its table, the NPV histogram and the risk figures of the analysis.
    bool PrintRiskAppendix();
    bool PrintCoverSheet();
    bool PrintParameterSummary(const QString& letter);
    // The selected topic, or every topic in tree order, each title kept with its text.
    bool PrintBrowserCurrent(const LiteratureSource& book);
    bool PrintBrowserReport(const LiteratureSource& book);
    // The view of the comparison that the window shows, with the mandatory-requirements text.
    bool PrintFeatureViewCurrent(const FeatureSource& source);
    // Every category's table on pages of its own, then the summary with every category expanded,
    // its chart and the mandatory-requirements text.
    bool PrintFeatureReport(const FeatureSource& source);
    // One view section: its bookmark, progress steps, title, table (in chunks of 41 rows),
    // charts, text.
    bool PrintReportPageTableAndGraphs(double step, const PrintGrid* table,
                                       const ChartDescription* chart, const QString& text);
    // The inputs of every area, then the customer data.
    bool PrintAllModelParms();
    bool CustomerPrintParms();

    bool PrintParameterSectionHeader(const QString& text, bool blankFirst);
    bool PrintParameterSectionSubHeader(const QString& text);
    bool PrintParameterSectionSubSubHeader(const QString& text);
    bool PrintParameterAndValue(const QString& label, const QString& value,
                                const QString& separator, bool list);
    bool PrintTextCenteredAtLineY(const QString& text, int line);
    bool PrintTextAtXY(const QString& text, int row, int column);

    // The table rows a page holds before the report starts a new page with the heading repeated.
    static constexpr int ChunkRows = 41;

private:
    bool checkCancel();
    bool advance(double step);
    void setProgress(double value);
    void status(const QString& text);
    bool printTableChunked(const PrintGrid& grid);
    bool paintTornado(const TornadoChartData& t);
    bool paintHistogram(const RiskResult& r);
    bool paintGlance(const GlanceFigures& g);
    bool printScenarios();
    bool newSectionPage();
    QString dataFileNoticeText() const;
    bool printDataFileNotice();
    bool printCoverDataFileNotice(double top, double bottom);
    bool openBook(const LiteratureSource& book, QList<BrowserEntry>& entries, QString& directory);
    bool printTopic(const QString& directory, const BrowserEntry& entry);
    QString columnName(int network) const;
    bool printCommonParms();
    bool printGlobalParms();
    bool printImplementParms();
    bool printAdminParms();
    bool printManageParms();
    bool printProductParms();
    bool printDownTParms();
    bool printStorageParms();
    bool printSummaryParms();
    // The headings of the listing not printed yet: they go to the page of the line after them.
    struct PendingHeading {
        QString text;
        int16_t size;
        int16_t style;
        bool blankFirst;
    };
    bool printPendingHeadings(int linesAfter);
    QList<PendingHeading> pendingHeadings_;

    PrinterSurface& s_;
    PageLayout pl_;
    const ParameterSet& p_;
    const ResultSet& r_;
    ReportCallbacks cb_;
    int graphPrint_;
    QString title_;
    QString unusableDataFile_;
    QList<PdfBookmark> bookmarks_;
    bool noticeUnderTitle_ = false;  // the section being printed shows the data file notice
    double progressValue_ = 0;
    int progress_ = 0;
    bool cancelled_ = false;
};

// The cancel request of a running report (set by the print dialog's Cancel).
void PrintSetCancel();
void PrintClearCancel();
bool PrintGetCancel();

// The printed tables of a comparison (column 2 a row heading): the summary as its window shows
// it (the grid's empty first and last rows included, "+" and "-" on the headings) and the table
// of category c (its features, importance as the weight and ratings as their values).
PrintGrid FeatureSummaryPrintGrid(const FeatureData& d);
PrintGrid FeatureCategoryPrintGrid(const FeatureData& d, int c);

// The row ranges of a table printed in chunks: {first, last} per chunk, the first chunk from
// row 0 (the heading); empty when the table fits without chunking (at most ChunkRows rows).
QList<QPair<int, int>> TableChunks(int rows);

}  // namespace quillon
