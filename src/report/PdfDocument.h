#pragma once
// The PDF report as a document: its information (title, author, subject, creator, language)
// and its outline, the bookmarks of its sections, added to the file Qt's PDF writer made.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillon {

struct PdfDocumentInfo {
    QString title;
    QString author;
    QString subject;
    QString creator;
    QString language;  // a language tag such as "en"
};

// One entry of the outline: a title and the page (from 1) it leads to.
struct PdfBookmark {
    QString title;
    int page = 1;
};

// Rewrites pdf with the document information and a flat outline of the bookmarks, in their
// order; a bookmark to a page the file does not have is left out. The viewer is asked to show
// the outline when there is one. False with the reason when the file cannot be read or written,
// and pdf is then as it was.
bool AddPdfDocumentParts(QByteArray& pdf, const PdfDocumentInfo& info,
                         const QList<PdfBookmark>& bookmarks, QString* error);

}  // namespace quillon
