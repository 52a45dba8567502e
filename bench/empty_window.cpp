// The yardstick for start-up: an empty Qt window, built the same way as the calculator.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    // The window's design size, or the size given (bench/startup.sh gives the calculator's).
    window.resize(argc > 2 ? QString(argv[1]).toInt() : 743, argc > 2 ? QString(argv[2]).toInt() : 523);
    window.show();
    return QApplication::exec();
}
