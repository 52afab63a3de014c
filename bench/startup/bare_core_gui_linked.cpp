// The bare QtCore program, linked with QtGui as quillon-report-pdf is (for the PDF report): it
// creates no GUI object, so the difference to bare_core is what loading QtGui and its libraries
// costs.
#include <QColor>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // One call into QtGui, so that the library is really needed.
    return QColor::fromString(QLatin1String("black")).isValid() ? 0 : 1;
}
