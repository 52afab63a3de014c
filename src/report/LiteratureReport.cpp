// The printed literature: the topic selected in the literature window, or the whole book in tree
// order. The book is read again from its files, each topic's title (bold, underlined) is kept on
// one page with the start of its text, and the text flows over as many pages as it needs.

#include <algorithm>
#include <cmath>

#include "literature/Browser.h"
#include "report/PrintFrame.h"
#include "report/Report.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

// The literature has one perspective file number: the texts are the ".d00" files.
constexpr int kPerspectiveNumber = 0;

}  // namespace

LiteratureSource BrowserLiteratureSource() {
    const BrowserState& b = Browser();
    LiteratureSource s;
    s.settingsFile = App().settingsFile;
    s.programDir = App().programDir;
    s.perspective = b.perspective;
    s.caption = b.caption;
    s.entries = b.entries;
    s.current = b.current;
    return s;
}

bool ReportPrinter::openBook(const LiteratureSource& book, QList<BrowserEntry>& entries,
                             QString& directory) {
    // The browser routines report their own errors; a book that cannot be read ends the report.
    directory = BrowserBookDirectory(book.settingsFile, book.perspective, book.programDir);
    if (directory.isEmpty()) return false;
    BrowserContext ctx;
    if (!BrowserOpen(book.settingsFile, book.perspective, ctx, book.programDir)) return false;
    return BrowserLoad(entries, ctx);
}

bool ReportPrinter::printTopic(const QString& directory, const BrowserEntry& entry) {
    QString text;
    const QString base = BrowserTopicBase(directory, entry);
    if (!base.isEmpty()) BrowserLoadText(base, kPerspectiveNumber, text);
    pl_.SetTitleFontStyle(PrintStyle::Bold | PrintStyle::Underline);
    // The topic's bookmark leads to the page its title is printed on.
    if (!pl_.NewPageUnlessTitleFits()) return false;
    AddBookmark(entry.Title);
    return pl_.PrintTitleAndText(entry.Title, text);
}

bool ReportPrinter::PrintBrowserCurrent(const LiteratureSource& book) {
    return PrintFrame("PrintBrowserCurrent", [&] {
        status(DllLoadString(22365));
        setProgress(10);
        QList<BrowserEntry> entries;
        QString directory;
        if (!openBook(book, entries, directory)) return false;
        setProgress(20);
        if (!entries.isEmpty()) pl_.SetHeaderText(book.caption);
        if (!pl_.StartNewPage()) return false;
        setProgress(30);
        if (book.current >= 0 && book.current < entries.size()) {
            setProgress(50);
            if (!printTopic(directory, entries[book.current])) return false;
        }
        setProgress(90);
        s_.endJob();
        setProgress(100);
        return true;
    });
}

bool ReportPrinter::PrintBrowserReport(const LiteratureSource& book) {
    return PrintFrame("PrintBrowserReport", [&] {
        status(DllLoadString(22365));
        setProgress(10);
        QList<BrowserEntry> entries;
        QString directory;
        if (!openBook(book, entries, directory)) return false;
        setProgress(20);
        if (!entries.isEmpty()) pl_.SetHeaderText(book.caption);
        if (!pl_.StartNewPage()) return false;
        setProgress(30);
        // The window's list up to its first empty entry, and no further than the book on file.
        int count = 0;
        while (count < book.entries.size() && !book.entries[count].Title.isEmpty()) ++count;
        count = std::min(count, static_cast<int>(entries.size()));
        for (int i = 0; i < count; ++i) {
            status(DllLoadString(22365));
            setProgress(100.0 * i / count);
            if (!printTopic(directory, entries[i])) return false;
            if (!pl_.PrintText(QString())) return false;
            if (!checkCancel()) return false;
        }
        s_.endJob();
        setProgress(100);
        return true;
    });
}

}  // namespace quillon
