/*
 * Supplies the wording and bookkeeping behind the player's tools: command tables searched by name,
 * the text answering a best balance sweep, and two stacks of setup texts for going back and forth.
 * A replaced setup enters the back stack, and each move passes one step to the other stack,
 * leaving the current setup in its place. Typing and steps draw on one counter, which decides
 * whether an undo key belongs to a field or to a step. The menu wordings read the top of each
 * stack, so they change with every move.
 */
#include "calculator/player_tools.h"
#include "calculator/wording.h"

#include "engine/split.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Checked only when a step is taken: that also empties the forth stack, and moves merely shift
// steps across, so both stacks together never exceed this number.
constexpr std::size_t kStepsKept = 20;

}  // namespace

const std::vector<PlayerCommand> kPlayerCommands = {
    {"SaveSetup", QT_TRANSLATE_NOOP("PlayerTools", "&Save setup..."), "Ctrl+S"},
    {"OpenSetup", QT_TRANSLATE_NOOP("PlayerTools", "&Open setup..."), "Ctrl+O"},
    {"BackToPrevious", QT_TRANSLATE_NOOP("PlayerTools", "&Back to the previous setup"), "Ctrl+Z"},
    {"ForthToNext", QT_TRANSLATE_NOOP("PlayerTools", "&Forth to the next setup"), "Ctrl+Shift+Z"},
    {"BestBalance", QT_TRANSLATE_NOOP("PlayerTools", "Best &balance"), "F3"},
    {"WhatItTakes", QT_TRANSLATE_NOOP("PlayerTools", "&What does it take..."), "F4"},
    {"DefenceChart", QT_TRANSLATE_NOOP("PlayerTools", "Defence &chart"), "F2"},
    // The menu itself from the keyboard, wherever the focus is, as F10 opens a menu bar.
    {"ToolsMenu", QT_TRANSLATE_NOOP("PlayerTools", "Player &tools"), "F10"},
};

const PlayerCommand kCopySetupLinkCommand = {"CopySetupLink", QT_TRANSLATE_NOOP("PlayerTools", "Copy setup &link"),
                                             "Ctrl+L"};

// Each name must match a command's name exactly, since Command throws for one it can't find.
const std::vector<std::vector<std::string_view>> kToolGroups = {
    {"SaveSetup", "OpenSetup"}, {"BackToPrevious", "ForthToNext"}, {"BestBalance", "WhatItTakes", "DefenceChart"}};

// The reference points into the global tables, so it stays valid after the call. The vector is
// built at program start, so static initialisers in other source files can't rely on it.
const PlayerCommand &Command(std::string_view name)
{
    if (name == kCopySetupLinkCommand.name)
        return kCopySetupLinkCommand;
    const auto found = std::find_if(kPlayerCommands.begin(), kPlayerCommands.end(),
                                    [&](const PlayerCommand &command) { return command.name == name; });
    if (found == kPlayerCommands.end())
        throw std::out_of_range("no player command " + std::string(name));
    return *found;
}

const std::string_view kBestBalanceTitle = QT_TRANSLATE_NOOP("PlayerTools", "Best balance");
const std::string_view kWhatItTakesTitle = QT_TRANSLATE_NOOP("PlayerTools", "What does it take");

BalanceAnswer AnswerBestBalance(const BalanceSweep &sweep, int from)
{
    // Without an attacking wave no position beats another, so the slider stays at `from`.
    if (sweep.lastWave == 0)
        return {from,
                {{QT_TRANSLATE_NOOP("PlayerTools", "No wave has attackers: every balance leaves all %1 defenders."),
                  {std::to_string(sweep.mostLeft)}}}};
    BalanceAnswer answer{sweep.NearestBest(from), {}};
    // In the shares the window shows beside the slider, not in its positions.
    const std::int32_t melee = MeleePercent(answer.to);
    answer.lines.push_back({QT_TRANSLATE_NOOP("PlayerTools",
                                              "The best balance is %1 % melee, %2 % ranged, with %3 "
                                              "defenders left after wave %4, the last with attackers."),
                            {std::to_string(melee), std::to_string(100 - melee), std::to_string(sweep.mostLeft),
                             std::to_string(sweep.lastWave)}});
    if (sweep.best.size() > 1) {
        Wording others{QT_TRANSLATE_NOOP("PlayerTools", "As many are left with %1 melee; this is the nearest."), {}};
        // A run of one position has equal ends and gets a single percentage; a longer one gets its
        // first and last.
        for (const auto &[first, last] : PositionRunsOf(sweep.best))
            others.list.push_back(
                first == last ? Wording{QT_TRANSLATE_NOOP("PlayerTools", "%1 %"), {std::to_string(MeleePercent(first))}}
                              : Wording{QT_TRANSLATE_NOOP("PlayerTools", "%1 to %2 %"),
                                        {std::to_string(MeleePercent(first)), std::to_string(MeleePercent(last))}});
        answer.lines.push_back(std::move(others));
    }
    if (answer.to == from)
        answer.lines.push_back({QT_TRANSLATE_NOOP("PlayerTools", "The slider stands there already."), {}});
    return answer;
}

void SetupSteps::Took(std::string before, std::string what)
{
    if (m_back.size() == kStepsKept)
        m_back.pop_front();
    // The number is drawn from the same counter as Typed: after typing numbered 3 the step gets 4,
    // so 3 < 4 sends the undo key to the step. Typing again gives 5, and the field's own undo
    // comes first.
    m_back.push_back({std::move(before), std::move(what), ++m_order});
    // The setups ahead followed from the state just replaced, so going forth to them would no
    // longer fit.
    m_forth.clear();
}

bool SetupSteps::KeyGoesToStep(bool back, bool fieldCanUndo, std::uint64_t typedAt) const
{
    const Step *step = back ? LastBack() : NextForth();
    return step && (!fieldCanUndo || typedAt < step->order);
}

// The setup of the latest step in `from`, with `current` kept in `to` as the same step's other side.
std::optional<std::string> SetupSteps::Move(std::deque<Step> &from, std::deque<Step> &to, std::string current)
{
    if (from.empty())
        return std::nullopt;
    // Taken out before pop_back destroys the element.
    Step step = std::move(from.back());
    from.pop_back();
    // The step keeps its order, so a move doesn't count as a new edit. If opening a file replaced
    // A by B, Back(B) returns A and stores B here; Forth(A) then returns B and stores A again.
    to.push_back({std::move(current), step.what, step.order});
    return std::move(step.setup);
}

std::optional<std::string> SetupSteps::Back(std::string current)
{
    return Move(m_back, m_forth, std::move(current));
}

std::optional<std::string> SetupSteps::Forth(std::string current)
{
    return Move(m_forth, m_back, std::move(current));
}

Wording OpeningStep(const std::string &file)
{
    return {QT_TRANSLATE_NOOP("PlayerTools", "opening %1"), {file}};
}

const Wording kBestBalanceStep{QT_TRANSLATE_NOOP("PlayerTools", "the best balance"), {}};

Wording BackCommand(const SetupSteps &steps)
{
    if (const SetupSteps::Step *step = steps.LastBack())
        return {QT_TRANSLATE_NOOP("PlayerTools", "&Back to the setup before %1"), {step->what}};
    return {Command("BackToPrevious").text, {}};
}

Wording ForthCommand(const SetupSteps &steps)
{
    if (const SetupSteps::Step *step = steps.NextForth())
        return {QT_TRANSLATE_NOOP("PlayerTools", "&Forth to the setup after %1"), {step->what}};
    return {Command("ForthToNext").text, {}};
}
