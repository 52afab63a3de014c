// QUILLONXLSX.so: writes the auditable workbook with libxlsxwriter, from a layout and formats the
// program made. A library of its own, loaded when the first workbook is written: libxlsxwriter
// and the libraries it needs (libcrypto among them) would otherwise be loaded at every start.

#include <xlsxwriter.h>

#include "workbook/WorkbookFile.h"

namespace quillon {

namespace {

// A chart's title or series name as libxlsxwriter takes it: a text starting with "=" would be
// read as a reference to cells (a network's name is the user's text), so such a text is written
// after a space, which shows it as it is.
QByteArray ChartText(const QString& text) {
    const QByteArray t = text.toUtf8();
    return t.startsWith('=') ? ' ' + t : t;
}

// Turns one layout into one file. The libxlsxwriter formats belong to the open workbook, so the
// pointers in formats_ and rateLow_ are valid only until write() closes it.
class Writer {
public:
    // Both members are references into the caller's data, so parts and the layout it points to
    // must outlive the writer, and parts.layout must not be null.
    explicit Writer(const WorkbookFileParts& parts) : parts_(parts), layout_(*parts.layout) {}

    // Returns an empty string on success, otherwise the library's error text. The file name bytes
    // are passed on unchanged, so the caller does the encoding.
    QString write(const QByteArray& nativeFile) {
        lxw_workbook_options options{};
        wb_ = workbook_new_opt(nativeFile.constData(), &options);
        if (!wb_) return QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
        // Formats come before the sheets are filled, because writeSheet only looks them up.
        makeFormats();
        QList<lxw_worksheet*> sheets;
        // The handles are collected in layout order, so index i means the same sheet in both
        // lists; that order is also the order of the tabs.
        for (const WorkbookSheet& s : layout_.sheets)
            sheets << workbook_add_worksheet(wb_, s.name.toUtf8().constData());
        for (int i = 0; i < layout_.sheets.size(); ++i) writeSheet(layout_.sheets[i], sheets[i]);
        for (const auto& [name, target] : parts_.names)
            workbook_define_name(wb_, name.toUtf8().constData(), target.toUtf8().constData());
        // Closing is what writes the file, and it frees the workbook with its sheets, formats and
        // charts even when it fails. Everything must be added before this call, and wb_ is cleared
        // after it.
        const lxw_error e = workbook_close(wb_);
        wb_ = nullptr;
        if (e != LXW_NO_ERROR) return QString::fromUtf8(lxw_strerror(e));
        return QString();
    }

private:
    const WorkbookFileParts& parts_;
    const WorkbookLayout& layout_;
    lxw_workbook* wb_ = nullptr;
    // Keyed by the int value of WorkbookFormat. A format without an entry is looked up as null,
    // which gives the cell the default look.
    QHash<int, lxw_format*> formats_;
    lxw_format* rateLow_ = nullptr;  // the no-rate value below, as the table shows it

    lxw_format* numberFormat(const QString& code) {
        lxw_format* f = workbook_add_format(wb_);
        format_set_num_format(f, code.toUtf8().constData());
        return f;
    }

    void makeFormats() {
        lxw_format* bold = workbook_add_format(wb_);
        format_set_bold(bold);
        formats_.insert(int(WorkbookFormat::Title), bold);
        lxw_format* heading = workbook_add_format(wb_);
        format_set_bold(heading);
        format_set_align(heading, LXW_ALIGN_RIGHT);
        formats_.insert(int(WorkbookFormat::Heading), heading);
        lxw_format* wrapped = workbook_add_format(wb_);
        format_set_text_wrap(wrapped);
        format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
        formats_.insert(int(WorkbookFormat::Wrapped), wrapped);
        // These entries go in last, so a number format under the key of one of the three formats
        // above would replace it.
        for (auto it = parts_.numberFormats.begin(); it != parts_.numberFormats.end(); ++it)
            formats_.insert(it.key(), numberFormat(it.value()));
        rateLow_ = numberFormat(parts_.rateLowFormat);
    }

    void writeSheet(const WorkbookSheet& s, lxw_worksheet* ws) {
        for (int c = 0; c < s.widths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), s.widths[c], nullptr);
        if (s.freezeRows || s.freezeCols)
            worksheet_freeze_panes(ws, lxw_row_t(s.freezeRows), lxw_col_t(s.freezeCols));
        if (s.repeatFirstRow) worksheet_repeat_rows(ws, 0, 0);
        if (s.repeatFirstColumn) worksheet_repeat_columns(ws, 0, 0);
        worksheet_set_landscape(ws);
        // One page wide, with 0 for as many pages in height as the rows need.
        worksheet_fit_to_pages(ws, 1, 0);
        for (const WorkbookCell& c : s.cells) {
            lxw_format* f = formats_.value(int(c.format), nullptr);
            const auto row = lxw_row_t(c.row);
            const auto col = lxw_col_t(c.col);
            // The formula flag wins over the number flag. A text "B2*C2" with value 12 is stored
            // as "=B2*C2" with the result 12, which a reader that does not recalculate can show.
            if (c.isFormula)
                worksheet_write_formula_num(
                    ws, row, col, (QLatin1Char('=') + c.text).toUtf8().constData(), f, c.value);
            else if (c.isNumber)
                worksheet_write_number(ws, row, col, c.value, f);
            else if (!c.text.isEmpty())
                worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), f);
            // The low format is a condition on the cell, not a choice made here, so it follows the
            // value when a changed input recalculates the formula. The limit itself counts as low.
            if (c.format == WorkbookFormat::Rate) {
                lxw_conditional_format low{};
                low.type = LXW_CONDITIONAL_TYPE_CELL;
                low.criteria = LXW_CONDITIONAL_CRITERIA_LESS_THAN_OR_EQUAL_TO;
                low.value = parts_.rateLowLimit;
                low.format = rateLow_;
                worksheet_conditional_format_cell(ws, row, col, &low);
            }
        }
        for (const WorkbookChart& ch : s.charts) writeChart(ws, ch);
    }

    // The chart is placed on ws, but its figures come from the sheet at index dataSheet, which may
    // be another one.
    void writeChart(lxw_worksheet* ws, const WorkbookChart& ch) {
        lxw_chart* chart = workbook_add_chart(wb_, ch.columns ? LXW_CHART_COLUMN : LXW_CHART_LINE);
        const QByteArray sheet = layout_.sheets[ch.dataSheet].name.toUtf8();
        for (const WorkbookChartSeries& se : ch.series) {
            lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
            // With firstCol 1, lastCol 4 and series row 6, the labels are B1:E1 and the values
            // B7:E7 of the data sheet.
            chart_series_set_categories(series, sheet.constData(), 0, lxw_col_t(ch.firstCol), 0,
                                        lxw_col_t(ch.lastCol));
            chart_series_set_values(series, sheet.constData(), lxw_row_t(se.row),
                                    lxw_col_t(ch.firstCol), lxw_row_t(se.row),
                                    lxw_col_t(ch.lastCol));
            chart_series_set_name(series, ChartText(se.name).constData());
        }
        chart_title_set_name(chart, ChartText(ch.title).constData());
        worksheet_insert_chart(ws, lxw_row_t(ch.anchorRow), lxw_col_t(ch.anchorCol), chart);
    }
};

}  // namespace

}  // namespace quillon

// C linkage keeps the symbol name plain for lookup at run time, but the arguments are C++ and Qt
// types, so program and library must be built with matching definitions of them. The error pointer
// may be null, and its string is left untouched on success.
extern "C" __attribute__((visibility("default"))) bool QuillonWriteWorkbookFile(
    const quillon::WorkbookFileParts& parts, const QByteArray& nativeFile, QString* error) {
    const QString failed = quillon::Writer(parts).write(nativeFile);
    if (!failed.isEmpty() && error) *error = failed;
    return failed.isEmpty();
}
