// The page model of the printed reports: printer set-up and margins, header and footer lines,
// the title and body styles, new pages, titles, word-wrapped body text with its line count, and
// rules. Tables are printed in GridPrinting.cpp, charts in ChartPainting.cpp.

#include "report/PageLayout.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "report/PageLayoutFrame.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

using page_layout::Frame;

// ---- Printer set-up and margins -----------------------------------------------------------------

PageLayout::PageLayout(PrinterSurface& surface, int analysisYears)
    : s_(surface), analysisYears_(analysisYears) {}

// Opens the print job and puts the whole page model back to its defaults. Header, footer, margins
// and styles chosen before this call are lost, so callers set them afterwards.
bool PageLayout::InitializePrinter() {
    return Frame("InitializePrinter", [&] {
        if (!s_.begin()) RaiseError(VbErr::PrinterError, DllLoadString(22364));
        s_.x = 0;
        s_.y = 0;
        s_.setFontName(QStringLiteral("Arial"));
        // This is only the surface's starting font. The title and body styles are reset to 10
        // points below, and makeCurrent replaces this size as soon as one of them is used.
        s_.setFontSize(TableFontSize(analysisYears_));
        s_.setFontStyle(PrintStyle::Normal);
        headerOn_ = footerOn_ = false;
        headerCount_ = footerCount_ = 0;
        // Worked out from the page size the surface reports at this moment; a later change of
        // paper or orientation does not move the margins.
        if (!SetMarginInInches(1, 1, 1, 1)) return false;
        m_.TabChars = 5;
        headerGutter_ = footerGutter_ = 0;
        for (auto* lines : {&header_, &footer_})
            for (PrintLine& l : *lines) l = PrintLine();
        title_ = PrintFont();
        text_ = PrintFont();
        // Taken once, so a report that runs past midnight keeps one date on its pages unless
        // SetPrintDate changes it. The year keeps two digits: 2031 % 100 gives 31.
        const QDate today = QDate::currentDate();
        date_ = {static_cast<int16_t>(today.month()), static_cast<int16_t>(today.day()),
                 static_cast<int16_t>(today.year() % 100)};
        return true;
    });
}

namespace {
// Inches to printer units. The surface measures the real page in printer units, whatever its
// paper and orientation, so an inch is the same number of them along either side.
int ToUnits(double inches) { return static_cast<int>(std::lround(inches * TwipsPerInch)); }
}  // namespace

bool PageLayout::SetMarginInInches(double left, double top, double right, double bottom) {
    return SetLeftMargin(left) && SetTopMargin(top) && SetRightMargin(right) &&
           SetBottomMargin(bottom);
}

bool PageLayout::SetLeftMargin(double inches) {
    m_.Left = ToUnits(inches);
    return true;
}
bool PageLayout::SetTopMargin(double inches) {
    m_.Top = ToUnits(inches);
    return true;
}
bool PageLayout::SetRightMargin(double inches) {
    m_.Right = static_cast<int>(s_.width()) - ToUnits(inches);
    return true;
}
bool PageLayout::SetBottomMargin(double inches) {
    m_.Bottom = static_cast<int>(s_.height()) - ToUnits(inches);
    return true;
}

// ---- Header and footer lines --------------------------------------------------------------------

void PageLayout::SetHeaderText(const QString& text) {
    // Only the text of the first line changes; its font, rule, date and page settings stay. The
    // header prints only after Header(true).
    header_[0].Text = text;
    headerCount_ = 1;
}
void PageLayout::SetFooterText(const QString& text) {
    footer_[0].Text = text;
    footerCount_ = 1;
}
void PageLayout::SetHeaderLayout(const PrintLine& line) {
    // Replaces the first line completely, including its justification and its date, page and rule
    // settings, so those have to be set after this call or within the given line.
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

// ---- Fonts and placement ------------------------------------------------------------------------

bool PageLayout::SetPrinterLayout(const PrintFont& f) {
    // Name, size and style go to the surface. Justify does not: it takes effect only where
    // justifiedX is asked for a starting position.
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

// Gives the x at which a text of this width starts. Centring uses the full paper width, not the
// space between the margins: on a page of 12240 units a text of 2240 starts at 5000. An unknown
// justify value counts as left.
double PageLayout::justifiedX(int16_t justify, double width) const {
    switch (justify) {
    case PrintJustify::Center: return (s_.width() - width) / 2;
    case PrintJustify::Right: return m_.Right - width;
    default: return m_.Left;
    }
}

// Builds the date and page line, empty when neither is switched on. The page number is read from
// the surface at the time of the call, so this must run while the page it belongs to is current.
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

// ---- New pages, header and footer printed -------------------------------------------------------

bool PageLayout::StartNewPage() {
    // Prepares the page the surface is already on and does not advance to a new one;
    // NewPageAndStart does both.
    return Frame("StartNewPage", [&] {
        // An empty line opens the page.
        if (!s_.print(QString(), true)) return false;
        // Takes back the line that the empty print moved down.
        s_.y -= s_.textHeight();
        if ((headerOn_ && !PrintHeader()) || (footerOn_ && !PrintFooter())) {
            s_.y = m_.Top + s_.textHeight();
            return false;
        }
        if (footerOn_ && !makeCurrent(text_)) return false;
        // Header and footer leave their own font current. The body style has to be back before the
        // next line, because textHeight depends on the current font.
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
            const double tw = s_.textWidth(l.Text);
            s_.x = justifiedX(l0.Font.Justify, tw);
            if (!s_.print(l.Text, tw, true)) return false;
        }
        if (e) {
            const QString t = datePageText(l0);
            s_.y = m_.Top - headerGutter_ - h;
            const double tw = s_.textWidth(t);
            s_.x = justifiedX(l0.Font.Justify, tw);
            if (!s_.print(t, tw, true)) return false;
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
            const double tw = s_.textWidth(l.Text);
            s_.x = justifiedX(l0.Font.Justify, tw);
            if (!s_.print(l.Text, tw, true)) return false;
        }
        if (l0.ShowDate || l0.ShowPage) {
            const QString t = datePageText(l0);
            s_.y = m_.Bottom + (n + footerGutter_) * h;
            const double tw = s_.textWidth(t);
            s_.x = justifiedX(l0.Font.Justify, tw);
            if (!s_.print(t, tw, true)) return false;
        }
        return true;
    });
}

// ---- Body text and titles -----------------------------------------------------------------------

bool PageLayout::pageBreakIfNeeded(double h) {
    // Breaks while there is still room for 1.75 line heights. With Bottom 14400 and h 240 the
    // limit is 13980. The header and footer move x, so it returns to the left margin after the
    // break.
    if (s_.y >= m_.Bottom - 1.75 * h) {
        if (!NewPageAndStart()) return false;
        s_.x = m_.Left;
    }
    return true;
}

bool PageLayout::endLine() { return s_.print(QString(), true); }

// The lines of body text keep together where a page break would strand them. A line that
// introduces what follows (it ends with a colon) goes to the next page with it, and the page a
// text ends on holds at least kMinLinesOnLastPage of its lines, taken from the page before: a
// short paragraph goes whole, otherwise its last lines go and at least kMinLinesLeftBehind of
// it stay; failing both the whole text goes, when it began under other output. The breaks are found
// by laying the text out without printing it first.
namespace {
constexpr int kMinLinesOnLastPage = 3;
constexpr int kMinLinesLeftBehind = 2;
constexpr int kMaxLayoutPasses = 4;
constexpr int kMaxParagraphMoved = 4;
}  // namespace

bool PageLayout::PrintText(const QString& text) {
    return Frame("PrintText", [&] {
        if (!makeCurrent(text_)) return false;
        TextPass pass;
        pass.dry = true;
        const double x0 = s_.x, y0 = s_.y;
        // No break can fall inside a text that has room for more lines than it could take: a
        // line for each blank or control character, and for each line's width of characters
        // of the widest kind. Such a text is printed without laying it out first.
        const double h = s_.textHeight();
        const double lineWidth = std::max(1.0, double(m_.Right - m_.Left));
        const auto blanks =
            std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0x20; });
        const double mostLines =
            double(blanks) + 2 + std::ceil(double(text.size()) * s_.maxCharWidth() / lineWidth);
        const bool mayBreak = y0 + mostLines * h >= m_.Bottom - 1.75 * h;
        for (int i = 0; mayBreak && i < kMaxLayoutPasses; ++i) {
            pass.breaks.clear();
            pass.paragraphStarts.clear();
            pass.lines = {QString()};
            pass.startedOnFreshPage = y0 <= m_.Top + s_.textHeight();
            if (!walkText(text, pass)) return false;
            s_.x = x0;
            s_.y = y0;
            const int earlier = earlierBreak(pass);
            if (earlier < 0) break;
            // A break asked for further down belonged to the layout before this one.
            pass.forced.removeIf([&](int line) { return line > earlier; });
            pass.forced.insert(earlier);
        }
        pass.dry = false;
        pass.lines = {QString()};
        pass.breaks.clear();
        pass.paragraphStarts.clear();
        return walkText(text, pass);
    });
}

// The line at which a break of the last layout should rather come, or -1 when it stands well.
int PageLayout::earlierBreak(const TextPass& pass) {
    const auto visible = [&](int line) { return !pass.lines[line].trimmed().isEmpty(); };
    const auto visibleIn = [&](int from, int to) {
        int n = 0;
        for (int l = from; l < to; ++l) n += visible(l) ? 1 : 0;
        return n;
    };
    const int n = static_cast<int>(pass.lines.size());
    for (qsizetype k = 0; k < pass.breaks.size(); ++k) {
        const int b = pass.breaks[k];
        const int pageStart = k == 0 ? 0 : pass.breaks[k - 1];
        // The last line with words before the break.
        int last = b - 1;
        while (last >= pageStart && !visible(last)) --last;
        if (last < pageStart) continue;
        const QString t = pass.lines[last].trimmed();
        if (t.endsWith(QLatin1Char(':')) && !pass.forced.contains(last) &&
            (last > pageStart || (k == 0 && !pass.startedOnFreshPage)))
            return last;
    }
    if (pass.breaks.isEmpty()) return -1;
    const int b = pass.breaks.last();
    const int pageStart = pass.breaks.size() > 1 ? pass.breaks[pass.breaks.size() - 2] : 0;
    const int need = kMinLinesOnLastPage - visibleIn(b, n);
    if (need <= 0) return -1;
    int at = b;
    for (int taken = 0; at > pageStart && taken < need;)
        if (visible(--at)) ++taken;
    const auto unlessForced = [&](int line) { return pass.forced.contains(line) ? -1 : line; };
    // Rather the whole paragraph than its last lines, when it is short: what stays behind are
    // whole paragraphs then.
    int paragraph = at;
    while (paragraph > pageStart && !pass.paragraphStarts.contains(paragraph)) --paragraph;
    if (pass.paragraphStarts.contains(paragraph) && at - paragraph <= kMaxParagraphMoved &&
        visibleIn(pageStart, paragraph) > 0)
        return unlessForced(paragraph);
    if (visibleIn(pageStart, at) >= kMinLinesLeftBehind) return unlessForced(at);
    // Too few lines would stay behind: the whole text goes, when it began under other output.
    if (pageStart == 0 && !pass.startedOnFreshPage && b > 0 && !pass.forced.contains(0)) return 0;
    return -1;
}

// PrintText's walk over its text: words wrapped at the right margin, blanks, tabs and line feeds,
// and the page breaks. A dry pass only moves the position and notes the lines and the breaks.
bool PageLayout::walkText(const QString& text, TextPass& pass) {
    // width: the piece's width in the body font, measured once by the caller.
    const auto put = [&](const QString& piece, double width) {
        pass.lines.last() += piece;
        if (pass.dry) {
            s_.x += width;
            return true;
        }
        return s_.print(piece, width, false);
    };
    const auto lineEnd = [&](bool paragraphEnd) {
        pass.lines.append(QString());
        if (paragraphEnd) pass.paragraphStarts.insert(static_cast<int>(pass.lines.size()) - 1);
        if (pass.dry) {
            s_.x = 0;
            s_.y += s_.textHeight();
            return true;
        }
        return endLine();
    };
    // The page break rule, and the breaks the layout asked for.
    const auto breakIfNeeded = [&] {
        const double h = s_.textHeight();
        const int line = static_cast<int>(pass.lines.size()) - 1;
        const bool forced =
            pass.forced.contains(line) && (pass.breaks.isEmpty() || pass.breaks.last() != line);
        if (s_.y < m_.Bottom - 1.75 * h && !forced) return true;
        if (!pass.breaks.isEmpty() && pass.breaks.last() == line) return true;
        pass.breaks.append(line);
        if (pass.dry) {
            s_.y = m_.Top + h;
        } else if (!NewPageAndStart()) {
            return false;
        }
        s_.x = m_.Left;
        return true;
    };
    s_.x = m_.Left;
    // The body font stays current throughout (a new page makes it current again), so each word,
    // the blank and the tab step are measured once.
    const QString blank = QStringLiteral(" ");
    const double blankWidth = s_.textWidth(blank);
    const double tabStep = m_.TabChars * s_.textWidth(QStringLiteral("0"));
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
        const double wordWidth = s_.textWidth(word);
        if (s_.x + wordWidth > m_.Right) {
            if (!lineEnd(false)) return false;
            s_.x = m_.Left;
        }
        // A new page makes the body style current again.
        if (!breakIfNeeded()) return false;
        if (s_.x + wordWidth > s_.width()) {
            // A word that would leave the paper (a name without blanks, from a file) is
            // broken at the right margin; a shorter overlong word runs past it unbroken.
            const QStringList pieces = WrapToWidth(word, m_.Right - m_.Left);
            for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
                if (!put(pieces[i], s_.textWidth(pieces[i])) || !lineEnd(false)) return false;
                s_.x = m_.Left;
                if (!breakIfNeeded()) return false;
            }
            if (!put(pieces.last(), s_.textWidth(pieces.last()))) return false;
        } else if (!word.isEmpty() && !put(word, wordWidth)) {
            return false;
        }
        p = q;
        while (p < n && isBreak(text[p])) {
            const QChar c = text[p];
            if (c == QLatin1Char(' ')) {
                if (!put(blank, blankWidth)) return false;
            } else if (c == QLatin1Char('\t')) {
                s_.x += tabStep;
                if (s_.x > m_.Right) {
                    if (!lineEnd(false) || !breakIfNeeded()) return false;
                    s_.x = m_.Left;
                }
            } else if (c == QLatin1Char('\n')) {
                if (!lineEnd(true) || !breakIfNeeded()) return false;
                s_.x = m_.Left;
            }
            ++p;
        }
    }
    return lineEnd(true);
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
        const double blankWidth = s_.textWidth(QStringLiteral(" "));
        const double tabStep = m_.TabChars * s_.textWidth(QStringLiteral("0"));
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
                    x += blankWidth;
                } else if (c == QLatin1Char('\t')) {
                    x += tabStep;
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
    // Allows 1.75 line heights per line: five lines at a height of 240 need 2100, so with Bottom
    // 14400 they fit down to y 12300. The body style stays current afterwards.
    return s_.y + std::round(lines * 1.75 * s_.textHeight()) <= m_.Bottom;
}

bool PageLayout::LinesFitBeforeBreak(const QList<PrintFont>& lines) const {
    double y = s_.y;
    for (const PrintFont& f : lines) {
        const double h = s_.lineHeightOf(f.Name, f.Size, f.Style);
        if (y >= m_.Bottom - 1.75 * h) return false;
        y += h;
    }
    return true;
}

bool PageLayout::PrintTitle(const QString& text) {
    return Frame("PrintTitle", [&] {
        if (!makeCurrent(title_)) return false;
        const double tw = s_.textWidth(text);
        s_.x = justifiedX(title_.Justify, tw);
        if (!s_.print(text, tw, true)) return false;
        return PrintTextWithLineFeed(QStringLiteral(" "));
    });
}

bool PageLayout::PrintTextBroken(const QString& text) {
    return Frame("PrintTextBroken", [&] {
        if (!makeCurrent(text_)) return false;
        QString t = text;
        // Only line feeds remain as separators after this, and a tab counts as one blank in the
        // width.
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
    // PrintText has already ended its last line, so this adds an empty line below the text.
    if (ok) endLine();
    return ok;
}

bool PageLayout::NewPageUnlessTitleFits() {
    return PrintTextLinesWillFitOnPage(5) || NewPageAndStart();
}

bool PageLayout::PrintTitleAndText(const QString& title, const QString& text) {
    return Frame("PrintTitleAndText", [&] {
        if (!NewPageUnlessTitleFits()) return false;
        const bool a = PrintTitle(title);
        const bool b = a && PrintTextWithLineFeed(text);
        return a && b;
    });
}

// ---- Rules --------------------------------------------------------------------------------------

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
        // Runs from the current x to the edge of the paper, beyond the right margin.
        return s_.drawLine(s_.x, y, s_.width(), y, 5);
    });
}

// ---- Wrapping in the printer font ---------------------------------------------------------------

QStringList PageLayout::WrapToWidth(const QString& text, double width) const {
    // Measures in whatever font is current, so the style the text will be printed in has to be
    // made current first.
    return WrapTextToWidth(text, width, [&](const QString& t) { return s_.textWidth(t); });
}

QStringList PageLayout::WrapToLines(const QString& text, double width, int maxLines) const {
    return WrapTextToLines(text, width, maxLines,
                           [&](const QString& t) { return s_.textWidth(t); });
}

}  // namespace quillon
