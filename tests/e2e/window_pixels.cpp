// Prints how many colours a rectangle of an X window shows: window_pixels WINDOW X Y WIDTH HEIGHT.
// A picture shows many; a control whose picture is missing shows only its background.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <set>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 6) {
        std::fputs("usage: window_pixels WINDOW X Y WIDTH HEIGHT\n", stderr);
        return 1;
    }
    bool ok = true;
    int numbers[5];
    for (int i = 0; i < 5; ++i) {
        bool parsed = false;
        numbers[i] = arguments[i + 1].toInt(&parsed, 0);
        ok = ok && parsed;
    }
    if (!ok || QGuiApplication::primaryScreen() == nullptr) {
        std::fputs("window_pixels: bad arguments or no screen\n", stderr);
        return 1;
    }
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(static_cast<WId>(numbers[0]), numbers[1], numbers[2], numbers[3], numbers[4])
                             .toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    std::printf("%zu\n", colours.size());
    return image.isNull() ? 1 : 0;
}
