// The profile-summary appendix of the full report: its title, then every input of the
// analysis area by area (common, global, the five cost areas for Corvane and the comparison
// network, the summary's cost of funds) and the customer data, each as an indented
// "label:  value" line under its section and sub-section headings.

#include <cmath>
#include <utility>

#include "model/Params.h"
#include "report/PrintFrame.h"
#include "report/Report.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

QString S(int id) { return DllLoadString(id); }

// The value texts of the listing, as the entry windows show them.
QString Count(double v) { return Fmt(v, 0, true); }
QString OneDecimal(double v) { return Fmt(v, 1, true); }
// The value is not scaled here: it has to be in percent already, so that 5 becomes "5%".
QString Percent(double v) { return Fmt(v, 0, true) + QLatin1Char('%'); }
QString Money(double v) { return FmtCurrency(v, RoundWhole); }
// The display unit is read from the preferences on each call and passed for both unit arguments,
// so every storage figure of the listing follows the unit chosen at the time of printing.
QString StorageText(double v) {
    const auto u = static_cast<int16_t>(Prefs().DisplayUnits);
    return FmtStorage(v, u, u);
}

}  // namespace

// ---- The appendix: title page, inputs, customer -------------------------------------------------

bool ReportPrinter::PrintParameterSummary(const QString& letter) {
    // Each step runs only if the one before it succeeded, and the first failure ends the appendix
    // with false. The listing relies on the position left at the end of the title block, so the
    // title has to be complete before PrintAllModelParms starts.
    return PrintFrame("PrintParameterSummary", [&] {
        status(S(22365));
        if (!pl_.InitializePrinter() || !SetupStandardPage() || !newSectionPage()) return false;
        // Trimming the joined text drops a blank left at its end when the letter is empty.
        AddBookmark(sPrint(S(26353), {(S(22376) + letter).trimmed(), S(22377)}));
        // The appendix's title heads the first page of the listing, which begins under it, so
        // that the title has no page of its own.
        s_.setFontSize(24);
        s_.setFontStyle(PrintStyle::Bold | PrintStyle::Underline);
        const int line = static_cast<int>(std::ceil(s_.y / s_.textHeight()));
        if (!PrintTextCenteredAtLineY(S(22376) + letter, line)) return false;
        s_.setFontStyle(PrintStyle::Bold);
        if (!PrintTextCenteredAtLineY(S(22377), line + 2)) return false;
        s_.y = (line + 4) * s_.textHeight();
        if (!checkCancel()) return false;
        // The last call prints headings that no line has followed, as happens to the customer
        // heading when all customer fields are empty. Without it they would stay in the pending
        // list and never appear.
        return PrintAllModelParms() && CustomerPrintParms() && printPendingHeadings(1);
    });
}

// ---- Headings and lines of the listing ----------------------------------------------------------

// A heading waits until the line it introduces is printed, so that the two share a page: the
// headings and that line (or, for a list, its first line and first item) go to a new page
// together when they do not fit under what is printed already. There a heading's blank line
// above it is left out.
bool ReportPrinter::PrintParameterSectionHeader(const QString& text, bool blankFirst) {
    // Nothing is printed yet, so true only means that the heading was queued; a printing failure
    // shows up later, in printPendingHeadings.
    pendingHeadings_.append({text, 12, PrintStyle::Underline, blankFirst});
    return true;
}

// The indent is part of the text: no blanks for a section, three for a sub-section, six for the
// level below and nine for the value lines, so the four levels step evenly. A sub-section always
// asks for a blank line above it.
bool ReportPrinter::PrintParameterSectionSubHeader(const QString& text) {
    pendingHeadings_.append({QStringLiteral("   ") + text, 12, PrintStyle::Normal, true});
    return true;
}

bool ReportPrinter::PrintParameterSectionSubSubHeader(const QString& text) {
    pendingHeadings_.append({QStringLiteral("      ") + text, 10, PrintStyle::Normal, true});
    return true;
}

// Prints the queued headings in order, after making sure that they and linesAfter body lines fit
// on the page. With nothing queued it returns at once without a fit check, and the page break is
// left to the text printed next.
bool ReportPrinter::printPendingHeadings(int linesAfter) {
    if (pendingHeadings_.isEmpty()) return true;
    // Takes the headings out of the queue before any printing, so that they cannot be printed a
    // second time; after a failure they are not queued again.
    const QList<PendingHeading> headings = std::exchange(pendingHeadings_, {});
    const PrintFont body = pl_.textLayout();
    // One font per line to be measured, in printing order. A section, a sub-section and a
    // sub-sub-section heading, each with its blank line, followed by one value line make 3 * 2 + 1
    // = 7 entries. Blank lines count in the body font because they are printed in it.
    QList<PrintFont> lines;
    for (const PendingHeading& h : headings) {
        if (h.blankFirst) lines << body;
        PrintFont f = body;
        f.Size = h.size;
        f.Style = h.style;
        lines << f;
    }
    for (int i = 0; i < linesAfter; ++i) lines << body;
    // Turned off by a page break and on again after the first heading, so only the heading at the
    // top of the new page loses its blank line; those under it keep theirs.
    bool blankAllowed = true;
    if (!pl_.LinesFitBeforeBreak(lines)) {
        if (!pl_.NewPageAndStart()) return false;
        blankAllowed = false;
    }
    for (const PendingHeading& h : headings) {
        if (h.blankFirst && blankAllowed && !pl_.PrintText(QStringLiteral(" "))) return false;
        blankAllowed = true;
        pl_.SetTextFontSize(h.size);
        pl_.SetTextFontStyle(h.style);
        const bool ok = pl_.PrintText(h.text);
        // The body style is restored before the result is checked, so that a failed heading does
        // not leave its size and style on the text that follows.
        pl_.SetTextLayout(body);
        if (!ok) return false;
    }
    return true;
}

// Prints one value under its label, or with list set, one line per piece of the value. The
// separator is used only for a list, so other callers pass an empty string. Every value line has
// to come through here or call printPendingHeadings itself, otherwise it would appear above its
// own headings.
bool ReportPrinter::PrintParameterAndValue(const QString& label, const QString& value,
                                           const QString& separator, bool list) {
    const QString indent(9, QLatin1Char(' '));
    if (!list)
        return printPendingHeadings(1) &&
               pl_.PrintText(indent + label + QStringLiteral(":  ") + value);
    QString t = indent + label + QLatin1Char(':');
    // Each piece starts a new line, indented by a tab and two blanks; empty pieces are dropped. An
    // empty value therefore leaves the label alone on its line.
    for (const QString& piece : value.split(separator, Qt::SkipEmptyParts))
        t += QStringLiteral("\r\n\t  ") + piece;
    // Two lines are reserved, the label and the first item, so a heading is never left on a page
    // with only the label under it. Later items may run on to the next page.
    return printPendingHeadings(2) && pl_.PrintText(t);
}

// Any network other than the two named constants counts as the user's own: its entered name is
// used, or a standard text when that name is empty.
QString ReportPrinter::columnName(int network) const {
    if (network == NosCorvane) return S(12002);
    if (network == NosExisting) return S(12003);
    return p_.NetCompareName.isEmpty() ? S(8355) : p_.NetCompareName;
}

namespace {
// A value line ready to print: the string id of its label and the value already formatted.
struct Line {
    int label;
    QString value;
};
}  // namespace

// ---- The inputs, area by area -------------------------------------------------------------------

bool ReportPrinter::PrintAllModelParms() {
    return PrintFrame("PrintAllModelParms", [&] {
        HourglassShow();
        // The result is kept rather than returned directly, so that the hourglass is released
        // after a failed area too. The order here is the order of the sections on paper.
        const bool ok = printCommonParms() && printGlobalParms() && printImplementParms() &&
                        printAdminParms() && printManageParms() && printProductParms() &&
                        printDownTParms() && printStorageParms() && printSummaryParms();
        HourglassRelease();
        return ok;
    });
}

// The return leaves the function that uses the macro, so it fits only where a bool result is
// expected. A list written in place needs its own parentheses, as the preprocessor would otherwise
// split it at the commas between its braces.
#define QL_LINES(list)         \
    for (const Line& l : list) \
        if (!PrintParameterAndValue(S(l.label), l.value, QString(), false)) return false;

bool ReportPrinter::printCommonParms() {
    const CommonParmsRec& c = p_.CommonParms;
    // The first section of the listing asks for no blank line, since the title block has already
    // left space above it; the sections after it do ask for one.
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

// Prints every year of the first network and then every year of the comparison network. The second
// block reuses the same code with label ids shifted by o, so the two runs of string ids must keep
// the same order and spacing: 8170 for the licensed users becomes 8212.
bool ReportPrinter::printImplementParms() {
    if (!PrintParameterSectionHeader(S(8162), true)) return false;
    const int nets[] = {NosCorvane, p_.ComparisonNetwork};
    for (int b = 0; b < 2; ++b) {
        const int net = nets[b];
        const int o = b == 0 ? 0 : 42;  // the comparison block's labels follow the first's
        if (!PrintParameterSectionSubHeader(columnName(net) + S(8164 + o))) return false;
        // Years count from 1. The second condition keeps the index within MaxYears even if
        // NumYears is larger.
        for (int y = 1; y <= p_.NumYears && y <= MaxYears; ++y) {
            const ImpParmsRec& m = p_.ImpParms[net][y];
            // The first year has a heading text of its own and the later ones are numbered from 1,
            // so y = 3 is shown with the number 2.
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
            // Only the comparison network has this cost. Its id is written out, as 8202 + 42, and
            // the maintenance line after it continues at 8204 + o in both blocks, so the first
            // block simply passes over 8202.
            if (b == 1) add.append({8244, Money(m.AddNOSCost)});
            add.append({8204 + o, Money(m.MaintAndSupp)});
            QL_LINES(add);
        }
    }
    return true;
}

// Task times are shown with one decimal and the number of times as a whole number. The comparison
// block's labels lie 30 ids further on, so 8028 pairs with 8058.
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
        // Two headings follow each other here with no value between them. Both wait in the queue
        // and are printed with the first value line, so they cannot be separated by a page break.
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
        // The offset spans one whole block of labels: the first runs from 8300 to 8314, so the
        // second starts at 8316.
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
        // The label ids within a block are not evenly spaced: they go from 8138 to 8144, and with
        // the offset from 8152 to 8158.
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
        // The sub-allocation saving is listed for the first network only, which is why its id
        // takes no offset. The compression line keeps its offset, giving 8340 and 8348.
        if (b == 0) lines.append({8338, Percent(s.SavingsFromSubAlloc)});
        lines.append({8340 + o, Percent(s.SavingsFromCompress)});
        QL_LINES(lines);
    }
    return true;
}

// The cost of funds applies to the analysis as a whole, so there is one value and no block per
// network.
bool ReportPrinter::printSummaryParms() {
    if (!PrintParameterSectionHeader(S(8350), true)) return false;
    QL_LINES((QList<Line>{{8352, Percent(p_.SummaryParms.CostofFunds)}}));
    return true;
}

#undef QL_LINES

// ---- The customer data --------------------------------------------------------------------------

bool ReportPrinter::CustomerPrintParms() {
    // Empty customer fields are left out together with their labels, unlike the model inputs,
    // which are printed even when they are zero.
    return PrintFrame("CustomerPrintParms", [&] {
        const CustomerRec& c = p_.Customer;
        if (!PrintParameterSectionHeader(S(8010), true)) return false;
        QStringList address;
        if (!c.Company.isEmpty()) address << c.Company;
        for (const QString& a : c.Adr)
            if (!a.isEmpty()) address << a;
        // The address has no label and so bypasses PrintParameterAndValue; the pending heading has
        // to be printed here first. The nine blanks before the first line and after each line
        // break align all address lines with the labels below. Only one line is reserved with the
        // heading, so a long address may continue on the next page.
        if (!address.isEmpty() &&
            !(printPendingHeadings(1) &&
              pl_.PrintText(QString(9, QLatin1Char(' ')) +
                            address.join(QStringLiteral("\r\n") + QString(9, QLatin1Char(' '))))))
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
            // The names are joined only to be split again at the same character. A control
            // character is used so that a comma or semicolon within a name does not break it into
            // two items.
            const QString sep(QChar(1));
            if (!PrintParameterAndValue(S(8020), preparers.join(sep), sep, true)) return false;
        }
        return true;
    });
}

}  // namespace quillon
