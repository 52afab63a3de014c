/*
 * Resets the application state first, then sets the tracing and new-profile switches.
 */
#include "document/ProgramState.h"

#include "document/DocState.h"
#include "support/Globals.h"
#include "support/Trace.h"

namespace quillon {

void ResetProgramState() {
    ResetAppState();
    SetTracing(false);
    SetNewProfile(true);
}

}  // namespace quillon
