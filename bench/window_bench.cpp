// The window's own costs: building it, a recalculation through its labels, the load with its
// first recalculation, and the save, on a full options.ini. Runs offscreen. Every build here but
// the first is warm (fonts, style and pictures already found): cold_window_build times the first
// build of a fresh process.
#include "settings/profile_file.h"
#include "ui/calculator_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "window_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    // The pictures lie in img/ of the build folder, one up from this program.
    const QString build = QFileInfo(QCoreApplication::applicationDirPath() + "/..").absoluteFilePath();
    if (QFileInfo(build + "/img").isDir())
        QDir::setCurrent(build);
    return app;
}

// Every stored key set, all six waves attacking with tools.
std::string FullOptions()
{
    std::string ini = "[Parameters]\nTroops=320\nbalance=-70\nmoat=35\ngate=70\nslot1=1\nslot2=4\nslot3=7\nslot4=2\n";
    const char *castle[] = {"basewall",      "basemoat",      "basegate",      "commandermelee", "commanderranged",
                            "commanderwall", "commandermoat", "commandergate", "castellanmelee", "castellanranged",
                            "castellanwall", "castellanmoat", "castellangate"};
    for (const char *key : castle)
        ini += std::string(key) + "=20\n";
    for (const char *count : {"mnumber", "rnumber", "1toolnumber", "2toolnumber", "gatenumber"})
        for (int w = 1; w <= 6; ++w)
            ini += count + std::to_string(w) + "=" + (count[0] == 'm' || count[0] == 'r' ? "40" : "2") + "\n";
    ini += "[Def]\nmdeftype=3\nrdeftype=5\n[Off]\nSample=Sample\n[Tools type]\n";
    for (int w = 1; w <= 6; ++w)
        ini += "tooltype" + std::to_string(w) + "=2\n2ndtooltype" + std::to_string(w) + "=1\ntoolgatetype" +
            std::to_string(w) + "=1\n";
    ini += "[Off type]\n";
    for (int w = 1; w <= 6; ++w)
        ini += "mofftype" + std::to_string(w) + "=" + std::to_string(w) + "\nrofftype" + std::to_string(w) + "=" +
            std::to_string(w + 2) + "\n";
    return ini;
}

struct Files {
    QTemporaryDir dir;
    ProfileFile settings{dir.filePath("options.ini").toStdString()};
    ProfileFile custom{dir.filePath("custom.ini").toStdString()};
    Files() { std::ofstream(settings.Path(), std::ios::binary) << FullOptions(); }
};

void BuildWindow(benchmark::State &run)
{
    App();
    Files files;
    for (auto _ : run) {
        TForm1 form(files.settings, files.custom);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BuildWindow)->Unit(benchmark::kMillisecond);

void LoadAndFirstRecalculation(benchmark::State &run)
{
    App();
    Files files;
    for (auto _ : run) {
        run.PauseTiming();
        auto form = std::make_unique<TForm1>(files.settings, files.custom);
        form->showError = [](const QString &) {};
        run.ResumeTiming();
        form->FormCreate();
        form->Session().Activated();
        run.PauseTiming();
        form.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(LoadAndFirstRecalculation)->Unit(benchmark::kMillisecond);

void RecalculateThroughTheWindow(benchmark::State &run)
{
    App();
    Files files;
    TForm1 form(files.settings, files.custom);
    form.FormCreate();
    for (auto _ : run)
        form.Session().Recalculate();
}
BENCHMARK(RecalculateThroughTheWindow)->Unit(benchmark::kMicrosecond);

void Save(benchmark::State &run)
{
    App();
    Files files;
    TForm1 form(files.settings, files.custom);
    form.FormCreate();
    for (auto _ : run)
        form.Session().Save();
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

}  // namespace
