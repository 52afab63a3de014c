// QUILLON: binds the string library from the program directory and reports its version.
#include <QCoreApplication>
#include <QTextStream>

#include "strings/DllLoadString.h"
#include "support/Globals.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace quillon;
    SetProgramDirectory(QCoreApplication::applicationDirPath());
    QString error;
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!StringLibraryLoad(StringLibraryPath(App().programDir), &error)) {
        err << "QUILLONX: " << error << Qt::endl;
        return 1;
    }
    out << DllLoadString(3) << " " << App().versionText << Qt::endl;
    StringLibraryFree();
    return 0;
}
