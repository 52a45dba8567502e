// Start-up time of a window program: from starting the process to its first window mapped on
// the X display, median of several runs. Usage: startup_time RUNS PROGRAM [ARGS...]
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // Asks for the mapping of the root window's direct children, whichever program owns them, so
    // the child's window need not be known. Nothing else may open a window during a run.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const int runs = std::atoi(argv[1]);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // True throws away events still queued, so a late one from the previous run cannot end
        // this run's wait.
        XSync(display, True);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[2], argv + 2);
            // Leaves without running the exit handlers or flushing the buffers copied from the
            // parent.
            _exit(127);
        }
        XEvent event;
        do
            XNextEvent(display, &event);
        while (event.type != MapNotify);
        // The clock is read before the kill, which keeps the child's end out of the time.
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        kill(child, SIGKILL);
        // Reaped before the next start, so runs never overlap.
        waitpid(child, nullptr, 0);
    }
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper middle value: the third of four.
    std::printf("%s: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", argv[2], times[times.size() / 2],
                times.front(), times.back(), runs);
    XCloseDisplay(display);
    return 0;
}
