#pragma once
// The calculator without a window: a MemoryForm in place of the window, the same session, the same
// start-up (load, then the first activation) and the same messages. In flow a folder holding
// options.ini and custom.ini and the window's design texts; out flow the result and split label
// texts, the messages the window would show, and the balance that leaves the most defenders.
// Nothing is ever written to either file.

#include "calculator/balance_sweep.h"
#include "calculator/memory_form.h"
#include "calculator/session.h"
#include "engine/battle_state.h"
#include "calculator/battle_form.h"
#include "settings/profile_file.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The split labels: Label9, Label6, Label7 and Label8.
struct SplitTexts {
    std::string meleePercent, rangedPercent, meleeTroops, rangedTroops;
    friend bool operator==(const SplitTexts &, const SplitTexts &) = default;
};

class HeadlessCalculator {
public:
    // `design` puts the window's design texts, slider and FRONT box into the form, before any
    // change handler is connected, as the window builds its controls.
    HeadlessCalculator(const std::filesystem::path &directory, const std::function<void(MemoryForm &)> &design);
    HeadlessCalculator(const HeadlessCalculator &) = delete;
    HeadlessCalculator &operator=(const HeadlessCalculator &) = delete;

    // The window's start: the load, then the first activation. Returns the messages the window
    // would show, in the order it would show them; empty when all went well.
    std::vector<std::string> Start();
    // The same start with the setup of a setup file in place of options.ini's; `file` names it
    // in the messages. Unit values still come from options.ini and custom.ini.
    std::vector<std::string> Start(const IniDocument &setup, const std::string &file);
    // The messages of options.ini and custom.ini when one of them is there but cannot be read,
    // as ProfileFile::ReadProblem gives them; the window shows them once at its start.
    std::vector<std::string> ReadProblems() const;
    // One reading of options.ini and custom.ini while the result lives: the problems asked for
    // first and the start after them then read and parse each file once.
    struct HeldFiles {
        ProfileFile::ReadOnce settings, custom;
    };
    HeldFiles HoldFiles() const { return {ProfileFile::ReadOnce(m_settings), ProfileFile::ReadOnce(m_custom)}; }
    // The FRONT box clicked on; returns the messages as Start does.
    std::vector<std::string> TickFront();
    // Whether the FRONT box is ticked: by TickFront, or by a setup file that keeps it ticked.
    bool FrontTicked() const { return m_form.FrontChecked(); }

    WaveTexts Wave(int wave) const;
    SplitTexts Split() const;

    // Every slider position from -100 to 0 through the calculation the slider runs, keeping the
    // defenders left after the last wave with attackers. The form and the battle state are back
    // at the starting position afterwards. Raises CalcError when the calculation refuses a
    // position.
    BalanceSweep SweepBalance();

    MemoryForm &Form() { return m_form; }
    CalculatorSession &Session() { return m_session; }
    // The picture each image would show; pictures are never opened.
    const std::map<int, std::string> &Pictures() const { return m_pictures.paths; }

private:
    struct RecordedPictures : PictureSink {
        void LoadPicture(int image, const std::string &path) override { paths[image] = path; }
        std::map<int, std::string> paths;
    };

    std::vector<std::string> TakeMessages();

    MemoryForm m_form;
    RecordedPictures m_pictures;
    ProfileFile m_settings;
    ProfileFile m_custom;
    CalculatorSession m_session;
    std::vector<std::string> m_messages;
};
