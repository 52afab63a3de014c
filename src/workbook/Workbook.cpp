#include "workbook/Workbook.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "model/Models.h"
#include "model/Params.h"
#include "results/ViewTable.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "workbook/Formula.h"
#include "workbook/WorkbookLayout.h"

namespace quillon {

namespace {

// A text as a number format shows it literally.
QString Literal(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('"'));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The money format of the international settings: the symbol where FmtCurrency puts it.
QString MoneyFormat() {
    const IntlSettings& s = Intl();
    const QString n = QStringLiteral("#,##0");
    switch (s.iCurrency) {
    case 0: return Literal(s.sCurrency) + n + QStringLiteral(";-") + Literal(s.sCurrency) + n;
    case 1: return n + Literal(s.sCurrency);
    case 2: return Literal(s.sCurrency + QLatin1Char(' ')) + n;
    case 3: return n + Literal(QLatin1Char(' ') + s.sCurrency);
    default: return n;
    }
}

// A chart's title or series name as libxlsxwriter takes it: a text starting with "=" would be
// read as a reference to cells (a network's name is the user's text), so such a text is written
// after a space, which shows it as it is.
QByteArray ChartText(const QString& text) {
    const QByteArray t = text.toUtf8();
    return t.startsWith('=') ? ' ' + t : t;
}

class Writer {
public:
    Writer(const WorkbookLayout& layout, const ParameterSet& p) : layout_(layout), p_(p) {}

    QString write(const QByteArray& nativeFile) {
        lxw_workbook_options options{};
        wb_ = workbook_new_opt(nativeFile.constData(), &options);
        if (!wb_) return QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
        makeFormats();
        QList<lxw_worksheet*> sheets;
        for (const WorkbookSheet& s : layout_.sheets)
            sheets << workbook_add_worksheet(wb_, s.name.toUtf8().constData());
        for (int i = 0; i < layout_.sheets.size(); ++i) writeSheet(layout_.sheets[i], sheets[i]);
        for (const WorkbookName& n : layout_.names) {
            const QString sheet = layout_.sheets[n.sheet].name;
            QString quoted = sheet;
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            const QString target = QStringLiteral("='") + quoted + QStringLiteral("'!") +
                                   CellAddress(n.row, n.col, true);
            workbook_define_name(wb_, n.name.toUtf8().constData(), target.toUtf8().constData());
        }
        const lxw_error e = workbook_close(wb_);
        wb_ = nullptr;
        if (e != LXW_NO_ERROR) return QString::fromUtf8(lxw_strerror(e));
        return QString();
    }

private:
    const WorkbookLayout& layout_;
    const ParameterSet& p_;
    lxw_workbook* wb_ = nullptr;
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
        formats_.insert(int(WorkbookFormat::Money), numberFormat(MoneyFormat()));
        formats_.insert(int(WorkbookFormat::Count), numberFormat(QStringLiteral("#,##0")));
        formats_.insert(int(WorkbookFormat::Decimal), numberFormat(QStringLiteral("#,##0.0")));
        formats_.insert(int(WorkbookFormat::Percent), numberFormat(QStringLiteral("0\"%\"")));
        formats_.insert(int(WorkbookFormat::Storage),
                        numberFormat(QStringLiteral("#,##0") + Literal(DllLoadString(1070))));
        // The rate with the table's texts for no rate found. A spreadsheet shows the minus sign
        // of a negative number only in a format's first part, and a format tells apart three
        // ranges at most: negative rates (down to the no-rate value), the others, the no-rate
        // value above; the one below takes its text from a conditional format (rateLow_).
        const QString percent = QStringLiteral("#,##0\"%\"");
        formats_.insert(int(WorkbookFormat::Rate),
                        numberFormat(QStringLiteral("[<0]") + percent + QStringLiteral(";[<") +
                                     NumberText(IrrNoRateHigh) + QStringLiteral("]") + percent +
                                     QLatin1Char(';') + Literal(TableRateText(IrrNoRateHigh))));
        rateLow_ = numberFormat(Literal(TableRateText(IrrNoRateLow)));
        // The table's text for a payback beyond the period.
        formats_.insert(
            int(WorkbookFormat::Payback),
            numberFormat(QStringLiteral("[<0]\"> ") + QString::number((p_.NumYears - 1) * 12) +
                         QStringLiteral("\";#,##0")));
    }

    void writeSheet(const WorkbookSheet& s, lxw_worksheet* ws) {
        for (int c = 0; c < s.widths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), s.widths[c], nullptr);
        if (s.freezeRows || s.freezeCols)
            worksheet_freeze_panes(ws, lxw_row_t(s.freezeRows), lxw_col_t(s.freezeCols));
        if (s.repeatFirstRow) worksheet_repeat_rows(ws, 0, 0);
        if (s.repeatFirstColumn) worksheet_repeat_columns(ws, 0, 0);
        worksheet_set_landscape(ws);
        worksheet_fit_to_pages(ws, 1, 0);
        for (const WorkbookCell& c : s.cells) {
            lxw_format* f = formats_.value(int(c.format), nullptr);
            const auto row = lxw_row_t(c.row);
            const auto col = lxw_col_t(c.col);
            if (c.isFormula)
                worksheet_write_formula_num(
                    ws, row, col, (QLatin1Char('=') + c.text).toUtf8().constData(), f, c.value);
            else if (c.isNumber)
                worksheet_write_number(ws, row, col, c.value, f);
            else if (!c.text.isEmpty())
                worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), f);
            if (c.format == WorkbookFormat::Rate) {
                lxw_conditional_format low{};
                low.type = LXW_CONDITIONAL_TYPE_CELL;
                low.criteria = LXW_CONDITIONAL_CRITERIA_LESS_THAN_OR_EQUAL_TO;
                low.value = IrrNoRateLow;
                low.format = rateLow_;
                worksheet_conditional_format_cell(ws, row, col, &low);
            }
        }
        for (const WorkbookChart& ch : s.charts) writeChart(ws, ch);
    }

    void writeChart(lxw_worksheet* ws, const WorkbookChart& ch) {
        lxw_chart* chart = workbook_add_chart(wb_, ch.columns ? LXW_CHART_COLUMN : LXW_CHART_LINE);
        const QByteArray sheet = layout_.sheets[ch.dataSheet].name.toUtf8();
        for (const WorkbookChartSeries& se : ch.series) {
            lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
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

QString WriteAnalysisWorkbook(const QString& path, const ParameterSet& parms,
                              const ResultSet& results) {
    ProcFrame frame(TraceCat::FileIO, "WORKBOOK", "WriteAnalysisWorkbook");
    const WorkbookLayout layout = BuildWorkbookLayout(parms, results);
    // libxlsxwriter writes to a file name; the finished file then replaces the target at once.
    QTemporaryDir dir;
    if (!dir.isValid()) return dir.errorString();
    const QString scratch = dir.filePath(QStringLiteral("workbook.xlsx"));
    const QString failed = Writer(layout, parms).write(NativePath(scratch));
    if (!failed.isEmpty()) return failed;
    QFile in(scratch);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    const QByteArray bytes = in.readAll();
    QString error;
    if (!WriteFileAtomic(path, bytes, &error)) return error;
    return QString();
}

}  // namespace quillon
