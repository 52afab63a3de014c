#pragma once
// The printer surface of the printed reports: the current position, font, text measurement and
// output, lines and pages, in printer units of 1440 per inch. It draws with a QPainter on any
// paged device (printer, PDF) or on an image, so the same code makes every kind of output.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;

namespace quillon {

namespace PrintStyle {
constexpr int16_t Normal = 0;
constexpr int16_t Bold = 1;
constexpr int16_t Italic = 2;
constexpr int16_t Underline = 4;
}  // namespace PrintStyle

constexpr int TwipsPerInch = 1440;

// The font a face name of the reports stands for: "Arial" is drawn with Arial where it is
// installed, otherwise with the metric-compatible Liberation Sans.
QFont ReportFont(const QString& name, double points, int16_t style);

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
    // The page the next output goes to (the one after pageNumber() once a new page is asked for).
    int nextOutputPage() const { return pagePending_ ? page_ + 1 : page_; }
    int pagesDrawn() const { return pagesDrawn_; }

    double width() const { return width_; }    // page width in printer units
    double height() const { return height_; }  // page height in printer units

    double x = 0;
    double y = 0;

    void setFontName(const QString& name);
    void setFontSize(double points);
    double fontSize() const { return size_; }
    void setFontStyle(int16_t style);  // clears every effect, then bold, italic, underline
    const QFont& font() const { return fontMetrics_->font; }

    // Measured once per font and text: a report measures the same words and blanks many times.
    double textWidth(const QString& text) const;
    double textHeight() const;    // the line height of the current font (the height of "|")
    double maxCharWidth() const;  // the width of the current font's widest character
    // The line height of a font of the job, current or not.
    double lineHeightOf(const QString& name, double size, int16_t style);
    // Prints text at the current position; x moves past it. With lineEnd x returns to 0 and y
    // moves down one line.
    bool print(const QString& text, bool lineEnd);
    // The same for a text whose width in the current font the caller has just measured: it is
    // not looked up again.
    bool print(const QString& text, double width, bool lineEnd);
    bool drawLine(double x1, double y1, double x2, double y2, int lineWidth);
    // Draws with the painter in printer units (charts).
    QPainter* painter();

private:
    bool openPage();
    void applyFont();
    // Text printed piece by piece along a line is drawn as one run, so that the words of a line
    // stay one line of text in the output.
    void flushRun();

    // One font of the reports with its metrics and the widths measured in it. The fonts and
    // their widths are kept for the thread's later jobs too: a print preview lays the whole
    // report out again at every change, and every report measures the same words.
    struct MeasuredFont {
        QString name;
        double size;
        int16_t style;
        int dpi;  // the device's resolution (0 without a device)
        // The font as made: the painter and callers use it, and its copies share its engine.
        QFont font;
        QFontMetricsF metrics;
        double height;  // asked for at every line: kept, as finding the font engine costs
        double ascent;
        double maxWidth;
        mutable QHash<QString, double> widths;
    };
    const MeasuredFont& measured(const QString& name, double size, int16_t style);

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
    const MeasuredFont* fontMetrics_ = nullptr;               // the current font
    std::vector<std::shared_ptr<const MeasuredFont>> fonts_;  // every font the job used
    QString run_;
    const MeasuredFont* runMeasured_ = nullptr;  // the font of the run
    const MeasuredFont* painterFont_ = nullptr;  // the painter's font, while it is known
    double runX_ = 0, runY_ = 0, runEnd_ = 0;
};

}  // namespace quillon
