#include "document/DocState.h"

#include <utility>

namespace quillon {

namespace {
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}
void Notify() {
    if (Listener()) Listener()();
}
}  // namespace

DocState& Doc() {
    static DocState state;
    return state;
}

void SetDirty() {
    Doc().modified = true;
    Notify();
}

void ClearDirty() {
    Doc().modified = false;
    Notify();
}

bool IsDirty() { return Doc().modified; }

void SetDocStateListener(std::function<void()> listener) { Listener() = std::move(listener); }

}  // namespace quillon

namespace quillon {
QString DirtyIndicatorText() { return Doc().modified ? QStringLiteral("X") : QStringLiteral(" "); }

QString DocumentNameShown(const QString& name) {
    QString shown = name;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown.trimmed();
}
}  // namespace quillon
