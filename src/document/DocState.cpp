/*
 * Keeps the process's single document state and the operations that change it. They write through
 * MutableDoc(), and Doc() gives a read-only view of the same object. Changes to the modified flag
 * and a full reset emit documentStateChanged; the plain setters emit nothing.
 */
#include "document/DocState.h"

#include <utility>

#include "document/DocStateEdit.h"
#include "support/CoreEvents.h"

namespace quillon {

DocState& MutableDoc() {
    static DocState state;
    return state;
}

const DocState& Doc() { return MutableDoc(); }

void NotifyDocState() { emit Events().documentStateChanged(); }

void MarkChanged() {
    MutableDoc().modified = true;
    NotifyDocState();
}

void ClearChanged() {
    MutableDoc().modified = false;
    NotifyDocState();
}

bool IsDirty() { return Doc().modified; }

// dataFile keeps its earlier value. ClearChanged() comes last, so listeners see the finished
// state.
void StartUntitledDocument(const QString& name) {
    DocState& d = MutableDoc();
    d.unusableDataFile.clear();
    d.commonFile.clear();
    d.documentName = name;
    d.untitled = true;
    ClearChanged();
}

// Unlike CloseDocument(), leaves documentName and untitled as they were.
void EndAnalysis() {
    DocState& d = MutableDoc();
    d.unusableDataFile.clear();
    d.analysisWindowOpen = false;
    d.programMode = ProgramMode::None;
    d.commonFile.clear();
    ClearChanged();
}

void CloseDocument() {
    DocState& d = MutableDoc();
    d.unusableDataFile.clear();
    d.commonFile.clear();
    d.documentName.clear();
    d.untitled = false;
    ClearChanged();
}

void ResetDocState() {
    // Assigns into the existing object, so references obtained from Doc() stay valid and show the
    // start values.
    MutableDoc() = DocState();
    NotifyDocState();
}

void SetProgramMode(int mode) { MutableDoc().programMode = mode; }
void SetAnalysisWindowOpen(bool open) { MutableDoc().analysisWindowOpen = open; }
void SetFeatureWindowOpen(bool open) { MutableDoc().featureWindowOpen = open; }
void SetOpenExisting(bool openExisting) { MutableDoc().openExisting = openExisting; }
void SetNewProfile(bool newProfile) { MutableDoc().newProfile = newProfile; }
void SetDisplayMode(int mode) { MutableDoc().displayMode = mode; }

QString DirtyIndicatorText() { return Doc().modified ? QStringLiteral("X") : QStringLiteral(" "); }

QString DocumentNameShown(const QString& name) {
    QString shown = name;
    // The pair goes first: "A\r\nB" becomes "A B", where replacing each character alone would give
    // two blanks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown.trimmed();
}

}  // namespace quillon
