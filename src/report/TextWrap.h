#pragma once
// Word wrapping of printed text by any measure of width: the lines a text takes in a column, and
// the same cut at a number of lines.

#include <QString>
#include <QStringList>
#include <functional>

namespace quillon {

// The lines of text no wider than width by measure: broken at blanks, and inside a word only
// where the word alone is wider than a line. Blanks that indent the text indent each of its lines.
QStringList WrapTextToWidth(const QString& text, double width,
                            const std::function<double(const QString&)>& measure);
// The same, cut after maxLines lines; the cut ends the last line with an ellipsis.
QStringList WrapTextToLines(const QString& text, double width, int maxLines,
                            const std::function<double(const QString&)>& measure);

}  // namespace quillon
