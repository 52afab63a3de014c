/*
 * Loads the comparison from the file's "Views" section, scores it, applies edits and writes it
 * back. A load reads the captions first, because their number decides which categories exist, and
 * then places the features row by row. BuildSummaryViewContent derives the totals and SummaryRows
 * from the feature rows, and BuildSummaryDisplayList picks the visible ones. The edit functions at
 * the end change feature rows only, so scores and the comparative text stay old until
 * BuildSummaryViewContent runs again. Scoring and adding rely on a category's rows having no gaps.
 */
#include "model/Feature.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "model/FileProblems.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr char kModule[] = "FEATURE";
const QString kViews = QStringLiteral("Views");

// Key numbers start at 1: k = 3 with "Tab" gives "Feature3Tab". Loading and saving share this
// pattern, so changing it would orphan the features in files already saved.
QString FeatureKey(int k, const char* field) {
    return QStringLiteral("Feature") + QString::number(k) + QLatin1String(field);
}

// A category of free rows.
QList<Feature> EmptyCategory() { return QList<Feature>(MaxFeatureRows + 1); }

// A name longer than its limit is cut to it; the cut is noted under the key it was read from.
QString CappedName(const QString& name, int limit, const QString& key, QStringList& corrected) {
    if (name.size() <= limit) return name;
    corrected << sPrint(DllLoadString(23861), {kViews, key, QString::number(limit)});
    return name.left(limit);
}

// True when a stored text starts with a number as the runtime's number read takes one.
bool StartsWithNumber(const QString& text) {
    // Leading blanks and a sign are allowed and text may follow the number: " -2x" and ".5" match,
    // while "nan", "-" and "." do not.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return number.match(text).hasMatch();
}

// Notes "[Views] key: stored becomes value" for a value brought onto its scale.
void NoteCorrection(QStringList& corrected, const QString& key, const QString& stored,
                    double value) {
    corrected << sPrint(DllLoadString(23056),
                        {kViews, key, stored.trimmed(), QString::number(value, 'g', 15)});
}

// An importance on the scale 0..4: a stored value below or above it becomes the nearest end, a
// text that is not a number 0 ("Not required", what a missing value reads as).
int16_t ReadImportance(const QString& file, int k, QStringList& corrected) {
    const QString key = FeatureKey(k, "Importance");
    const QString stored = IniGetString(kViews, key, QString(), file);
    const int16_t v = IniGetInteger(kViews, key, 0, file);
    if (stored.trimmed().isEmpty()) return v;
    // A read value of 7 is kept as 4 and -3 as 0; a word gives 0 whatever the integer read
    // returned.
    const int16_t kept = StartsWithNumber(stored) ? std::clamp<int16_t>(v, 0, 4) : int16_t(0);
    // The second test reports a word even when the integer read already gave 0, where kept and v
    // are equal.
    if (kept != v || !StartsWithNumber(stored)) NoteCorrection(corrected, key, stored, kept);
    return kept;
}

// A rating within -1..3, the ends of the rating scale: a stored value beyond an end becomes that
// end (a value between two marks is a rating too and stays), a text that is not a number (nan,
// inf) 0 ("Unspecified", what a missing value reads as).
double ReadRating(const QString& file, int k, const char* field, QStringList& corrected) {
    const QString key = FeatureKey(k, field);
    const QString stored = IniGetString(kViews, key, QString(), file);
    if (stored.trimmed().isEmpty()) return 0;
    double kept = 0;
    bool inRange = true;
    const double v = LeadingNumber(stored, &inRange);
    // Three cases in order: text without a number gives 0; a number flagged as out of range takes
    // its end from the sign of the text, since v is not used then; anything else is clamped, so
    // 3.5 becomes 3 and 2.5 stays.
    if (!StartsWithNumber(stored))
        kept = 0;
    else if (!inRange)
        kept = stored.trimmed().startsWith(QLatin1Char('-')) ? -1 : 3;
    else
        kept = std::clamp(v, -1.0, 3.0);
    if (!StartsWithNumber(stored) || !inRange || kept != v)
        NoteCorrection(corrected, key, stored, kept);
    return kept;
}

// Runs one step of a load; a run-time error skips the step and the load goes on.
template <typename F>
void LoadStep(const char* proc, F&& step) {
    GuardedVoid(TraceCat::Model, kModule, proc, std::forward<F>(step), GuardOptions{false, {}});
}

}  // namespace

// The row bound is the constant, not the list's size, so each category list must hold
// MaxFeatureRows + 1 entries, as EmptyCategory makes them. The pointer lasts only until features
// is replaced or resized.
Feature* FeatureData::row(int c, int r) {
    if (c < 0 || c >= features.size() || r < 0 || r > MaxFeatureRows) return nullptr;
    return &features[c][r];
}
const Feature* FeatureData::row(int c, int r) const {
    return const_cast<FeatureData*>(this)->row(c, r);
}

FeatureData& Features() {
    static FeatureData data;
    return data;
}

QString AddRowText() { return DllLoadString(24671); }

double ImportanceWeight(int importance) {
    if (importance < 0 || importance > 4) return 0;
    return importance * 0.25;
}

bool IsAddRow(const Feature& f) { return f.addRow; }

Feature MakeAddRow(int c, int16_t help) {
    Feature f;
    f.Name = AddRowText();
    f.Importance = -2;
    f.Primary = -2;
    f.Other = -2;
    f.Help = help;
    f.Tab = static_cast<int16_t>(c);
    f.addRow = true;
    return f;
}

// Captions are separated by "|", and the last one names the summary view. An empty or missing
// TabCaption still splits into one empty piece, which leaves ViewCount at 1: a summary and no
// categories.
void ParseFeatureViews(FeatureData& d, const QString& file, FeatureLoadReport* report) {
    GuardedVoid(TraceCat::Model, kModule, "ParseFeatureViews", [&] {
        const QString s = IniGetString(kViews, QStringLiteral("TabCaption"), QString(), file);
        QStringList pieces = s.split(QLatin1Char('|'));
        QString list = s;
        if (pieces.size() > MaxFeatureViews) {
            // The View commands reach ten views: the first categories stay, the summary view
            // (the last caption) stays last.
            const QStringList cut =
                pieces.mid(MaxFeatureViews - 1, pieces.size() - MaxFeatureViews);
            if (report)
                for (const QString& c : cut)
                    report->leftOut << sPrint(DllLoadString(23801),
                                              {ReplaceString(c, QStringLiteral("&"), QString())});
            pieces = pieces.mid(0, MaxFeatureViews - 1) << pieces.last();
            list = pieces.join(QLatin1Char('|'));
        }
        // A caption longer than its limit is cut, so that the tabs, the View menu and the
        // printed titles hold it.
        bool cut = false;
        for (QString& p : pieces) {
            if (p.size() <= MaxViewCaptionLength) continue;
            p = p.left(MaxViewCaptionLength);
            cut = true;
            if (report)
                report->corrected << sPrint(DllLoadString(23862),
                                            {kViews, QStringLiteral("TabCaption"),
                                             ReplaceString(p, QStringLiteral("&"), QString()),
                                             QString::number(MaxViewCaptionLength)});
        }
        // SaveFeatures writes this list back as TabCaption, so it has to match the shortened
        // pieces.
        if (cut) list = pieces.join(QLatin1Char('|'));
        d.views = {FeatureView()};
        for (const QString& p : pieces) {
            FeatureView v;
            v.RawCaption = p;
            v.Caption = ReplaceString(p, QStringLiteral("&"), QString());
            d.views << v;
        }
        d.ViewCaptionList = list;
        d.ViewCount = static_cast<int>(pieces.size());
    });
}

FeatureLoadReport LoadFeatures(FeatureData& d, const QString& file) {
    FeatureLoadReport report;
    ProcFrame frame(TraceCat::Model, kModule, "LoadFeatures", file);
    d.features = {EmptyCategory()};
    // Runs before the features are read because its view count sizes the table and its captions
    // appear in the left-out notes.
    ParseFeatureViews(d, file, &report);
    LoadStep("LoadFeatures", [&] {
        d.OtherProductName = CappedName(
            IniGetString(kViews, QStringLiteral("OtherName"), QStringLiteral("Other Tool"), file),
            MaxProductNameLength, QStringLiteral("OtherName"), report.corrected);
    });
    LoadStep("LoadFeatures", [&] {
        d.PrimaryProductName =
            CappedName(IniGetString(kViews, QStringLiteral("PrimaryProduct"),
                                    QStringLiteral("Primary Tool"), file),
                       MaxProductNameLength, QStringLiteral("PrimaryProduct"), report.corrected);
    });
    const int n = d.ViewCount;
    // Four captions give n = 4: lists 0 to 3, of which 1 to 3 are categories. Tab 4 would be the
    // summary and is refused below.
    d.features = QList<QList<Feature>>(n, EmptyCategory());
    QList<int> counter(n, 0);
    int count = 0;
    // Counting stops at the first number without a name: with Feature1, Feature2 and Feature4
    // stored, count is 2 and Feature4 is never read.
    LoadStep("LoadFeatures", [&] {
        while (!IniGetString(kViews, FeatureKey(count + 1, "Name"), QString(), file).isEmpty())
            ++count;
    });
    for (int k = 1; k <= count; ++k) {
        LoadStep("LoadFeatures", [&] {
            Feature f;
            f.Name = IniGetString(kViews, FeatureKey(k, "Name"), QString(), file);
            const int16_t t = IniGetInteger(kViews, FeatureKey(k, "Tab"), 0, file);
            if (t < 1 || t > n - 1) {
                report.leftOut << sPrint(DllLoadString(23802), {f.Name, QString::number(t)});
                return;
            }
            if (counter[t] >= MaxFeatureRows) {
                report.leftOut << sPrint(DllLoadString(23803), {f.Name, d.views[t].Caption});
                return;
            }
            // Values off the scales are brought onto them (the load says which), so that the
            // scores are those the window's pick lists could give.
            QStringList corrected;
            f.Name = CappedName(f.Name, MaxFeatureNameLength, FeatureKey(k, "Name"), corrected);
            f.Importance = ReadImportance(file, k, corrected);
            f.Primary = ReadRating(file, k, "Primary", corrected);
            f.Other = ReadRating(file, k, "Other", corrected);
            f.Benefit = IniGetString(kViews, FeatureKey(k, "Benefit"), QString(), file);
            f.Help = IniGetInteger(kViews, FeatureKey(k, "Help"), 0, file);
            f.Tab = t;
            // The row is taken only after all values were read, so a feature that failed or was
            // left out leaves no gap. The first feature of a category gets row 1.
            const int r = ++counter[t];
            d.features[t][r] = f;
            report.corrected << corrected;
        });
    }
    // Placed after the loop, when the counts are final: 29 features put the add row in row 30, 30
    // features leave no room for one.
    for (int c = 1; c < n; ++c)
        if (counter[c] + 1 <= MaxFeatureRows) d.features[c][counter[c] + 1] = MakeAddRow(c, 0);
    return report;
}

// Builds the whole section inside one IniBatch and commits it only when each write succeeded; a
// run-time error also ends in false. The summary lists are not stored, since they can be computed
// from the rows.
bool SaveFeatures(const FeatureData& d, const QString& file) {
    return Guarded(TraceCat::Model, kModule, "SaveFeatures", false, [&] {
        // A read-only directory cannot take the file: the save has failed, and says so.
        if (IsReadOnlyDirectory(ExtractPath(file))) return false;
        IniBatch batch(file);
        // Numbers beyond the last one written would read back as features: the section is
        // written anew.
        bool ok = IniDeleteSection(kViews, file);
        // The call stands before "&& ok", so later values are still written after one has failed,
        // while ok stays false.
        ok = IniWriteString(kViews, QStringLiteral("OtherName"), d.OtherProductName, file) && ok;
        ok = IniWriteString(kViews, QStringLiteral("PrimaryProduct"), d.PrimaryProductName, file) &&
             ok;
        ok = IniWriteString(kViews, QStringLiteral("TabCaption"), d.ViewCaptionList, file) && ok;
        // k runs on across categories: with three features in category 1, the first of category 2
        // is Feature4. Skipped rows use no number, because LoadFeatures stops at a gap.
        int k = 1;
        for (int c = 1; c < d.ViewCount && c < d.features.size(); ++c) {
            for (int r = 1; r <= MaxFeatureRows; ++r) {
                const Feature& f = d.features[c][r];
                if (f.Name.isEmpty() || IsAddRow(f)) continue;
                ok = IniWriteString(kViews, FeatureKey(k, "Name"), f.Name, file) && ok;
                ok = IniWriteInteger(kViews, FeatureKey(k, "Importance"), f.Importance, file) && ok;
                ok = IniWriteDouble(kViews, FeatureKey(k, "Primary"), f.Primary, 2, file) && ok;
                ok = IniWriteDouble(kViews, FeatureKey(k, "Other"), f.Other, 2, file) && ok;
                ok = IniWriteString(kViews, FeatureKey(k, "Benefit"), f.Benefit, file) && ok;
                ok = IniWriteInteger(kViews, FeatureKey(k, "Help"), f.Help, file) && ok;
                // The stored category is the row's own Tab, not c, so whatever fills a row must
                // set Tab to its category or the feature loads elsewhere.
                ok = IniWriteInteger(kViews, FeatureKey(k, "Tab"), f.Tab, file) && ok;
                ++k;
            }
        }
        if (!ok) return false;
        return batch.commit();
    });
}

// Copies the visible rows of SummaryRows into a new list. Collapsed, two categories give six
// entries: the empty one, heading, blank, heading, blank, total. Feature rows are not AlwaysShown
// in SummaryRows and enter only through an expanded heading.
void BuildSummaryDisplayList(FeatureData& d) {
    d.SummaryDisplayRows = {SummaryRow()};
    const QList<SummaryRow>& rows = d.SummaryRows;
    for (int i = 0; i < rows.size(); ++i) {
        const SummaryRow& e = rows[i];
        if (!e.AlwaysShown) continue;
        SummaryRow copy = e;
        copy.AlwaysShown = true;
        d.SummaryDisplayRows << copy;
        if (e.IsCategory && e.Expanded) {
            for (int j = i + 1; j < rows.size(); ++j) {
                if (rows[j].IsCategory || rows[j].Kind == SummaryKind::Total) break;
                SummaryRow inner = rows[j];
                inner.AlwaysShown = true;
                d.SummaryDisplayRows << inner;
            }
        }
    }
}

void BuildSummaryViewContent(FeatureData& d) {
    GuardedVoid(TraceCat::Model, kModule, "BuildSummaryViewContent", [&] {
        d.SummaryRows = {SummaryRow()};
        const QString score = DllLoadString(24739);
        double gp = 0, go = 0;
        for (int c = 1; c < d.ViewCount && c < d.features.size() && c < d.views.size(); ++c) {
            if (c > 1) {
                SummaryRow blank;
                blank.AlwaysShown = true;
                blank.Kind = SummaryKind::Blank;
                d.SummaryRows << blank;
            }
            SummaryRow heading;
            heading.Text = d.views[c].Caption + QLatin1Char(' ') + score;
            heading.IsCategory = true;
            heading.AlwaysShown = true;
            heading.Kind = SummaryKind::Heading;
            // The heading goes in before its features, but its totals are known only after them.
            // Its index is kept, because a reference would not survive the list growing.
            const qsizetype at = d.SummaryRows.size();
            d.SummaryRows << heading;
            double p = 0, o = 0;
            // Stops at the first free row, so a feature behind a gap would be missing from the
            // scores.
            for (int r = 1; r <= MaxFeatureRows && !d.features[c][r].Name.isEmpty(); ++r) {
                const Feature& f = d.features[c][r];
                if (IsAddRow(f)) continue;
                SummaryRow row;
                // AssembleComparativeText removes exactly these three characters again with
                // mid(3), so both must change together.
                row.Text = QStringLiteral("   ") + f.Name;
                row.Kind = SummaryKind::Feature;
                // Importance 3 with rating 2 scores 0.75 * 2 = 1.5; importance 0 scores 0 whatever
                // the rating.
                const double w = ImportanceWeight(f.Importance);
                row.Primary = w * f.Primary;
                row.Other = w * f.Other;
                p += row.Primary;
                o += row.Other;
                d.SummaryRows << row;
            }
            d.views[c].PrimaryTotal = p;
            d.views[c].OtherTotal = o;
            d.SummaryRows[at].Primary = p;
            d.SummaryRows[at].Other = o;
            gp += p;
            go += o;
        }
        SummaryRow blank;
        blank.AlwaysShown = true;
        blank.Kind = SummaryKind::Blank;
        d.SummaryRows << blank;
        SummaryRow total;
        total.Text = DllLoadString(25004);
        total.Primary = gp;
        total.Other = go;
        total.AlwaysShown = true;
        total.Kind = SummaryKind::Total;
        d.SummaryRows << total;
        BuildSummaryDisplayList(d);
    });
}

void ToggleSummaryCategory(FeatureData& d, const QString& text) {
    // Categories with the same caption share a heading text and switch together. The state lives
    // in SummaryRows; the display list holds copies and has to be rebuilt.
    for (SummaryRow& r : d.SummaryRows)
        if (r.IsCategory && r.Text == text) r.Expanded = !r.Expanded;
    BuildSummaryDisplayList(d);
}

void ExpandAllSummaryCategories(FeatureData& d) {
    for (SummaryRow& r : d.SummaryRows)
        if (r.IsCategory) r.Expanded = true;
    BuildSummaryDisplayList(d);
}

QString AssembleComparativeText(const FeatureData& d) {
    return Guarded(TraceCat::Model, kModule, "AssembleComparativeText", QString(), [&] {
        // Only feature rows can be unmet requirements: headings and the total are skipped by
        // their kind, so a feature named like one ("... Score:") is still listed.
        QStringList primary, other;
        for (const SummaryRow& r : d.SummaryRows) {
            if (r.Kind != SummaryKind::Feature) continue;
            // A score is -1 only when weight 1 meets rating -1, and that product is exact, so the
            // comparison holds. Importance 3 with rating -1 scores -0.75 and is not listed.
            if (r.Primary == -1) primary << r.Text.mid(3);
            if (r.Other == -1) other << r.Text.mid(3);
        }
        const QString crlf = QStringLiteral("\r\n");
        const auto paragraph = [&](const QString& name, const QStringList& unmet) {
            QString t = DllLoadString(25000) + QLatin1Char(' ') + name;
            if (unmet.isEmpty()) return t + DllLoadString(25002);
            t += DllLoadString(25001) + crlf;
            for (const QString& u : unmet) t += crlf + u;
            return t + crlf;
        };
        return paragraph(d.PrimaryProductName, primary) + crlf + crlf +
               paragraph(d.OtherProductName, other);
    });
}

QString FeatureLoadMessage(const FeatureLoadReport& r) {
    const QString nl = Names().lineBreak;
    QStringList parts;
    if (!r.leftOut.isEmpty()) parts << DllLoadString(23800) + nl + r.leftOut.join(nl);
    if (!r.corrected.isEmpty()) parts << DllLoadString(23860) + nl + r.corrected.join(nl);
    return parts.join(nl + nl);
}

void LoadProgramFeatures(const QString& file, bool setUp) {
    FeatureData& d = Features();
    const FeatureLoadReport report = LoadFeatures(d, file);
    BuildSummaryViewContent(d);
    d.setUp = setUp;
    const QString message = FeatureLoadMessage(report);
    if (!message.isEmpty()) MsgBoxExclaim(QFileInfo(file).fileName() + Names().lineBreak + message);
}

bool SaveProgramFeatures(const QString& file) { return SaveFeatures(Features(), file); }

}  // namespace quillon

namespace quillon {

bool ChooseImportance(FeatureData& d, int c, int r, int listRow) {
    Feature* f = d.row(c, r);
    if (!f || c < 1 || r < 1 || listRow < 1 || listRow > 5) return false;
    f->Importance = static_cast<int16_t>(5 - listRow);
    return true;
}

bool ChooseRating(FeatureData& d, int c, int r, bool primary, int listRow) {
    Feature* f = d.row(c, r);
    if (!f || c < 1 || r < 1 || listRow < 1 || listRow > 5) return false;
    (primary ? f->Primary : f->Other) = 4 - listRow;
    return true;
}

bool AddFeature(FeatureData& d, int c, const QString& name, const QString& benefit) {
    if (c < 1 || c >= d.features.size()) return false;
    QList<Feature>& rows = d.features[c];
    // The first free row lies just below the add row: with three features the add row is row 4 and
    // free becomes 5. The new feature takes row 4 and the add row moves to 5.
    int free = 0;
    for (int r = 1; r <= MaxFeatureRows && !free; ++r)
        if (rows[r].Name.isEmpty()) free = r;
    // free stays 0 when no row is empty, and 1 would leave no row above it to hold an add row.
    if (free < 2 || !IsAddRow(rows[free - 1])) return false;
    Feature& added = rows[free - 1];
    added = Feature();
    added.Name = name;
    added.Benefit = benefit;
    added.Help = 1;
    added.Tab = static_cast<int16_t>(c);
    rows[free] = MakeAddRow(c, AddRowEditedHelp);
    return true;
}

void KeepFeatures(FeatureData& d, int c, const QList<int>& keep) {
    if (c < 1 || c >= d.features.size()) return;
    // Rows are overwritten in place, so the sources come from a copy taken first.
    const QList<Feature> old = d.features[c];
    QList<Feature>& rows = d.features[c];
    int i = 0;
    // At most 29 rows are kept, so that row i + 1 exists for the add row. Keeping 1 and 3 of three
    // features fills rows 1 and 2, puts the add row in row 3 and clears 4 to 30; numbers outside
    // the table are skipped.
    for (int r : keep)
        if (r >= 1 && r <= MaxFeatureRows && i < MaxFeatureRows - 1) rows[++i] = old[r];
    rows[i + 1] = MakeAddRow(c, AddRowEditedHelp);
    for (int r = i + 2; r <= MaxFeatureRows; ++r) rows[r] = Feature();
}

}  // namespace quillon
