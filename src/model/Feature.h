#pragma once
// The feature/benefit comparison (module FEATURE), without windows: the views and features of
// the "Views" section of FEATURE.DAT and of a comparison file, the weighted scores, the summary
// lists with their collapsible categories and the text of the unmet mandatory requirements.
//
// The comparison has n views: views 1 to n - 1 are the feature categories, view n the summary.
// Features are held per category in rows 1 to MaxFeatureRows; in category c rows 1..k are its
// features, row k + 1 the add row (unless all rows are taken), the rest free.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "model/ProfileFiles.h"

namespace quillon {

constexpr int MaxFeatureRows = 30;
// The View commands address views 1 to 10.
constexpr int MaxFeatureViews = 10;
// Help topic of an add row made by an addition or a deletion.
constexpr int16_t AddRowEditedHelp = 252;

// Longest names kept from a file; a longer one is cut to this length (and the load says so),
// so that the table columns, the score labels and the printed pages hold them. A feature name
// may be as long as the category table's first column (64 characters, a little more than the
// add dialog's 58); product names and view captions up to twice the product-name dialog's 20.
constexpr int MaxFeatureNameLength = 64;
constexpr int MaxProductNameLength = 40;
constexpr int MaxViewCaptionLength = 40;

struct FeatureView {
    QString Caption;     // the caption without "&"
    QString RawCaption;  // as stored ("&" marks the access key)
    double PrimaryTotal = 0;
    double OtherTotal = 0;
};

struct Feature {
    QString Name;            // empty on a free row
    int16_t Importance = 0;  // 0..4; -2 on the add row
    double Primary = 0;      // rating -1..3; -2 on the add row
    double Other = 0;
    QString Benefit;
    int16_t Help = 0;  // help topic; 0 and 1 mean none
    int16_t Tab = 0;   // the category the row belongs to; 0 on a free row
    // True on the add row only: a feature may carry any name, the add row's text included.
    bool addRow = false;
};

// What a summary row is; rows are told apart by this, never by their text (a feature may be
// named like a heading or the total).
enum class SummaryKind { Empty, Blank, Heading, Feature, Total };

struct SummaryRow {
    QString Text;
    double Primary = 0;
    double Other = 0;
    bool IsCategory = false;
    bool Expanded = false;
    bool AlwaysShown = false;
    SummaryKind Kind = SummaryKind::Empty;
};

struct FeatureData {
    // views[i] is view i; views[0] is unused.
    QList<FeatureView> views{FeatureView(), FeatureView()};
    // features[c][r]: row r (0..MaxFeatureRows) of category c (0..n - 1); category 0 and row 0
    // are never shown.
    QList<QList<Feature>> features{QList<Feature>(MaxFeatureRows + 1)};
    QString PrimaryProductName = QStringLiteral("Primary Tool");
    QString OtherProductName = QStringLiteral("Other Tool");
    QString ViewCaptionList;
    int ViewCount = 1;
    // Both lists start with one empty entry: list[0] is what the summary grid shows as row 1.
    QList<SummaryRow> SummaryRows{SummaryRow()};
    QList<SummaryRow> SummaryDisplayRows{SummaryRow()};
    // True when the comparison was loaded from a document or its product name was confirmed.
    bool setUp = false;

    int categoryCount() const { return ViewCount - 1; }
    bool isSummaryView(int view) const { return view == ViewCount; }
    // Row r of category c; nullptr outside the table.
    Feature* row(int c, int r);
    const Feature* row(int c, int r) const;
};

// The one program-wide comparison.
FeatureData& Features();

// "Add New Feature/Benefit..." (24671).
QString AddRowText();
// The weight of an importance (4 -> 1.0 ... 0 -> 0); 0 for a value outside the scale.
double ImportanceWeight(int importance);
// True for the add row (by its kind, not its name).
bool IsAddRow(const Feature& f);
// An add row for category c with the given help topic.
Feature MakeAddRow(int c, int16_t help);

// What a load left out, one line each (more than MaxFeatureViews views, a feature whose category
// does not exist, more than MaxFeatureRows features in a category), and what it corrected, one
// line each (an importance outside 0..4, a rating off the scale -1..3, a name cut to its
// longest length). Empty when all was kept as stored.
struct FeatureLoadReport {
    QStringList leftOut;
    QStringList corrected;
    bool empty() const { return leftOut.isEmpty() && corrected.isEmpty(); }
};

// Reads "TabCaption" and builds the view list (at most MaxFeatureViews views: the first
// categories and the summary view last; what was cut is noted in *report).
void ParseFeatureViews(FeatureData& d, const QString& file, FeatureLoadReport* report = nullptr);
// Replaces views, product names and features with those of the file's "Views" section.
FeatureLoadReport LoadFeatures(FeatureData& d, const QString& file);
// Writes the "Views" section; feature keys left over from an earlier, longer save are removed.
// False when the file's directory is read-only (nothing written) or a write failed.
bool SaveFeatures(const FeatureData& d, const QString& file);

// Computes the scores and rebuilds both summary lists (all categories collapsed).
void BuildSummaryViewContent(FeatureData& d);
// Rebuilds SummaryDisplayRows from SummaryRows.
void BuildSummaryDisplayList(FeatureData& d);
// Expands or collapses the categories whose heading text equals text.
void ToggleSummaryCategory(FeatureData& d, const QString& text);
// Expands every category (the printed and exported summary).
void ExpandAllSummaryCategories(FeatureData& d);
// The mandatory-requirements comparison of both products.
QString AssembleComparativeText(const FeatureData& d);

// The message shown once when a load left something out or corrected values (empty when it did
// neither).
QString FeatureLoadMessage(const FeatureLoadReport& r);

// The profile files' part of the program-wide comparison. LoadProgramFeatures replaces it with
// the "Views" section of file (FEATURE.DAT for a template load, with setUp false; a document's
// data file, with setUp true), rebuilds the summary and shows one message when the load left
// something out or corrected values. SaveProgramFeatures writes it into file; inside the data
// file's IniBatch its writes go out in the same single write.
void LoadProgramFeatures(const QString& file, bool setUp);
bool SaveProgramFeatures(const QString& file);

}  // namespace quillon

namespace quillon {

// ---- Edits the comparison window makes (each followed by BuildSummaryViewContent) -----------

// Pick-list rows 1..5 give importance 4..0; another row changes nothing (false).
bool ChooseImportance(FeatureData& d, int c, int r, int listRow);
// Pick-list rows 1..5 give rating 3..-1 to the primary or the other product; another row
// changes nothing (false).
bool ChooseRating(FeatureData& d, int c, int r, bool primary, int listRow);
// The add row of category c becomes a new feature (importance and ratings 0, help 1) and the
// row below it the add row (help 252). False, with nothing changed, when no row up to
// MaxFeatureRows is free.
bool AddFeature(FeatureData& d, int c, const QString& name, const QString& benefit);
// Category c keeps the features of the given rows (ascending), then the add row (help 252);
// the rows after it are cleared.
void KeepFeatures(FeatureData& d, int c, const QList<int>& rows);

}  // namespace quillon
