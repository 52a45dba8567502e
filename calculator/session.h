#pragma once
// One run of the calculator: the battle state, the two INI files and every handler a front end
// calls. The window and the command-line tool both drive the calculator through this class, with
// their own FormView and PictureSink; nothing here knows about Qt. Handlers raise nothing: what
// they refuse goes through the one message rule to the front end's ShowMessagesWith.

#include "calculator/message_rule.h"
#include "calculator/setup_link.h"
#include "catalogue/picture_sink.h"
#include "catalogue/selection.h"
#include "engine/battle_state.h"
#include "calculator/battle_form.h"
#include "settings/profile_file.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CalculatorSession {
public:
    CalculatorSession(FormView &form, PictureSink &pictures, ProfileFile &settings, const ProfileFile &custom);
    CalculatorSession(const CalculatorSession &) = delete;
    CalculatorSession &operator=(const CalculatorSession &) = delete;

    TBattleState &State() { return m_state; }
    const TBattleState &State() const { return m_state; }

    // How the front end shows a message: a box, a line on standard error, a test's record.
    void ShowMessagesWith(MessageRule::Show show) { m_messages.SetShow(std::move(show)); }
    // From now on a message about a refused text that the load read from the settings file starts
    // with where it was stored: "options.ini [Parameters] Troops: '12a' is not a valid integer
    // value." The command line names them; the window shows its messages as they stand.
    void NameStoredOrigins();
    // Runs a step of the front end's own (the save at close); what it raises is shown like a
    // handler's complaint.
    void Run(const std::function<void()> &step) { m_messages.Run(step); }
    // A complaint of the front end's own (a file beside options.ini it could not use), shown
    // like a handler's.
    void Report(MessageLines complaint) { m_messages.Report(std::move(complaint)); }

    // Raises CalcError when the calculation refuses the setup.
    void Recalculate();
    // A field's text changed, by typing or by the program: the garrison keeps its rules, every
    // other field becomes "0" when emptied. A text the player is still typing (`typed`) is not
    // complained about here: Enter and leaving the field report it at once, and a box in the
    // middle of typing would take the next keys, Enter among them.
    void EditChanged(int edit, bool typed = false);
    void EnterPressed();       // always recalculates
    void FieldLeft();          // recalculates once recalculation is enabled, quiet as an activation
    void BackgroundClicked();  // always recalculates
    void SliderChanged();
    void FrontClicked();
    void MenuChosen(PopupMenu menu, std::int32_t choice);
    void PictureContextPopup(int image);
    void PictureDoubleClicked(int image);
    // Every activation of the window enables recalculation and recalculates; it stays quiet
    // about a complaint the user has seen since the last change of any input.
    void Activated();

    // Restores the stored setup from options.ini into the fields and the battle state and
    // re-applies every stored selection. A step that fails does not end the load: the others
    // still run, so nothing stored is lost. The failures are shown when the load is done, each
    // distinct one once, in the order they happened.
    void Load();
    // "Cannot read <path>: <reason>" for options.ini and custom.ini when one is there but cannot be
    // read; the load shows them first.
    std::vector<Message> ReadProblems() const;
    // Writes the setup to options.ini, replacing the file once; raises "Unable to write to ...".
    void Save();

    // Setup files have options.ini's format and go through the same load and save steps. The
    // unit values the selections read stay those of options.ini and custom.ini.
    //
    // The start-up load from a setup held in memory in place of options.ini, read as a setup file
    // (its decimals and its FRONT box); `file` names it where a message says where a refused text
    // was stored.
    void Load(const IniDocument &setup, std::string file = "setup");
    // Replaces the setup with the one in `path`, as the start-up load would restore it (the FRONT
    // box as the file keeps it; one that does not keep it leaves the box as it is), then
    // recalculates once recalculation is enabled. A missing, unreadable or foreign file is refused with a message and changes
    // nothing. Returns whether the setup was replaced; its messages go to ShowMessagesWith.
    // A file opened from the list of recent setups (`listed`) leaves that list when it is
    // refused, and its message says so on a line of its own.
    bool OpenSetup(const std::filesystem::path &path, bool listed = false);
    // Writes the setup to `path` through the save's steps: a setup file there keeps its other
    // keys and comments, any other file is replaced. Returns false, with "Unable to write to
    // <path>" shown, when it cannot be written.
    bool SaveSetupAs(const std::filesystem::path &path);
    // The whole setup as the text the save would write into an empty options.ini: a snapshot
    // for one-step undo.
    std::string SetupText();
    // Puts back a snapshot taken by SetupText, as OpenSetup does with a file.
    void RestoreSetup(const std::string &text);
    // The setup as a link's fragment (calculator/setup_link.h), or why it is too long for one.
    SetupLinkMaking SetupLink();
    // Replaces the setup with the one a link's fragment holds, as OpenSetup does with a file; a
    // damaged, too long or newer fragment is refused with a message and changes nothing.
    bool OpenSetupLink(std::string_view fragment);

private:
    // options.ini keeps the field texts as they stand and never the FRONT box. A setup file
    // travels between players: its decimals are written with "." and read with "." or ",", in
    // the player's own separator, and it keeps the FRONT box. A link is a setup file whose texts
    // are the fields' texts as they stand, typed with the link's separator: only a number written
    // with it changes to the player's own.
    enum class Kind { Options, SetupFile, Link };
    // The load's steps from `setup`, which lies in the file named `file`; `linkSeparator` is a
    // link's.
    void ApplySetup(const IniDocument &setup, std::string file, Kind kind, std::string_view linkSeparator = {});
    // A setup opened or restored while the window is up: a fresh start's battle state and
    // slider, the load's steps, then one recalculation when recalculation is enabled.
    void ReplaceSetup(const IniDocument &setup, std::string file, Kind kind = Kind::SetupFile,
                      std::string_view linkSeparator = {});
    // The save's steps into `file`.
    void WriteSetup(IniDocument &file, Kind kind);

    TBattleState m_state;
    // The fields' numbers as the last recalculation converted them; every change of a field's
    // text, by EditChanged or by the load, makes that field read again.
    FieldInputs m_inputs;
    FormView &m_form;
    ProfileFile &m_settings;
    const ProfileFile &m_custom;
    SelectionContext m_selections;
    MessageRule m_messages;
    // Each text the last load put into a field, with the places in the file it came from.
    std::map<std::string, std::vector<std::string>> m_storedOrigins;
    std::string m_storedFile;       // the name of the file the last load read
    bool m_settingsUnread = false;  // options.ini was there but could not be read at the start-up load
};
