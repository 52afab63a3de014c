#pragma once
// The document state: modified flag, current common file, data file, document name, untitled
// switch, and which document mode (analysis or feature comparison) is open. No widgets: windows
// subscribe to changes through SetDocStateListener.

#include <QString>
#include <functional>

namespace quillon {

enum class DocMode { None, Analysis, FeatureComparison };

struct DocState {
    bool modified = false;
    QString commonFile;   // full path of the current common file ("" = none)
    QString dataFile;     // full path of the current data file
    QString documentName = QStringLiteral("Document1");
    bool untitled = true;
    DocMode mode = DocMode::None;
};

DocState& Doc();

void SetDirty();
void ClearDirty();
bool IsDirty();

// Called after every change of the modified flag (the frame's modified indicator listens).
void SetDocStateListener(std::function<void()> listener);

}  // namespace quillon
