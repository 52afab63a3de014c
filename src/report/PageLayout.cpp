#include "report/PageLayout.h"

#include <QDate>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "results/ViewChart.h"
#include "results/ViewTable.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr const char* kModule = "PRINTER";
// Font sizes are set in printer units: a point is 20 of them.
constexpr double kUnitsPerPoint = TwipsPerInch / 72.0;
// A line width of 1 on the printer, in printer units.
constexpr double kLineWidthUnit = TwipsPerInch / 300.0;

template <typename F>
bool Frame(const char* proc, F&& body) {
    return Guarded(TraceCat::Print, kModule, proc, false, std::forward<F>(body));
}

}  // namespace

QFont ReportFont(const QString& name, double points, int16_t style) {
    QFont f;
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    else
        f.setFamily(name);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kUnitsPerPoint))));
    f.setBold(style & PrintStyle::Bold);
    f.setItalic(style & PrintStyle::Italic);
    f.setUnderline(style & PrintStyle::Underline);
    f.setStrikeOut(false);
    // Measurements in printer units grow with the size, not with the hinting of a screen.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ---- Surface ---------------------------------------------------------------------------------

PrinterSurface::PrinterSurface(QPagedPaintDevice* device) : device_(device), paged_(device) {
    font_ = ReportFont(name_, size_, style_);
}

PrinterSurface::PrinterSurface(QPaintDevice* device, std::function<bool()> newPage)
    : device_(device), newPageFn_(std::move(newPage)) {
    font_ = ReportFont(name_, size_, style_);
}

PrinterSurface::~PrinterSurface() { endJob(); }

bool PrinterSurface::begin() {
    if (active_) return true;
    if (!device_ || device_->width() <= 0 || device_->height() <= 0) return false;
    if (!painter_.begin(device_)) return false;
    width_ = std::round(device_->width() * double(TwipsPerInch) / device_->logicalDpiX());
    height_ = std::round(device_->height() * double(TwipsPerInch) / device_->logicalDpiY());
    painter_.setWindow(0, 0, static_cast<int>(width_), static_cast<int>(height_));
    painter_.setViewport(0, 0, device_->width(), device_->height());
    painter_.setRenderHint(QPainter::Antialiasing);
    active_ = true;
    pagePending_ = false;
    pageOpen_ = false;
    page_ = 1;
    pagesDrawn_ = 0;
    x = y = 0;
    return true;
}

void PrinterSurface::flushRun() {
    if (run_.isEmpty()) return;
    painter_.setFont(runFont_);
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(runX_, runY_ + QFontMetricsF(runFont_).ascent()), run_);
    run_.clear();
}

void PrinterSurface::endJob() {
    if (active_) {
        flushRun();
        painter_.end();
    }
    active_ = false;
}

void PrinterSurface::newPage() {
    if (!active_) return;
    flushRun();
    // A page on which nothing was drawn is not left behind.
    if (pageOpen_) {
        pagePending_ = true;
        pageOpen_ = false;
    }
    x = y = 0;
}

bool PrinterSurface::openPage() {
    if (!active_) return false;
    if (pagePending_) {
        const bool ok = paged_ ? paged_->newPage() : (newPageFn_ ? newPageFn_() : false);
        if (!ok) RaiseError(VbErr::PrinterError, DllLoadString(22364));
        pagePending_ = false;
        ++page_;
    }
    if (!pageOpen_) {
        pageOpen_ = true;
        ++pagesDrawn_;
    }
    return true;
}

void PrinterSurface::applyFont() {
    flushRun();
    font_ = ReportFont(name_, size_, style_);
}

void PrinterSurface::setFontName(const QString& name) {
    name_ = name;
    applyFont();
}

void PrinterSurface::setFontSize(double points) {
    size_ = points;
    applyFont();
}

void PrinterSurface::setFontStyle(int16_t style) {
    style_ = style & (PrintStyle::Bold | PrintStyle::Italic | PrintStyle::Underline);
    applyFont();
}

double PrinterSurface::textWidth(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text);
}

double PrinterSurface::textHeight() const { return QFontMetricsF(font_).height(); }

bool PrinterSurface::print(const QString& text, bool lineEnd) {
    if (!openPage()) return false;
    if (!text.isEmpty()) {
        if (!run_.isEmpty() && (y != runY_ || std::abs(x - runEnd_) > 0.5)) flushRun();
        if (run_.isEmpty()) {
            runX_ = x;
            runY_ = y;
            runFont_ = font_;
        }
        run_ += text;
        x += textWidth(text);
        runEnd_ = x;
    }
    if (lineEnd) {
        flushRun();
        x = 0;
        y += textHeight();
    }
    return true;
}

bool PrinterSurface::drawLine(double x1, double y1, double x2, double y2, int lineWidth) {
    if (!openPage()) return false;
    flushRun();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1, lineWidth) * kLineWidthUnit);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return true;
}

QPainter* PrinterSurface::painter() {
    if (!openPage()) return nullptr;
    flushRun();
    return &painter_;
}

// ---- Grid ------------------------------------------------------------------------------------

QString PrintGrid::text(int row, int col) const {
    if (col < 1 || col > columns()) return QString();
    if (row == 0) return headings[col - 1];
    if (row < 1 || row > rows()) return QString();
    const QStringList& r = cells[row - 1];
    return col <= r.size() ? r[col - 1] : QString();
}

PrintGrid PrintGridFromTable(const TableModelData& table) {
    PrintGrid g;
    g.headings = table.headers;
    g.cells = table.cells;
    return g;
}

int16_t TableFontSize(int analysisYears) {
    if (analysisYears > 5) return 8;
    if (analysisYears == 5) return 9;
    return 10;
}

// ---- Page model ------------------------------------------------------------------------------

PageLayout::PageLayout(PrinterSurface& surface, int analysisYears)
    : s_(surface), analysisYears_(analysisYears) {}

bool PageLayout::InitializePrinter() {
    return Frame("InitializePrinter", [&] {
        if (!s_.begin()) RaiseError(VbErr::PrinterError, DllLoadString(22364));
        s_.x = 0;
        s_.y = 0;
        s_.setFontName(QStringLiteral("Arial"));
        s_.setFontSize(TableFontSize(analysisYears_));
        s_.setFontStyle(PrintStyle::Normal);
        headerOn_ = footerOn_ = false;
        headerCount_ = footerCount_ = 0;
        if (!SetMarginInInches(1, 1, 1, 1)) return false;
        m_.TabChars = 5;
        headerGutter_ = footerGutter_ = 0;
        for (auto* lines : {&header_, &footer_})
            for (PrintLine& l : *lines) l = PrintLine();
        title_ = PrintFont();
        text_ = PrintFont();
        const QDate today = QDate::currentDate();
        date_ = {static_cast<int16_t>(today.month()), static_cast<int16_t>(today.day()),
                 static_cast<int16_t>(today.year() % 100)};
        return true;
    });
}

namespace {
// Inches to printer units along the page's width or height (a letter page in either
// orientation).
int ToUnits(double inches, double pageWidth, double pageHeight, bool horizontal) {
    const bool portrait = pageHeight > pageWidth;
    const double perInch = horizontal ? (portrait ? pageWidth / 8.5 : pageWidth / 11)
                                      : (portrait ? pageHeight / 11 : pageHeight / 8.5);
    return static_cast<int>(std::lround(inches * perInch));
}
}  // namespace

bool PageLayout::SetMarginInInches(double left, double top, double right, double bottom) {
    return SetLeftMargin(left) && SetTopMargin(top) && SetRightMargin(right) &&
           SetBottomMargin(bottom);
}

bool PageLayout::SetLeftMargin(double inches) {
    m_.Left = ToUnits(inches, s_.width(), s_.height(), true);
    return true;
}
bool PageLayout::SetTopMargin(double inches) {
    m_.Top = ToUnits(inches, s_.width(), s_.height(), false);
    return true;
}
bool PageLayout::SetRightMargin(double inches) {
    m_.Right = static_cast<int>(s_.width()) - ToUnits(inches, s_.width(), s_.height(), true);
    return true;
}
bool PageLayout::SetBottomMargin(double inches) {
    m_.Bottom = static_cast<int>(s_.height()) - ToUnits(inches, s_.width(), s_.height(), false);
    return true;
}

void PageLayout::SetHeaderText(const QString& text) {
    header_[0].Text = text;
    headerCount_ = 1;
}
void PageLayout::SetFooterText(const QString& text) {
    footer_[0].Text = text;
    footerCount_ = 1;
}
void PageLayout::SetHeaderLayout(const PrintLine& line) {
    header_[0] = line;
    headerCount_ = 1;
}
void PageLayout::SetFooterLayout(const PrintLine& line) {
    footer_[0] = line;
    footerCount_ = 1;
}

void PageLayout::justifyLines(std::array<PrintLine, 3>& lines, int count, int16_t j) {
    for (int i = 0; i < count && i < 3; ++i) lines[i].Font.Justify = j;
}
void PageLayout::CenterJustifyHeader() {
    header_[0].Font.Justify = PrintJustify::Center;
    justifyLines(header_, headerCount_, PrintJustify::Center);
}
void PageLayout::CenterJustifyFooter() {
    footer_[0].Font.Justify = PrintJustify::Center;
    justifyLines(footer_, footerCount_, PrintJustify::Center);
}

bool PageLayout::SetPrinterLayout(const PrintFont& f) {
    return Frame("SetPrinterLayout", [&] {
        s_.setFontName(f.Name);
        s_.setFontSize(f.Size);
        return SetFontStyle(f.Style);
    });
}

bool PageLayout::SetFontStyle(int16_t style) {
    s_.setFontStyle(style);
    return true;
}

bool PageLayout::makeCurrent(const PrintFont& f) { return SetPrinterLayout(f); }

double PageLayout::justifiedX(int16_t justify, double width) const {
    switch (justify) {
    case PrintJustify::Center: return (s_.width() - width) / 2;
    case PrintJustify::Right: return m_.Right - width;
    default: return m_.Left;
    }
}

QString PageLayout::datePageText(const PrintLine& line) const {
    QString t;
    if (line.ShowDate)
        t = QString::number(date_.Month) + QLatin1Char('/') + QString::number(date_.Day) +
            QLatin1Char('/') + QString::number(date_.Year) + QLatin1Char(' ');
    if (line.ShowPage)
        t = t + QLatin1Char(' ') + DllLoadString(8001) + QLatin1Char(' ') +
            QString::number(s_.pageNumber());
    return t;
}

bool PageLayout::StartNewPage() {
    return Frame("StartNewPage", [&] {
        // An empty line opens the page.
        if (!s_.print(QString(), true)) return false;
        s_.y -= s_.textHeight();
        if ((headerOn_ && !PrintHeader()) || (footerOn_ && !PrintFooter())) {
            s_.y = m_.Top + s_.textHeight();
            return false;
        }
        if (footerOn_ && !makeCurrent(text_)) return false;
        if (!makeCurrent(text_)) return false;
        s_.y = m_.Top + s_.textHeight();
        return true;
    });
}

bool PageLayout::NewPageAndStart() {
    s_.newPage();
    return StartNewPage();
}

bool PageLayout::PrintHeader() {
    return Frame("PrintHeader", [&] {
        if (!headerOn_) return false;
        const PrintLine& l0 = header_[0];
        if (!makeCurrent(l0.Font)) return false;
        const double h = s_.textHeight();
        if (l0.HLine && !s_.drawLine(m_.Left, m_.Top + 6, m_.Right, m_.Top + 6, 3)) return false;
        const int n = headerCount_;
        const int e = (l0.ShowDate || l0.ShowPage) ? 1 : 0;
        for (int i = n - 1; i >= 0; --i) {
            const PrintLine& l = header_[i];
            s_.y = m_.Top - (e + headerGutter_ + n - i) * h;
            s_.x = justifiedX(l0.Font.Justify, s_.textWidth(l.Text));
            if (!s_.print(l.Text, true)) return false;
        }
        if (e) {
            const QString t = datePageText(l0);
            s_.y = m_.Top - headerGutter_ - h;
            s_.x = justifiedX(l0.Font.Justify, s_.textWidth(t));
            if (!s_.print(t, true)) return false;
        }
        return true;
    });
}

bool PageLayout::PrintFooter() {
    return Frame("PrintFooter", [&] {
        if (!footerOn_) return false;
        const PrintLine& l0 = footer_[0];
        if (!makeCurrent(l0.Font)) return false;
        const double h = s_.textHeight();
        if (l0.HLine && !s_.drawLine(m_.Left, m_.Bottom - 8, m_.Right, m_.Bottom - 8, 3))
            return false;
        const int n = footerCount_;
        for (int i = 0; i < n; ++i) {
            const PrintLine& l = footer_[i];
            s_.y = m_.Bottom + (i + footerGutter_) * h;
            s_.x = justifiedX(l0.Font.Justify, s_.textWidth(l.Text));
            if (!s_.print(l.Text, true)) return false;
        }
        if (l0.ShowDate || l0.ShowPage) {
            const QString t = datePageText(l0);
            s_.y = m_.Bottom + (n + footerGutter_) * h;
            s_.x = justifiedX(l0.Font.Justify, s_.textWidth(t));
            if (!s_.print(t, true)) return false;
        }
        return true;
    });
}

bool PageLayout::pageBreakIfNeeded(double h) {
    if (s_.y >= m_.Bottom - 1.75 * h) {
        if (!NewPageAndStart()) return false;
        s_.x = m_.Left;
    }
    return true;
}

bool PageLayout::endLine() { return s_.print(QString(), true); }

bool PageLayout::PrintText(const QString& text) {
    return Frame("PrintText", [&] {
        if (!makeCurrent(text_)) return false;
        s_.x = m_.Left;
        const qsizetype n = text.size();
        qsizetype p = 0;
        const auto isBreak = [](QChar c) { return c.unicode() <= 0x20; };
        while (p < n) {
            qsizetype q = p;
            while (q < n && !isBreak(text[q])) ++q;
            // The word may be empty (the text or a line starts with blanks): the wrap and page
            // break checks still come first, so that leading blanks go to the page and line the
            // word after them is printed on.
            const QString word = text.mid(p, q - p);
            if (s_.x + s_.textWidth(word) > m_.Right) {
                if (!endLine()) return false;
                s_.x = m_.Left;
            }
            // A new page makes the body style current again.
            if (!pageBreakIfNeeded(s_.textHeight())) return false;
            if (s_.x + s_.textWidth(word) > s_.width()) {
                // A word that would leave the paper (a name without blanks, from a file) is
                // broken at the right margin; a shorter overlong word runs past it unbroken.
                const QStringList pieces = WrapToWidth(word, m_.Right - m_.Left);
                for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
                    if (!s_.print(pieces[i], false) || !endLine()) return false;
                    s_.x = m_.Left;
                    if (!pageBreakIfNeeded(s_.textHeight())) return false;
                }
                if (!s_.print(pieces.last(), false)) return false;
            } else if (!word.isEmpty() && !s_.print(word, false)) {
                return false;
            }
            p = q;
            while (p < n && isBreak(text[p])) {
                const QChar c = text[p];
                if (c == QLatin1Char(' ')) {
                    if (!s_.print(QStringLiteral(" "), false)) return false;
                } else if (c == QLatin1Char('\t')) {
                    s_.x += m_.TabChars * s_.textWidth(QStringLiteral("0"));
                    if (s_.x > m_.Right) {
                        if (!endLine() || !pageBreakIfNeeded(s_.textHeight())) return false;
                        s_.x = m_.Left;
                    }
                } else if (c == QLatin1Char('\n')) {
                    if (!endLine() || !pageBreakIfNeeded(s_.textHeight())) return false;
                    s_.x = m_.Left;
                }
                ++p;
            }
        }
        return endLine();
    });
}

bool PageLayout::LineCount(const QString& text, int& lines, bool& overflow) {
    return Frame("LineCount", [&] {
        if (!makeCurrent(text_)) return false;
        lines = 1;
        overflow = false;
        const double h = s_.textHeight();
        double x = m_.Left, y = s_.y;
        const auto down = [&] {
            ++lines;
            y += 1.75 * h;
            if (y >= m_.Bottom - 1.75 * h) overflow = true;
            x = m_.Left;
        };
        const qsizetype n = text.size();
        qsizetype p = 0;
        while (p < n) {
            qsizetype q = p;
            while (q < n && text[q].unicode() > 0x20) ++q;
            if (q > p) {
                const QString word = text.mid(p, q - p);
                double w = s_.textWidth(word);
                if (x + w > m_.Right) {
                    ++lines;
                    x = m_.Left;
                }
                if (x + w > s_.width()) {
                    // Broken at the right margin, as PrintText prints it.
                    const QStringList pieces = WrapToWidth(word, m_.Right - m_.Left);
                    lines += static_cast<int>(pieces.size()) - 1;
                    w = s_.textWidth(pieces.last());
                }
                x += w;
                p = q;
            }
            while (p < n && text[p].unicode() <= 0x20) {
                const QChar c = text[p];
                if (c == QLatin1Char(' ')) {
                    x += s_.textWidth(QStringLiteral(" "));
                } else if (c == QLatin1Char('\t')) {
                    x += m_.TabChars * s_.textWidth(QStringLiteral("0"));
                    if (x > m_.Right) down();
                } else if (c == QLatin1Char('\n')) {
                    down();
                }
                ++p;
            }
        }
        return true;
    });
}

bool PageLayout::PrintTextLinesWillFitOnPage(int lines) {
    makeCurrent(text_);
    return s_.y + std::round(lines * 1.75 * s_.textHeight()) <= m_.Bottom;
}

bool PageLayout::PrintTitle(const QString& text) {
    return Frame("PrintTitle", [&] {
        if (!makeCurrent(title_)) return false;
        s_.x = justifiedX(title_.Justify, s_.textWidth(text));
        if (!s_.print(text, true)) return false;
        return PrintTextWithLineFeed(QStringLiteral(" "));
    });
}

bool PageLayout::PrintTextBroken(const QString& text) {
    return Frame("PrintTextBroken", [&] {
        if (!makeCurrent(text_)) return false;
        QString t = text;
        t.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\t'), QLatin1Char(' '));
        for (const QString& para : t.split(QLatin1Char('\n'))) {
            for (const QString& line : WrapToWidth(para, m_.Right - m_.Left)) {
                s_.x = m_.Left;
                if (!pageBreakIfNeeded(s_.textHeight())) return false;
                if (!s_.print(line, true)) return false;
            }
        }
        return true;
    });
}

bool PageLayout::PrintTextWithLineFeed(const QString& text) {
    const bool ok = PrintText(text);
    if (ok) endLine();
    return ok;
}

bool PageLayout::PrintTitleAndText(const QString& title, const QString& text) {
    return Frame("PrintTitleAndText", [&] {
        if (!PrintTextLinesWillFitOnPage(5) && !NewPageAndStart()) return false;
        const bool a = PrintTitle(title);
        const bool b = a && PrintTextWithLineFeed(text);
        return a && b;
    });
}

bool PageLayout::PrintLineAtLineYFromX1toX2(int lineY, double x1, double length) {
    return Frame("PrintLineAtLineYFromX1toX2", [&] {
        const double h = s_.textHeight();
        const double y = lineY * h + h / 2;
        return s_.drawLine(x1, y, x1 + length, y, 5);
    });
}

bool PageLayout::PrintLineAtLineY(int lineY) {
    return Frame("PrintLineAtLineY", [&] {
        const double h = s_.textHeight();
        const double y = lineY * h + h / 2;
        return s_.drawLine(s_.x, y, s_.width(), y, 5);
    });
}

// ---- Tables ----------------------------------------------------------------------------------

double PageLayout::UsableTableWidth() const {
    return s_.width() - std::round(s_.width() / 8.5 * 1.25);
}

double PageLayout::GetWidestGridCellInColumn(const PrintGrid& grid, int col) {
    double widest = 0;
    for (int r = 0; r <= grid.rows(); ++r) {
        QString t = grid.text(r, col);
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& line : t.split(QLatin1Char('\n')))
            widest = std::max(widest, s_.textWidth(line));
    }
    return widest;
}

bool PageLayout::PrintingTrueGridCausesWrap(const PrintGrid& grid) {
    s_.setFontSize(TableFontSize(analysisYears_));
    s_.setFontStyle(PrintStyle::Normal);
    const double gap = s_.textWidth(QStringLiteral("   "));
    double sum = 0;
    for (int c = 1; c <= grid.columns(); ++c) sum += GetWidestGridCellInColumn(grid, c) + gap;
    return sum > UsableTableWidth();
}

bool PageLayout::PrintFormsGrid(const PrintGrid& grid) {
    return Frame("PrintFormsGrid", [&] { return printGridRange(grid, 0, grid.rows(), false); });
}

bool PageLayout::PrintFormsGridRowXtoRowY(const PrintGrid& grid, int first, int last) {
    return Frame("PrintFormsGridRowXtoRowY", [&] {
        first = std::clamp(first, 0, grid.rows());
        last = std::clamp(last, first, grid.rows());
        return printGridRange(grid, first, last, true);
    });
}

namespace {

QStringList HeadingLines(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

// Row headings take at most this share of the usable width; a longer heading wraps onto more
// lines and its row grows, so that the figures beside it always keep their room on the page.
constexpr double kRowHeadingShare = 0.4;

}  // namespace

QStringList WrapTextToWidth(const QString& text, double width,
                            const std::function<double(const QString&)>& measure) {
    if (width <= 0 || measure(text) <= width) return {text};
    // The blanks that indent the text indent every line of it, unless they take half the line.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' ')) ++lead;
    const QString indent = text.left(lead);
    const QString cont = measure(indent) * 2 <= width ? indent : QString();
    const QStringList words = text.mid(lead).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    QStringList lines;
    QString line = indent;
    bool lineHasWord = false;
    for (QString word : words) {
        const QString joined = lineHasWord ? line + QLatin1Char(' ') + word : line + word;
        if (measure(joined) <= width) {
            line = joined;
            lineHasWord = true;
            continue;
        }
        if (lineHasWord) {
            lines << line;
            line = cont;
            lineHasWord = false;
        }
        // A word wider than a line of its own is broken where the line is full.
        while (word.size() > 1 && measure(line + word) > width) {
            qsizetype lo = 1, hi = word.size() - 1;  // the longest head that fits, at least 1
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (measure(line + word.left(mid)) <= width)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            if (lo > 1 && word[lo].isLowSurrogate()) --lo;  // a character is never split
            lines << line + word.left(lo);
            word = word.mid(lo);
            line = cont;
        }
        line += word;
        lineHasWord = true;
    }
    if (lineHasWord || lines.isEmpty()) lines << line;
    return lines;
}

QStringList WrapTextToLines(const QString& text, double width, int maxLines,
                            const std::function<double(const QString&)>& measure) {
    QStringList lines = WrapTextToWidth(text, width, measure);
    if (maxLines < 1 || lines.size() <= maxLines) return lines;
    // Past the last line the text is cut, and the cut is shown.
    lines = lines.mid(0, maxLines);
    const QString more(QChar(0x2026));
    QString& lastLine = lines.last();
    while (!lastLine.isEmpty() && measure(lastLine + more) > width) lastLine.chop(1);
    lastLine += more;
    return lines;
}

QStringList PageLayout::WrapToWidth(const QString& text, double width) const {
    return WrapTextToWidth(text, width, [&](const QString& t) { return s_.textWidth(t); });
}

QStringList PageLayout::WrapToLines(const QString& text, double width, int maxLines) const {
    return WrapTextToLines(text, width, maxLines,
                           [&](const QString& t) { return s_.textWidth(t); });
}

// Prints rows first..last of the grid in column bands. The first printed row is the heading row
// (row 0 itself, or the row that a previous range already printed in its place). A range that
// repeats the heading (range, first > 0) leaves more room under it. The row-heading columns are
// no wider than their share of the usable width: longer headings wrap and their rows take as
// many lines as the heading needs. A band whose rows reach the bottom margin goes on on the next
// page under its heading row.
bool PageLayout::printGridRange(const PrintGrid& grid, int first, int last, bool range) {
    const int ncols = grid.columns();
    if (ncols < 1) return true;
    const auto tableFont = [&] {
        s_.setFontName(QStringLiteral("Arial"));
        s_.setFontSize(TableFontSize(analysisYears_));
        s_.setFontStyle(PrintStyle::Normal);
    };
    tableFont();
    const double h = s_.textHeight();
    const double gap = s_.textWidth(QStringLiteral("   "));
    const double usable = UsableTableWidth();
    const double headingCap = std::floor(usable * kRowHeadingShare);
    const auto wrapsColumn = [&](int c) { return c == 1 || (grid.featureDocument && c == 2); };
    QList<double> w(ncols + 1, 0);
    for (int c = 1; c <= ncols; ++c) {
        w[c] = GetWidestGridCellInColumn(grid, c);
        if (wrapsColumn(c)) w[c] = std::min(w[c], headingCap);
    }
    const int headingExtra = (!range || first == 0) ? 2 : 4;
    // A heading that would take more than a page is cut at the lines a page holds.
    const int maxCellLines =
        std::max(1, static_cast<int>((m_.Bottom - m_.Top) / h) - (3 + headingExtra) - 4);

    // The printed lines of a cell: headings and double-height cells split at CR LF; row
    // headings wrap within their column.
    const auto cellLines = [&](int r, int c) {
        const bool headingRow = r == first;
        const QString t = headingRow ? grid.text(0, c) : grid.text(r, c);
        const QStringList parts =
            (headingRow || grid.doubleHeight) ? HeadingLines(t) : QStringList{t};
        if (!wrapsColumn(c)) return parts;
        QStringList lines;
        for (const QString& part : parts) lines << WrapToLines(part, w[c], maxCellLines);
        return lines.mid(0, maxCellLines);
    };

    int start = static_cast<int>(std::lround(s_.y / h)) + 1;
    double left = 0;
    int col = 1;
    bool firstBand = true;
    int endOfTable = start;
    while (col <= ncols) {
        // The columns of this band.
        const int repeat = grid.featureDocument ? col : 1;
        double x = 0;
        int end = col;  // one past the band's last column
        for (int c = col; c <= ncols; ++c) {
            double nx = x;
            if (c == col && !firstBand) nx += w[repeat] + gap;
            if (nx + w[c] >= usable) break;
            nx += w[c];
            if (nx + gap >= usable) break;
            x = nx + gap;
            end = c + 1;
        }
        // A column wider than the usable width goes alone into a band of its own.
        if (end == col) {
            x = (firstBand ? 0 : w[repeat] + gap) + w[col] + gap;
            end = col + 1;
        }
        if (end > ncols) x += gap;

        QList<int> cols;
        if (!firstBand) cols << (grid.featureDocument ? col : 1);
        for (int c = col; c < end; ++c)
            if (firstBand || c != cols.value(0)) cols << c;

        // The lines of every cell of the band and the lines each row takes.
        QList<QList<QStringList>> lines;
        QList<int> height;
        int headingLines = 1;
        for (int r = first; r <= last; ++r) {
            QList<QStringList> row;
            int most = 1;
            for (int c : cols) {
                row << cellLines(r, c);
                most = std::max(most, static_cast<int>(row.last().size()));
            }
            lines << row;
            if (r == first) {
                headingLines = most;
                height << 1 + headingExtra + std::max(0, most - 2);
            } else {
                height << (grid.doubleHeight ? std::max(3, most + 1) : most);
            }
        }
        int bandLines = 0;
        for (int n : height) bandLines += n;

        const auto fits = [&](int from, int count) { return (from + count) * h <= m_.Bottom; };
        const auto nextPage = [&] {
            if (!NewPageAndStart()) return false;
            tableFont();
            start = static_cast<int>(std::lround(s_.y / h)) + 1;
            return true;
        };
        // Centred on the page; a band wider than the page starts at its left edge.
        if (firstBand) left = std::max(0.0, (s_.width() - x) / 2);
        // A later band that would run past the bottom margin goes to the next page, and so does
        // any band whose heading row would stand there without a row under it.
        bool freshPage = false;
        if ((!firstBand && !fits(start, bandLines)) ||
            !fits(start, height[0] + height.value(1, 0))) {
            if (!nextPage()) return false;
            freshPage = true;
        }

        // The rules above and below the heading row, then one row after the other.
        const auto rules = [&](int at) {
            const int below = at + 2 + std::max(0, headingLines - 2);
            return PrintLineAtLineYFromX1toX2(at - 1, left, x) &&
                   PrintLineAtLineYFromX1toX2(below, left, x);
        };
        const auto printRow = [&](int i, int line) {
            const bool headingRow = i == 0;
            double cx = left;
            for (int k = 0; k < cols.size(); ++k) {
                const int c = cols[k];
                // Row headings (column 1, the repeated heading column of a later band and, in a
                // feature comparison, column 2) are left-aligned; figures are right-aligned, and
                // centred under a heading.
                const bool rowHeading = c == 1 || k == 0 || (grid.featureDocument && c == 2);
                const QStringList& parts = lines[i][k];
                for (int j = 0; j < parts.size(); ++j) {
                    const double tw = s_.textWidth(parts[j]);
                    if (rowHeading)
                        s_.x = cx;
                    else if (headingRow || grid.doubleHeight)
                        s_.x = cx + (w[c] - tw) / 2;
                    else
                        s_.x = cx + w[c] - tw;
                    s_.y = (line + j) * h;
                    if (!s_.print(parts[j], false)) return false;
                }
                cx += w[c] + gap;
            }
            return true;
        };
        if (!rules(start) || !printRow(0, start)) return false;
        int line = start + height[0];
        for (int i = 1; i < height.size(); ++i) {
            // A row that does not fit goes on the next page under the heading row repeated; on
            // a fresh page the row is printed in any case.
            if (!fits(line, height[i]) && !freshPage) {
                if (!nextPage() || !rules(start) || !printRow(0, start)) return false;
                line = start + height[0];
                freshPage = true;
            }
            if (!printRow(i, line)) return false;
            line += height[i];
            freshPage = false;
        }
        endOfTable = line;
        start = line + 3;
        col = end;
        firstBand = false;
    }
    s_.x = 0;
    s_.y = endOfTable * h;
    return endLine() && endLine();
}

// ---- PDF text maps ---------------------------------------------------------------------------

namespace {

// The hex strings and brackets of a CMap section: (offset, token).
QList<QPair<qsizetype, QByteArray>> CMapTokens(const QByteArray& pdf, qsizetype from,
                                               qsizetype to) {
    QList<QPair<qsizetype, QByteArray>> tokens;
    for (qsizetype i = from; i < to; ++i) {
        const char c = pdf[i];
        if (c == '[' || c == ']') {
            tokens.append({i, QByteArray(1, c)});
        } else if (c == '<') {
            const qsizetype end = pdf.indexOf('>', i);
            if (end < 0 || end >= to) break;
            tokens.append({i, pdf.mid(i, end - i + 1)});
            i = end;
        }
    }
    return tokens;
}

}  // namespace

int RepairPdfBlankGlyphs(QByteArray& pdf) {
    static const QByteArray tab("<0009>"), blank("<0020>");
    int changed = 0;
    const auto repair = [&](qsizetype at) {
        pdf.replace(at, blank.size(), blank);
        ++changed;
    };
    qsizetype at = 0;
    while ((at = pdf.indexOf("begincmap", at)) >= 0) {
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0) break;
        for (const char* kind : {"bfchar", "bfrange"}) {
            const QByteArray open = QByteArray("begin") + kind, close = QByteArray("end") + kind;
            qsizetype s = at;
            while ((s = pdf.indexOf(open, s)) >= 0 && s < end) {
                const qsizetype e = pdf.indexOf(close, s);
                if (e < 0 || e > end) break;
                const auto tokens = CMapTokens(pdf, s + open.size(), e);
                const bool range = close == "endbfrange";
                // bfchar: source, destination; bfrange: first, last, then a destination (the
                // first of a run) or an array of destinations.
                for (qsizetype i = 0; i < tokens.size();) {
                    if (!range) {
                        if (i + 1 < tokens.size() && tokens[i + 1].second == tab)
                            repair(tokens[i + 1].first);
                        i += 2;
                        continue;
                    }
                    if (i + 2 >= tokens.size()) break;
                    if (tokens[i + 2].second == "[") {
                        qsizetype j = i + 3;
                        for (; j < tokens.size() && tokens[j].second != "]"; ++j)
                            if (tokens[j].second == tab) repair(tokens[j].first);
                        i = j + 1;
                    } else {
                        // A run of one code only: a longer run starting at U+0009 goes on with
                        // other control codes and is left as it is.
                        if (tokens[i + 2].second == tab && tokens[i].second == tokens[i + 1].second)
                            repair(tokens[i + 2].first);
                        i += 3;
                    }
                }
                s = e;
            }
        }
        at = end;
    }
    return changed;
}

// ---- Charts ----------------------------------------------------------------------------------

bool PageLayout::PrintFormsGraph(const ChartDescription& chart, bool crossHatch) {
    return Frame("PrintFormsGraph", [&] {
        s_.setFontSize(16);
        const double h = s_.textHeight();
        if (s_.y + 14 * h >= m_.Bottom) {
            if (!NewPageAndStart()) return false;
            s_.setFontSize(16);
        }
        const double boxWidth = 44 * s_.textWidth(QStringLiteral("H"));
        const QRectF box((s_.width() - boxWidth) / 2, s_.y, boxWidth, 14 * h);
        QPainter* p = s_.painter();
        if (!p) return false;
        p->save();
        PaintChart(*p, box, chart, crossHatch, kUnitsPerPoint);
        p->restore();
        s_.y += 15 * h;
        s_.x = 0;
        return true;
    });
}

namespace {

// A chart title takes at most this many lines.
constexpr int kChartTitleLines = 3;

Qt::BrushStyle HatchPattern(int i) {
    static const Qt::BrushStyle patterns[] = {
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern, Qt::CrossPattern,
        Qt::HorPattern,   Qt::VerPattern,   Qt::Dense5Pattern};
    return patterns[i % 7];
}

}  // namespace

void PaintChart(QPainter& painter, const QRectF& box, const ChartDescription& d, bool crossHatch,
                double unitsPerPoint) {
    const auto fontOf = [&](double points, bool bold) {
        QFont f = ReportFont(QStringLiteral("Arial"), points, bold ? PrintStyle::Bold : 0);
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * unitsPerPoint))));
        return f;
    };
    const QFont titleFont = fontOf(10, true);
    const QFont labelFont = fontOf(7, false);
    const QFontMetricsF tm(titleFont), lm(labelFont);
    const int points = static_cast<int>(d.pointLabels.size());
    const int sets = static_cast<int>(d.sets.size());

    painter.setPen(QPen(Qt::black, unitsPerPoint * 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    double top = box.top() + tm.height() * 0.5;
    painter.setFont(titleFont);
    if (!d.title.trimmed().isEmpty()) {
        // A title wider than the box wraps onto a few centred lines.
        const double titleWidth = box.width() - tm.height();
        for (const QString& line :
             WrapTextToLines(d.title.trimmed(), titleWidth, kChartTitleLines,
                             [&](const QString& t) { return tm.horizontalAdvance(t); })) {
            painter.drawText(QRectF(box.left(), top, box.width(), tm.height()), Qt::AlignCenter,
                             line);
            top += tm.height();
        }
        top += tm.height() * 0.3;
    }
    const auto brushOf = [&](int set, int point) {
        const int k = d.colourPerPoint ? point : set;
        if (crossHatch) return QBrush(Qt::black, HatchPattern(k));
        const int colour =
            d.colours.isEmpty() ? 0 : d.colours.value(d.colourPerPoint ? 0 : k, d.colours.first());
        return QBrush(PaletteColour(colour));
    };

    // Legend along the bottom.
    double bottom = box.bottom() - lm.height() * 0.5;
    const bool legend = d.showLegend && sets > 0 &&
                        std::any_of(d.sets.begin(), d.sets.end(),
                                    [](const ChartSet& s) { return !s.legend.isEmpty(); });
    painter.setFont(labelFont);
    if (legend) {
        // The entries flow into as many centred rows as they need; an entry wider than the box
        // is cut with an ellipsis (the full name stands in the table above the chart).
        const double sw = lm.height();
        const double room = box.width() - 2 * sw;
        QStringList texts;
        QList<double> widths;
        for (const ChartSet& s : d.sets) {
            texts << lm.elidedText(s.legend, Qt::ElideRight, room - sw * 2.2);
            widths << sw * 1.2 + lm.horizontalAdvance(texts.last()) + sw;
        }
        QList<QPair<int, int>> rows;  // first entry, one past the last
        double rowWidth = 0;
        for (int s = 0; s < sets; ++s) {
            if (rows.isEmpty() || rowWidth + widths[s] > room) {
                rows.append({s, s});
                rowWidth = 0;
            }
            rows.last().second = s + 1;
            rowWidth += widths[s];
        }
        double ly = bottom - lm.height() * rows.size();
        bottom = ly - lm.height() * 0.5;
        for (const auto& [from, to] : rows) {
            double total = 0;
            for (int s = from; s < to; ++s) total += widths[s];
            double lx = box.left() + std::max(sw, (box.width() - total) / 2);
            for (int s = from; s < to; ++s) {
                painter.setPen(QPen(Qt::black, unitsPerPoint * 0.5));
                painter.setBrush(brushOf(s, 0));
                painter.drawRect(QRectF(lx, ly + lm.height() * 0.15, sw * 0.8, sw * 0.7));
                painter.setBrush(Qt::NoBrush);
                painter.drawText(QPointF(lx + sw * 1.2, ly + lm.ascent()), texts[s]);
                lx += widths[s];
            }
            ly += lm.height();
        }
    }

    // Value axis: ticks from 0 to the maximum.
    const ValueAxisTicks ticks = ChooseValueAxisTicks(d.yAxisMax, 8);
    double labelWidth = 0;
    for (const QString& l : ticks.labels)
        labelWidth = std::max(labelWidth, lm.horizontalAdvance(l));
    double plotLeft = box.left() + labelWidth + lm.height();
    if (!d.yAxisTitle.trimmed().isEmpty()) {
        painter.save();
        painter.translate(box.left() + lm.height() * 0.3, (top + bottom) / 2);
        painter.rotate(-90);
        painter.drawText(QRectF(-(bottom - top) / 2, 0, bottom - top, lm.height()), Qt::AlignCenter,
                         d.yAxisTitle);
        painter.restore();
        plotLeft += lm.height() * 1.2;
    }
    const double plotBottom = bottom - lm.height() * 1.5;
    const QRectF plot(plotLeft, top + lm.height() * 0.5, box.right() - lm.height() - plotLeft,
                      plotBottom - top - lm.height() * 0.5);
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const double max = ticks.max > 0 ? ticks.max : 1;
    const auto yOf = [&](double v) {
        return plot.bottom() - std::clamp(v, 0.0, max) / max * plot.height();
    };
    painter.setPen(QPen(Qt::gray, unitsPerPoint * 0.3));
    for (int i = 0; i < ticks.values.size(); ++i) {
        const double ty = yOf(ticks.values[i]);
        painter.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left(), ty - lm.height() / 2,
                                plotLeft - box.left() - lm.height() * 0.3, lm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, ticks.labels[i]);
        painter.setPen(QPen(Qt::gray, unitsPerPoint * 0.3));
    }
    painter.setPen(QPen(Qt::black, unitsPerPoint * 0.6));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    if (points == 0) return;

    // Point labels.
    const double slot = plot.width() / points;
    for (int p = 0; p < points; ++p)
        painter.drawText(
            QRectF(plot.left() + p * slot, plot.bottom() + lm.height() * 0.2, slot, lm.height()),
            Qt::AlignCenter, d.pointLabels[p]);

    if (d.kind == ChartKind::Line) {
        for (int s = 0; s < sets; ++s) {
            QPen pen(crossHatch ? QColor(Qt::black) : brushOf(s, 0).color(), unitsPerPoint * 1.5);
            if (crossHatch) pen.setStyle(static_cast<Qt::PenStyle>(1 + s % 5));
            painter.setPen(pen);
            QPolygonF line;
            for (int p = 0; p < points && p < d.sets[s].values.size(); ++p)
                line << QPointF(plot.left() + (p + 0.5) * slot, yOf(d.sets[s].values[p]));
            painter.drawPolyline(line);
        }
        return;
    }
    const double groupWidth = slot * 0.7;
    const double barWidth = sets > 0 ? groupWidth / sets : groupWidth;
    painter.setPen(QPen(Qt::black, unitsPerPoint * 0.3));
    for (int s = 0; s < sets; ++s) {
        for (int p = 0; p < points && p < d.sets[s].values.size(); ++p) {
            const double bx = plot.left() + p * slot + (slot - groupWidth) / 2 + s * barWidth;
            const double by = yOf(d.sets[s].values[p]);
            painter.setBrush(brushOf(s, p));
            painter.drawRect(QRectF(bx, by, barWidth, plot.bottom() - by));
        }
    }
}

}  // namespace quillon
