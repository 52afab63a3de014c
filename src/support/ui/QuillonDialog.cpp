/*
 * Records in one shared flag whether the last QuillonDialog to finish was accepted, before QDialog
 * completes the closing.
 */
#include "support/ui/QuillonDialog.h"

namespace quillon {

namespace {
bool& LastResult() {
    static bool accepted = false;
    return accepted;
}
}  // namespace

void QuillonDialog::done(int r) {
    LastResult() = r == QDialog::Accepted;
    QDialog::done(r);
}

bool LastDialogAccepted() { return LastResult(); }

}  // namespace quillon
