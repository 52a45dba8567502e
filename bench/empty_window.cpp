// The yardstick for start-up: an empty Qt window, built the same way as the calculator.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(743, 523);
    window.show();
    return QApplication::exec();
}
