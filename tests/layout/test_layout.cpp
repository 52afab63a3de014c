// The source tree's layering: a folder includes only its own headers and those of lower layers,
// so the window-free core never reaches up into windows and the order stays a straight line:
// strings < support < model < document < results, entry, literature < features, risk < report
// < shell, cli. Folders on one layer never include one another.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QMap<QString, int>& Layers() {
    static const QMap<QString, int> layers = {
        {QStringLiteral("strings"), 0},    {QStringLiteral("support"), 1},
        {QStringLiteral("model"), 2},      {QStringLiteral("document"), 3},
        {QStringLiteral("results"), 4},    {QStringLiteral("entry"), 4},
        {QStringLiteral("literature"), 4}, {QStringLiteral("features"), 5},
        {QStringLiteral("risk"), 5},       {QStringLiteral("report"), 6},
        {QStringLiteral("shell"), 7},      {QStringLiteral("cli"), 7},
    };
    return layers;
}

// "file: #include "folder/…"" for every include that goes against the order.
QStringList LayeringViolations(const QString& srcDir) {
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*"([A-Za-z_]+)/[^"]+")"));
    QStringList violations;
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(srcDir.size() + 1);
        const QString folder = rel.section(QLatin1Char('/'), 0, 0);
        if (!Layers().contains(folder)) {
            violations << rel + QStringLiteral(": folder has no layer");
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            violations << rel + QStringLiteral(": cannot be read");
            continue;
        }
        int lineNo = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            ++lineNo;
            const auto m = include.match(line);
            if (!m.hasMatch()) continue;
            const QString target = m.captured(1);
            if (target == folder || !Layers().contains(target)) continue;
            const int from = Layers().value(folder);
            const int to = Layers().value(target);
            if (to >= from)
                violations << QStringLiteral("%1:%2: %3").arg(rel).arg(lineNo).arg(line);
        }
    }
    return violations;
}

// The scan itself: a small tree with one include of each kind.
TEST(Layout, TheScanFindsIncludesAgainstTheOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& rel, const QByteArray& text) {
        const QString path = dir.path() + u'/' + rel;
        QDir().mkpath(path.section(u'/', 0, -2));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("model/A.cpp"),
          "#include \"model/A.h\"\n#include \"support/Ini.h\"\n#include <QString>\n"
          "  #  include \"shell/DocState.h\"\n");
    write(QStringLiteral("entry/B.h"), "#include \"results/ViewText.h\"\n");
    write(QStringLiteral("report/C.cpp"), "#include \"results/ViewText.h\"\n");
    write(QStringLiteral("shell/D.cpp"), "#include \"document/Document.h\"\n");
    write(QStringLiteral("features/F.cpp"),
          "#include \"results/ViewChart.h\"\n#include \"risk/RiskSettings.h\"\n"
          "#include \"literature/Browser.h\"\n");
    write(QStringLiteral("results/G.cpp"), "#include \"features/FeatureViews.h\"\n");
    write(QStringLiteral("report/H.cpp"), "#include \"features/FeatureViews.h\"\n");
    write(QStringLiteral("stray/E.cpp"), "\n");
    QStringList found = LayeringViolations(dir.path());
    found.sort();
    const QStringList expected = {
        QStringLiteral("entry/B.h:1: #include \"results/ViewText.h\""),
        QStringLiteral("features/F.cpp:2: #include \"risk/RiskSettings.h\""),
        QStringLiteral("model/A.cpp:4: #  include \"shell/DocState.h\""),
        QStringLiteral("results/G.cpp:1: #include \"features/FeatureViews.h\""),
        QStringLiteral("stray/E.cpp: folder has no layer"),
    };
    EXPECT_EQ(found, expected);
}

TEST(Layout, NoFolderIncludesAHigherOne) {
    const QStringList violations =
        LayeringViolations(QStringLiteral(QUILLON_SOURCE_DIR) + QStringLiteral("/src"));
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}

// ---- One writer of the document state -----------------------------------------------------------

// "file:line: text" for every line outside src/document that writes the document state: the
// mutable accessor or its header, the old flag setters, an assignment or a change through Doc(),
// or a cast that takes the const away. Comments are left out of the scan.
QStringList DocumentStateWriters(const QString& srcDir) {
    static const QList<QRegularExpression> writes = {
        QRegularExpression(QStringLiteral(R"(\bMutableDoc\s*\()")),
        QRegularExpression(QStringLiteral(R"(#\s*include\s*"document/DocStateEdit\.h")")),
        QRegularExpression(QStringLiteral(R"(\b(SetDirty|ClearDirty)\s*\()")),
        // Doc() = …, Doc().field = …, Doc().field += …, Doc().field.clear(), ++Doc().field
        QRegularExpression(
            QStringLiteral(R"(\bDoc\s*\(\s*\)\s*(\.\s*\w+\s*)*([-+*/|&^]?=(?!=)|\+\+|--))")),
        QRegularExpression(QStringLiteral(R"((\+\+|--)\s*Doc\s*\()")),
        QRegularExpression(QStringLiteral(
            R"(\bDoc\s*\(\s*\)\s*\.\s*\w+\s*\.\s*(clear|append|prepend|insert|remove|replace|swap|)"
            R"(resize|chop|truncate|fill)\s*\()")),
        QRegularExpression(QStringLiteral(R"(const_cast\s*<\s*DocState\b)")),
        // a mutable reference bound to Doc()
        QRegularExpression(QStringLiteral(R"((?<!const )\bDocState\s*&\s*\w+\s*=\s*Doc\s*\()")),
    };
    static const QRegularExpression comment(QStringLiteral(R"(//.*$)"));
    QStringList found;
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(srcDir.size() + 1);
        if (rel.startsWith(QStringLiteral("document/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found << rel + QStringLiteral(": cannot be read");
            continue;
        }
        int lineNo = 0;
        while (!file.atEnd()) {
            QString line = QString::fromUtf8(file.readLine()).trimmed();
            ++lineNo;
            // An include keeps its "//"-free path; everything after "//" elsewhere is a comment.
            if (!line.startsWith(u'#')) line.remove(comment);
            for (const QRegularExpression& w : writes) {
                if (!w.match(line).hasMatch()) continue;
                found << QStringLiteral("%1:%2: %3").arg(rel).arg(lineNo).arg(line.trimmed());
                break;
            }
        }
    }
    return found;
}

// The scan itself: a small tree with each kind of write, the reads beside them and the document
// folder, which may write.
TEST(Layout, TheScanFindsWritesOfTheDocumentState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& rel, const QByteArray& text) {
        const QString path = dir.path() + u'/' + rel;
        QDir().mkpath(path.section(u'/', 0, -2));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("shell/A.cpp"),
          "if (Doc().untitled == true) x = Doc().documentName;\n"  // reads only
          "Doc().untitled = false;\n"
          "  Doc ( ) . commonFile.clear();\n"
          "MarkChanged(); // once SetDirty();\n"  // a comment is no call
          "SetDirty();\n");
    write(QStringLiteral("entry/B.h"),
          "#include \"document/DocStateEdit.h\"\n"
          "auto& d = MutableDoc();\n"
          "Doc() = DocState();\n"
          "const_cast<DocState&>(Doc()).modified = true;\n"
          "const DocState& seen = Doc();\n"
          "DocState& doc = Doc();\n");
    write(QStringLiteral("results/C.cpp"), "Doc().displayMode += 1;\n++Doc().displayMode;\n");
    write(QStringLiteral("document/D.cpp"), "MutableDoc().untitled = false;\nSetDirty();\n");
    QStringList found = DocumentStateWriters(dir.path());
    found.sort();
    const QStringList expected = {
        QStringLiteral("entry/B.h:1: #include \"document/DocStateEdit.h\""),
        QStringLiteral("entry/B.h:2: auto& d = MutableDoc();"),
        QStringLiteral("entry/B.h:3: Doc() = DocState();"),
        QStringLiteral("entry/B.h:4: const_cast<DocState&>(Doc()).modified = true;"),
        QStringLiteral("entry/B.h:6: DocState& doc = Doc();"),
        QStringLiteral("results/C.cpp:1: Doc().displayMode += 1;"),
        QStringLiteral("results/C.cpp:2: ++Doc().displayMode;"),
        QStringLiteral("shell/A.cpp:2: Doc().untitled = false;"),
        QStringLiteral("shell/A.cpp:3: Doc ( ) . commonFile.clear();"),
        QStringLiteral("shell/A.cpp:5: SetDirty();"),
    };
    EXPECT_EQ(found, expected);
}

TEST(Layout, OnlyTheDocumentFolderWritesTheDocumentState) {
    const QStringList writers =
        DocumentStateWriters(QStringLiteral(QUILLON_SOURCE_DIR) + QStringLiteral("/src"));
    EXPECT_TRUE(writers.isEmpty()) << writers.join(u'\n').toStdString();
}

}  // namespace
