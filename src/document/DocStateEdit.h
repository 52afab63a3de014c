#pragma once
// Write access to the document state, for the document folder only (and tests that set up a
// state directly). Everything else goes through the named operations of DocState.h.

#include "document/DocState.h"

namespace quillon {

DocState& MutableDoc();

// Tells the listener that the modified flag may have changed.
void NotifyDocState();

}  // namespace quillon
