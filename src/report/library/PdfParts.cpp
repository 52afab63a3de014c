// QUILLONPDF.so: the document information and the outline of the PDF reports, added to the file
// Qt's PDF writer made in memory. qpdf reads the file; the parts are appended as an update of it
// (new objects, a cross-reference section and a trailer after the original bytes), which leaves
// every page as Qt wrote it and costs far less than having qpdf parse and write the whole file
// again. A file that is not plainly such a file (damaged, encrypted, cross-reference streams) is
// rewritten whole by qpdf instead. A library of its own, loaded when the first report is
// written: qpdf and the libraries it needs would otherwise be loaded, at a cost of milliseconds,
// at every start of the program.

#include "report/PdfDocument.h"

// qpdf's own pointer type is not used here: std::shared_ptr throughout.
#define POINTERHOLDER_TRANSITION 4
#include <QCryptographicHash>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>
#include <string>
#include <vector>

namespace quillon {

namespace {

QPDFObjectHandle Text(const QString& text) {
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

// The document information's entries as info gives them; an empty one is removed.
void SetDocumentInfo(QPDFObjectHandle& docInfo, const PdfDocumentInfo& info) {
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
}

// The page objects in their order, read from the page tree as it stands. qpdf's own page list
// checks and repairs every page on the way, which costs more than the rest of the rewrite; the
// writer's file needs none of it. A node met twice (a damaged tree) is not followed again.
void CollectPages(QPDFObjectHandle node, std::set<QPDFObjGen>& seen,
                  std::vector<QPDFObjectHandle>& pages) {
    if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
        return;
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!kids.isArray()) {
        pages.push_back(node);
        return;
    }
    for (int i = 0; i < kids.getArrayNItems(); ++i) CollectPages(kids.getArrayItem(i), seen, pages);
}

// The outline's entries, one level, linked to each other and to the outline's root.
void AddOutline(QPDF& q, const QList<PdfBookmark>& bookmarks) {
    std::vector<QPDFObjectHandle> pages;
    std::set<QPDFObjGen> seen;
    CollectPages(q.getRoot().getKey("/Pages"), seen, pages);
    std::vector<QPDFObjectHandle> items;
    QPDFObjectHandle outlines = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    for (const PdfBookmark& b : bookmarks) {
        if (b.page < 1 || b.page > static_cast<int>(pages.size())) continue;
        QPDFObjectHandle dest = QPDFObjectHandle::newArray();
        dest.appendItem(pages[static_cast<size_t>(b.page - 1)]);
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

// The offset the file's last "startxref" names, or -1 when there is none to read.
long long LastXrefOffset(const QByteArray& pdf) {
    const qsizetype at = pdf.lastIndexOf("startxref");
    if (at < 0) return -1;
    qsizetype i = at + 9;
    while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\r' || pdf[i] == '\n')) ++i;
    long long offset = 0;
    qsizetype digits = 0;
    for (; i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9' && digits < 15; ++i, ++digits)
        offset = offset * 10 + (pdf[i] - '0');
    return digits > 0 && offset < pdf.size() ? offset : -1;
}

// The dictionary's syntax with the entries added before its closing brackets.
std::string WithEntries(QPDFObjectHandle dict, const std::string& entries) {
    std::string text = dict.unparse();
    const size_t close = text.rfind(">>");
    if (close == std::string::npos) return text;
    return text.substr(0, close) + entries + text.substr(close);
}

std::string Ref(int obj, int gen) { return std::to_string(obj) + ' ' + std::to_string(gen) + " R"; }

// Appends the document information, the language, and the outline to a file qpdf has read
// cleanly, as an update of it. False, with pdf as it was, when the file is not one whose
// update can be appended (it is then rewritten whole).
bool AppendDocumentParts(QPDF& q, QByteArray& pdf, const PdfDocumentInfo& info,
                         const QList<PdfBookmark>& bookmarks) {
    if (q.anyWarnings() || q.isEncrypted()) return false;
    const long long prev = LastXrefOffset(pdf);
    if (prev < 0 || !pdf.mid(static_cast<qsizetype>(prev), 4).startsWith("xref")) return false;
    QPDFObjectHandle trailer = q.getTrailer();
    QPDFObjectHandle root = trailer.getKey("/Root");
    QPDFObjectHandle oldInfo = trailer.getKey("/Info");
    QPDFObjectHandle size = trailer.getKey("/Size");
    if (!root.isIndirect() || !root.isDictionary() || !size.isInteger() || trailer.hasKey("/Prev"))
        return false;
    if (oldInfo.isIndirect() && !oldInfo.isDictionary()) return false;

    std::vector<QPDFObjectHandle> pages;
    std::set<QPDFObjGen> seen;
    CollectPages(root.getKey("/Pages"), seen, pages);

    // The new catalog takes the number of the old document information, which only the trailer
    // refers to, so it keeps the first number Qt gives it (the old catalog is left unused); the
    // information and the outline get new numbers.
    int next = static_cast<int>(size.getIntValue());
    const QPDFObjGen catalogId = oldInfo.isIndirect() ? oldInfo.getObjGen() : root.getObjGen();
    const QPDFObjGen infoId(next++, 0);
    std::map<QPDFObjGen, std::string> objects;

    QPDFObjectHandle docInfo =
        oldInfo.isDictionary() ? oldInfo.shallowCopy() : QPDFObjectHandle::newDictionary();
    SetDocumentInfo(docInfo, info);
    objects[infoId] = docInfo.unparse();

    std::vector<std::pair<QString, QPDFObjGen>> items;
    for (const PdfBookmark& b : bookmarks)
        if (b.page >= 1 && b.page <= static_cast<int>(pages.size()) &&
            pages[static_cast<size_t>(b.page - 1)].isIndirect())
            items.emplace_back(b.title, pages[static_cast<size_t>(b.page - 1)].getObjGen());
    QPDFObjectHandle catalog = root.shallowCopy();
    std::string added;
    if (!info.language.isEmpty()) {
        catalog.removeKey("/Lang");
        added += " /Lang " + Text(info.language).unparse();
    }
    if (!items.empty()) {
        const int outlines = next++;
        const int first = next;
        next += static_cast<int>(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const int n = first + static_cast<int>(i);
            std::string item = "<< /Title " + Text(items[i].first).unparse() + " /Parent " +
                               Ref(outlines, 0) + " /Dest [ " +
                               Ref(items[i].second.getObj(), items[i].second.getGen()) + " /Fit ]";
            if (i > 0) item += " /Prev " + Ref(n - 1, 0);
            if (i + 1 < items.size()) item += " /Next " + Ref(n + 1, 0);
            objects[QPDFObjGen(n, 0)] = item + " >>";
        }
        objects[QPDFObjGen(outlines, 0)] = "<< /Type /Outlines /First " + Ref(first, 0) +
                                           " /Last " +
                                           Ref(first + static_cast<int>(items.size()) - 1, 0) +
                                           " /Count " + std::to_string(items.size()) + " >>";
        catalog.removeKey("/Outlines");
        catalog.removeKey("/PageMode");
        added += " /Outlines " + Ref(outlines, 0) + " /PageMode /UseOutlines";
    }
    objects[catalogId] = WithEntries(catalog, added);

    // The objects, their cross-reference section (a subsection for each run of numbers) and the
    // trailer that leads back to the original one.
    QByteArray update;
    if (!pdf.endsWith('\n')) update += '\n';
    std::map<QPDFObjGen, long long> offsets;
    for (const auto& [id, body] : objects) {
        offsets[id] = pdf.size() + update.size();
        update += QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) +
                  " obj\n" + QByteArray::fromStdString(body) + "\nendobj\n";
    }
    const long long xref = pdf.size() + update.size();
    update += "xref\n";
    for (auto it = offsets.begin(); it != offsets.end();) {
        auto end = it;
        int count = 0;
        while (end != offsets.end() && end->first.getObj() == it->first.getObj() + count) {
            ++end;
            ++count;
        }
        update += QByteArray::number(it->first.getObj()) + ' ' + QByteArray::number(count) + '\n';
        for (; it != end; ++it) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010lld %05d n\r\n", it->second,
                          it->first.getGen());
            update += entry;
        }
    }
    // The file identifier follows from the content: a digest of everything before it; the
    // first part stays the original's where it had one.
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(pdf);
    md5.addData(update);
    const QByteArray digest = md5.result().toHex().toUpper();
    QByteArray firstId = '<' + digest + '>';
    QPDFObjectHandle oldId = trailer.getKey("/ID");
    if (oldId.isArray() && oldId.getArrayNItems() == 2 && oldId.getArrayItem(0).isString())
        firstId = QByteArray::fromStdString(oldId.getArrayItem(0).unparse());
    next = std::max(next, catalogId.getObj() + 1);
    update += "trailer\n<< /Size " + QByteArray::number(next) + " /Root " +
              QByteArray::fromStdString(Ref(catalogId.getObj(), catalogId.getGen())) + " /Info " +
              QByteArray::fromStdString(Ref(infoId.getObj(), infoId.getGen())) + " /Prev " +
              QByteArray::number(prev) + " /ID [" + firstId + " <" + digest +
              "> ] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    pdf += update;
    return true;
}

}  // namespace

}  // namespace quillon

// The one entry of the library; its arguments as AddPdfDocumentParts takes them.
extern "C" __attribute__((visibility("default"))) bool QuillonAddPdfDocumentParts(
    QByteArray& pdf, const quillon::PdfDocumentInfo& info,
    const QList<quillon::PdfBookmark>& bookmarks, QString* error) {
    using namespace quillon;
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("report", pdf.constData(), static_cast<size_t>(pdf.size()));
        if (AppendDocumentParts(q, pdf, info, bookmarks)) return true;

        QPDFObjectHandle trailer = q.getTrailer();
        QPDFObjectHandle docInfo = trailer.getKey("/Info");
        if (!docInfo.isDictionary()) {
            docInfo = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", docInfo);
        }
        SetDocumentInfo(docInfo, info);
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
    } catch (...) {  // nothing is thrown past the library's edge
        if (error) *error = QStringLiteral("the PDF file could not be rewritten");
        return false;
    }
}
