// The fair yardstick for start-up: a Qt window that shows one line of text, so that it loads the
// fonts and draws text as the calculator does; an empty window (empty_window) draws none.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Battle calculator"));
    window.setWindowTitle(QStringLiteral("One-label window"));
    window.resize(743, 523);
    window.show();
    return QApplication::exec();
}
