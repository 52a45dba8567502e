// Loaded ahead of a Qt window program (LD_PRELOAD), ends it as soon as its first window has been
// painted: start-up to the first frame is then the program's whole run, which an outside timer,
// /usr/bin/time or valgrind measure without any change to the program itself.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

class FirstFrame : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // All of a window's widgets are painted and the frame is handed to the display in one go;
        // the next turn of the event loop comes after it. (The window itself may get no paint
        // event: a child that covers it paints instead.)
        if (!m_seen && event->type() == QEvent::Paint) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                // Where the memory is at the first frame, mapping by mapping, when asked for.
                if (const char *copy = std::getenv("FIRST_FRAME_SMAPS"))
                    std::ofstream(copy) << std::ifstream("/proc/self/smaps").rdbuf();
                // The size the window opened at, for yardsticks of the same size.
                if (const char *size = std::getenv("FIRST_FRAME_SIZE"))
                    for (const QWindow *window : QGuiApplication::topLevelWindows())
                        if (window->isVisible())
                            std::ofstream(size) << window->width() << ' ' << window->height() << '\n';
                std::fflush(nullptr);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void Watch()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
