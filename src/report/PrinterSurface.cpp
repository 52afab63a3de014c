// The printer surface: a painter over the device in printer units, pages opened only when
// something is drawn on them, and text printed piece by piece along a line drawn as one run.

#include "report/PrinterSurface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "report/PageLayoutFrame.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

using page_layout::kUnitsPerPoint;

namespace {
// A line width of 1 on the printer, in printer units.
constexpr double kLineWidthUnit = TwipsPerInch / 300.0;
}  // namespace

// ---- Fonts --------------------------------------------------------------------------------------

QFont ReportFont(const QString& name, double points, int16_t style) {
    QFont f;
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    else
        f.setFamily(name);
    // The painter's window is laid out in printer units, so a font pixel is one printer unit and
    // the size does not depend on the device's resolution. The floor of 1 is there because Qt
    // refuses a pixel size of zero or less.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kUnitsPerPoint))));
    f.setBold(style & PrintStyle::Bold);
    f.setItalic(style & PrintStyle::Italic);
    f.setUnderline(style & PrintStyle::Underline);
    f.setStrikeOut(false);
    // Measurements in printer units grow with the size, not with the hinting of a screen.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ---- Job and pages ------------------------------------------------------------------------------

PrinterSurface::PrinterSurface(QPagedPaintDevice* device) : device_(device), paged_(device) {
    applyFont();
}

PrinterSurface::PrinterSurface(QPaintDevice* device, std::function<bool()> newPage)
    : device_(device), newPageFn_(std::move(newPage)) {
    applyFont();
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
    painterFont_ = nullptr;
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
    // Setting the font resolves it for the device anew, and its engine with it: only a change
    // of font is set.
    if (painterFont_ != runMeasured_) {
        painter_.setFont(runMeasured_->font);
        painterFont_ = runMeasured_;
    }
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(runX_, runY_ + runMeasured_->ascent), run_);
    run_.clear();
}

void PrinterSurface::endJob() {
    if (active_) {
        // The last run is still only buffered and would be lost once the painter ends. A pending
        // page turn is dropped.
        flushRun();
        painter_.end();
    }
    active_ = false;
}

void PrinterSurface::newPage() {
    if (!active_) return;
    flushRun();
    painterFont_ = nullptr;
    // A page on which nothing was drawn is not left behind.
    if (pageOpen_) {
        pagePending_ = true;
        pageOpen_ = false;
    }
    x = y = 0;
}

// Each drawing call passes through here first. The page turn put off by newPage() happens now, so
// pageNumber() keeps the old number until something is drawn.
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

// ---- Font, text and lines -----------------------------------------------------------------------

const PrinterSurface::MeasuredFont& PrinterSurface::measured(const QString& name, double size,
                                                             int16_t style) {
    // Measured on the device, so that the font engine that measures is the one the painter
    // draws with (one engine made and filled, not two); the sizes are in pixels, so the widths
    // are the same at every resolution.
    const int dpi = device_ ? device_->logicalDpiY() : 0;
    const auto same = [&](const auto& f) {
        return f->size == size && f->style == style && f->dpi == dpi && f->name == name;
    };
    for (const auto& f : fonts_)
        if (same(f)) return *f;
    // The metrics depend on the font and the resolution alone, so they serve every job of the
    // thread.
    thread_local std::vector<std::shared_ptr<const MeasuredFont>> kept;
    auto it = std::find_if(kept.begin(), kept.end(), same);
    if (it == kept.end()) {
        // A bound for a session that prints in very many sizes: the jobs keep their own fonts.
        if (kept.size() >= 64) kept.clear();
        const QFont font = ReportFont(name, size, style);
        const QFontMetricsF m = device_ ? QFontMetricsF(font, device_) : QFontMetricsF(font);
        kept.push_back(std::make_shared<const MeasuredFont>(MeasuredFont{
            name, size, style, dpi, font, m, m.height(), m.ascent(), m.maxWidth(), {}}));
        it = kept.end() - 1;
    }
    fonts_.push_back(*it);
    return *fonts_.back();
}

void PrinterSurface::applyFont() {
    flushRun();
    fontMetrics_ = &measured(name_, size_, style_);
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
    auto& widths = fontMetrics_->widths;
    const auto it = widths.constFind(text);
    if (it != widths.constEnd()) return *it;
    const double w = fontMetrics_->metrics.horizontalAdvance(text);
    if (widths.size() >= 8192) widths.clear();  // a bound for very long jobs
    widths.insert(text, w);
    return w;
}

double PrinterSurface::textHeight() const { return fontMetrics_->height; }

double PrinterSurface::maxCharWidth() const { return fontMetrics_->maxWidth; }

double PrinterSurface::lineHeightOf(const QString& name, double size, int16_t style) {
    return measured(name, size, style).height;
}

bool PrinterSurface::print(const QString& text, bool lineEnd) {
    return print(text, text.isEmpty() ? 0.0 : textWidth(text), lineEnd);
}

bool PrinterSurface::print(const QString& text, double width, bool lineEnd) {
    if (!openPage()) return false;
    if (!text.isEmpty()) {
        if (!run_.isEmpty() && (y != runY_ || std::abs(x - runEnd_) > 0.5)) flushRun();
        if (run_.isEmpty()) {
            runX_ = x;
            runY_ = y;
            runMeasured_ = fontMetrics_;
        }
        run_ += text;
        x += width;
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
    // Buffered text goes out first, which keeps the drawing order.
    flushRun();
    QPen pen(Qt::black);
    // Widths below 1 count as 1, which is 1440 / 300 = 4.8 units.
    pen.setWidthF(std::max(1, lineWidth) * kLineWidthUnit);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return true;
}

QPainter* PrinterSurface::painter() {
    if (!openPage()) return nullptr;
    flushRun();
    painterFont_ = nullptr;  // the caller may set a font of its own
    return &painter_;
}

}  // namespace quillon
