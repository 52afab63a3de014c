#pragma once
// Shared set-up of the window tests of the parameter-entry windows: the string library, a scratch
// program directory, a known parameter set, and small helpers to type, switch tabs and click.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "document/DocState.h"
#include "entry/ui/ProfileForm.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ui/Keyboard.h"
#include "support/ui/NumericEntryWidget.h"

namespace entrytest {

using namespace quillon;

// Loads the string library once and points the program at a scratch directory.
inline bool InitProgram(QTemporaryDir& dir) {
    static bool loaded =
        StringLibraryLoad(QString(QUILLON_PROGRAM_DIR) + QStringLiteral("/QUILLONX.so"));
    SetProgramDirectory(dir.path());
    SetCommandSwitches({});
    return loaded;
}

// A fresh document and the built-in parameter set.
inline void ResetDocument() {
    Parms() = ParameterSet::BuiltInDefaults();
    ResetDocState();
    Intl() = IntlSettings();
}

// Replaces the text of a field by typing it, key by key, through the field's key filter.
inline void TypeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Clicks tab i of a profile window's tab bar.
inline void ClickTab(ProfileForm& w, int i) {
    QTabBar* bar = w.itb()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
}

inline TnmLineEdit* Field(QWidget& w, const QString& name) {
    return w.findChild<TnmLineEdit*>(name);
}

inline QString LabelText(QWidget& w, const QString& name) {
    QLabel* l = w.findChild<QLabel*>(name);
    // The caption as the window set it, without an access key the keyboard set-up added.
    return l ? CaptionOf(l) : QStringLiteral("<no %1>").arg(name);
}

// No window of a test may outlive it (a dialog that deletes itself late or leaks shows here).
inline QStringList LeakedWindows() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget() && w->objectName().startsWith(QLatin1String("frm")))
            names << w->objectName();
    }
    return names;
}

}  // namespace entrytest
