// The help: F1 in every window and dialog opens that window's own topic, which exists, and every
// link of every topic leads to a topic or a place in one that exists; every topic can be reached
// from the contents.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <functional>

#include "../common/ShellTestSupport.h"
#include "entry/ui/frmAnalysisPeriod.h"
#include "entry/ui/frmCompareWith.h"
#include "entry/ui/frmCustomer.h"
#include "entry/ui/frmIntl.h"
#include "entry/ui/frmPrmAdm.h"
#include "entry/ui/frmPrmDwn.h"
#include "entry/ui/frmPrmImp.h"
#include "entry/ui/frmPrmMan.h"
#include "entry/ui/frmPrmPro.h"
#include "entry/ui/frmPrmSto.h"
#include "entry/ui/frmPrmSum.h"
#include "features/ui/frmDeleteFB.h"
#include "features/ui/frmFBAIntro.h"
#include "features/ui/frmFBAadd.h"
#include "literature/ui/frmBrowser.h"
#include "report/ui/frmPrint.h"
#include "results/ui/frmPresentText.h"
#include "results/ui/frmView.h"
#include "risk/ui/frmRisk.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmMDI.h"
#include "shell/ui/frmNewOld.h"
#include "support/ui/HelpWindow.h"
#include "support/ui/frmConfig.h"
#include "support/ui/frmTrace.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// The topic the help window shows, by its number; -1 for the contents or anything else.
int ShownTopic() {
    // A source ending in "/topic24.html" gives 24. The pattern needs the slash before the word and
    // nothing after ".html", so the contents page, or a source with "#place" at its end, gives -1.
    // No case expects -1, so a window that opens the wrong kind of page fails the comparison.
    const QString source = TheHelpWindow()->currentSource();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/topic(\\d+)\\.html$")).match(source);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One row of the F1 table. The row holds a function and not a widget, so each window is built only
// when its turn comes, with the example already open. The name serves as the failure text of the
// checks.
struct WindowCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    int topic;
};

}  // namespace

// QtTest calls init before and cleanup after each test slot, so every test gets a freshly started
// fixture and no help window is carried over from the one before.
class TstShellHelp : public QObject {
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    // This also runs when a failed check has returned early from a test, which may leave the help
    // on the screen. The help is ended first, while the fixture is still up.
    void cleanup() {
        HelpQuit();
        QVERIFY(f.stop());
    }

    void f1InEveryWindowOpensItsTopic() {
        // The example is open, so that the windows of an analysis have figures to show.
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        // The file name queued above answers the open dialog, so it must be in the list before the
        // command runs.
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        const WindowCase cases[] = {
            {"introduction", [](QWidget* p) { return new frmIntro(p); }, 1},
            {"new or open", [](QWidget* p) { return new frmNewOld(p); }, 10},
            {"about", [](QWidget* p) { return new frmAbout(p); }, 24},
            {"promotion", [](QWidget* p) { return new frmDemo(p); }, 26},
            {"preferences", [](QWidget* p) { return new frmConfig(p); }, 25},
            {"trace", [](QWidget* p) { return new frmTrace(p); }, 27},
            {"customer", [](QWidget* p) { return new frmCustomer(p); }, 43},
            {"comparison", [](QWidget* p) { return new frmCompareWith(p); }, 44},
            {"international", [](QWidget* p) { return new frmIntl(p); }, 48},
            {"analysis period", [](QWidget* p) { return new frmAnalysisPeriod(p); }, 49},
            {"implementation", [](QWidget* p) { return new frmPrmImp(p); }, 63},
            {"administration", [](QWidget* p) { return new frmPrmAdm(p); }, 64},
            {"management", [](QWidget* p) { return new frmPrmMan(p); }, 65},
            {"productivity", [](QWidget* p) { return new frmPrmPro(p); }, 66},
            {"downtime", [](QWidget* p) { return new frmPrmDwn(p); }, 67},
            {"storage", [](QWidget* p) { return new frmPrmSto(p); }, 68},
            {"summary", [](QWidget* p) { return new frmPrmSum(p); }, 69},
            {"presentation text",
             [](QWidget* p) { return new frmPresentText(QStringLiteral("Summary"), QString(), p); },
             42},
            {"print", [](QWidget* p) { return new frmPrint(p, 1); }, 50},
            {"risk", [](QWidget* p) { return new frmRisk(p); }, 70},
            {"product comparison", [](QWidget* p) { return new frmFBAIntro(p); }, 92},
            {"add feature", [](QWidget* p) { return new frmFBAadd(QString(), QString(), p); }, 97},
            {"delete features", [](QWidget* p) { return new frmDeleteFB(p); }, 15},
            {"brief glance",
             [](QWidget* p) {
                 // The browser is given its topic by its caller, so this row sets 2 and then
                 // expects 2: it tests that F1 honours the number handed over.
                 auto* b = new frmBrowser(p);
                 b->setHelpTopic(2);
                 return b;
             },
             2},
        };
        for (const WindowCase& c : cases) {
            QWidget* w = c.make(f.frame);
            // The loop deletes the window itself at its end. With this attribute left on, a close
            // in between would delete it first and leave w dangling.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->show();
            // Lets the events of showing the window run first, so that the focus is settled before
            // the target of the key is chosen.
            QApplication::processEvents();
            // From the widget that has the focus, or the window itself.
            QWidget* target = w->focusWidget() ? w->focusWidget() : w;
            // The key starts at the focused child where there is one, as it does for a user, so a
            // field that kept F1 to itself would fail its case.
            QTest::keyClick(target, Qt::Key_F1);
            QVERIFY2(HelpWindowOpen(), c.name);
            // ShownTopic only reads the number out of the source's name, so a topic without a file
            // could still compare equal. That the file is there is checked separately.
            QVERIFY2(QFile::exists(HelpTopicPath(c.topic)), c.name);
            QCOMPARE(ShownTopic(), c.topic);
            // The help is hidden so that the next case has to bring it up by itself and can't pass
            // on the window left by this one.
            TheHelpWindow()->hide();
            w->hide();
            delete w;
        }

        // The child windows of the frame: the analysis window and the launcher.
        f.frame->activateWindow();
        // Qt matches shortcuts only in the active window, so the key sequences below need the
        // frame to be active first.
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        f.frame->mdiArea()->setActiveSubWindow(TheAnalysisWindow()->subWindow());
        QTest::keySequence(f.frame, QKeySequence::HelpContents);
        QCOMPARE(ShownTopic(), AnalysisHelpContext);
        // The help is not hidden between the two key presses, so this also shows that an open help
        // window moves to the topic of the newly active child.
        f.frame->mdiArea()->setActiveSubWindow(f.frame->launcherWindow());
        QTest::keySequence(f.frame, QKeySequence::HelpContents);
        QCOMPARE(ShownTopic(), 6);
    }

    void everyLinkResolvesAndEveryTopicIsInTheContents() {
        const QDir help(HelpDirectory());
        const QStringList files = help.entryList({QStringLiteral("*.html")}, QDir::Files);
        // Without this check a missing or empty help folder would pass: both loops would have
        // nothing to go through.
        QVERIFY(files.contains(QStringLiteral("contents.html")));
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        const QRegularExpression ids(QStringLiteral("(?:id|name)=\"([^\"]+)\""));
        QSet<QString> fromContents;
        for (const QString& name : files) {
            QFile file(help.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(name));
            for (const QRegularExpressionMatch& m : href.globalMatch(html)) {
                const QString link = m.captured(1);
                const QString where = name + QStringLiteral(": ") + link;
                // Help stays inside the help folder: no addresses elsewhere.
                QVERIFY2(!link.contains(QLatin1Char(':')) && !link.startsWith(QLatin1Char('/')),
                         qPrintable(where));
                // "topic3.html#costs" splits into "topic3.html" and "costs". A bare "#costs" has
                // an empty target and means a place in the page that holds the link, so that page
                // is searched instead.
                const QString target = link.section(QLatin1Char('#'), 0, 0);
                const QString anchor = link.section(QLatin1Char('#'), 1);
                const QString targetFile = target.isEmpty() ? name : target;
                QFile t(help.filePath(targetFile));
                QVERIFY2(t.open(QIODevice::ReadOnly), qPrintable(where));
                if (!anchor.isEmpty()) {
                    // The places are collected from the page the link leads to, not from the one
                    // it stands in, and must match exactly, case included.
                    QStringList anchors;
                    const QString text = QString::fromUtf8(t.readAll());
                    for (const QRegularExpressionMatch& a : ids.globalMatch(text))
                        anchors << a.captured(1);
                    QVERIFY2(anchors.contains(anchor), qPrintable(where));
                }
                // Only direct links from the contents count; a topic reached solely through
                // another topic is reported as unlisted. The name is stored without its "#" part,
                // so a link to a place in a topic lists that topic.
                if (name == QLatin1String("contents.html")) fromContents << targetFile;
            }
        }
        // This needs a loop of its own: the set is complete only once contents.html has been read,
        // and other files may come before it in the list.
        for (const QString& name : files)
            if (name != QLatin1String("contents.html"))
                QVERIFY2(fromContents.contains(name),
                         qPrintable(name + QStringLiteral(" unlisted")));
    }
};

QTEST_MAIN(TstShellHelp)
#include "tst_shell_help.moc"
