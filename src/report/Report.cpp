#include "report/Report.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Notices.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr const char* kModule = "PRINT";
// Progress of one current-view section step (five steps in a section).
constexpr double kCurrentViewStep = 15;
// Lines of the cover sheet's notice block above the bottom margin, in its 8 point text.
constexpr int kNoticeLines = 12;
// Lines a name of the cover's customer block may take; a longer one is cut.
constexpr int kCoverEntryLines = 3;
// The notice of a report whose analysis could not use its data file.
constexpr int kStrDataFileNotice = 23610;

template <typename F>
bool Frame(const char* proc, F&& body) {
    GuardOptions o;
    o.extra = DllLoadString(22364);
    return Guarded(TraceCat::Print, kModule, proc, false, std::forward<F>(body), o);
}

QString S(int id) { return DllLoadString(id); }

QString Count(double v) { return Fmt(v, 0, true); }
QString OneDecimal(double v) { return Fmt(v, 1, true); }
QString Percent(double v) { return Fmt(v, 0, true) + QLatin1Char('%'); }
QString Money(double v) { return FmtCurrency(v, RoundWhole); }
QString StorageText(double v) {
    const auto u = static_cast<int16_t>(Prefs().DisplayUnits);
    return FmtStorage(v, u, u);
}

}  // namespace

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

ReportOutcome ReportPrinter::Run(const ReportRequest& request) {
    cancelled_ = false;
    unusableDataFile_ = request.unusableDataFile;
    setProgress(0);
    bool ok = pl_.InitializePrinter() && SetupStandardPage();
    if (ok) {
        switch (request.kind) {
        case ReportKind::ExecutiveSummary: ok = PrintExecutiveSummaryOnly(); break;
        case ReportKind::CurrentView: ok = PrintViewCurrent(request.view); break;
        case ReportKind::Full:
            ok = PrintViewReport(request.profileSummary, request.riskAppendix);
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
        }
    }
    s_.endJob();
    if (cancelled_) return ReportOutcome::Cancelled;
    return ok ? ReportOutcome::Done : ReportOutcome::Failed;
}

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
    return Frame("PrintTextCenteredAtLineY", [&] {
        s_.x = (s_.width() - s_.textWidth(text)) / 2;
        s_.y = line * s_.textHeight();
        return s_.print(text, true);
    });
}

bool ReportPrinter::PrintTextAtXY(const QString& text, int row, int column) {
    return Frame("PrintTextAtXY", [&] {
        s_.x = column * s_.textWidth(QStringLiteral("L"));
        s_.y = row * s_.textHeight();
        return s_.print(text, true);
    });
}

bool ReportPrinter::PrintExecutiveSummary() {
    return Frame("PrintExecutiveSummary", [&] {
        status(S(22365));
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        if (!newSectionPage()) return false;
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
    const QList<QPair<int, int>> chunks = TableChunks(grid.rows());
    if (chunks.isEmpty()) return pl_.PrintFormsGrid(grid);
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
    return Frame("PrintReportPageTableAndGraphs", [&] {
        if (!advance(step) || !advance(step)) return false;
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
    return Frame("PrintViewCurrent", [&] {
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

bool ReportPrinter::PrintViewReport(bool profileSummary, bool riskAppendix) {
    return Frame("PrintViewReport", [&] {
        const double step = 85.0 / 7;
        if (!PrintCoverSheet()) return false;
        setProgress(2);
        if (!checkCancel()) return false;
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
            if (!PrintRiskAppendix()) return false;
            s_.newPage();
        }
        s_.endJob();
        setProgress(100);
        return true;
    });
}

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
    return Frame("PrintCoverSheet", [&] {
        pl_.SetMarginInInches(1, 0.5, 1, 0.5);
        status(S(22365));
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
        const CustomerRec& c = p_.Customer;
        const double width = pl_.GetRightMargin() - pl_.GetLeftMargin();
        struct Placed {
            QString text;
            int line;
        };
        const auto layout = [&](int entryLines, int blank) {
            QList<Placed> placed;
            int line = firstLine;
            const auto entry = [&](const QString& text) {
                const QStringList lines = pl_.WrapToLines(text, width, entryLines);
                for (int i = 0; i < lines.size(); ++i) placed.append({lines[i], line + i});
                line += static_cast<int>(lines.size()) - 1;
            };
            if (!c.Name.isEmpty()) {
                placed.append({S(22369), line});
                line += 2;
                entry(c.Name);
                if (!c.Company.isEmpty()) {
                    ++line;
                    entry(c.Company);
                }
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
            placed.append(
                {QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat), line});
            return placed;
        };
        QList<Placed> placed;
        bool fits = false;
        for (int entryLines = kCoverEntryLines; entryLines >= 1 && !fits; --entryLines) {
            for (int blank = 3; blank >= 1 && !fits; --blank) {
                placed = layout(entryLines, blank);
                fits = (placed.last().line + 1) * h <= noticeTop;
            }
        }
        for (const Placed& p : placed)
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

bool ReportPrinter::PrintParameterSummary(const QString& letter) {
    return Frame("PrintParameterSummary", [&] {
        status(S(22365));
        if (!pl_.InitializePrinter() || !SetupStandardPage() || !newSectionPage()) return false;
        s_.setFontSize(24);
        s_.setFontStyle(PrintStyle::Bold | PrintStyle::Underline);
        if (!PrintTextCenteredAtLineY(S(22376) + letter, 9)) return false;
        s_.setFontStyle(PrintStyle::Bold);
        if (!PrintTextCenteredAtLineY(S(22377), 11)) return false;
        if (!checkCancel()) return false;
        s_.newPage();
        if (!newSectionPage()) return false;
        return PrintAllModelParms() && CustomerPrintParms();
    });
}

// ---- Parameter listing -----------------------------------------------------------------------

bool ReportPrinter::PrintParameterSectionHeader(const QString& text, bool blankFirst) {
    if (blankFirst && !pl_.PrintText(QStringLiteral(" "))) return false;
    pl_.SetTextFontSize(12);
    pl_.SetTextFontStyle(PrintStyle::Underline);
    const bool ok = pl_.PrintText(text);
    pl_.SetTextFontSize(10);
    pl_.SetTextFontStyle(PrintStyle::Normal);
    return ok;
}

bool ReportPrinter::PrintParameterSectionSubHeader(const QString& text) {
    if (!pl_.PrintText(QStringLiteral(" "))) return false;
    pl_.SetTextFontSize(12);
    const bool ok = pl_.PrintText(QStringLiteral("   ") + text);
    pl_.SetTextFontSize(10);
    pl_.SetTextFontStyle(PrintStyle::Normal);
    return ok;
}

bool ReportPrinter::PrintParameterSectionSubSubHeader(const QString& text) {
    if (!pl_.PrintText(QStringLiteral(" "))) return false;
    pl_.SetTextFontSize(10);
    const bool ok = pl_.PrintText(QStringLiteral("      ") + text);
    pl_.SetTextFontSize(10);
    pl_.SetTextFontStyle(PrintStyle::Normal);
    return ok;
}

bool ReportPrinter::PrintParameterAndValue(const QString& label, const QString& value,
                                           const QString& separator, bool list) {
    const QString indent(9, QLatin1Char(' '));
    if (!list) return pl_.PrintText(indent + label + QStringLiteral(":  ") + value);
    QString t = indent + label + QLatin1Char(':');
    for (const QString& piece : value.split(separator, Qt::SkipEmptyParts))
        t += QStringLiteral("\r\n\t  ") + piece;
    return pl_.PrintText(t);
}

QString ReportPrinter::columnName(int network) const {
    if (network == NosCorvane) return S(12002);
    if (network == NosExisting) return S(12003);
    return p_.NetCompareName.isEmpty() ? S(8355) : p_.NetCompareName;
}

namespace {
struct Line {
    int label;
    QString value;
};
}  // namespace

bool ReportPrinter::PrintAllModelParms() {
    return Frame("PrintAllModelParms", [&] {
        HourglassShow();
        const bool ok = printCommonParms() && printGlobalParms() && printImplementParms() &&
                        printAdminParms() && printManageParms() && printProductParms() &&
                        printDownTParms() && printStorageParms() && printSummaryParms();
        HourglassRelease();
        return ok;
    });
}

#define QL_LINES(list)         \
    for (const Line& l : list) \
        if (!PrintParameterAndValue(S(l.label), l.value, QString(), false)) return false;

bool ReportPrinter::printCommonParms() {
    const CommonParmsRec& c = p_.CommonParms;
    if (!PrintParameterSectionHeader(S(8094), false)) return false;
    if (!PrintParameterSectionSubHeader(S(8096))) return false;
    QL_LINES((QList<Line>{{8098, Count(c.NetworkUsrs)}, {8100, Percent(c.EstAnnUserGrwth)}}));
    if (!PrintParameterSectionSubHeader(S(8102))) return false;
    QL_LINES((QList<Line>{{8104, Count(c.Hx2and3)},
                          {8106, Count(c.FerrowLanServer)},
                          {8108, Count(c.FerrowLanMan)},
                          {8110, Count(c.OstrandServer)},
                          {8112, Count(c.Other)}}));
    if (!PrintParameterSectionSubHeader(S(8114))) return false;
    QL_LINES((QList<Line>{{8116, StorageText(c.TotalStorage)},
                          {8118, Percent(c.AvgUsedStorage)},
                          {8120, Percent(c.AnnStorageGrwth)}}));
    return true;
}

bool ReportPrinter::printGlobalParms() {
    const GlobalParmsRec& g = p_.GlobalParms;
    if (!PrintParameterSectionHeader(S(8122), true)) return false;
    QL_LINES((QList<Line>{{8124, Money(g.AvgAdminSal)},
                          {8126, Percent(g.AnnAdminSalGwth)},
                          {8128, Money(g.AvgUserSal)},
                          {8130, Percent(g.AnnUserSalGwth)}}));
    return true;
}

bool ReportPrinter::printImplementParms() {
    if (!PrintParameterSectionHeader(S(8162), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const int net = nets[b];
        const int o = b == 0 ? 0 : 42;  // the comparison block's labels follow the first's
        if (!PrintParameterSectionSubHeader(columnName(net) + S(8164 + o))) return false;
        for (int y = 1; y <= p_.NumYears && y <= MaxYears; ++y) {
            const ImpParmsRec& m = p_.ImpParms[net][y];
            const QString year =
                y == 1 ? S(8168 + o) : S(8166 + o) + QLatin1Char(' ') + QString::number(y - 1);
            if (!PrintParameterSectionSubSubHeader(year)) return false;
            QL_LINES((QList<Line>{{8170 + o, Count(m.LicNumUsers)},
                                  {8172 + o, Money(m.LicDollarsPerUser)}}));
            if (!PrintParameterSectionSubSubHeader(S(8174 + o))) return false;
            QL_LINES((QList<Line>{{8176 + o, Money(m.HardUpComputer)},
                                  {8178 + o, Money(m.HardUpStorage)},
                                  {8180 + o, Money(m.HardUpMemory)},
                                  {8182 + o, Money(m.HardUpOther)}}));
            if (!PrintParameterSectionSubSubHeader(S(8184 + o))) return false;
            QL_LINES((QList<Line>{{8186 + o, Money(m.SoftUpApps)},
                                  {8188 + o, Money(m.SoftUpUtils)},
                                  {8190 + o, Money(m.SoftUpBackup)},
                                  {8192 + o, Money(m.SoftUpOther)}}));
            if (!PrintParameterSectionSubSubHeader(S(8194 + o))) return false;
            QList<Line> add{{8196 + o, Money(m.AddTotalPlan)},
                            {8198 + o, Money(m.AddTotalInst)},
                            {8200 + o, Money(m.AddTraining)}};
            if (b == 1) add.append({8244, Money(m.AddNOSCost)});
            add.append({8204 + o, Money(m.MaintAndSupp)});
            QL_LINES(add);
        }
    }
    return true;
}

bool ReportPrinter::printAdminParms() {
    if (!PrintParameterSectionHeader(S(8024), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const AdminParmsRec& a = p_.AdminParms[nets[b]];
        const int o = b == 0 ? 0 : 30;
        if (!PrintParameterSectionSubHeader(columnName(nets[b]) + S(8026 + o))) return false;
        QL_LINES((QList<Line>{{8028 + o, OneDecimal(a.TskTimeAddUsr)},
                              {8030 + o, Count(a.NumTimAddUsr)},
                              {8032 + o, OneDecimal(a.TskTimeModUsr)},
                              {8034 + o, Count(a.NumTimModUsr)},
                              {8036 + o, OneDecimal(a.TskTimeDelUsr)},
                              {8038 + o, Count(a.NumTimDelUsr)},
                              {8040 + o, OneDecimal(a.TskTimeAssRes)},
                              {8042 + o, Count(a.NumTimAssRes)},
                              {8044 + o, OneDecimal(a.TskTimeAssSec)},
                              {8046 + o, Count(a.NumTimAssSec)},
                              {8048 + o, OneDecimal(a.TskTimeOther)},
                              {8050 + o, Count(a.NumTimOther)},
                              {8052 + o, Count(a.NumSvrs)},
                              {8054 + o, Percent(a.AnnIncInTsks)}}));
    }
    return true;
}

bool ReportPrinter::printManageParms() {
    if (!PrintParameterSectionHeader(S(8248), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const MgmtParmsRec& m = p_.MgmtParms[nets[b]];
        const int o = b == 0 ? 0 : 24;
        if (!PrintParameterSectionSubHeader(columnName(nets[b]) + S(8250 + o))) return false;
        if (!PrintParameterSectionSubSubHeader(S(8252 + o))) return false;
        QL_LINES((QList<Line>{{8254 + o, Count(m.Server)},
                              {8256 + o, Count(m.Desktop)},
                              {8258 + o, Count(m.SWLic)},
                              {8260 + o, Count(m.Security)},
                              {8262 + o, Count(m.SWDist)},
                              {8264 + o, Count(m.Virus)},
                              {8266 + o, Count(m.PrintQ)},
                              {8268 + o, Count(m.Router)},
                              {8270 + o, Count(m.Other)},
                              {8272 + o, Percent(m.AnnIncHrPerYr)}}));
    }
    return true;
}

bool ReportPrinter::printProductParms() {
    if (!PrintParameterSectionHeader(S(8298), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const ProdParmsRec& m = p_.ProdParms[nets[b]];
        const int o = b == 0 ? 0 : 16;
        if (!PrintParameterSectionSubHeader(columnName(nets[b]) + S(8300 + o))) return false;
        if (!PrintParameterSectionSubSubHeader(S(8302 + o))) return false;
        QL_LINES((QList<Line>{{8304 + o, OneDecimal(m.Email)},
                              {8306 + o, OneDecimal(m.Sched)},
                              {8308 + o, OneDecimal(m.Collab)},
                              {8310 + o, OneDecimal(m.DocMan)},
                              {8312 + o, OneDecimal(m.OnlineFrm)},
                              {8314 + o, Count(m.UserUsingNewApps)}}));
    }
    return true;
}

bool ReportPrinter::printDownTParms() {
    if (!PrintParameterSectionHeader(S(8132), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const DwnParmsRec& d = p_.DwnParms[nets[b]];
        const int o = b == 0 ? 0 : 14;
        if (!PrintParameterSectionSubHeader(columnName(nets[b]) + S(8134 + o))) return false;
        if (!PrintParameterSectionSubSubHeader(S(8136 + o))) return false;
        QL_LINES((QList<Line>{{8138 + o, Count(d.DTminwksrvr)},
                              {8144 + o, Count(d.usersunprod)},
                              {8146 + o, Percent(d.incindwntim)}}));
    }
    return true;
}

bool ReportPrinter::printStorageParms() {
    if (!PrintParameterSectionHeader(S(8332), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const StoParmsRec& s = p_.StoParms[nets[b]];
        const int o = b == 0 ? 0 : 8;
        if (!PrintParameterSectionSubHeader(columnName(nets[b]) + S(8334 + o))) return false;
        QList<Line> lines{{8336 + o, Money(s.AvgCostPerHardDiskGB)}};
        if (b == 0) lines.append({8338, Percent(s.SavingsFromSubAlloc)});
        lines.append({8340 + o, Percent(s.SavingsFromCompress)});
        QL_LINES(lines);
    }
    return true;
}

bool ReportPrinter::printSummaryParms() {
    if (!PrintParameterSectionHeader(S(8350), true)) return false;
    QL_LINES((QList<Line>{{8352, Percent(p_.SummaryParms.CostofFunds)}}));
    return true;
}

#undef QL_LINES

bool ReportPrinter::CustomerPrintParms() {
    return Frame("CustomerPrintParms", [&] {
        const CustomerRec& c = p_.Customer;
        if (!PrintParameterSectionHeader(S(8010), true)) return false;
        QStringList address;
        if (!c.Company.isEmpty()) address << c.Company;
        for (const QString& a : c.Adr)
            if (!a.isEmpty()) address << a;
        if (!address.isEmpty() &&
            !pl_.PrintText(QString(9, QLatin1Char(' ')) +
                           address.join(QStringLiteral("\r\n") + QString(9, QLatin1Char(' ')))))
            return false;
        const QList<Line> lines{{8012, c.Name}, {8014, c.Phone}, {8016, c.Fax}, {8018, c.Industry}};
        for (const Line& l : lines)
            if (!l.value.isEmpty() &&
                !PrintParameterAndValue(S(l.label), l.value, QString(), false))
                return false;
        QStringList preparers;
        for (const QString& pr : c.Preparer)
            if (!pr.isEmpty()) preparers << pr;
        if (!preparers.isEmpty()) {
            const QString sep(QChar(1));
            if (!PrintParameterAndValue(S(8020), preparers.join(sep), sep, true)) return false;
        }
        return true;
    });
}

}  // namespace quillon
