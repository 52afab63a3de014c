#pragma once
// The main frame's window-free rules: the size it opens at and its title.

#include <QSize>
#include <QString>

namespace quillon {

// The frame's size when no saved layout places it: nine tenths of the screen's free area each
// way, so that the analysis window has room for its year columns, but never less than
// 800 x 600 unless the screen itself is smaller.
QSize FrameOpeningSize(const QSize& available);

// The frame's title: the application title alone, or with a document open the title format
// (string 23400, "%s - %s") filled with the application title and the document's name as the
// status line shows it.
QString FrameTitle(const QString& appTitle, const QString& documentName, bool documentOpen);

}  // namespace quillon
