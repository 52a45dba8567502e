#pragma once
// One run of the calculator: the battle state, the two INI files and every handler a front end
// calls. The window and the command-line tool both drive the calculator through this class, with
// their own FormView and PictureSink; nothing here knows about Qt. Handlers raise CalcError for
// the front end to show.

#include "catalogue/picture_sink.h"
#include "catalogue/selection.h"
#include "engine/battle_state.h"
#include "engine/form_view.h"
#include "settings/profile_file.h"

#include <set>
#include <string>
#include <vector>

class CalculatorSession {
public:
    CalculatorSession(FormView &form, PictureSink &pictures, ProfileFile &settings,
                      const ProfileFile &custom);
    CalculatorSession(const CalculatorSession &) = delete;
    CalculatorSession &operator=(const CalculatorSession &) = delete;

    TBattleState &State() { return m_state; }
    const TBattleState &State() const { return m_state; }
    const SelectionContext &Selections() const { return m_selections; }

    void Recalculate();
    // A field's text changed, by typing or by the program: the garrison keeps its rules, every
    // other field becomes "0" when emptied.
    void EditChanged(int edit);
    void EnterPressed();             // always recalculates
    void FieldLeft();                // recalculates once recalculation is enabled
    void BackgroundClicked();        // always recalculates
    void SliderChanged();
    void FrontClicked();
    void MenuChosen(PopupMenu menu, std::int32_t choice);
    void PictureContextPopup(int image);
    void PictureDoubleClicked(int image);
    // Every activation of the window enables recalculation and recalculates. The first one
    // stays quiet about a text the load has already reported.
    void Activated();

    // Restores the stored setup from options.ini into the fields and the battle state and
    // re-applies every stored selection. A step that fails does not end the load: the others
    // still run, so nothing stored is lost. Returns the distinct messages of the failures, in
    // the order they happened.
    std::vector<std::string> Load();
    // Writes the setup to options.ini, replacing the file once; raises "Unable to write to ...".
    void Save();

private:
    TBattleState m_state;
    FormView &m_form;
    ProfileFile &m_settings;
    SelectionContext m_selections;
    std::set<std::string> m_reportedByLoad;
    bool m_activated = false;
};
