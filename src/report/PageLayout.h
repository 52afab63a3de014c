#pragma once
// The page-layout library of the printed reports: one page model (margins, header and footer
// lines, title and body styles, the print date) over a printer surface, and the operations that
// start pages, print titles, word-wrapped text, rules, tables and charts. Positions are printer
// units of 1440 per inch; vertical steps are multiples of the current font's line height. The
// surface draws with a QPainter on any paged device (printer, PDF) or on an image, so the same
// code makes every kind of output. Every operation returns false when it failed; callers stop.

#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QPaintDevice;
class QPagedPaintDevice;

namespace quillon {

struct ChartDescription;
struct TableModelData;

namespace PrintStyle {
constexpr int16_t Normal = 0;
constexpr int16_t Bold = 1;
constexpr int16_t Italic = 2;
constexpr int16_t Underline = 4;
}  // namespace PrintStyle

namespace PrintJustify {
constexpr int16_t Left = 0;
constexpr int16_t Center = 1;
constexpr int16_t Right = 2;
}  // namespace PrintJustify

constexpr int MaxHeaderLines = 3;
constexpr int MaxFooterLines = 3;
constexpr int TwipsPerInch = 1440;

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

// The font a face name of the reports stands for: "Arial" is drawn with Arial where it is
// installed, otherwise with the metric-compatible Liberation Sans.
QFont ReportFont(const QString& name, double points, int16_t style);

// The lines of text no wider than width by measure: broken at blanks, and inside a word only
// where the word alone is wider than a line. Blanks that indent the text indent each of its lines.
QStringList WrapTextToWidth(const QString& text, double width,
                            const std::function<double(const QString&)>& measure);
// The same, cut after maxLines lines; the cut ends the last line with an ellipsis.
QStringList WrapTextToLines(const QString& text, double width, int maxLines,
                            const std::function<double(const QString&)>& measure);

// The printer surface: current position, font, text measurement and output, lines and pages, in
// printer units. A page is opened only when something is drawn on it, so a job that ends right
// after a new page has no blank last page.
class PrinterSurface {
public:
    // A paged device (QPdfWriter, QPrinter): its pages are the job's pages.
    explicit PrinterSurface(QPagedPaintDevice* device);
    // Any device with a routine that moves it to a fresh page (an image: clear it, or save it
    // and start the next one); false from the routine is a printer error.
    PrinterSurface(QPaintDevice* device, std::function<bool()> newPage);
    ~PrinterSurface();
    PrinterSurface(const PrinterSurface&) = delete;
    PrinterSurface& operator=(const PrinterSurface&) = delete;

    // Starts painting; false when the device cannot be painted on (no usable printer, a file
    // that cannot be written).
    bool begin();
    bool isActive() const { return active_; }
    // Ends the job: the pages produced so far stay.
    void endJob();
    // The next output goes to a new page.
    void newPage();
    int pageNumber() const { return page_; }
    int pagesDrawn() const { return pagesDrawn_; }

    double width() const { return width_; }    // page width in printer units
    double height() const { return height_; }  // page height in printer units

    double x = 0;
    double y = 0;

    void setFontName(const QString& name);
    void setFontSize(double points);
    double fontSize() const { return size_; }
    void setFontStyle(int16_t style);  // clears every effect, then bold, italic, underline
    const QFont& font() const { return font_; }

    double textWidth(const QString& text) const;
    double textHeight() const;  // the line height of the current font (the height of "|")
    // Prints text at the current position; x moves past it. With lineEnd x returns to 0 and y
    // moves down one line.
    bool print(const QString& text, bool lineEnd);
    bool drawLine(double x1, double y1, double x2, double y2, int lineWidth);
    // Draws with the painter in printer units (charts).
    QPainter* painter();

private:
    bool openPage();
    void applyFont();
    // Text printed piece by piece along a line is drawn as one run, so that the words of a line
    // stay one line of text in the output.
    void flushRun();

    QPaintDevice* device_ = nullptr;
    QPagedPaintDevice* paged_ = nullptr;
    std::function<bool()> newPageFn_;
    QPainter painter_;
    bool active_ = false;
    bool pagePending_ = false;
    bool pageOpen_ = false;
    int page_ = 0;
    int pagesDrawn_ = 0;
    double width_ = 0, height_ = 0;
    QString name_ = QStringLiteral("Arial");
    double size_ = 10;
    int16_t style_ = PrintStyle::Normal;
    QFont font_;
    QString run_;
    QFont runFont_;
    double runX_ = 0, runY_ = 0, runEnd_ = 0;
};

// A table as the printer reads it: column headings (row 0; CR LF splits a heading into two
// lines) and the cells of the data rows 1..N, columns numbered from 1.
struct PrintGrid {
    QStringList headings;
    QList<QStringList> cells;  // cells[r - 1][c - 1]
    bool doubleHeight = false;
    bool featureDocument = false;  // feature comparison: column 2 is a row heading too

    int columns() const { return static_cast<int>(headings.size()); }
    int rows() const { return static_cast<int>(cells.size()); }
    QString text(int row, int col) const;  // row 0 = heading
};
// The printed form of a result table (the same texts as the analysis window's grid).
PrintGrid PrintGridFromTable(const TableModelData& table);

// Table and body font size by analysis period (years after the implementation year).
int16_t TableFontSize(int analysisYears);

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
    bool PrintTextLinesWillFitOnPage(int lines);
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

// Qt's PDF writer names the glyph of the blank U+0009 in the text maps (ToUnicode) of the fonts it
// embeds: its font engine draws a tab with the blank's glyph, and the map keeps the lowest code
// that reaches a glyph. Readers that go by the map then read every blank as a tab. The writer
// leaves those maps uncompressed, so each entry that names U+0009 is set to U+0020 in place, at
// the same length, and every offset of the file stays valid. Returns the entries changed.
int RepairPdfBlankGlyphs(QByteArray& pdf);

// Draws a chart description into a box with the painter (bars or lines, value axis with its
// ticks, point labels, title and legend). crossHatch fills the sets with black patterns.
void PaintChart(QPainter& painter, const QRectF& box, const ChartDescription& chart,
                bool crossHatch, double fontUnitsPerPoint);

}  // namespace quillon
