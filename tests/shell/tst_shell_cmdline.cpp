// Files named on the command line or handed over by a later start: the word that names a file
// is not read as options, the file opens as File > Open would open it (an analysis, or a
// comparison in its own mode), and the hand-over between two instances reaches only the user's
// own running program.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <cstring>

#include "../common/FileTestSupport.h"
#include "../common/ShellTestSupport.h"
#include "features/ui/frmFBA.h"
#include "model/Feature.h"
#include "results/ui/frmView.h"
#include "shell/CmdLine.h"
#include "shell/SingleInstance.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"

using namespace quillon;
using quillon::testing_support::WriteAll;
using namespace quillon::test;

namespace {

// A private runtime directory, as the user's own is: mode 0700.
struct RuntimeDir {
    QTemporaryDir dir;
    RuntimeDir() { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); }
    QString path() const { return dir.path(); }
};

}  // namespace

class TstShellCmdLine : public QObject {
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void wordsThatAreFilesAreNotOptions() {
        QTemporaryDir work;
        const QString example = work.filePath(QStringLiteral("notes.txt"));
        QVERIFY(WriteAll(example, "x"));
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("sub"))));
        struct Case {
            QStringList args;
            QString switches;
            QStringList files;
        };
        const QString w = work.path();
        const Case cases[] = {
            // A path with slashes, existing or named by its extension, is a file.
            {{QStringLiteral("/t"), w + QStringLiteral("/Dana/ACME.KVT"), QStringLiteral("/e/s")},
             QStringLiteral("/t /e/s"),
             {w + QStringLiteral("/Dana/ACME.KVT")}},
            {{QStringLiteral("rival.hxf")}, QString(), {w + QStringLiteral("/rival.hxf")}},
            {{QStringLiteral("notes.txt"), QStringLiteral("/D")}, QStringLiteral("/D"), {example}},
            // A folder or a missing file of another kind stays a word of the command line.
            {{QStringLiteral("sub"), QStringLiteral("/a")}, QStringLiteral("sub /a"), {}},
            {{QStringLiteral("/T"), QStringLiteral("/D")}, QStringLiteral("/T /D"), {}},
        };
        for (const Case& c : cases) {
            const CommandLineWords words = SplitCommandLine(c.args, w);
            QCOMPARE(words.switches, c.switches);
            QCOMPARE(words.files, c.files);
        }
    }

    void namedAnalysisOpens() {
        const QString kvt = f.path(QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(OpenNamedFile(kvt));
        QVERIFY(TheAnalysisWindow());
        QCOMPARE(Doc().commonFile, kvt);
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(f.responder->texts.isEmpty());
        // A comparison cannot open beside the analysis: the launcher's message.
        QVERIFY(!OpenNamedFile(f.path(QStringLiteral("RIVAL.HXF"))));
        QCOMPARE(f.responder->texts.value(0), DllLoadString(1081));
        QVERIFY(TheAnalysisWindow());
    }

    void foreignOrMissingFileIsRefusedWithTheProgramsMessage() {
        const QString foreign = f.path(QStringLiteral("OTHER.KVT"));
        QVERIFY(WriteAll(foreign, "[General]\r\nAppName=Some Other Program\r\n"));
        QVERIFY(!OpenNamedFile(foreign));
        QCOMPARE(f.responder->texts.value(0), DllLoadString(1013));
        QVERIFY(!OpenNamedFile(f.path(QStringLiteral("MISSING.KVT"))));
        QCOMPARE(f.responder->texts.size(), 2);
        QVERIFY(f.responder->texts[1].contains(QStringLiteral("MISSING.KVT")));
        QVERIFY(!TheAnalysisWindow());
        QCOMPARE(Doc().programMode, ProgramMode::None);
    }

    void namedComparisonOpensInItsMode() {
        // A comparison saved from the program, then closed.
        QVERIFY(StartNewComparison(f, QStringLiteral("Rival")));
        const QString hxf = f.path(QStringLiteral("RIVAL.HXF"));
        f.dialogs->saveAnswers << hxf;
        mnuFileItemHandler(Item::FileSave);
        mnuFileItemHandler(Item::FileClose);
        QTRY_VERIFY(!TheFeatureWindow());
        QCOMPARE(Doc().programMode, ProgramMode::None);

        QVERIFY(OpenNamedFile(hxf));
        QVERIFY(TheFeatureWindow());
        QCOMPARE(Doc().programMode, ProgramMode::FeatureComparison);
        QCOMPARE(Features().OtherProductName, QStringLiteral("Rival"));
        QVERIFY(!OpenNamedFile(f.path(QStringLiteral("EXAMPLE.KVT"))));
        QCOMPARE(f.responder->texts.value(0), DllLoadString(1080));
    }

    void laterStartHandsItsFilesToTheRunningOne() {
        RuntimeDir runtime;
        SingleInstance first(f.path(QString()), runtime.path());
        SingleInstance second(f.path(QString()), runtime.path());
        QVERIFY(!first.socketPath().isEmpty());
        QCOMPARE(second.socketPath(), first.socketPath());
        QVERIFY(!second.handOver({}));  // nobody listens yet
        QList<QStringList> arrived;
        QVERIFY(first.listen([&](const QStringList& files) { arrived << files; }));
        const QFileInfo socket(first.socketPath());
        QCOMPARE(int(socket.permissions() & (QFile::ReadOther | QFile::WriteOther)), 0);

        // The hand-over blocks until the listener has the message; let it run meanwhile.
        const QStringList files{QStringLiteral("/home/dana/ACME.KVT"),
                                QStringLiteral("/home/dana/r\xE9sum\xE9 1.HXF")};
        std::atomic<bool> taken = false;
        QThread* sender = QThread::create([&] { taken = second.handOver(files); });
        sender->start();
        QTRY_COMPARE(arrived.size(), 1);
        sender->wait();
        delete sender;
        QVERIFY(taken);
        QCOMPARE(arrived[0], files);

        // A plain start with no file: the running program only comes to the front.
        taken = false;
        sender = QThread::create([&] { taken = second.handOver({}); });
        sender->start();
        QTRY_COMPARE(arrived.size(), 2);
        sender->wait();
        delete sender;
        QVERIFY(taken);
        QVERIFY(arrived[1].isEmpty());
    }

    void handOverMessageIsCheckedAndTheChannelIsPrivate() {
        const QByteArray m = SingleInstance::Message({QStringLiteral("/a/B.KVT")});
        QCOMPARE(SingleInstance::ReadMessage(m).value(), QStringList{QStringLiteral("/a/B.KVT")});
        QVERIFY(!SingleInstance::ReadMessage(QByteArray("raise\n")));
        QVERIFY(!SingleInstance::ReadMessage(m.left(m.size() - 1)));  // cut short
        // A relative name would be read in the wrong folder.
        QVERIFY(!SingleInstance::ReadMessage(SingleInstance::Message({QStringLiteral("B.KVT")})));

        // A runtime folder that other users can enter is not used.
        QTemporaryDir open;
        ::chmod(QFile::encodeName(open.path()).constData(), 0755);
        QVERIFY(SingleInstance(f.path(QString()), open.path()).socketPath().isEmpty());

        // A socket left behind by an instance that ended is replaced.
        RuntimeDir runtime;
        SingleInstance first(f.path(QString()), runtime.path());
        const QByteArray stale = QFile::encodeName(first.socketPath());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, stale.constData(), static_cast<size_t>(stale.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);  // bound, never listening: nobody answers
        QVERIFY(first.listen([](const QStringList&) {}));
        // While it runs, a second listener does not take its place.
        SingleInstance second(f.path(QString()), runtime.path());
        QVERIFY(!second.listen([](const QStringList&) {}));
    }
};

QTEST_MAIN(TstShellCmdLine)
#include "tst_shell_cmdline.moc"
