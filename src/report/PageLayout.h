#pragma once
// The page-layout library of the printed reports: one page model (margins, header and footer
// lines, title and body styles, the print date) over a printer surface, and the operations that
// start pages, print titles, word-wrapped text, rules, tables and charts. Positions are printer
// units of 1440 per inch; vertical steps are multiples of the current font's line height. Every
// operation returns false when it failed; callers stop.
//
// The parts: the printer surface (PrinterSurface.h), word wrapping (TextWrap.h), the printed
// tables (GridPrinting.h), chart painting (ChartPainting.h) and the repair of the PDF text maps
// (PdfTextMaps.h); this header includes them all. The page model's operations are defined in
// PageLayout.cpp (pages, header, footer, text, rules), GridPrinting.cpp (tables) and
// ChartPainting.cpp (charts).

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "report/ChartPainting.h"
#include "report/GridPrinting.h"
#include "report/PdfTextMaps.h"
#include "report/PrinterSurface.h"
#include "report/TextWrap.h"

namespace quillon {

struct ChartDescription;

namespace PrintJustify {
constexpr int16_t Left = 0;
constexpr int16_t Center = 1;
constexpr int16_t Right = 2;
}  // namespace PrintJustify

constexpr int MaxHeaderLines = 3;
constexpr int MaxFooterLines = 3;

struct PrintFont {
    QString Name = QStringLiteral("Arial");
    int16_t Size = 10;
    int16_t Style = PrintStyle::Normal;
    int16_t Justify = PrintJustify::Left;
};

struct PrintLine {
    QString Text;
    PrintFont Font;
    bool ShowPage = false;
    bool ShowDate = false;
    bool HLine = true;
};

struct PrintMargins {
    int Top = 0;
    int Bottom = 0;
    int Right = 0;
    int Left = 0;
    int TabChars = 5;
};

struct PrintDate {
    int16_t Month = 1;
    int16_t Day = 1;
    int16_t Year = 0;  // two digits
};

// The page model and its operations.
class PageLayout {
public:
    PageLayout(PrinterSurface& surface, int analysisYears);

    PrinterSurface& surface() { return s_; }

    bool InitializePrinter();
    bool SetMarginInInches(double left, double top, double right, double bottom);
    bool SetLeftMargin(double inches);
    bool SetTopMargin(double inches);
    bool SetRightMargin(double inches);
    bool SetBottomMargin(double inches);
    int GetTopMargin() const { return m_.Top; }
    int GetBottomMargin() const { return m_.Bottom; }
    int GetRightMargin() const { return m_.Right; }
    int GetLeftMargin() const { return m_.Left; }
    const PrintMargins& margins() const { return m_; }

    void Header(bool on) { headerOn_ = on; }
    void Footer(bool on) { footerOn_ = on; }
    void SetHeaderText(const QString& text);
    void SetFooterText(const QString& text);
    void SetHeaderLayout(const PrintLine& line);
    void SetFooterLayout(const PrintLine& line);
    void SetHeaderFontSize(int16_t size) { header_[0].Font.Size = size; }
    void SetHeaderFontStyle(int16_t style) { header_[0].Font.Style = style; }
    void SetFooterFontSize(int16_t size) { footer_[0].Font.Size = size; }
    void SetFooterFontStyle(int16_t style) { footer_[0].Font.Style = style; }
    void SetHeaderGutter(int16_t n) { headerGutter_ = n; }
    void SetFooterGutter(int16_t n) { footerGutter_ = n; }
    void HeaderPage(bool on) { header_[0].ShowPage = on; }
    void HeaderDate(bool on) { header_[0].ShowDate = on; }
    void HeaderHLine(bool on) { header_[0].HLine = on; }
    void FooterPage(bool on) { footer_[0].ShowPage = on; }
    void FooterDate(bool on) { footer_[0].ShowDate = on; }
    void FooterHLine(bool on) { footer_[0].HLine = on; }
    void LeftJustifyHeader() { justifyLines(header_, headerCount_, PrintJustify::Left); }
    void RightJustifyHeader() { justifyLines(header_, headerCount_, PrintJustify::Right); }
    void CenterJustifyHeader();
    void LeftJustifyFooter() { justifyLines(footer_, footerCount_, PrintJustify::Left); }
    void RightJustifyFooter() { justifyLines(footer_, footerCount_, PrintJustify::Right); }
    void CenterJustifyFooter();
    void SetTitleLayout(const PrintFont& f) { title_ = f; }
    void SetTextLayout(const PrintFont& f) { text_ = f; }
    void SetTitleFontSize(int16_t size) { title_.Size = size; }
    void SetTitleFontStyle(int16_t style) { title_.Style = style; }
    void SetTextFontSize(int16_t size) { text_.Size = size; }
    void SetTextFontStyle(int16_t style) { text_.Style = style; }
    void LeftJustifyTitle() { title_.Justify = PrintJustify::Left; }
    void CenterJustifyTitle() { title_.Justify = PrintJustify::Center; }
    void RightJustifyTitle() { title_.Justify = PrintJustify::Right; }
    void LeftJustifyText() { text_.Justify = PrintJustify::Left; }
    void CenterJustifyText() { text_.Justify = PrintJustify::Center; }
    void RightJustifyText() { text_.Justify = PrintJustify::Right; }
    const PrintFont& titleLayout() const { return title_; }
    const PrintFont& textLayout() const { return text_; }
    void SetPrintDate(const PrintDate& d) { date_ = d; }

    bool SetPrinterLayout(const PrintFont& f);
    bool SetFontStyle(int16_t style);

    bool StartNewPage();
    // A new printer page followed by StartNewPage.
    bool NewPageAndStart();
    bool PrintHeader();
    bool PrintFooter();
    bool PrintTitle(const QString& text);
    bool PrintText(const QString& text);
    bool PrintTextWithLineFeed(const QString& text);
    // Body text wrapped like PrintText, except that a word longer than a line (a file name) is
    // broken across lines instead of running past the right margin.
    bool PrintTextBroken(const QString& text);
    bool PrintTitleAndText(const QString& title, const QString& text);
    // A new page when a title and the first lines under it do not fit (PrintTitleAndText's
    // check, for a caller that needs the title's page before printing it).
    bool NewPageUnlessTitleFits();
    bool PrintTextLinesWillFitOnPage(int lines);
    // True when body lines in these styles, one under the other, are all printed on this page
    // by the page break rule.
    bool LinesFitBeforeBreak(const QList<PrintFont>& lines) const;
    bool LineCount(const QString& text, int& lines, bool& overflow);
    bool PrintLineAtLineY(int lineY);
    bool PrintLineAtLineYFromX1toX2(int lineY, double x1, double length);

    double GetWidestGridCellInColumn(const PrintGrid& grid, int col);
    bool PrintingTrueGridCausesWrap(const PrintGrid& grid);
    bool PrintFormsGrid(const PrintGrid& grid);
    bool PrintFormsGridRowXtoRowY(const PrintGrid& grid, int first, int last);
    // Prints a chart in the fixed box; crossHatch fills with patterns instead of colours.
    bool PrintFormsGraph(const ChartDescription& chart, bool crossHatch);

    // The usable width of a table row.
    double UsableTableWidth() const;
    // WrapTextToWidth and WrapTextToLines in the current printer font.
    QStringList WrapToWidth(const QString& text, double width) const;
    QStringList WrapToLines(const QString& text, double width, int maxLines) const;

private:
    static void justifyLines(std::array<PrintLine, 3>& lines, int count, int16_t j);
    bool makeCurrent(const PrintFont& f);
    double justifiedX(int16_t justify, double width) const;
    QString datePageText(const PrintLine& line) const;
    bool pageBreakIfNeeded(double h);
    bool endLine();
    // One layout of a body text: the text of each line it takes, the lines that began a new
    // page, and the lines before which a page is to be broken in any case.
    struct TextPass {
        bool dry = false;  // only lay out: move the position, print nothing
        bool startedOnFreshPage = false;
        QStringList lines;
        QList<int> breaks;
        QSet<int> paragraphStarts;  // the lines that follow a line feed
        QSet<int> forced;
    };
    bool walkText(const QString& text, TextPass& pass);
    static int earlierBreak(const TextPass& pass);
    bool printGridRange(const PrintGrid& grid, int first, int last, bool range);

    PrinterSurface& s_;
    int analysisYears_;
    std::array<PrintLine, MaxHeaderLines> header_;
    std::array<PrintLine, MaxFooterLines> footer_;
    int headerCount_ = 0;
    int footerCount_ = 0;
    bool headerOn_ = false;
    bool footerOn_ = false;
    int headerGutter_ = 0;
    int footerGutter_ = 0;
    PrintFont title_;
    PrintFont text_;
    PrintMargins m_;
    PrintDate date_;
};

}  // namespace quillon
