// The report printer: runs a request from opening the job to its end (progress, status and
// cancel through the callbacks), and prints the cover sheet, the executive summary and the
// sections of the seven views. The profile-summary appendix is in ParameterSummaryPrint.cpp,
// the risk appendix, the literature and the feature comparison in files of their own.

#include "report/Report.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/Params.h"
#include "model/Results.h"
#include "report/PrintFrame.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Notices.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

// Progress of one current-view section step (five steps in a section).
constexpr double kCurrentViewStep = 15;
// Lines of the cover sheet's notice block above the bottom margin, in its 8 point text.
constexpr int kNoticeLines = 12;
// Lines a name of the cover's customer block may take; a longer one is cut.
constexpr int kCoverEntryLines = 3;
// The notice of a report whose analysis could not use its data file.
constexpr int kStrDataFileNotice = 23610;
// The title of the sensitivity and risk appendix.
constexpr int kStrRiskAppendixTitle = 23981;

QString S(int id) { return DllLoadString(id); }

// A line of the cover's customer block and the line of the page it is printed on.
struct CoverLine {
    QString text;
    int line;
};

// The customer block of the cover from line firstLine: the customer's name and company, the
// preparers, the date, each under its caption. A name wraps onto at most entryLines lines; blank
// lines stand between the blocks.
QList<CoverLine> LayOutCoverBlock(const CustomerRec& c, const PageLayout& pl, double width,
                                  int firstLine, int entryLines, int blank) {
    QList<CoverLine> placed;
    int line = firstLine;
    const auto entry = [&](const QString& text) {
        const QStringList lines = pl.WrapToLines(text, width, entryLines);
        for (int i = 0; i < lines.size(); ++i) placed.append({lines[i], line + i});
        line += static_cast<int>(lines.size()) - 1;
    };
    // The block names the contact and the company; a customer given by the company alone
    // still shows it.
    if (!c.Name.isEmpty() || !c.Company.isEmpty()) {
        placed.append({S(22369), line});
        line += 2;
        if (!c.Name.isEmpty()) entry(c.Name);
        if (!c.Name.isEmpty() && !c.Company.isEmpty()) ++line;
        if (!c.Company.isEmpty()) entry(c.Company);
        line += blank + 1;
    }
    if (!c.Preparer[0].isEmpty()) {
        placed.append({S(22371), line});
        line += 2;
        entry(c.Preparer[0]);
        for (int i = 1; i < 4; ++i) {
            if (c.Preparer[i].isEmpty()) continue;
            ++line;
            entry(c.Preparer[i]);
        }
        line += blank + 1;
    }
    placed.append({S(22372), line});
    line += 2;
    placed.append({QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat), line});
    return placed;
}

}  // namespace

// ---- Cancel request and table chunks ------------------------------------------------------------

namespace {
bool& CancelRequest() {
    static bool request = false;
    return request;
}
}  // namespace

void PrintSetCancel() { CancelRequest() = true; }
void PrintClearCancel() { CancelRequest() = false; }
bool PrintGetCancel() { return CancelRequest(); }

QList<QPair<int, int>> TableChunks(int rows) {
    QList<QPair<int, int>> chunks;
    if (rows <= ReportPrinter::ChunkRows) return chunks;
    const int n = rows / ReportPrinter::ChunkRows + (rows % ReportPrinter::ChunkRows ? 1 : 0);
    for (int p = 0; p < n; ++p) {
        const int first = ReportPrinter::ChunkRows * p;
        const int last = std::min(first + ReportPrinter::ChunkRows, rows);
        if (first >= last && p > 0) break;
        chunks.append({first, last});
    }
    return chunks;
}

// ---- Running a request: progress, status, cancel ------------------------------------------------

ReportPrinter::ReportPrinter(PrinterSurface& surface, const ParameterSet& parms,
                             const ResultSet& results, ReportCallbacks callbacks, int graphPrint)
    : s_(surface),
      pl_(surface, parms.NumYears - 1),
      p_(parms),
      r_(results),
      cb_(std::move(callbacks)),
      graphPrint_(graphPrint) {}

void ReportPrinter::setProgress(double value) {
    progressValue_ = std::clamp(value, 0.0, 100.0);
    const int shown = static_cast<int>(std::lround(progressValue_));
    if (shown != progress_ || shown == 0) {
        progress_ = shown;
        if (cb_.progress) cb_.progress(progress_);
    }
}

void ReportPrinter::status(const QString& text) {
    if (cb_.status) cb_.status(text);
}

bool ReportPrinter::checkCancel() {
    if (cancelled_) return false;
    if (cb_.cancelRequested && cb_.cancelRequested()) {
        // The job ends here; what was printed so far stays.
        cancelled_ = true;
        s_.endJob();
        return false;
    }
    return true;
}

bool ReportPrinter::advance(double step) {
    setProgress(progressValue_ + step);
    return checkCancel();
}

void ReportPrinter::AddBookmark(const QString& title) {
    bookmarks_.append({title, s_.nextOutputPage()});
}

ReportOutcome ReportPrinter::Run(const ReportRequest& request) {
    // A report reads the settings and text files at every section: each is checked once.
    const IniCheckScope checkFilesOnce;
    cancelled_ = false;
    bookmarks_.clear();
    unusableDataFile_ = request.unusableDataFile;
    setProgress(0);
    bool ok = pl_.InitializePrinter() && SetupStandardPage();
    if (ok) {
        switch (request.kind) {
        case ReportKind::ExecutiveSummary: ok = PrintExecutiveSummaryOnly(); break;
        case ReportKind::CurrentView: ok = PrintViewCurrent(request.view); break;
        case ReportKind::Full:
            ok = PrintViewReport(request.profileSummary, request.riskAppendix, request.glance);
            break;
        case ReportKind::LiteratureTopic:
        case ReportKind::LiteratureBook:
            pl_.SetMarginInInches(1, 0.6, 1, 0.6);
            ok = request.kind == ReportKind::LiteratureTopic
                     ? PrintBrowserCurrent(request.literature)
                     : PrintBrowserReport(request.literature);
            break;
        case ReportKind::FeatureCurrentView: ok = PrintFeatureViewCurrent(request.feature); break;
        case ReportKind::FeatureFull: ok = PrintFeatureReport(request.feature); break;
        case ReportKind::Glance: ok = PrintGlanceOnly(); break;
        }
    }
    s_.endJob();
    if (cancelled_) return ReportOutcome::Cancelled;
    return ok ? ReportOutcome::Done : ReportOutcome::Failed;
}

// ---- Page set-up and placed text ----------------------------------------------------------------

bool ReportPrinter::SetupStandardPage() {
    pl_.SetMarginInInches(1, 0.7, 1, 0.7);
    pl_.Header(true);
    pl_.SetHeaderFontSize(18);
    pl_.SetHeaderGutter(1);
    pl_.CenterJustifyHeader();
    pl_.Footer(true);
    pl_.FooterPage(true);
    pl_.SetFooterFontSize(8);
    pl_.CenterJustifyFooter();
    pl_.SetFooterGutter(1);
    return true;
}

bool ReportPrinter::newSectionPage() {
    pl_.SetHeaderText(S(1079));
    return pl_.StartNewPage();
}

bool ReportPrinter::PrintTextCenteredAtLineY(const QString& text, int line) {
    return PrintFrame("PrintTextCenteredAtLineY", [&] {
        s_.x = (s_.width() - s_.textWidth(text)) / 2;
        s_.y = line * s_.textHeight();
        return s_.print(text, true);
    });
}

bool ReportPrinter::PrintTextAtXY(const QString& text, int row, int column) {
    return PrintFrame("PrintTextAtXY", [&] {
        s_.x = column * s_.textWidth(QStringLiteral("L"));
        s_.y = row * s_.textHeight();
        return s_.print(text, true);
    });
}

// ---- Executive summary and view sections --------------------------------------------------------

bool ReportPrinter::PrintExecutiveSummary() {
    return PrintFrame("PrintExecutiveSummary", [&] {
        status(S(22365));
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        if (!newSectionPage()) return false;
        AddBookmark(S(22373));
        title_ = sGetViewNameFromType(ViewNo::Summary);
        const QString text = BuildPresentationText(
            ViewNo::Summary, sGetViewSectionNameForPresText(ViewNo::Summary, p_.ComparisonNetwork),
            p_, r_);
        if (!pl_.PrintTitle(S(22373)) || !printDataFileNotice() || !pl_.PrintText(text))
            return false;
        s_.newPage();
        return true;
    });
}

bool ReportPrinter::PrintExecutiveSummaryOnly() {
    setProgress(50);
    if (!PrintExecutiveSummary()) return false;
    s_.endJob();
    setProgress(100);
    return true;
}

bool ReportPrinter::printTableChunked(const PrintGrid& grid) {
    QList<QPair<int, int>> chunks = TableChunks(grid.rows());
    if (chunks.isEmpty()) return pl_.PrintFormsGrid(grid);
    // A chunk does not end in a row without figures (a heading of the rows under it): such a row
    // starts the next chunk instead, under the column headings.
    const auto hasFigures = [&](int row) {
        for (int c = grid.featureDocument ? 3 : 2; c <= grid.columns(); ++c)
            if (!grid.text(row, c).trimmed().isEmpty()) return true;
        return false;
    };
    for (qsizetype i = 0; i + 1 < chunks.size(); ++i) {
        int& last = chunks[i].second;
        while (last > chunks[i].first + 1 && !hasFigures(last)) --last;
        chunks[i + 1].first = last;
    }
    for (int i = 0; i < chunks.size(); ++i) {
        if (i > 0) {
            // Each further chunk on a page of its own, under the header and the title.
            s_.newPage();
            pl_.SetHeaderText(S(1079));
            if (!pl_.StartNewPage()) return false;
            pl_.SetTitleFontSize(16);
            pl_.CenterJustifyTitle();
            if (!pl_.PrintTitle(title_)) return false;
        }
        if (!pl_.PrintFormsGridRowXtoRowY(grid, chunks[i].first, chunks[i].second)) return false;
    }
    return true;
}

bool ReportPrinter::PrintReportPageTableAndGraphs(double step, const PrintGrid* table,
                                                  const ChartDescription* chart,
                                                  const QString& text) {
    return PrintFrame("PrintReportPageTableAndGraphs", [&] {
        if (!advance(step) || !advance(step)) return false;
        // Each section is a bookmark of the report, on the page its title starts.
        AddBookmark(title_);
        if (!pl_.PrintTitle(title_)) return false;
        if (noticeUnderTitle_ && !printDataFileNotice()) return false;
        if (table && !printTableChunked(*table)) return false;
        if (!advance(step)) return false;
        if (chart) {
            if (!pl_.PrintFormsGraph(*chart, graphPrint_ == 1)) return false;
            if (!advance(step)) return false;
        }
        if (!text.isEmpty() && !pl_.PrintText(text)) return false;
        if (!checkCancel()) return false;
        setProgress(progressValue_ + step);
        return true;
    });
}

bool ReportPrinter::PrintViewCurrent(int view) {
    return PrintFrame("PrintViewCurrent", [&] {
        if (!IsValidView(view)) view = ViewNo::Summary;
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        status(S(22365));
        if (!newSectionPage()) return false;
        title_ = sGetViewNameFromType(view);
        const QString text = BuildPresentationText(
            view, sGetViewSectionNameForPresText(view, p_.ComparisonNetwork), p_, r_);
        const PrintGrid grid = PrintGridFromTable(BuildViewTable(view, p_, r_));
        const ChartDescription chart = BuildViewChart(view, p_, r_);
        // The view printed alone has neither cover nor summary: its title carries the notice.
        noticeUnderTitle_ = true;
        const bool printed = PrintReportPageTableAndGraphs(kCurrentViewStep, &grid, &chart, text);
        noticeUnderTitle_ = false;
        if (!printed) return false;
        s_.newPage();
        setProgress(std::max(progressValue_, 97.0));
        s_.endJob();
        setProgress(100);
        return true;
    });
}

bool ReportPrinter::PrintViewReport(bool profileSummary, bool riskAppendix, bool glance) {
    return PrintFrame("PrintViewReport", [&] {
        const double step = 85.0 / 7;
        if (!PrintCoverSheet()) return false;
        setProgress(2);
        if (!checkCancel()) return false;
        if (glance) {
            if (!PrintGlancePage()) return false;
            s_.newPage();
            if (!checkCancel()) return false;
        }
        if (!PrintExecutiveSummary()) return false;
        if (!advance(3)) return false;
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        for (int v = ViewNo::First; v <= ViewNo::Last; ++v) {
            if (!newSectionPage()) return false;
            title_ = sGetViewNameFromType(v);
            const QString text = BuildPresentationText(
                v, sGetViewSectionNameForPresText(v, p_.ComparisonNetwork), p_, r_);
            status(S(22365));
            const PrintGrid grid = PrintGridFromTable(BuildViewTable(v, p_, r_));
            const ChartDescription chart = BuildViewChart(v, p_, r_);
            if (!PrintReportPageTableAndGraphs(step / 5, &grid, &chart, text)) return false;
            s_.newPage();
            if (!checkCancel()) return false;
        }
        setProgress(std::max(progressValue_, 90.0));
        if (!checkCancel()) return false;
        if (profileSummary) {
            if (!PrintParameterSummary(S(22379))) return false;
            s_.newPage();
        }
        if (riskAppendix) {
            AddBookmark(S(kStrRiskAppendixTitle));
            if (!PrintRiskAppendix()) return false;
            s_.newPage();
        }
        s_.endJob();
        setProgress(100);
        return true;
    });
}

// ---- Data-file notice and cover sheet -----------------------------------------------------------

QString ReportPrinter::dataFileNoticeText() const {
    return sPrint(S(kStrDataFileNotice), {unusableDataFile_});
}

// The notice in bold body text, a blank line under it; nothing when the figures are the file's.
bool ReportPrinter::printDataFileNotice() {
    if (unusableDataFile_.isEmpty()) return true;
    const PrintFont body = pl_.textLayout();
    pl_.SetTextFontStyle(PrintStyle::Bold);
    const bool ok = pl_.PrintTextBroken(dataFileNoticeText());
    pl_.SetTextLayout(body);
    return ok && pl_.PrintText(QStringLiteral(" "));
}

// The notice on the cover, centred in 10 point bold between top and bottom; a notice longer than
// that room is cut.
bool ReportPrinter::printCoverDataFileNotice(double top, double bottom) {
    if (unusableDataFile_.isEmpty()) return true;
    s_.setFontSize(10);
    s_.setFontStyle(PrintStyle::Bold);
    const double h = s_.textHeight();
    const int room = std::max(1, static_cast<int>((bottom - top) / h));
    const double width = pl_.GetRightMargin() - pl_.GetLeftMargin();
    const QStringList lines = pl_.WrapToLines(dataFileNoticeText(), width, room);
    double y = top + std::max(0.0, (bottom - top - lines.size() * h) / 2);
    for (const QString& line : lines) {
        s_.x = (s_.width() - s_.textWidth(line)) / 2;
        s_.y = y;
        if (!s_.print(line, true)) return false;
        y += h;
    }
    return true;
}

bool ReportPrinter::PrintCoverSheet() {
    return PrintFrame("PrintCoverSheet", [&] {
        pl_.SetMarginInInches(1, 0.5, 1, 0.5);
        status(S(22365));
        AddBookmark(S(26352));
        if (!s_.print(QString(), true)) return false;
        s_.setFontName(QStringLiteral("Arial"));
        s_.setFontSize(24);
        s_.setFontStyle(PrintStyle::Bold);
        if (!PrintTextCenteredAtLineY(S(1079), 4) || !PrintTextCenteredAtLineY(S(22368), 6))
            return false;
        const double titleEnd = 7.5 * s_.textHeight();

        // The customer block in 14 point from line 16; the notice and the ownership line in
        // small body text above the bottom margin.
        s_.setFontSize(8);
        const double noticeTop = pl_.GetBottomMargin() - kNoticeLines * s_.textHeight();
        s_.setFontSize(14);
        s_.setFontStyle(PrintStyle::Normal);
        const double h = s_.textHeight();
        const int firstLine = 16;
        if (!printCoverDataFileNotice(titleEnd, (firstLine - 0.5) * h)) return false;
        s_.setFontSize(14);
        s_.setFontStyle(PrintStyle::Normal);

        // Names wrap onto more lines rather than run off the page. When wrapped names would
        // reach the notice, first the space between the blocks shrinks, then the lines a name
        // may take.
        const double width = pl_.GetRightMargin() - pl_.GetLeftMargin();
        QList<CoverLine> placed;
        bool fits = false;
        for (int entryLines = kCoverEntryLines; entryLines >= 1 && !fits; --entryLines) {
            for (int blank = 3; blank >= 1 && !fits; --blank) {
                placed = LayOutCoverBlock(p_.Customer, pl_, width, firstLine, entryLines, blank);
                fits = (placed.last().line + 1) * h <= noticeTop;
            }
        }
        for (const CoverLine& p : placed)
            if (!PrintTextCenteredAtLineY(p.text, p.line)) return false;

        const PrintFont body = pl_.textLayout();
        pl_.SetTextFontSize(8);
        pl_.SetTextFontStyle(PrintStyle::Normal);
        s_.setFontSize(8);
        s_.y = noticeTop;
        const bool ok =
            pl_.PrintTextWithLineFeed(LegalNoticeText()) && pl_.PrintText(OwnershipLineText());
        pl_.SetTextLayout(body);
        if (!ok) return false;
        s_.newPage();
        return true;
    });
}

}  // namespace quillon
