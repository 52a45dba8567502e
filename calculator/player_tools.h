#pragma once
// The player's tools as every front end offers them: their commands (name, text, key), the steps
// back and forth between setups replaced by an open or a best balance, and the best balance's
// answer. In flow the sweep and the setups' texts; out flow the wordings, English patterns the
// window passes through its translations ("PlayerTools") and the page through the same German.
// No Qt.

#include "calculator/balance_sweep.h"
#include "calculator/wording.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The translation context of the commands' texts and the answers' patterns.
inline constexpr std::string_view kPlayerToolsContext = "PlayerTools";

struct PlayerCommand {
    std::string_view name;  // the window's action, the page's menu item
    std::string_view text;  // "&" before the window's menu key; the page shows it without
    std::string_view keys;  // portable key text: "Ctrl+S", "F3"
};

// Every tool's command, in the order the menus list them (the menu itself last).
extern const std::vector<PlayerCommand> kPlayerCommands;
// The window's own copy of the setup as a link (the page has its own button for it).
extern const PlayerCommand kCopySetupLinkCommand;
// The tools' menu: its groups of commands by name, a line between groups. The window adds its own
// items (the setup's link, the recent setups, the help) around them.
extern const std::vector<std::vector<std::string_view>> kToolGroups;
// The command named `name`, the window's own among them; raises std::out_of_range for an unknown name.
const PlayerCommand &Command(std::string_view name);

// The titles of the answers' boxes.
extern const std::string_view kBestBalanceTitle;
extern const std::string_view kWhatItTakesTitle;

// What the best balance does from the slider position `from`: where the slider goes (`to`, the
// nearest best position; `from` when none is better or no wave has attackers) and what it says.
struct BalanceAnswer {
    int to = 0;
    std::vector<Wording> lines;
};
BalanceAnswer AnswerBestBalance(const BalanceSweep &sweep, int from);

// What a setup step did, as the commands going back and forth name it.
Wording OpeningStep(const std::string &file);  // "opening castle.ini"
extern const Wording kBestBalanceStep;         // "the best balance"

// The setups before (and, once gone back, after) the player's setup steps: the last 20 are kept.
// Each step, and each field's typing, has its place in the order of the player's edits, so that
// the undo key goes to whichever came last.
class SetupSteps {
public:
    struct Step {
        std::string setup;  // the setup's text, as CalculatorSession::SetupText gives it
        std::string what;   // what the step did: "opening castle.ini", "the best balance"
        std::uint64_t order = 0;
    };
    // A field's typing: its place in the order of the player's edits.
    std::uint64_t Typed() { return ++m_order; }
    // A step replaced `before`; the steps gone back from are forgotten.
    void Took(std::string before, std::string what);
    // The setup to put back, with `current` kept to come forth to; none when there is none.
    std::optional<std::string> Back(std::string current);
    std::optional<std::string> Forth(std::string current);
    const Step *LastBack() const { return m_back.empty() ? nullptr : &m_back.back(); }
    const Step *NextForth() const { return m_forth.empty() ? nullptr : &m_forth.back(); }
    // Whether a field's undo key (`back`, Ctrl+Z) or redo key (Ctrl+Shift+Z) goes back (forth) to
    // a setup step rather than to the field's own undo (redo): there is a step to go to, and the
    // field has no typing left to undo (redo) or its last typing (`typedAt`, 0 for none) came
    // before that step.
    bool KeyGoesToStep(bool back, bool fieldCanUndo, std::uint64_t typedAt) const;

private:
    static std::optional<std::string> Move(std::deque<Step> &from, std::deque<Step> &to, std::string current);
    std::deque<Step> m_back, m_forth;  // the latest last
    std::uint64_t m_order = 0;
};

// The commands going back and forth as they name the step ("&Back to the setup before the best
// balance"), or their plain text when there is none to go to.
Wording BackCommand(const SetupSteps &steps);
Wording ForthCommand(const SetupSteps &steps);
