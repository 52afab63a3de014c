#pragma once
// Named scenarios of an analysis: a name and figures for some of the estimated inputs that the
// sensitivity and risk analyses vary (same keys, each in its input's unit). Stored in the data
// file's "Scenarios" section; readers that do not know the section pass it by.
//
// This layer keeps the records and their file form; a stored figure is brought into its input's
// field range (model/EstimatedInputs.h) as the file is read. Applying a scenario to the models is
// the risk analysis's business (risk/Scenarios.h).

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct ScenarioValue {
    QString key;  // an input's key, e.g. "UserSalary" or "Corvane.Maintenance"
    double value = 0;
    bool operator==(const ScenarioValue&) const = default;
};

struct ScenarioRec {
    QString name;
    QList<ScenarioValue> values;  // each key at most once, in the order given
    bool operator==(const ScenarioRec&) const = default;
};

// The longest name a scenario may have.
constexpr int ScenarioMaxName = 60;
constexpr int ScenarioMaxCount = 100;

// A name as the scenarios keep it: blanks around it dropped. Empty with the reason in *error
// when it cannot be one (empty, too long, a control character).
QString ScenarioName(const QString& text, QString* error = nullptr);

// The scenario of a name (compared without case) in list, or nullptr.
const ScenarioRec* FindScenario(const QList<ScenarioRec>& list, const QString& name);
// Adds rec, or replaces the scenario of the same name in its place.
void PutScenario(QList<ScenarioRec>& list, const ScenarioRec& rec);
// A new scenario without figures at the end of list, or the name under index; false with the
// reason in *error for a name that cannot be one, a name another scenario has, or a full list.
bool AddScenario(QList<ScenarioRec>& list, const QString& name, QString* error);
bool RenameScenario(QList<ScenarioRec>& list, int index, const QString& name, QString* error);
// Sets one figure of a scenario (replacing the key's figure when it has one).
void SetScenarioValue(ScenarioRec& rec, const QString& key, double value);

// Reads the "Scenarios" section of file into list (cleared first). A figure outside its input's
// range is brought into it, one that is no number, an unknown key, a nameless scenario or a name
// given twice is left out; each is noted as a load correction.
void LoadScenarios(QList<ScenarioRec>& list, const QString& file);
// Writes the section (the old one removed first; no scenarios write none). Joins the caller's
// batch for the file. False when a write failed.
bool SaveScenarios(const QList<ScenarioRec>& list, const QString& file);

}  // namespace quillon
