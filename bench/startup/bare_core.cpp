// A bare QtCore program: the application object and nothing else. The floor of a command-line
// process built with the same Qt.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
