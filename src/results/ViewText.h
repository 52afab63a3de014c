#pragma once
// The results texts and presentation texts of the views: sentences read from two template files
// named in the settings ([Files] ViewText and ResultsText), one entry "$" + name per view and
// comparison, whose "%s" markers are filled with the figures of the last model run.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct ParameterSet;
struct ResultSet;

// One figure of a text: as it reads on its own, and as an amount without its sign for the
// wordings that say which way it goes; negative when the amount shown is below zero.
struct TextFigure {
    QString text;
    QString amount;
    bool negative = false;
};

struct TextEntry {
    QString name;
    qint64 position = 0;  // file position just after the entry's "$" field
};

// --- Template files -------------------------------------------------------------------------

// Reads comma-delimited fields from text starting at pos (a quoted field may contain commas and
// line breaks; an unquoted field ends at a comma or at the end of its line, surrounding blanks
// dropped). Advances pos past the field and its delimiter; false at the end of the text.
bool ReadNextField(const QString& text, qint64& pos, QString& field);

// The entries of a template file, in file order. False when the file cannot be read.
bool BuildTemplateIndex(const QString& path, QList<TextEntry>& index);
// The field at a position of a template file; false (and empty) when the file cannot be read.
bool ReadTemplateAt(const QString& path, qint64 position, QString& field);

// The index of the presentation-text file and of the results-text file (built at start).
const QList<TextEntry>& ViewTextIndex();
const QList<TextEntry>& ViewResultsIndex();
// Build the index of the file named by [Files] ViewText / ResultsText of the settings file.
// False when the name is empty or the file cannot be read (then reported).
bool ViewTextInit();
bool ViewResultsInit();
// The template of the first entry with exactly that name, or an empty text.
QString ViewTextSetCurrentEntry(const QString& entryName);
QString ViewResultsSetCurrentEntry(const QString& entryName);

// --- Figures ----------------------------------------------------------------------------------

// The value lists of a view for the comparison of parms: every element that could not be
// computed reads "{unavailable}". A run-time error stops the list there and records the
// calculation error. An invalid view gives an empty list.
QList<TextFigure> ResultsTextFigures(int view, const ParameterSet& parms, const ResultSet& results);
QList<TextFigure> PresentationTextFigures(int view, const ParameterSet& parms,
                                          const ResultSet& results);
// The same lists as they read on their own (each figure with its sign).
QStringList ResultsTextValues(int view, const ParameterSet& parms, const ResultSet& results);
QStringList PresentationTextValues(int view, const ParameterSet& parms, const ResultSet& results);
QStringList FigureTexts(const QList<TextFigure>& figures);

// Resolves the sign choices of a template. A choice "{saving|loss}" holds two wordings of one
// figure: the first is taken when the figure that its first marker takes is 0 or more, the
// second when it is below zero; the markers inside a choice take their figures as amounts
// without a sign, so a loss reads "costs $5 more" and not "saves -$5". Markers outside a choice
// take the figures as they are. Returns the template left with plain markers and, in values,
// the texts those markers take in order. A brace without a bar and a closing brace is text.
QString ChooseBySign(const QString& templ, const QList<TextFigure>& figures, QStringList& values);

// Template filled with the values (sPrint); a view outside 1..7 gives the template unchanged.
QString FillTemplate(int view, const QString& templ, const QStringList& values);
// The same with the sign choices of the template resolved first (ChooseBySign).
QString FillTemplate(int view, const QString& templ, const QList<TextFigure>& figures);

// The results / presentation text of a view: template of entryName (normally
// sGetViewSectionNameForPresText(view, comparison)) filled with the view's figures.
QString BuildResultsText(int view, const QString& entryName, const ParameterSet& parms,
                         const ResultSet& results);
QString BuildPresentationText(int view, const QString& entryName, const ParameterSet& parms,
                              const ResultSet& results);

}  // namespace quillon
