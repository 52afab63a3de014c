// Window utilities and the message-box sink: placement, title-bar trimming, changed marks,
// SelText, and real message boxes with the icon, buttons and answer of their style bits.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "../common/EntryTestSupport.h"
#include "support/ui/MessageBoxSink.h"
#include "support/ui/QuillonDialog.h"
#include "support/ui/WindowUtil.h"

using namespace quillon;
using namespace entrytest;

namespace {

// Answers the next message box by clicking its button and records what it showed.
struct BoxSeen {
    // AnswerNextBox overwrites all four fields each time, so one record can serve several boxes in
    // a row.
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Must be called before the box is opened: the opening call blocks in its own event loop, and the
// zero timer fires inside that loop, once the box is the active modal widget. The fields are read
// before the click because the click ends the box. The record is captured by reference and has to
// outlive the box.
void AnswerNextBox(BoxSeen& seen, QMessageBox::StandardButton press) {
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        box->button(press)->click();
    });
}

}  // namespace

class TestWindowUtil : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; a failure here makes Qt Test skip the tests.
    void initTestCase() { QVERIFY(InitProgram(dir_)); }

    void messageBoxesFollowTheirStyle() {
        MessageBoxSink sink;
        SetMessageSink(&sink);
        BoxSeen seen;
        AnswerNextBox(seen, QMessageBox::No);
        // The CR LF pair must reach the box as a single LF. No title is passed, so the program's
        // own title is expected.
        QCOMPARE(MsgBoxQuestion(QStringLiteral("Line one\r\nLine two"), MsgStyle::YesNo),
                 MsgResult::No);
        QCOMPARE(seen.text, QStringLiteral("Line one\nLine two"));
        QCOMPARE(seen.title, Names().appTitle);
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);

        AnswerNextBox(seen, QMessageBox::Cancel);
        // Buttons and icon travel in one style value: YesNoCancel picks the three buttons,
        // Exclamation the warning icon.
        QCOMPARE(MsgBox(QStringLiteral("Save?"), MsgStyle::YesNoCancel | MsgStyle::Exclamation),
                 MsgResult::Cancel);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

        AnswerNextBox(seen, QMessageBox::Ok);
        MsgBoxExclaim(QStringLiteral("Careful"));
        // The cast gives both sides the same flags type, which QCOMPARE requires; a bare Ok is a
        // plain enum value.
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.icon, QMessageBox::Warning);

        AnswerNextBox(seen, QMessageBox::Ok);
        // The style names an icon but no buttons, and the helper still finds an OK button to
        // press. The third argument replaces the default title.
        MsgBox(QStringLiteral("Stop"), MsgStyle::Critical, QStringLiteral("Other title"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QStringLiteral("Other title"));
        // The sink is a local of this test, so it is taken out before it goes out of scope.
        SetMessageSink(nullptr);
    }

    // A long list (60 corrected values, or a few lines long enough to wrap many times) shows in a
    // scrolling area under its opening; the box with its OK button stays on the screen. A short
    // message stays a plain box.
    void longListsScrollInsideABoxThatFits() {
        MessageBoxSink sink;
        SetMessageSink(&sink);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QStringList corrected;
        for (int i = 1; i <= 60; ++i)
            corrected << QStringLiteral("[Implementation] Value%1 = -5 becomes 0").arg(i);
        const QString opening =
            QStringLiteral("Values outside the accepted ranges were corrected:");
        QStringList wrapped;
        // Each run of five x becomes "word ", so a line keeps its 400 characters but turns into 80
        // words with spaces to wrap at. Six such lines test height gained by wrapping, where the
        // other list tests the number of lines.
        for (int i = 0; i < 6; ++i)
            wrapped << QString(400, QLatin1Char('x'))
                           .replace(QStringLiteral("xxxxx"), QStringLiteral("word "));
        for (const QStringList& list : {corrected, wrapped}) {
            QString shown, inArea;
            QRect box, ok;
            // Geometry is read while the box is still up, and the click comes last because it lets
            // MsgBoxExclaim return. If there is no list area, inArea stays empty and the
            // comparison below fails.
            QTimer::singleShot(0, [&] {
                auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(b);
                shown = b->text();
                if (auto* area = b->findChild<QPlainTextEdit*>(QStringLiteral("txtMessageList"))) {
                    inArea = area->toPlainText();
                    QVERIFY(!area->accessibleName().isEmpty());
                }
                box = b->frameGeometry();
                // The button's own position is relative to its parent, so it is mapped to global
                // coordinates to be compared with the screen.
                ok = QRect(b->button(QMessageBox::Ok)->mapToGlobal(QPoint(0, 0)),
                           b->button(QMessageBox::Ok)->size());
                b->button(QMessageBox::Ok)->click();
            });
            MsgBoxExclaim(opening + QStringLiteral("\r\n") + list.join(QStringLiteral("\r\n")));
            // The first line becomes the box's text and the rest goes to the area, its CR LF
            // breaks turned into LF.
            QCOMPARE(shown, opening);
            QCOMPARE(inArea, list.join(QLatin1Char('\n')));
            QVERIFY2(box.height() <= screen.height(), qPrintable(QString::number(box.height())));
            QVERIFY2(box.width() <= screen.width(), qPrintable(QString::number(box.width())));
            // Size alone is not enough: a box that fits could still be placed with its button off
            // the screen.
            QVERIFY(screen.contains(ok));
        }

        QString shown;
        // Starts as true so that the check fails if the callback never gets to look.
        bool area = true;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(b);
            shown = b->text();
            area = b->findChild<QPlainTextEdit*>() != nullptr;
            b->button(QMessageBox::Ok)->click();
        });
        MsgBoxExclaim(QStringLiteral("One\r\nTwo"));
        QCOMPARE(shown, QStringLiteral("One\nTwo"));
        QVERIFY(!area);
        SetMessageSink(nullptr);
    }

    void centreOverTheParentAndStayOnScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget parent;
        parent.setGeometry(screen.left() + 100, screen.top() + 100, 600, 400);
        QDialog child(&parent);
        child.resize(200, 100);
        CenterForm(&parent, &child);
        // Centred, the 200 wide child starts 200 pixels inside the 600 wide parent, so the two
        // middles coincide.
        QCOMPARE(child.frameGeometry().center().x(), parent.frameGeometry().center().x());
        // A parent at the right edge: the window is pulled back onto the screen.
        parent.move(screen.right() - 250, screen.top() + 100);
        // The parent now starts 250 pixels before the right edge. A 400 wide child centred on it
        // would start 150 before the edge and end about 250 past it, so only a correction keeps it
        // on screen.
        child.resize(400, 100);
        CenterForm(&parent, &child);
        QVERIFY(child.frameGeometry().right() <= screen.right());
        CenterFormOffset(&parent, &child);
        QVERIFY(child.frameGeometry().right() <= screen.right());
        CenterFormScreen(&child);
        // One pixel of slack covers integer rounding when the widths differ in parity.
        QVERIFY(qAbs(child.frameGeometry().center().x() - screen.center().x()) <= 1);
    }

    void titleBarKeepsNoMinimiseMaximiseOrClose() {
        QDialog d;
        RemoveItemsFromSysmenu(&d);
        QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(d.windowFlags() & Qt::WindowTitleHint);
        // The close button is removed by a separate call, after the title and the other two
        // buttons were checked.
        DisableCloseOnSysmenu(&d);
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void changedMarksCountUserEditsOfShownControls() {
        QWidget w;
        auto* box = new QVBoxLayout(&w);
        auto* edit = new QLineEdit(&w);
        auto* hidden = new QLineEdit(&w);
        auto* combo = new QComboBox(&w);
        auto* check = new QCheckBox(&w);
        auto* button = new QPushButton(&w);
        for (QWidget* c : {static_cast<QWidget*>(edit), static_cast<QWidget*>(hidden),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(check),
                           static_cast<QWidget*>(button)})
            box->addWidget(c);
        // Filled before tracking starts; the first item becomes current, so choosing index 1 later
        // is a real change.
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        hidden->hide();
        w.show();
        TrackChanges(&w);
        QVERIFY(!CheckForDirty(&w));
        hidden->setText(QStringLiteral("x"));
        QVERIFY(!CheckForDirty(&w));  // a hidden control does not count
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!CheckForDirty(&w));
        // A change from code emits currentIndexChanged but not activated, so it must leave no
        // mark.
        combo->setCurrentIndex(1);  // not the user's choice
        QVERIFY(!CheckForDirty(&w));
        // QComboBox emits activated only for a user's choice; emitting it by hand stands in for
        // picking from the list.
        emit combo->activated(1);
        QVERIFY(CheckForDirty(&w));
        // Marks stay until cleared, so without this the check box test below would pass on the
        // combo's mark.
        ClearChangedMarks(&w);
        QVERIFY(!CheckForDirty(&w));
        check->click();
        QVERIFY(CheckForDirty(&w));
        ClearChangedMarks(&w);
        QTest::keyClicks(edit, QStringLiteral("hi"));
        QVERIFY(CheckForDirty(&w));
        SelText(edit);
        QCOMPARE(edit->selectedText(), QStringLiteral("hi"));
        SelText(button);  // other controls are left alone
    }

    // The last modal dialog's result is how it closed: OK, then Escape or the window's close,
    // each closing reported on its own, never a result left over from an earlier dialog.
    void theDialogResultIsHowTheLastDialogClosed() {
        // Runs a fresh dialog each time and closes it from inside exec(), through a timer queued
        // beforehand. The result is read after exec() has returned, when the closing is complete.
        const auto closeWith = [](const std::function<void(QuillonDialog&)>& how) {
            QuillonDialog dlg;
            QTimer::singleShot(0, &dlg, [&] { how(dlg); });
            dlg.exec();
            return LastDialogAccepted();
        };
        // Accepted and rejected closings alternate, so a result left from the dialog before would
        // fail the next check.
        QVERIFY(closeWith([](QuillonDialog& d) { d.accept(); }));
        QVERIFY(!closeWith([](QuillonDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }));
        QVERIFY(closeWith([](QuillonDialog& d) { d.done(QDialog::Accepted); }));
        QVERIFY(!closeWith([](QuillonDialog& d) { d.close(); }));
    }

private:
    // Lives as long as the test object, so the directory given to InitProgram exists through every
    // test and is removed afterwards.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestWindowUtil)
#include "tst_windowUtil.moc"
