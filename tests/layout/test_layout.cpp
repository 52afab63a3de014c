// The source tree's layering: a folder includes only its own headers and those of lower layers,
// so the window-free core never reaches up into windows and the order stays a straight line:
// strings < support < model < document < results, entry, literature < features, risk, workbook <
// report < shell, cli. Folders on one layer never include one another.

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
#include <algorithm>

namespace {

const QMap<QString, int>& Layers() {
    static const QMap<QString, int> layers = {
        {QStringLiteral("strings"), 0},    {QStringLiteral("support"), 1},
        {QStringLiteral("model"), 2},      {QStringLiteral("document"), 3},
        {QStringLiteral("results"), 4},    {QStringLiteral("entry"), 4},
        {QStringLiteral("literature"), 4}, {QStringLiteral("features"), 5},
        {QStringLiteral("risk"), 5},       {QStringLiteral("workbook"), 5},
        {QStringLiteral("report"), 6},     {QStringLiteral("shell"), 7},
        {QStringLiteral("cli"), 7},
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

// ---- One writer of each program-wide state ---------------------------------------------------

// A program-wide state and the folders or files (paths below src, a folder ends in "/") that may
// write it; every other line that matches one of the writes is reported.
struct OwnedState {
    QList<QRegularExpression> writes;
    QStringList owners;
};

// The writes of a state reached through an accessor: an assignment or a change through it
// (accessor() = …, accessor().field = …, accessor().list[i].field += …, ++accessor().field), a
// change through a member function of a field, and a mutable reference bound to it.
QList<QRegularExpression> AccessorWrites(const QString& accessor, const QString& type) {
    const QString a = QStringLiteral(R"(\b)") + accessor + QStringLiteral(R"(\s*\(\s*\))");
    return {
        QRegularExpression(a + QStringLiteral(R"(\s*(\.\s*\w+\s*|\[[^\]]*\]\s*)*)"
                                              R"(([-+*/|&^]?=(?!=)|\+\+|--))")),
        QRegularExpression(QStringLiteral(R"((\+\+|--)\s*\b)") + accessor +
                           QStringLiteral(R"(\s*\()")),
        QRegularExpression(
            a +
            QStringLiteral(
                R"(\s*(\.\s*\w+\s*|\[[^\]]*\]\s*)+\.\s*(clear|append|prepend|insert|remove|replace|)"
                R"(swap|resize|chop|truncate|fill)\s*\()")),
        QRegularExpression(QStringLiteral(R"(const_cast\s*<\s*)") + type + QStringLiteral(R"(\b)")),
        QRegularExpression(QStringLiteral(R"((?<!const )\b()") + type +
                           QStringLiteral(R"(|auto)\s*&\s*\w+\s*=\s*)") + accessor +
                           QStringLiteral(R"(\s*\()")),
    };
}

// The document state: written by src/document only, through its mutable accessor and the named
// changes.
OwnedState DocumentState() {
    QList<QRegularExpression> writes =
        AccessorWrites(QStringLiteral("Doc"), QStringLiteral("DocState"));
    writes << QRegularExpression(QStringLiteral(R"(\bMutableDoc\s*\()"))
           << QRegularExpression(QStringLiteral(R"(#\s*include\s*"document/DocStateEdit\.h")"))
           << QRegularExpression(QStringLiteral(R"(\b(SetDirty|ClearDirty)\s*\()"));
    return {writes, {QStringLiteral("document/")}};
}

// The parameter set: the model computes it, the document opens and saves it, the profile and
// risk windows are its editors, and so is quillon-report new, which answers a new analysis's
// questions from its options.
OwnedState ParameterState() {
    return {AccessorWrites(QStringLiteral("Parms"), QStringLiteral("ParameterSet")),
            {QStringLiteral("model/"), QStringLiteral("document/"), QStringLiteral("entry/"),
             QStringLiteral("risk/"), QStringLiteral("cli/CommandNew.cpp")}};
}

// The results: written by the model only.
OwnedState ResultState() {
    return {AccessorWrites(QStringLiteral("Results"), QStringLiteral("ResultSet")),
            {QStringLiteral("model/")}};
}

// The program's paths, switches and names: App(), Switches() and Names() are read-only; the
// paths are set at start, the switches by the command-line parser, tracing by the trace module,
// the command line, the hidden trace command and the report tool's --trace.
QList<OwnedState> ProgramStates() {
    const auto re = [](const char* p) { return QRegularExpression(QString::fromLatin1(p)); };
    QList<QRegularExpression> direct =
        AccessorWrites(QStringLiteral("App"), QStringLiteral("AppState"));
    direct << AccessorWrites(QStringLiteral("Switches"), QStringLiteral("CommandSwitches"))
           << AccessorWrites(QStringLiteral("Names"), QStringLiteral("ProgramNames"))
           << re(R"(\bResetAppState\s*\()");
    return {
        {direct, {QStringLiteral("support/Globals."), QStringLiteral("document/ProgramState.")}},
        {{re(R"(\b(SetProgramDirectory|SetSettingsFile|SetDefaultsFile|SetDirectoryReadOnly|)"
             R"(SetLanguageCode)\s*\()")},
         {QStringLiteral("support/Globals."), QStringLiteral("support/Prefs.cpp"),
          QStringLiteral("results/StartUp.cpp"), QStringLiteral("shell/main.cpp")}},
        {{re(R"(\bSetCommandSwitches\s*\()")},
         {QStringLiteral("support/Globals."), QStringLiteral("shell/CmdLine.cpp")}},
        {{re(R"(\bSetTracing\s*\()")},
         {QStringLiteral("support/Trace."), QStringLiteral("shell/CmdLine.cpp"),
          QStringLiteral("shell/ui/Mdi.cpp"), QStringLiteral("results/ReportTool.cpp"),
          QStringLiteral("cli/"), QStringLiteral("document/ProgramState.")}},
    };
}

// "file:line: text" for every line outside the owners of a state that writes it. Comments are
// left out of the scan.
QStringList StateWriters(const QString& srcDir, const QList<OwnedState>& states) {
    static const QRegularExpression comment(QStringLiteral(R"(//.*$)"));
    QStringList found;
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(srcDir.size() + 1);
        QList<const OwnedState*> foreign;
        for (const OwnedState& s : states) {
            const bool owner = std::any_of(s.owners.begin(), s.owners.end(),
                                           [&](const QString& o) { return rel.startsWith(o); });
            if (!owner) foreign << &s;
        }
        if (foreign.isEmpty()) continue;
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
            const bool writes =
                std::any_of(foreign.begin(), foreign.end(), [&](const OwnedState* s) {
                    return std::any_of(
                        s->writes.begin(), s->writes.end(),
                        [&](const QRegularExpression& w) { return w.match(line).hasMatch(); });
                });
            if (writes)
                found << QStringLiteral("%1:%2: %3").arg(rel).arg(lineNo).arg(line.trimmed());
        }
    }
    return found;
}

QStringList DocumentStateWriters(const QString& srcDir) {
    return StateWriters(srcDir, {DocumentState()});
}

QList<OwnedState> AllOwnedStates() {
    QList<OwnedState> all = {DocumentState(), ParameterState(), ResultState()};
    all << ProgramStates();
    return all;
}

void WriteTree(const QTemporaryDir& dir, const QString& rel, const QByteArray& text) {
    const QString path = dir.path() + u'/' + rel;
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The scan itself: a small tree with each kind of write, the reads beside them and the document
// folder, which may write.
TEST(Layout, TheScanFindsWritesOfTheDocumentState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& rel, const QByteArray& text) {
        WriteTree(dir, rel, text);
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

// The same scan over the parameter set, the results and the program-wide state: writes outside
// the owners are found, the owners' own writes and the reads are not.
TEST(Layout, TheScanFindsWritesOfParametersResultsAndProgramState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& rel, const QByteArray& text) {
        WriteTree(dir, rel, text);
    };
    write(QStringLiteral("shell/A.cpp"),
          "const double r = Parms().SummaryParms.CostofFunds;\n"  // reads only
          "Parms().AdminParms[0].NumTimAddUsr = 1;\n"
          "Results() = ResultSet();\n"
          "ParameterSet& p = Parms();\n"
          "SetTracing(true); // SetCommandSwitches({});\n"
          "SetCommandSwitches({});\n"
          "if (Switches().allTabs == App().directoryReadOnly) x = Names().appTitle;\n");
    write(QStringLiteral("report/B.cpp"),
          "SetDefaultsFile(path);\n"
          "const_cast<AppState&>(App()).programDir = dir;\n"
          "ResetAppState();\n"
          "Results().summary.clear();\n"
          "Switches().beepOn = false;\n");
    write(QStringLiteral("entry/C.cpp"), "Parms().ComparisonNetwork = 2;\nResults().x += 1;\n");
    write(QStringLiteral("model/D.cpp"), "Results() = ResultSet();\nParms() = ParameterSet();\n");
    write(QStringLiteral("shell/CmdLine.cpp"), "SetCommandSwitches(a);\nSetTracing(true);\n");
    write(QStringLiteral("results/StartUp.cpp"), "SetDefaultsFile(path);\nSetLanguageCode(1);\n");
    write(QStringLiteral("support/Trace.cpp"), "SetTracing(false);\n");
    QStringList found = StateWriters(dir.path(), AllOwnedStates());
    found.sort();
    const QStringList expected = {
        QStringLiteral("entry/C.cpp:2: Results().x += 1;"),
        QStringLiteral("report/B.cpp:1: SetDefaultsFile(path);"),
        QStringLiteral("report/B.cpp:2: const_cast<AppState&>(App()).programDir = dir;"),
        QStringLiteral("report/B.cpp:3: ResetAppState();"),
        QStringLiteral("report/B.cpp:4: Results().summary.clear();"),
        QStringLiteral("report/B.cpp:5: Switches().beepOn = false;"),
        QStringLiteral("shell/A.cpp:2: Parms().AdminParms[0].NumTimAddUsr = 1;"),
        QStringLiteral("shell/A.cpp:3: Results() = ResultSet();"),
        QStringLiteral("shell/A.cpp:4: ParameterSet& p = Parms();"),
        QStringLiteral("shell/A.cpp:5: SetTracing(true);"),
        QStringLiteral("shell/A.cpp:6: SetCommandSwitches({});"),
    };
    EXPECT_EQ(found, expected);
}

TEST(Layout, OnlyTheDocumentFolderWritesTheDocumentState) {
    const QStringList writers =
        DocumentStateWriters(QStringLiteral(QUILLON_SOURCE_DIR) + QStringLiteral("/src"));
    EXPECT_TRUE(writers.isEmpty()) << writers.join(u'\n').toStdString();
}

// Every dialog derives from the one dialog base, whose done() is the only writer of the dialog
// result: a class deriving from QDialog itself is reported.
TEST(Layout, EveryDialogDerivesFromTheDialogBase) {
    const QString src = QStringLiteral(QUILLON_SOURCE_DIR) + QStringLiteral("/src");
    const QList<OwnedState> dialogs = {
        {{QRegularExpression(QStringLiteral(R"(\bpublic\s+QDialog\b)"))},
         {QStringLiteral("support/ui/QuillonDialog.")}}};
    const QStringList direct = StateWriters(src, dialogs);
    EXPECT_TRUE(direct.isEmpty()) << direct.join(u'\n').toStdString();
}

TEST(Layout, EachProgramWideStateIsWrittenByItsOwnersOnly) {
    const QStringList writers =
        StateWriters(QStringLiteral(QUILLON_SOURCE_DIR) + QStringLiteral("/src"), AllOwnedStates());
    EXPECT_TRUE(writers.isEmpty()) << writers.join(u'\n').toStdString();
}

}  // namespace

// Window files (frm…) live in the ui/ folder of their subsystem, so that a folder's top holds only
// code that runs without windows.
TEST(Layout, EveryWindowFileLivesInAUiFolder) {
    const QString src = QStringLiteral(QUILLON_SOURCE_DIR) + QStringLiteral("/src");
    QStringList outside;
    QDirIterator it(src, {QStringLiteral("frm*.h"), QStringLiteral("frm*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(src).relativeFilePath(it.next());
        if (!rel.contains(QStringLiteral("/ui/"))) outside << rel;
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char(' ')).toStdString();
}
