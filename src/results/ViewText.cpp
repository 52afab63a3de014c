/*
 * Turns named template entries into finished texts by putting a view's formatted figures into
 * them. An index of entry names and text positions is built from a template file; a lookup then
 * reads the entry's text at its stored position. The figures come from the parameter and result
 * sets as an ordered list, and their order must match the order of the %s markers. ChooseBySign
 * settles the {saving|loss} wordings by each figure's sign before sPrint fills the markers. The
 * two indexes are shared static lists, so until the init function of a template file has
 * succeeded, lookups in it give empty text.
 */
#include "results/ViewText.h"

#include <cmath>
#include <functional>

#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/FileStamp.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr char kModule[] = "VIEW";

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// The list is created at the first call and lives on; InitIndex refills it through this reference
// and LookUp reads the same list.
QList<TextEntry>& PresentationIndex() {
    static QList<TextEntry> index;
    return index;
}

QList<TextEntry>& ResultsIndex() {
    static QList<TextEntry> index;
    return index;
}

// The path of a template file named in [Files] of the settings file; empty when the entry is
// empty or names a file outside the program directory.
QString TemplatePath(const QString& key, QString* name = nullptr) {
    const QString n =
        IniGetString(QStringLiteral("Files"), key, QString(), App().settingsFile).trimmed();
    // Handed out before the checks, so that a caller can tell an entry that is not set (empty
    // name) from a name that was refused (name set, path empty).
    if (name) *name = n;
    if (n.isEmpty()) return QString();
    return ConfinedFileName(App().programDir, n);
}

// Returns false without a message when the settings name no file, and reports openFailureText when
// a named file is refused or cannot be read. In both cases the index ends up empty, so later
// lookups find nothing rather than old positions.
bool InitIndex(const QString& key, QList<TextEntry>& index, const char* proc,
               const QString& openFailureText) {
    ProcFrame frame(TraceCat::Views, kModule, proc);
    index.clear();
    QString name;
    const QString path = TemplatePath(key, &name);
    if (name.isEmpty()) return false;
    if (path.isEmpty() || !BuildTemplateIndex(path, index)) {
        index.clear();
        ErrorHandler(VbErr::FileNotFound, 0, openFailureText, QString::fromLatin1(proc),
                     QString::fromLatin1(kModule), true);
        return false;
    }
    return true;
}

// Gives the text of the first entry of that name; a later duplicate is never reached. An unknown
// name gives empty text without an error, while a file that cannot be read is reported. The path
// is taken from the settings again at each call, and the stored position only fits the file that
// was indexed.
QString LookUp(const QString& key, const QList<TextEntry>& index, const QString& entryName,
               const char* proc) {
    ProcFrame frame(TraceCat::Views, kModule, proc, entryName);
    for (const TextEntry& e : index) {
        if (e.name != entryName) continue;
        const QString path = TemplatePath(key);
        if (path.isEmpty()) return QString();
        QString field;
        if (!ReadTemplateAt(path, e.position, field)) {
            ErrorHandler(VbErr::FileNotFound, 0,
                         QStringLiteral("Error in ") + QString::fromLatin1(proc),
                         QString::fromLatin1(proc), QString::fromLatin1(kModule), true);
            return QString();
        }
        return field;
    }
    return QString();
}

// ---- Figures ---------------------------------------------------------------------------------

// A value list of a fixed size, every element "{unavailable}" until it is set, filled in order.
class ValueList {
public:
    explicit ValueList(int size) {
        const QString u = UnavailableText();
        // With negative false, a figure that was never set selects the first wording of a
        // {saving|loss} choice.
        for (int i = 0; i < size; ++i) values_ << TextFigure{u, u, false};
    }
    void put(const QString& text) { put(TextFigure{text, text, false}); }
    void put(const TextFigure& figure) {
        // Values beyond the size are dropped, but the count still goes on. The sizes in the two
        // list size functions must therefore equal the number of puts: too small loses the last
        // figures, too large leaves "{unavailable}" at the end.
        if (next_ < values_.size()) values_[next_] = figure;
        ++next_;
    }
    QList<TextFigure>& values() { return values_; }

private:
    QList<TextFigure> values_;
    qsizetype next_ = 0;
};

// A signed figure: its text, the text of its amount, and whether the amount shown is below zero
// (an amount that shows as 0 counts as 0).
TextFigure Signed(double v, const std::function<QString(double)>& format) {
    const QString amount = format(std::fabs(v));
    // Comparing with the formatted zero keeps a loss wording from standing beside a zero amount.
    // With a format that rounds to whole numbers, -0.4 gives the amount "0" and is not negative,
    // while -3 gives "3" and is.
    return TextFigure{format(v), amount, v < 0 && amount != format(0)};
}

// Reads the figures of the result set for the texts.
class Figures {
public:
    Figures(const ParameterSet& p, const ResultSet& r) : p_(p), r_(r) {}

    int yN() const { return Year(p_.NumYears); }
    // Guards the array accesses below, which do not check their index. A year outside 1..MaxYears
    // raises a run-time error that BuildValues catches. New callers of the per-year functions must
    // pass their year through here, as Sum and the fill functions do.
    static int Year(int y) {
        if (y < 1 || y > MaxYears) RaiseError(VbErr::SubscriptOutOfRange);
        return y;
    }
    // Sum of a per-year figure over years from..NumYears.
    template <typename F>
    double Sum(int from, F f) const {
        double s = 0;
        // The year is checked before f reads an array, so a NumYears above MaxYears raises an
        // error instead of reading past the end. With NumYears 4 and from 2, years 2, 3 and 4 are
        // added; when from is above NumYears the sum is 0.
        for (int y = from; y <= p_.NumYears; ++y) s += f(Year(y));
        return CheckFinite(s);
    }

    static TextFigure Money(double v) {
        // Checked before formatting, so that an infinite or undefined amount raises an error and
        // shows as "{unavailable}" instead of as a number.
        CheckFinite(v);
        return Signed(
            v, [](double x) { return FmtCurrency(x, static_cast<int16_t>(Prefs().DisplayUnits)); });
    }
    QString name() const { return p_.NetCompareName; }
    // Model year 1 is "Today" and not counted: NumYears 6 gives 5 years, which matches the totals
    // that start at year 2.
    QString years() const { return Fmt(p_.NumYears - 1, 0, false); }

    double impTotal(int y) const { return r_.ImpResults[y].TotalCost; }
    double impCmpTotal(int y) const { return r_.ImpResults[y].CmpTotalCost; }
    // The other network's cost less the own cost, so a positive result is a saving. Costs of 900
    // there and 1000 here give -100, which selects the loss wording in ChooseBySign.
    double adminSaving(int y) const {
        return r_.AdminResults[y].CmpTotalCost - r_.AdminResults[y].TotalCost;
    }
    double mgmtSaving(int y) const {
        return r_.MgmtResults[y].CmpTotalCost - r_.MgmtResults[y].TotalCost;
    }
    double mgmtCmpTotal(int y) const { return r_.MgmtResults[y].CmpTotalCost; }
    double prodValue(int y) const { return r_.ProdResults[y].TotalValue; }
    double dwnSaving(int y) const {
        return r_.DwnResults[y].CmpTotalCost - r_.DwnResults[y].TotalCost;
    }
    TextFigure hoursSaved(int y) const {
        // Hours do not pass through Money, so they need their own check for a finite value.
        const double h = CheckFinite(r_.DwnResults[y].CmpLostHrs - r_.DwnResults[y].LostHrs);
        return Signed(h, [](double x) { return Fmt(x, 0, true); });
    }
    double stoSavings(int y) const { return r_.StoResults[y].StoreSavings; }
    double costDiff(int y) const { return r_.SummaryResults[y].CostDiff; }
    QString payback(double month) const {
        return TablePaybackText(CheckFinite(month), p_.NumYears);
    }
    // Checks the year itself, unlike the accessors above, so callers may pass a plain number.
    const SummaryResultsRec& sum(int y) const { return r_.SummaryResults[Year(y)]; }

    // The Sum of a member function over years from..NumYears.
    double total(int from, double (Figures::*f)(int) const) const {
        return Sum(from, [this, f](int y) { return (this->*f)(y); });
    }

private:
    // Only references are held: both sets must outlive this object. BuildValues creates it as a
    // temporary for a single fill call.
    const ParameterSet& p_;
    const ResultSet& r_;
};

// Puts three figures against the existing network and four against another one, whose name comes
// third, just before its cost. Here the total starts at year 1, since the cost of today belongs to
// it.
void ImplementationFigures(ValueList& v, const Figures& f, bool existing) {
    v.put(Figures::Money(f.impTotal(Figures::Year(1))));
    v.put(Figures::Money(f.total(1, &Figures::impTotal)));
    if (!existing) v.put(f.name());
    v.put(Figures::Money(f.total(1, &Figures::impCmpTotal)));
}

// The name comes first here, not in the middle. The single figure is model year 2, the first year
// after today, and the total also starts there, so today's amounts are left out of both.
void SavingFigures(ValueList& v, const Figures& f, bool existing,
                   double (Figures::*saving)(int) const) {
    if (!existing) v.put(f.name());
    v.put(Figures::Money((f.*saving)(Figures::Year(2))));
    v.put(Figures::Money(f.total(2, saving)));
}

void ProductivityFigures(ValueList& v, const Figures& f) {
    v.put(Figures::Money(f.prodValue(Figures::Year(2))));
    v.put(Figures::Money(f.total(2, &Figures::prodValue)));
}

void DowntimeFigures(ValueList& v, const Figures& f) {
    v.put(f.hoursSaved(Figures::Year(2)));
    v.put(Figures::Money(f.dwnSaving(Figures::Year(2))));
    v.put(Figures::Money(f.total(2, &Figures::dwnSaving)));
}

void StorageFigures(ValueList& v, const Figures& f) {
    v.put(Figures::Money(f.stoSavings(Figures::Year(2))));
    v.put(Figures::Money(f.total(2, &Figures::stoSavings)));
}

// Administration saving of Year 1 to the storage savings over the period: the figures that the
// summary presentation text shares between both comparisons.
void SummaryDetailFigures(ValueList& v, const Figures& f) {
    v.put(Figures::Money(f.adminSaving(Figures::Year(2))));
    v.put(Figures::Money(f.total(2, &Figures::adminSaving)));
    v.put(Figures::Money(f.mgmtSaving(Figures::Year(2))));
    v.put(Figures::Money(f.total(2, &Figures::mgmtSaving)));
    ProductivityFigures(v, f);
    DowntimeFigures(v, f);
    StorageFigures(v, f);
}

// Corvane's net present value, rate of return and payback, as the summary table shows them.
void MeritFigures(ValueList& v, const Figures& f) {
    v.put(Figures::Money(f.sum(1).NetPresentValue));
    // Rate and payback are not formatted by Money and are checked separately. If the rate is not
    // finite, the error ends the filling here, so the payback behind it stays "{unavailable}" too.
    v.put(TableRateText(CheckFinite(f.sum(1).ReturnRate)));
    v.put(f.payback(f.sum(1).BreakEvenMonth));
}

// The same three figures of the other network, under its name.
void CmpMeritFigures(ValueList& v, const Figures& f) {
    v.put(f.name());
    v.put(Figures::Money(f.sum(1).CmpNetPresentValue));
    v.put(TableRateText(CheckFinite(f.sum(1).CmpReturnRate)));
    v.put(f.payback(f.sum(1).CmpBreakEvenMonth));
}

// The number of puts that FillResults makes for each view, against the existing network (e) and
// against another one (o). A put added or removed there needs the same change here. The view must
// be 1..7, which BuildValues checks before the call.
int ResultsListSize(int view, bool existing) {
    static const int e[] = {3, 2, 2, 2, 3, 2, 3};
    static const int o[] = {4, 3, 3, 2, 3, 2, 5};
    return existing ? e[view - 1] : o[view - 1];
}

// The same counts for FillPresentation. The summary against the existing network has 3
// implementation figures, 11 details, 1 saving and 3 merit figures, 18 in all; against another
// network it is 4 + 11 + 2 + 3 + 4 = 24.
int PresentationListSize(int view, bool existing) {
    static const int e[] = {3, 2, 7, 2, 3, 2, 18};
    static const int o[] = {4, 3, 9, 2, 4, 3, 24};
    return existing ? e[view - 1] : o[view - 1];
}

void FillResults(int view, ValueList& v, const Figures& f, bool existing) {
    switch (view) {
    case ViewNo::Implementation: ImplementationFigures(v, f, existing); break;
    case ViewNo::Administration: SavingFigures(v, f, existing, &Figures::adminSaving); break;
    case ViewNo::Management: SavingFigures(v, f, existing, &Figures::mgmtSaving); break;
    case ViewNo::Productivity: ProductivityFigures(v, f); break;
    case ViewNo::Downtime: DowntimeFigures(v, f); break;
    case ViewNo::Storage: StorageFigures(v, f); break;
    case ViewNo::Summary:
        if (existing) {
            // The cumulative fields are read from the last year's record, which holds the running
            // total of the period. Present value and rate are read from the record of year 1.
            v.put(Figures::Money(f.sum(f.yN()).CumBenefit));
        } else {
            v.put(Figures::Money(f.sum(f.yN()).CumCost));
            v.put(Figures::Money(f.sum(f.yN()).CmpCumCost));
            v.put(f.name());
        }
        v.put(Figures::Money(f.sum(1).NetPresentValue));
        v.put(TableRateText(CheckFinite(f.sum(1).ReturnRate)));
        break;
    default: break;
    }
}

void FillPresentation(int view, ValueList& v, const Figures& f, bool existing) {
    switch (view) {
    case ViewNo::Management:
        if (!existing) v.put(f.name());
        v.put(Figures::Money(f.mgmtCmpTotal(Figures::Year(2))));
        v.put(Figures::Money(f.mgmtCmpTotal(f.yN())));
        v.put(f.years());
        v.put(Figures::Money(f.total(2, &Figures::mgmtCmpTotal)));
        // Put a second time because each marker takes the next figure in turn; a value that the
        // text mentions twice needs two places in the list. The same holds for the name further
        // down.
        v.put(f.years());
        v.put(Figures::Money(f.mgmtSaving(Figures::Year(2))));
        v.put(Figures::Money(f.total(2, &Figures::mgmtSaving)));
        if (!existing) v.put(f.name());
        break;
    case ViewNo::Downtime:
        DowntimeFigures(v, f);
        if (!existing) v.put(f.name());
        break;
    case ViewNo::Storage:
        StorageFigures(v, f);
        if (!existing) v.put(f.name());
        break;
    case ViewNo::Summary:
        ImplementationFigures(v, f, existing);
        SummaryDetailFigures(v, f);
        // The savings in the words of the summary table: against the existing network its
        // cumulative savings row; against another network the total of its "Corvane over" row,
        // since the cumulative benefit then holds productivity and storage alone.
        if (existing) {
            v.put(Figures::Money(f.sum(f.yN()).CumBenefit));
        } else {
            v.put(Figures::Money(f.total(2, &Figures::costDiff)));
            v.put(f.name());
        }
        MeritFigures(v, f);
        if (!existing) CmpMeritFigures(v, f);
        break;
    // The remaining views use the same figures in both kinds of text, so their sizes must be equal
    // in both size tables.
    default: FillResults(view, v, f, existing); break;
    }
}

using FillFn = void (*)(int, ValueList&, const Figures&, bool);

// Runs one fill function over a list of the matching size. A view outside the valid range gives an
// empty list. A calculation error is recorded, not passed on, so the caller gets a list of full
// length in either case.
QList<TextFigure> BuildValues(int view, const ParameterSet& parms, const ResultSet& results,
                              int (*size)(int, bool), FillFn fill, const char* proc) {
    ProcFrame frame(TraceCat::Views, kModule, proc, QString::number(view));
    if (!IsValidView(view)) return {};
    const bool existing = parms.ComparisonNetwork == NosExisting;
    // Declared outside the try block so that the figures set before an error survive. If the third
    // put of four fails, the first two keep their texts and the last two read "{unavailable}".
    ValueList v(size(view, existing));
    try {
        fill(view, v, Figures(parms, results), existing);
    } catch (const VbError& e) {
        RecordCalcError(e.number(), e.description().isEmpty() ? VbErrorDescription(e.number())
                                                              : e.description());
    } catch (const std::exception& e) {
        RecordCalcError(VbErr::InternalError, QString::fromLocal8Bit(e.what()));
    }
    return v.values();
}

}  // namespace

// ---- Template files --------------------------------------------------------------------------

bool ReadNextField(const QString& text, qint64& pos, QString& field) {
    // Reads one comma or line separated field from pos and moves pos behind its delimiter. False
    // means that only blanks and line ends were left. Two commas in a row give an empty field and
    // true, but a comma at the end of a line gives no extra field, since the line end is then
    // skipped as leading space.
    field.clear();
    const qint64 n = text.size();
    qint64 i = pos;
    // Blanks and empty lines before a field are skipped.
    while (i < n && (IsBlank(text[i]) || IsLineEnd(text[i]))) ++i;
    if (i >= n) {
        pos = n;
        return false;
    }
    if (text[i] == QLatin1Char('"')) {
        // The next quote always closes the field: there is no escape for a quote inside it. Commas
        // and line ends between the quotes belong to the field, so a template text may span lines.
        const qint64 close = text.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0) {
            // Without a closing quote the rest of the text becomes the field, and the next call
            // returns false.
            field = text.mid(i + 1);
            pos = n;
            return true;
        }
        field = text.mid(i + 1, close - i - 1);
        i = close + 1;
        // Anything between the closing quote and the delimiter is dropped.
        while (i < n && text[i] != QLatin1Char(',') && !IsLineEnd(text[i])) ++i;
    } else {
        qint64 j = i;
        while (j < n && text[j] != QLatin1Char(',') && !IsLineEnd(text[j])) ++j;
        // Blanks are cut at the end only: from "  ab c  ,x" the field is "ab c" and pos stands on
        // the x.
        qint64 end = j;
        while (end > i && IsBlank(text[end - 1])) --end;
        field = text.mid(i, end - i);
        i = j;
    }
    // The delimiter: a comma, or the end of the line.
    if (i < n && text[i] == QLatin1Char(',')) {
        ++i;
    } else if (i < n && text[i] == QLatin1Char('\r')) {
        // CR and LF together count as one line end, and a CR or LF alone is accepted as well.
        ++i;
        if (i < n && text[i] == QLatin1Char('\n')) ++i;
    } else if (i < n && text[i] == QLatin1Char('\n')) {
        ++i;
    }
    // Each call that returns true has moved pos forward, even for an empty field, whose comma was
    // consumed. Loops such as the one in BuildTemplateIndex rely on this to end.
    pos = i;
    return true;
}

bool BuildTemplateIndex(const QString& path, QList<TextEntry>& index) {
    index.clear();
    QString text;
    if (!ReadTextFile(path, text)) return false;
    qint64 pos = 0;
    QString field;
    while (ReadNextField(text, pos, field)) {
        // After the name is read, pos already stands at the field behind it, which is the entry's
        // text. For $A,"Hi" the entry is A with position 3. Every field that starts with $, quoted
        // or not, is taken as a name.
        if (field.startsWith(QLatin1Char('$'))) index.append(TextEntry{field.mid(1), pos});
    }
    return true;
}

bool ReadTemplateAt(const QString& path, qint64 position, QString& field) {
    field.clear();
    // A report reads the template at each of its texts: the decoded text is kept while the file
    // on disk is the same one, of the same size and times of change (checked at every read).
    struct KeptText {
        // Positions count characters of the decoded text, not bytes of the file, so the text has
        // to be kept whole. Only one file is kept: reading the two template files in turn loads
        // each of them again.
        QString path;
        FileStamp stamp;
        QString text;
    };
    static KeptText kept;
    // Taken before the file is read. If the file changes during the read, the kept stamp is the
    // older one and the next call loads the text again.
    const FileStamp stamp = StampOf(path);
    if (!stamp.regular || path != kept.path || !(stamp == kept.stamp)) {
        // Emptied first, and path and stamp are set only after a successful read. A failed read
        // thus leaves no path that a later call could match, and that call tries the file again.
        kept = KeptText{};
        if (!stamp.regular || !ReadTextFile(path, kept.text)) return false;
        kept.path = path;
        kept.stamp = stamp;
    }
    const QString& text = kept.text;
    // A position equal to the size is allowed: it belongs to a name at the very end of the file.
    // The field is then empty and the result still true, as the return value of ReadNextField is
    // not used.
    if (position < 0 || position > text.size()) return false;
    qint64 pos = position;
    ReadNextField(text, pos, field);
    return true;
}

const QList<TextEntry>& ViewTextIndex() { return PresentationIndex(); }
const QList<TextEntry>& ViewResultsIndex() { return ResultsIndex(); }

bool ViewTextInit() {
    return InitIndex(QStringLiteral("ViewText"), PresentationIndex(), "ViewTextInit",
                     DllLoadString(12023));
}

bool ViewResultsInit() {
    QString name;
    // Called only for the file name, which the failure message shows; InitIndex works out the path
    // again itself.
    TemplatePath(QStringLiteral("ResultsText"), &name);
    return InitIndex(QStringLiteral("ResultsText"), ResultsIndex(), "ViewResultsInit",
                     DllLoadString(12022) + QLatin1Char(' ') + name);
}

QString ViewTextSetCurrentEntry(const QString& entryName) {
    return LookUp(QStringLiteral("ViewText"), PresentationIndex(), entryName,
                  "ViewTextSetCurrentEntry");
}

QString ViewResultsSetCurrentEntry(const QString& entryName) {
    return LookUp(QStringLiteral("ResultsText"), ResultsIndex(), entryName,
                  "ViewResultsSetCurrentEntry");
}

// ---- Figures and texts -----------------------------------------------------------------------

QList<TextFigure> ResultsTextFigures(int view, const ParameterSet& parms,
                                     const ResultSet& results) {
    return BuildValues(view, parms, results, ResultsListSize, FillResults, "ResultsTextValues");
}

QList<TextFigure> PresentationTextFigures(int view, const ParameterSet& parms,
                                          const ResultSet& results) {
    return BuildValues(view, parms, results, PresentationListSize, FillPresentation,
                       "PresentationTextValues");
}

QStringList ResultsTextValues(int view, const ParameterSet& parms, const ResultSet& results) {
    return FigureTexts(ResultsTextFigures(view, parms, results));
}

QStringList PresentationTextValues(int view, const ParameterSet& parms, const ResultSet& results) {
    return FigureTexts(PresentationTextFigures(view, parms, results));
}

// Keeps the signed text of each figure and drops its amount and sign, so a list made here can no
// longer decide a {saving|loss} choice.
QStringList FigureTexts(const QList<TextFigure>& figures) {
    QStringList texts;
    for (const TextFigure& f : figures) texts << f.text;
    return texts;
}

// Returns the template with each choice replaced by one wording, and in values one text for each
// %s that is left. With text "-5", amount "5" and negative set, "{a saving|a loss} of %s" gives "a
// loss of %s" and the value "-5"; only a marker inside the braces gets "5".
QString ChooseBySign(const QString& templ, const QList<TextFigure>& figures, QStringList& values) {
    values.clear();
    QString out;
    const qsizetype n = templ.size();
    qsizetype next = 0;  // the figure that the next marker takes
    // Copies text[from, to) to out; its markers take the next figures, written as `amounts`
    // (without their sign) or as they are.
    auto copy = [&](qsizetype from, qsizetype to, bool amounts) {
        for (qsizetype i = from; i < to; ++i) {
            // A percent sign and the character behind it are copied as a pair, so the second sign
            // of "%%" is never taken as the start of a marker.
            if (templ[i] == QLatin1Char('%') && i + 1 < to) {
                if (templ[i + 1] == QLatin1Char('s') && next < figures.size()) {
                    const TextFigure& f = figures[next++];
                    values << (amounts ? f.amount : f.text);
                } else if (templ[i + 1] == QLatin1Char('s')) {
                    // When the figures have run out, the marker stays in the text but no value is
                    // added for it.
                    ++next;
                }
                out += templ[i];
                out += templ[++i];
            } else {
                out += templ[i];
            }
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = templ[i];
        if (c == QLatin1Char('%') && i + 1 < n) {
            // Handled before the brace test, so a brace right after a percent sign does not open a
            // choice.
            copy(i, i + 2, false);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('{')) {
            // A choice {saving|loss}: find its bar and its closing brace (percent pairs skipped).
            qsizetype bar = -1;
            qsizetype close = -1;
            for (qsizetype j = i + 1; j < n; ++j) {
                const QChar d = templ[j];
                if (d == QLatin1Char('%')) {
                    ++j;
                } else if (d == QLatin1Char('{')) {
                    // Choices cannot be nested. An inner brace ends the search, the outer one is
                    // copied as plain text, and the inner one is then tried as a choice of its
                    // own.
                    break;
                } else if (d == QLatin1Char('|') && bar < 0) {
                    // Only the first bar divides: "{a|b|c}" gives "a" or "b|c".
                    bar = j;
                } else if (d == QLatin1Char('}')) {
                    close = j;
                    break;
                }
            }
            // Braces without a bar, such as "{unavailable}", or without a closing brace are not a
            // choice and are copied unchanged.
            if (bar > 0 && close > bar) {
                // The sign is that of the next unused figure, even when the wording holds several
                // markers or none. Only the markers of the copied wording move the count on, so
                // both wordings need the same number of markers, or later ones take the wrong
                // figures. With no figure left, the first wording is used.
                const bool negative = next < figures.size() && figures[next].negative;
                if (negative)
                    copy(bar + 1, close, true);
                else
                    copy(i + 1, bar, true);
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// Fills the markers only; choices in braces stay in the text as they are. Use the overload with
// figures for templates that contain choices.
QString FillTemplate(int view, const QString& templ, const QStringList& values) {
    if (!IsValidView(view)) return templ;
    return sPrint(templ, values);
}

QString FillTemplate(int view, const QString& templ, const QList<TextFigure>& figures) {
    if (!IsValidView(view)) return templ;
    QStringList values;
    const QString chosen = ChooseBySign(templ, figures, values);
    // The values must be those returned with this chosen text: they may hold amounts without a
    // sign, according to the wording each marker stood in.
    return sPrint(chosen, values);
}

QString BuildResultsText(int view, const QString& entryName, const ParameterSet& parms,
                         const ResultSet& results) {
    // An entry that is not found gives an empty template. The figures are still computed after
    // that, so a calculation error is recorded even when there is no text to show.
    const QString templ = ViewResultsSetCurrentEntry(entryName);
    return FillTemplate(view, templ, ResultsTextFigures(view, parms, results));
}

QString BuildPresentationText(int view, const QString& entryName, const ParameterSet& parms,
                              const ResultSet& results) {
    const QString templ = ViewTextSetCurrentEntry(entryName);
    return FillTemplate(view, templ, PresentationTextFigures(view, parms, results));
}

}  // namespace quillon
