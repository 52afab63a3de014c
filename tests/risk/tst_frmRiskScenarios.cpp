// The Scenarios page and the break-even column of the sensitivity and risk window, offscreen on
// the example analysis: adding, renaming, deleting and setting figures change the analysis, and
// the table and chart show the models' figures.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "document/DocState.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "risk/BreakEven.h"
#include "risk/RiskInputs.h"
#include "risk/Scenarios.h"
#include "risk/ui/frmRisk.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/ui/NumericEntryWidget.h"

using namespace quillon;

// Drives the real window through its child widgets, found by object name, and checks the outcome
// against the global parameter set and against the models called directly. The parameter set and
// its changed flag are shared by the whole process, so a test loads the example before it builds
// the window, and cleanup puts the defaults back. A responder is created ahead of each window to
// collect message texts and to supply answers.
class TestFrmRiskScenarios : public QObject {
    Q_OBJECT

    static void loadExample() {
        Parms() = ParameterSet::BuiltInDefaults();
        QVERIFY(LoadParameters(Parms(), QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4")));
        // Cleared after the load, so that a later IsDirty() tells only of what the test itself
        // did.
        ClearChanged();
    }

    template <typename T>
    static T* child(QWidget& w, const QString& name) {
        // The search goes through all levels below the window and needs both type and name to
        // match. A miss ends the whole run, so callers use the result without a null check.
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no child %s", qPrintable(name));
        return c;
    }

    // The position of an input in RiskInputs() is also the number at the end of its widgets'
    // names, chkInScenario and tnmValue. Looking it up by key keeps the tests independent of the
    // order of the inputs.
    static int InputIndex(const char* key) {
        const QList<RiskInput>& inputs = RiskInputs();
        for (int i = 0; i < inputs.size(); ++i)
            if (inputs[i].key == QLatin1String(key)) return i;
        qFatal("no input %s", key);
    }

    static void click(QWidget& w, const char* name) {
        // A real mouse event, so a disabled button would not react to it.
        QTest::mouseClick(child<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() {
        // Needed first: the tests compare captions with strings from this library.
        QVERIFY(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so")));
        SetProgramDirectory(QStringLiteral(QUILLON_PROGRAM_DIR));
        Intl() = IntlSettings();
        Prefs() = Preferences();
    }
    void init() { IniClearCache(); }
    // Qt Test calls this after a failed test too, so no scenario leaks into the next one.
    void cleanup() {
        Parms() = ParameterSet::BuiltInDefaults();
        ClearChanged();
    }

    void swingsTableSaysWhereTheNpvTurns() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* table = child<QTableWidget>(w, QStringLiteral("tgrdSwings"));
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(table->horizontalHeaderItem(7)->text(), DllLoadString(26425));
        const SensitivityResult& s = w.sensitivity();
        // Without this the test would also pass if no row had a break-even figure at all.
        bool anyTurn = false;
        for (int i = 0; i < s.rows.size(); ++i) {
            QCOMPARE(table->item(i, 7)->text(), BreakEvenCell(s.rows[i]));
            anyTurn = anyTurn || s.rows[i].breakEven.has_value();
        }
        QVERIFY(anyTurn);
    }

    void scenariosAreAddedSetRenamedAndDeleted() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* tabs = child<QTabWidget>(w, QStringLiteral("itbRisk"));
        QCOMPARE(tabs->tabText(3), DllLoadString(26430));
        tabs->setCurrentIndex(3);
        auto* name = child<QLineEdit>(w, QStringLiteral("txtScenarioName"));
        auto* list = child<QListWidget>(w, QStringLiteral("lstScenarios"));
        auto* table = child<QTableWidget>(w, QStringLiteral("tgrdScenarios"));
        QCOMPARE(table->rowCount(), 1);  // the base case alone
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmdDelete"))->isEnabled());

        QTest::keyClicks(name, QStringLiteral("Cautious"));
        click(w, "cmdAdd");
        QCOMPARE(Parms().Scenarios.size(), 1);
        QCOMPARE(Parms().Scenarios[0].name, QStringLiteral("Cautious"));
        QVERIFY(IsDirty());
        QCOMPARE(list->count(), 1);
        // The new scenario becomes the current one; the steps below apply, rename and delete it
        // without selecting it.
        QCOMPARE(list->currentRow(), 0);
        // Row 0 is the base case and each scenario adds a row, so one scenario gives 2.
        QCOMPARE(table->rowCount(), 2);

        // A name taken already is refused with a message.
        QTest::keyClicks(name, QStringLiteral("CAUTIOUS"));
        click(w, "cmdAdd");
        // The texts add up over the test: still 1 after the accepted figure below, 2 after the
        // refused one.
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY2(responder.texts[0].contains(QStringLiteral("exists already")),
                 qPrintable(responder.texts[0]));
        QCOMPARE(Parms().Scenarios.size(), 1);
        // Typed keys are added to what the field holds; a leftover would turn the later "Bold"
        // into "CAUTIOUSBold".
        name->clear();

        // The user salary in the scenario: its field, the button, the figures of the models.
        const QString n = QString::number(InputIndex("UserSalary"));
        auto* use = child<QCheckBox>(w, QStringLiteral("chkInScenario") + n);
        auto* value = child<TnmLineEdit>(w, QStringLiteral("tnmValue") + n);
        QVERIFY(!value->isEnabled());
        // Until the input is ticked, its field shows the figure of the analysis.
        QCOMPARE(tnmGetValue(*value), Parms().GlobalParms.AvgUserSal);
        use->setChecked(true);
        QVERIFY(value->isEnabled());
        value->setText(QStringLiteral("36000"));
        // QLineEdit::setText() does not emit textEdited(), so the entry is marked as edited
        // explicitly.
        value->markEdited();
        click(w, "cmdApplyValues");
        QCOMPARE(responder.texts.size(), 1);
        // Only the ticked input is stored, not a full set of figures.
        const QList<ScenarioValue> expected{{QStringLiteral("UserSalary"), 36000}};
        QCOMPARE(Parms().Scenarios[0].values, expected);
        const ScenarioFigures f = RunScenario(Parms(), &Parms().Scenarios[0]);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Cautious"));
        QCOMPARE(table->item(1, 1)->text(), FmtCurrency(f.figures.npv, RoundWhole));
        // Guards against a scenario row that merely repeats the base case.
        QVERIFY(table->item(1, 1)->text() != table->item(0, 1)->text());
        QChart* chart = child<QChartView>(w, QStringLiteral("graScenarios"))->chart();
        QCOMPARE(chart->series().size(), 2);

        // A figure the field does not take is refused by the field and changes nothing.
        value->setText(QStringLiteral("-5"));
        value->markEdited();
        click(w, "cmdApplyValues");
        QCOMPARE(responder.texts.size(), 2);
        QCOMPARE(Parms().Scenarios[0].values, expected);

        QTest::keyClicks(name, QStringLiteral("Bold"));
        click(w, "cmdRename");
        QCOMPARE(Parms().Scenarios[0].name, QStringLiteral("Bold"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("Bold"));

        // Delete asks first.
        responder.answer(MsgResult::No);
        click(w, "cmdDelete");
        QCOMPARE(Parms().Scenarios.size(), 1);
        responder.answer(MsgResult::Yes);
        click(w, "cmdDelete");
        QVERIFY(Parms().Scenarios.isEmpty());
        QCOMPARE(list->count(), 0);
        QCOMPARE(table->rowCount(), 1);
    }

    void aScenarioOfTheFileShowsItsFigures() {
        loadExample();
        // Put straight into the parameters before the window exists, so the changed flag stays
        // clear and the window has to pick the scenario up by itself.
        Parms().Scenarios = {{QStringLiteral("Stored"),
                              {{QStringLiteral("Corvane.ManagementHours"), 150}}}};
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* list = child<QListWidget>(w, QStringLiteral("lstScenarios"));
        QCOMPARE(list->count(), 1);
        const QString n = QString::number(InputIndex("Corvane.ManagementHours"));
        // Nothing is selected here: the window opens with the scenario's inputs already ticked and
        // filled.
        QVERIFY(child<QCheckBox>(w, QStringLiteral("chkInScenario") + n)->isChecked());
        QCOMPARE(tnmGetValue(*child<TnmLineEdit>(w, QStringLiteral("tnmValue") + n)), 150.0);
        // Filling the fields on opening must not count as a change to the analysis.
        QVERIFY(!IsDirty());
    }
};

QTEST_MAIN(TestFrmRiskScenarios)
#include "tst_frmRiskScenarios.moc"
