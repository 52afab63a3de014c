/*
 * Works out the frame's opening size and title from plain values, without touching a window.
 */
#include "shell/FrameRules.h"

#include <algorithm>

#include "document/DocState.h"
#include "support/DllLoadString.h"
#include "support/Util.h"

namespace quillon {

QSize FrameOpeningSize(const QSize& available) {
    if (available.isEmpty()) return QSize(800, 600);
    // With 1920 free this gives 1728. With 820, nine tenths is only 738, so 800 wins. With 700 the
    // inner min caps it at 700.
    const int w = std::max(available.width() * 9 / 10, std::min(800, available.width()));
    const int h = std::max(available.height() * 9 / 10, std::min(600, available.height()));
    return QSize(w, h);
}

QString FrameTitle(const QString& appTitle, const QString& documentName, bool documentOpen) {
    const QString name = DocumentNameShown(documentName);
    if (!documentOpen || name.isEmpty()) return appTitle;
    return sPrint(DllLoadString(23400), {appTitle, name});
}

}  // namespace quillon
