#pragma once
// The program-wide state as it is before start, in one step: the paths and facts of the start-up,
// the command-line switches, tracing off and the document's new-analysis mark. Tests start from
// it; the program itself sets each part through its owner.

namespace quillon {

void ResetProgramState();

}  // namespace quillon
