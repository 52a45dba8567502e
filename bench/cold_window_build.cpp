// A cold window build: a fresh process building its first window, which finds the fonts, the style
// and the pictures for the first time (window_bench's BuildWindow times warm rebuilds in one
// process). The program runs itself RUNS times as fresh processes, offscreen, and prints the
// medians of the application's set-up, the window's build, and the load with its first
// recalculation on the start-up benchmark's saved setup. Usage: cold_window_build [RUNS]
#include "settings/profile_file.h"
#include "ui/calculator_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One cold start in this process: prints the three times in milliseconds.
int Once(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto start = Clock::now();
    QApplication app(argc, argv);
    const auto appReady = Clock::now();
    // The pictures lie in img/ of the build folder, one up from this program.
    const QString build = QFileInfo(QCoreApplication::applicationDirPath() + "/..").absoluteFilePath();
    if (QFileInfo(build + "/img").isDir())
        QDir::setCurrent(build);
    QTemporaryDir folder;
    const std::filesystem::path options = folder.filePath("options.ini").toStdString();
    std::filesystem::copy_file(STARTUP_OPTIONS, options);
    ProfileFile settings(options);
    ProfileFile custom(folder.filePath("custom.ini").toStdString());

    const auto buildStart = Clock::now();
    TForm1 form(settings, custom);
    const auto built = Clock::now();
    form.showError = [](const QString &) {};
    form.FormCreate();
    form.Session().Activated();
    const auto loaded = Clock::now();
    std::printf("%.3f %.3f %.3f\n", Milliseconds(start, appReady), Milliseconds(buildStart, built),
                Milliseconds(built, loaded));
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--once")
        return Once(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::array<std::vector<double>, 3> times;
    for (int run = 0; run < runs; ++run) {
        // Qt's warnings (no runtime folder and the like) stay out of the report.
        FILE *child = ::popen(("'" + self + "' --once 2>/dev/null").c_str(), "r");
        std::array<double, 3> one{};
        const bool read = child && std::fscanf(child, "%lf %lf %lf", &one[0], &one[1], &one[2]) == 3;
        if (child)
            ::pclose(child);
        if (!read) {
            std::fprintf(stderr, "cold_window_build: run %d printed no times\n", run + 1);
            return 1;
        }
        for (std::size_t i = 0; i < one.size(); ++i)
            times[i].push_back(one[i]);
    }
    std::printf("cold start, medians of %d fresh processes: application %.1f ms, window build %.1f ms, "
                "load and first recalculation %.1f ms\n",
                runs, Median(times[0]), Median(times[1]), Median(times[2]));
    return 0;
}
