// The literature books without windows: reading tree files (well-formed and damaged), topic
// texts and the placeholder for a missing one, the confinement of every name read from a file
// (symbolic links included), topic files that are no regular file or too large, the topic search
// and the unique file names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/ProgramState.h"
#include "literature/Browser.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Util.h"

using namespace quillon;

namespace {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ResetProgramState();
        // The program directory lies one level below the scratch folder, so that "outside" exists.
        prog_ = dir_.filePath(QStringLiteral("prog"));
        ASSERT_TRUE(QDir().mkpath(prog_ + QStringLiteral("/book")));
        SetProgramDirectory(prog_);
        IniClearCache();
        if (!StringLibraryLoaded()) {
            ASSERT_TRUE(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so")));
        }
        setBook(QStringLiteral("book"), QStringLiteral("BOOK.TRE"));
    }
    void TearDown() override {
        IniClearCache();
        ResetProgramState();
    }

    void setBook(const QString& filePath, const QString& treeFile) {
        ASSERT_TRUE(WriteFileAtomic(
            App().settingsFile, ToCp1252(QStringLiteral("[Book]\r\nFilePath=%1\r\nTreeFile=%2\r\n")
                                             .arg(filePath, treeFile))));
        IniClearCache();
    }
    static void write(const QString& path, const QString& text) {
        ASSERT_TRUE(WriteFileAtomic(path, ToCp1252(text)));
    }
    QString book(const QString& name = QString()) const {
        return prog_ + QStringLiteral("/book/") + name;
    }

    // Opens and reads the test book; the entries read.
    QList<BrowserEntry> load(bool* ok = nullptr) {
        BrowserContext ctx;
        QList<BrowserEntry> entries;
        bool good =
            BrowserOpen(App().settingsFile, QStringLiteral("Book"), ctx, App().programDir) &&
            BrowserLoad(entries, ctx);
        if (ok) *ok = good;
        return entries;
    }

    QTemporaryDir dir_;
    QString prog_;
    ScriptedResponder responder_;
};

TEST_F(BrowserTest, ReadsTheTopicsOfATreeFileInOrder) {
    write(book(QStringLiteral("BOOK.TRE")),
          QStringLiteral("\"Overview\",1,11,\"OVER\"\r\n\"Details, in depth\",2,13,\"DETAIL\"\n"
                         "\"Sheets\",1,11,\"SHEETS\"\r\n\r\n"));
    bool ok = false;
    const QList<BrowserEntry> e = load(&ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0], (BrowserEntry{QStringLiteral("Overview"), 1, 11, QStringLiteral("OVER")}));
    EXPECT_EQ(e[1],
              (BrowserEntry{QStringLiteral("Details, in depth"), 2, 13, QStringLiteral("DETAIL")}));
    EXPECT_EQ(e[2].Title, QStringLiteral("Sheets"));
    EXPECT_TRUE(BrowserTreeHasChildren(e, 0));
    EXPECT_FALSE(BrowserTreeHasChildren(e, 1));
    EXPECT_FALSE(BrowserTreeHasChildren(e, 2));  // the last topic has nothing after it
    EXPECT_TRUE(responder_.texts.isEmpty());

    // One line, one topic.
    write(book(QStringLiteral("BOOK.TRE")), QStringLiteral("\"Only\",1,3,\"ONLY\""));
    EXPECT_EQ(load().size(), 1);
}

TEST_F(BrowserTest, AMissingTreeFileIsReportedWithItsPathInCapitals) {
    bool ok = true;
    EXPECT_TRUE(load(&ok).isEmpty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_EQ(responder_.texts[0], QStringLiteral("Tree file: ") +
                                       book(QStringLiteral("BOOK.TRE")).toUpper() +
                                       QStringLiteral(" doesn't exist"));
    EXPECT_EQ(responder_.styles[0], MsgStyle::Question);
}

TEST_F(BrowserTest, DamagedLinesAreReportedOnceWithTheirNumbersAndSkipped) {
    write(book(QStringLiteral("BOOK.TRE")),
          QStringLiteral("\"Top\",1,11,\"TOP\"\r\n"           // 1 good
                         "\"No file\",2,13\r\n"               // 2 missing field
                         "\"Open quote,2,13,\"X\"\r\n"        // 3 unbalanced quotes
                         "\"Bad level\",two,13,\"X\"\r\n"     // 4 level not a number
                         "\"Zero level\",0,13,\"X\"\r\n"      // 5 level below 1
                         "\"Jump\",3,13,\"X\"\r\n"            // 6 two levels deeper than line 1
                         "\"Bad icon\",2,x1,\"X\"\r\n"        // 7 icon not a number
                         "\"Extra\",2,13,\"X\",\"Y\"\r\n"     // 8 too many fields
                         "\"Child\",2,13,\"CHILD\"\r\n"       // 9 good
                         "\"Grandchild\",3,13,\"GRAND\"\r\n"  // 10 good: one below line 9
                         "\"Back up\",1,11,\"UP\"\r\n"));     // 11 good: any step back is fine
    bool ok = false;
    const QList<BrowserEntry> e = load(&ok);
    ASSERT_TRUE(ok);
    QStringList titles;
    for (const BrowserEntry& x : e) titles << x.Title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Top"), QStringLiteral("Child"),
                                   QStringLiteral("Grandchild"), QStringLiteral("Back up")}));
    ASSERT_EQ(responder_.texts.size(), 1);
    const QStringList lines = responder_.texts[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].contains(book(QStringLiteral("BOOK.TRE"))));
    const char* expected[7] = {"line 2: fields are missing",
                               "line 3: a double quote is not closed",
                               "line 4: the level is not",
                               "line 5: the level is not",
                               "line 6: the level goes more than one step deeper",
                               "line 7: the icon is not",
                               "line 8: there are more than four fields"};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(lines[i + 1].startsWith(QLatin1String(expected[i])))
            << lines[i + 1].toStdString();
}

TEST_F(BrowserTest, AMissingTopicFileIsCreatedOnceWithThePlaceholder) {
    const QString base = book(QStringLiteral("NEW"));
    QString text;
    ASSERT_TRUE(BrowserLoadText(base, 0, text));
    EXPECT_EQ(text, QStringLiteral("Add your text here."));
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_EQ(responder_.texts[0], QStringLiteral("Perspective File: '") + base +
                                       QStringLiteral(".d00' doesn't exist, creating one"));
    QFile f(base + QStringLiteral(".d00"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Add your text here.\"\r\n"));
    // The second visit reads the new file without a message.
    ASSERT_TRUE(BrowserLoadText(base, 0, text));
    EXPECT_EQ(text, QStringLiteral("Add your text here."));
    EXPECT_EQ(responder_.texts.size(), 1);
}

TEST_F(BrowserTest, TopicTextsAndTreesSurviveAWriteAndReadBack) {
    const QString file = book(QStringLiteral("T.d00"));
    // A Windows-1252 text over several lines, with a comma and a quote that the format cannot hold.
    ASSERT_TRUE(BrowserSavePerspective(file, QStringLiteral("Line one, caf\u00e9\r\nsays \"hi\"")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Line one, caf\xe9\r\nsays 'hi'\"\r\n"));
    QString text;
    ASSERT_TRUE(BrowserReadText(file, text));
    EXPECT_EQ(text, QStringLiteral("Line one, caf\u00e9\r\nsays 'hi'"));

    const QList<BrowserEntry> entries{{QStringLiteral("A, first"), 1, 11, QStringLiteral("A")},
                                      {QStringLiteral("B"), 2, 13, QStringLiteral("B")}};
    BrowserContext ctx;
    ctx.TreeFile = book(QStringLiteral("BOOK.TRE"));
    ASSERT_TRUE(BrowserSaveTree(ctx, entries));
    EXPECT_EQ(load(), entries);

    // Characters the code page lacks are kept: the file becomes UTF-8 with its mark.
    const QString chinese = QStringLiteral("\u5317\u4eac \u9500\u552e");
    ASSERT_TRUE(BrowserSavePerspective(file, chinese));
    ASSERT_TRUE(BrowserReadText(file, text));
    EXPECT_EQ(text, chinese);
    const QList<BrowserEntry> named{{chinese, 1, 11, QStringLiteral("A")}};
    ASSERT_TRUE(BrowserSaveTree(ctx, named));
    EXPECT_EQ(load(), named);
}

// Every name read from a file stays in its folder: the book folder in the program directory,
// the tree file and the topic files in the book folder.
TEST_F(BrowserTest, NamesWithAFolderPartAreRefusedAndNothingOutsideIsTouched) {
    write(dir_.filePath(QStringLiteral("OUT.TRE")), QStringLiteral("\"Outside\",1,11,\"OUT\""));
    write(book(QStringLiteral("OK.TRE")), QStringLiteral("\"Inside\",1,11,\"IN\""));
    const struct {
        const char* filePath;
        const char* treeFile;
    } refused[] = {
        {"..", "OUT.TRE"},           {"../prog/book", "OK.TRE"},
        {"book/..", "OK.TRE"},       {"book\\..", "OK.TRE"},
        {"/tmp", "OK.TRE"},          {"book", "../../OUT.TRE"},
        {"book", "..\\..\\OUT.TRE"}, {"book", ".."},
    };
    for (const auto& c : refused) {
        setBook(QString::fromLatin1(c.filePath), QString::fromLatin1(c.treeFile));
        responder_.texts.clear();
        bool ok = true;
        EXPECT_TRUE(load(&ok).isEmpty()) << c.filePath << " " << c.treeFile;
        EXPECT_FALSE(ok);
        ASSERT_EQ(responder_.texts.size(), 1) << c.filePath << " " << c.treeFile;
        EXPECT_TRUE(responder_.texts[0].startsWith(QLatin1String("The setting ")))
            << responder_.texts[0].toStdString();
        EXPECT_TRUE(responder_.texts[0].contains(QLatin1String("not opened")));
        EXPECT_TRUE(BrowserTreePath(App().settingsFile, QStringLiteral("Book"), App().programDir)
                        .isEmpty());
    }
    // Blanks around a plain name are no folder part; an empty folder is the program directory.
    setBook(QStringLiteral(" book "), QStringLiteral(" OK.TRE "));
    EXPECT_EQ(load().size(), 1);
    write(prog_ + QStringLiteral("/TOP.TRE"), QStringLiteral("\"Top\",1,11,\"T\""));
    setBook(QString(), QStringLiteral("TOP.TRE"));
    EXPECT_EQ(load().size(), 1);

    // A topic's file name: refused with a message, and no placeholder is created anywhere.
    for (const char* name : {"../evil", "..\\evil", "..", "sub/evil", ""}) {
        responder_.texts.clear();
        const BrowserEntry e{QStringLiteral("Evil"), 1, 11, QString::fromLatin1(name)};
        EXPECT_TRUE(BrowserTopicBase(book(), e).isEmpty()) << name;
        ASSERT_EQ(responder_.texts.size(), 1) << name;
        EXPECT_TRUE(responder_.texts[0].contains(QLatin1String("not a plain file name")));
    }
    EXPECT_FALSE(QFile::exists(prog_ + QStringLiteral("/evil.d00")));
    EXPECT_EQ(BrowserTopicBase(book(),
                               BrowserEntry{QStringLiteral("Fine"), 1, 11, QStringLiteral("FINE")}),
              book(QStringLiteral("FINE")));
}

// A book folder or tree file that a symbolic link takes out of its folder is refused like a name
// with a folder part; a link that stays inside is followed.
TEST_F(BrowserTest, LinksOutOfTheProgramOrBookFolderAreRefused) {
    const QString outBook = dir_.filePath(QStringLiteral("outbook"));
    ASSERT_TRUE(QDir().mkpath(outBook));
    write(outBook + QStringLiteral("/BOOK.TRE"), QStringLiteral("\"Outside\",1,11,\"OUT\""));
    write(book(QStringLiteral("IN.TRE")), QStringLiteral("\"Inside\",1,11,\"IN\""));
    ASSERT_TRUE(QFile::link(outBook, prog_ + QStringLiteral("/outlink")));
    ASSERT_TRUE(
        QFile::link(outBook + QStringLiteral("/BOOK.TRE"), book(QStringLiteral("OUT.TRE"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("book"), prog_ + QStringLiteral("/alias")));
    ASSERT_TRUE(QFile::link(QStringLiteral("IN.TRE"), book(QStringLiteral("ALIAS.TRE"))));
    const struct {
        const char *filePath, *treeFile, *key;
    } refused[] = {
        {"outlink", "BOOK.TRE", "FilePath"},
        {"book", "OUT.TRE", "TreeFile"},
        {"alias", "OUT.TRE", "TreeFile"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.filePath) + " " + c.treeFile);
        setBook(QString::fromLatin1(c.filePath), QString::fromLatin1(c.treeFile));
        responder_.texts.clear();
        bool ok = true;
        EXPECT_TRUE(load(&ok).isEmpty());
        EXPECT_FALSE(ok);
        ASSERT_EQ(responder_.texts.size(), 1);
        EXPECT_TRUE(
            responder_.texts[0].startsWith(QStringLiteral("The setting ") + QLatin1String(c.key)));
        EXPECT_TRUE(responder_.texts[0].contains(QLatin1String("symbolic link")));
        EXPECT_TRUE(responder_.texts[0].contains(QLatin1String("not opened")));
        EXPECT_TRUE(BrowserTreePath(App().settingsFile, QStringLiteral("Book"), App().programDir)
                        .isEmpty());
    }
    for (const char* filePath : {"book", "alias"}) {
        setBook(QString::fromLatin1(filePath), QStringLiteral("ALIAS.TRE"));
        ASSERT_EQ(load().size(), 1) << filePath;
        EXPECT_EQ(load()[0].Title, QStringLiteral("Inside"));
    }
}

// A topic file that is a link out of the book folder (or to nothing) is neither shown, nor
// searched, nor written through, nor replaced.
TEST_F(BrowserTest, ATopicLinkedOutOfTheBookIsNotReadNorWrittenThrough) {
    const QString outside = dir_.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString secret = outside + QStringLiteral("/passwd");
    write(secret, QStringLiteral("\"root:x:0:0 secret\""));
    ASSERT_TRUE(QFile::link(secret, book(QStringLiteral("PASS.d00"))));
    ASSERT_TRUE(
        QFile::link(outside + QStringLiteral("/NEW.d00"), book(QStringLiteral("GONE.d00"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("OWN.d00"), book(QStringLiteral("ALIAS.d00"))));
    write(book(QStringLiteral("OWN.d00")), QStringLiteral("\"Our own text\""));
    const QByteArray secretBytes = ToCp1252(QStringLiteral("\"root:x:0:0 secret\""));

    for (const char* name : {"PASS", "GONE"}) {
        SCOPED_TRACE(name);
        const QString base = book(QLatin1String(name));
        const QString file = base + QStringLiteral(".d00");
        responder_.texts.clear();
        QString text = QStringLiteral("left over");
        EXPECT_FALSE(BrowserLoadText(base, 0, text));
        EXPECT_TRUE(text.isEmpty());
        ASSERT_EQ(responder_.texts.size(), 1);
        EXPECT_EQ(responder_.texts[0], sPrint(DllLoadString(26151), {file}));
        EXPECT_FALSE(BrowserReadText(file, text));
        EXPECT_FALSE(BrowserSavePerspective(file, QStringLiteral("overwritten")));
        EXPECT_FALSE(BrowserCreatePerspectiveFile(file));
        EXPECT_TRUE(QFileInfo(file).isSymLink());  // the link stays as it was
    }
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/NEW.d00")));  // nothing made outside
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), secretBytes);

    const QList<BrowserEntry> e{{QStringLiteral("Passwords"), 1, 11, QStringLiteral("PASS")},
                                {QStringLiteral("Alias"), 1, 11, QStringLiteral("ALIAS")}};
    EXPECT_TRUE(BrowserFindTopics(e, book(), QStringLiteral("root")).isEmpty());
    EXPECT_EQ(BrowserFindTopics(e, book(), QStringLiteral("own text")), QList<int>{1});
    // A link that stays in the book folder is read.
    QString text;
    EXPECT_TRUE(BrowserLoadText(book(QStringLiteral("ALIAS")), 0, text));
    EXPECT_EQ(text, QStringLiteral("Our own text"));
}

// Only a topic file that does not exist is created. A folder, a pipe (never opened: reading it
// would wait for a writer) or a file over 16 MB is reported and left as it is.
TEST_F(BrowserTest, ATopicFileThatIsNoPlainFileOrTooLargeIsReportedAndLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(book(QStringLiteral("DIR.d00"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(book(QStringLiteral("PIPE.d00"))).constData(), 0644), 0);
    const struct {
        const char* name;
        qint64 size;  // of a sparse file, or -1
        int message;
    } cases[] = {
        {"DIR", -1, 26152},
        {"PIPE", -1, 26152},
        {"HUGE", qint64(1) << 30, 26153},
        {"OVER", IniMaxFileSize + 1, 26153},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = book(QLatin1String(c.name));
        const QString file = base + QStringLiteral(".d00");
        if (c.size >= 0) {
            QFile big(file);
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            ASSERT_TRUE(big.resize(c.size));  // sparse: takes no room on the disk
        }
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &before), 0);
        responder_.texts.clear();
        const quint64 reads = BrowserTopicFileReads();
        QString text = QStringLiteral("left over");
        EXPECT_FALSE(BrowserLoadText(base, 0, text));
        EXPECT_TRUE(text.isEmpty());
        ASSERT_EQ(responder_.texts.size(), 1);
        EXPECT_EQ(responder_.texts[0], sPrint(DllLoadString(c.message), {file}));
        EXPECT_FALSE(BrowserReadText(file, text));
        EXPECT_EQ(BrowserTopicFileReads(), reads + 2);
        // Nothing was made in its place.
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(responder_.texts.size(), 1);
    }
    // A search passes them over without a message.
    const QList<BrowserEntry> e{{QStringLiteral("Pipe"), 1, 11, QStringLiteral("PIPE")},
                                {QStringLiteral("Huge"), 1, 11, QStringLiteral("HUGE")},
                                {QStringLiteral("Folder"), 1, 11, QStringLiteral("DIR")}};
    responder_.texts.clear();
    EXPECT_EQ(BrowserFindTopics(e, book(), QStringLiteral("huge")), QList<int>{1});
    EXPECT_TRUE(responder_.texts.isEmpty());

    // 16 MB is still read.
    const QString limit = book(QStringLiteral("LIMIT.d00"));
    write(limit, QStringLiteral("\"At the limit\""));
    QFile f(limit);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(IniMaxFileSize));
    f.close();
    QString text;
    EXPECT_TRUE(BrowserLoadText(book(QStringLiteral("LIMIT")), 0, text));
    EXPECT_EQ(text, QStringLiteral("At the limit"));
}

// The search runs on every key typed: each topic file is read once, and again only once it has
// changed.
TEST_F(BrowserTest, FindReadsEachTopicFileOnceUntilItChanges) {
    BrowserClearTextCache();
    const QList<BrowserEntry> e{{QStringLiteral("Printing"), 1, 11, QStringLiteral("P")},
                                {QStringLiteral("Storage"), 1, 11, QStringLiteral("S")},
                                {QStringLiteral("Storage again"), 2, 13, QStringLiteral("S")},
                                {QStringLiteral("Missing"), 1, 11, QStringLiteral("NONE")}};
    write(book(QStringLiteral("P.d00")), QStringLiteral("\"Queues hold the print jobs.\""));
    write(book(QStringLiteral("S.d00")), QStringLiteral("\"An optical library.\""));
    const quint64 start = BrowserTopicFileReads();
    QString typed;
    for (QChar c : QStringLiteral("optical")) {
        typed += c;
        BrowserFindTopics(e, book(), typed);
    }
    EXPECT_EQ(BrowserFindTopics(e, book(), typed), (QList<int>{1, 2}));
    EXPECT_EQ(BrowserTopicFileReads(), start + 2);  // P and S, once each

    // A changed file is read again, and its new text is found.
    write(book(QStringLiteral("P.d00")), QStringLiteral("\"The optical printer.\""));
    EXPECT_EQ(BrowserFindTopics(e, book(), typed), (QList<int>{0, 1, 2}));
    EXPECT_EQ(BrowserTopicFileReads(), start + 3);
    EXPECT_EQ(BrowserFindTopics(e, book(), QStringLiteral("printer")), QList<int>{0});
    EXPECT_EQ(BrowserTopicFileReads(), start + 3);
    // A file that appears is read; one that goes is no longer found.
    write(book(QStringLiteral("NONE.d00")), QStringLiteral("\"Now optical too.\""));
    QFile::remove(book(QStringLiteral("S.d00")));
    EXPECT_EQ(BrowserFindTopics(e, book(), typed), (QList<int>{0, 3}));
    EXPECT_EQ(BrowserTopicFileReads(), start + 4);
    // Forgetting the kept texts reads them anew.
    BrowserClearTextCache();
    EXPECT_EQ(BrowserFindTopics(e, book(), typed), (QList<int>{0, 3}));
    EXPECT_EQ(BrowserTopicFileReads(), start + 6);
}

TEST_F(BrowserTest, FindListsTopicsContainingEveryWordInTitleOrText) {
    const QList<BrowserEntry> e{{QStringLiteral("Printing"), 1, 11, QStringLiteral("P")},
                                {QStringLiteral("Storage"), 1, 11, QStringLiteral("S")},
                                {QStringLiteral("No text"), 1, 11, QStringLiteral("NONE")},
                                {QStringLiteral("Refused"), 1, 11, QStringLiteral("../S")}};
    write(book(QStringLiteral("P.d00")),
          QStringLiteral("\"Queues hold the jobs,\r\nthen the printer agent sends them.\""));
    write(book(QStringLiteral("S.d00")),
          QStringLiteral("\"Files move to an optical library and back to the disk.\""));
    const struct {
        const char* query;
        QList<int> found;
    } cases[] = {
        {"optical", {1}},          // a word from the middle of a text
        {"OPTICAL Library", {1}},  // any case, every word
        {"optical printer", {}},   // the words must all be in one topic
        {"print", {0}},            // part of a word, in the title
        {"the", {0, 1}},
        {"   ", {}},
        {"text", {2}},  // a topic without a text file matches by its title
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserFindTopics(e, book(), QString::fromLatin1(c.query)), c.found) << c.query;
    EXPECT_FALSE(QFile::exists(book(QStringLiteral("NONE.d00"))));  // searching creates nothing
    EXPECT_TRUE(responder_.texts.isEmpty());
}

TEST_F(BrowserTest, BuildUniqueFilename) {
    const struct {
        const char* seed;
        QStringList existing;
        const char* result;
        const char* message;  // start of the message, or empty
    } cases[] = {
        {"my topic; a,b?", {}, "mytopica", ""},
        {"short", {}, "short", ""},
        {"short", {"SHORT.d00"}, "short00", ""},  // any case
        {"abc", {"abc"}, "abc00", ""},            // a file without an extension counts
        {"longname", {"longname.txt", "LONGNA00.x"}, "longna01", ""},
        {"longnamer", {"longname.d00"}, "longna00", ""},  // cut to 8 first, then to 6
        {"shorter", {"shorterx.d00"}, "shorter", ""},     // another base name
        {"a<b", {}, "", "BuildUniqueFilename: Bad character in seed a<b"},
        {"x[1]", {}, "", "BuildUniqueFilename: Bad character in seed x[1]"},
        {"a=b*", {}, "", "BuildUniqueFilename: Bad character in seed a=b*"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString d = dir_.filePath(QStringLiteral("u%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(d));
        for (const QString& f : c.existing) write(d + QLatin1Char('/') + f, QStringLiteral("x"));
        responder_.texts.clear();
        EXPECT_EQ(BuildUniqueFilename(QString::fromLatin1(c.seed), d),
                  QString::fromLatin1(c.result))
            << c.seed;
        if (*c.message) {
            ASSERT_EQ(responder_.texts.size(), 1) << c.seed;
            EXPECT_EQ(responder_.texts[0], QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(responder_.texts.isEmpty()) << c.seed;
        }
    }
    // Every candidate taken.
    const QString full = dir_.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    write(full + QStringLiteral("/topic.d00"), QStringLiteral("x"));
    for (int k = 0; k <= 99; ++k)
        write(full + QStringLiteral("/topic%1.d00").arg(k, 2, 10, QLatin1Char('0')),
              QStringLiteral("x"));
    responder_.texts.clear();
    EXPECT_EQ(BuildUniqueFilename(QStringLiteral("topic"), full), QString());
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_EQ(responder_.texts[0], QStringLiteral("Couldn't build a unique filename with ") +
                                       (full + QStringLiteral("/topic.*")).toUpper());
}

}  // namespace
