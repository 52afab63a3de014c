#include "support/Globals.h"

#include <QDir>

#include "support/AppVersion.h"

namespace quillon {

QString AppVersionText() { return QStringLiteral(QUILLON_VERSION_TEXT); }

AppState& App() {
    static AppState state;
    return state;
}

void SetProgramDirectory(const QString& dir, const QString& exeName) {
    AppState& a = App();
    QString d = QDir::cleanPath(dir);
    a.programDir = d;
    a.exeName = exeName;
    a.settingsFile = d + QLatin1Char('/') + exeName + QStringLiteral(".INI");
    a.helpFile = d + QLatin1Char('/') + exeName + QStringLiteral(".HLP");
}

}  // namespace quillon
