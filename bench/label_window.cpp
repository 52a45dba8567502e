// The fair yardstick for start-up: a Qt window that shows one line of text, so that it loads the
// fonts and draws text as the calculator does; an empty window (empty_window) draws none.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Battle calculator"));
    window.setWindowTitle(QStringLiteral("One-label window"));
    // The window's design size, or the size given (bench/startup.sh gives the calculator's).
    window.resize(argc > 2 ? QString(argv[1]).toInt() : 743, argc > 2 ? QString(argv[2]).toInt() : 523);
    window.show();
    return QApplication::exec();
}
