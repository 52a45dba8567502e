#pragma once
// Prepared setup folders, the command-line program run as a process, and the real window run
// offscreen on the same folder.

#include "calculator/headless_calculator.h"
#include "settings/profile_file.h"
#include "ui/calculator_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <unistd.h>
#include <memory>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteAll(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder for one case, removed afterwards.
class SetupFolder {
public:
    explicit SetupFolder(const std::string &name)
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "." + test->name() + "." + name;
        std::replace(unique.begin(), unique.end(), '/', '_');
        m_path = fs::temp_directory_path() / ("battlecalc-cli-" + std::to_string(::getpid())) / unique;
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~SetupFolder()
    {
        fs::remove_all(m_path);
        // The process's own folder around it goes too once empty; it would stay behind after
        // every run.
        std::error_code notEmpty;
        fs::remove(m_path.parent_path(), notEmpty);
    }
    SetupFolder(const SetupFolder &) = delete;
    SetupFolder &operator=(const SetupFolder &) = delete;

    const fs::path &Path() const { return m_path; }
    void Write(const std::string &file, const std::string &bytes) const { WriteAll(m_path / file, bytes); }

private:
    fs::path m_path;
};

// Both sides run in the C locale, whose decimal separator is ".", and without a display.
inline void PrepareEnvironment()
{
    ::setenv("LC_ALL", "C", 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

struct Process {
    int exitCode = -1;
    std::string out, err;
};

// Runs the command-line program; every argument is quoted for the shell. `environment` holds
// shell assignments (LC_ALL=de_DE.UTF-8) for the program alone.
inline Process RunCli(const std::vector<std::string> &arguments, const fs::path &scratch,
                      const std::string &environment = "", const fs::path &program = BATTLECALC_CLI)
{
    PrepareEnvironment();
    std::string command = environment + " '" + program.string() + "'";
    for (const std::string &argument : arguments)
        command += " '" + argument + "'";
    const fs::path out = scratch / "cli.out", err = scratch / "cli.err";
    command += " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    Process run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

inline std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void EnsureApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    PrepareEnvironment();
    static int argc = 1;
    static char name[] = "cli_tests";
    static char *argv[] = {name, nullptr};
    // Kept to the end of the process: destroying it among the exit handlers would outlive Qt's
    // own globals.
    static QApplication *application = new QApplication(argc, argv);
    (void)application;
}

// What the window shows for a folder: the message of every box it opens, in order, and its split
// and result labels.
struct WindowView {
    std::vector<std::string> messages;
    SplitTexts split;
    std::array<WaveTexts, kWaves + 1> waves;
};

// The real window, started the way the program starts it: built, created (the load), shown
// and activated. It is never closed, so it saves nothing.
class OffscreenWindow {
public:
    explicit OffscreenWindow(const fs::path &folder)
        : m_settings(folder / "options.ini"), m_custom(folder / "custom.ini")
    {
        EnsureApplication();
        m_form = std::make_unique<TForm1>(m_settings, m_custom);
        m_form->showError = [this](const QString &text) { m_messages.push_back(text.toStdString()); };
        m_form->FormCreate();
        m_form->show();
        for (int round = 0; round < 200 && !m_form->Session().State().recalcenabled; ++round)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    TForm1 &Form() { return *m_form; }

    void ClickFront() { m_form->FrontBox()->click(); }
    void MoveSlider(int position) { m_form->Balance()->setValue(position); }

    std::string Label(int number) const { return m_form->Label(number)->text().toStdString(); }

    WindowView View() const
    {
        WindowView view;
        view.messages = m_messages;
        // Melee and ranged percent above the slider, melee and ranged soldiers under the
        // defenders' pictures.
        view.split = {Label(kMeleePercentLabel), Label(kRangedPercentLabel), Label(kMeleeTroopsLabel),
                      Label(kRangedTroopsLabel)};
        for (int w = 1; w <= kWaves; ++w) {
            const ResultLabels &labels = kResultLabels[static_cast<std::size_t>(w)];
            view.waves[w] = {Label(labels.wall), Label(labels.ranged), Label(labels.moat),
                             Label(labels.gate), Label(labels.loss),   Label(labels.left)};
        }
        return view;
    }

private:
    ProfileFile m_settings;
    ProfileFile m_custom;
    std::unique_ptr<TForm1> m_form;
    std::vector<std::string> m_messages;
};

}  // namespace cli_test
