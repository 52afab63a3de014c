// The document information and the outline of the PDF reports, added with qpdf to the file
// Qt's PDF writer made in memory; the result is written out again in memory.

#include "report/PdfDocument.h"

// qpdf's own pointer type is not used here: std::shared_ptr throughout.
#define POINTERHOLDER_TRANSITION 4
#include <exception>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <vector>

namespace quillon {

namespace {

QPDFObjectHandle Text(const QString& text) {
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

// The outline's entries, one level, linked to each other and to the outline's root.
void AddOutline(QPDF& q, const QList<PdfBookmark>& bookmarks) {
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(q).getAllPages();
    std::vector<QPDFObjectHandle> items;
    QPDFObjectHandle outlines = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    for (const PdfBookmark& b : bookmarks) {
        if (b.page < 1 || b.page > static_cast<int>(pages.size())) continue;
        QPDFObjectHandle dest = QPDFObjectHandle::newArray();
        dest.appendItem(pages[static_cast<size_t>(b.page - 1)].getObjectHandle());
        dest.appendItem(QPDFObjectHandle::newName("/Fit"));
        QPDFObjectHandle item = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", Text(b.title));
        item.replaceKey("/Parent", outlines);
        item.replaceKey("/Dest", dest);
        items.push_back(item);
    }
    if (items.empty()) return;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
        if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
    }
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    outlines.replaceKey("/First", items.front());
    outlines.replaceKey("/Last", items.back());
    outlines.replaceKey("/Count",
                        QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
    QPDFObjectHandle root = q.getRoot();
    root.replaceKey("/Outlines", outlines);
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

}  // namespace

bool AddPdfDocumentParts(QByteArray& pdf, const PdfDocumentInfo& info,
                         const QList<PdfBookmark>& bookmarks, QString* error) {
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("report", pdf.constData(), static_cast<size_t>(pdf.size()));

        QPDFObjectHandle trailer = q.getTrailer();
        QPDFObjectHandle docInfo = trailer.getKey("/Info");
        if (!docInfo.isDictionary()) {
            docInfo = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", docInfo);
        }
        const auto set = [&](const char* key, const QString& value) {
            if (value.isEmpty())
                docInfo.removeKey(key);
            else
                docInfo.replaceKey(key, Text(value));
        };
        set("/Title", info.title);
        set("/Author", info.author);
        set("/Subject", info.subject);
        set("/Creator", info.creator);
        if (!info.language.isEmpty()) q.getRoot().replaceKey("/Lang", Text(info.language));
        AddOutline(q, bookmarks);

        QPDFWriter w(q);
        w.setOutputMemory();
        // The file identifier follows from the content.
        w.setStaticID(false);
        w.setDeterministicID(true);
        w.write();
        const std::shared_ptr<Buffer> out = w.getBufferSharedPointer();
        pdf = QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                         static_cast<qsizetype>(out->getSize()));
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
}

}  // namespace quillon
