#include "calculator/headless_calculator.h"

#include "calculator/form_design.h"
#include "engine/error.h"
#include "engine/garrison.h"
#include "engine/wave.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

constexpr int kLeftEnd = form_design::kBalanceSlider.minimum, kRightEnd = form_design::kBalanceSlider.maximum;

} // namespace

HeadlessCalculator::HeadlessCalculator(const std::filesystem::path &directory,
                                       const std::function<void(MemoryForm &)> &design)
    : m_settings(directory / "options.ini"), m_custom(directory / "custom.ini"),
      m_session(m_form, m_pictures, m_settings, m_custom)
{
    if (design)
        design(m_form);
    m_form.OnEditChanged([this](int edit) { m_session.EditChanged(edit); });
    // Each message the window would show in a box, as many times as it would show it.
    m_session.ShowMessagesWith([this](const std::string &message) { m_messages.push_back(message); });
}

std::vector<std::string> HeadlessCalculator::TakeMessages() { return std::exchange(m_messages, {}); }

std::vector<std::string> HeadlessCalculator::ReadProblems() const
{
    std::vector<std::string> problems = m_session.ReadProblems();
    for (std::string &problem : problems)
        problem = ShownMessage(std::move(problem));
    return problems;
}

std::vector<std::string> HeadlessCalculator::Start()
{
    // The whole start reads each file once.
    const ProfileFile::ReadOnce settings(m_settings), custom(m_custom);
    m_session.Load();
    m_session.Activated();
    return TakeMessages();
}

std::vector<std::string> HeadlessCalculator::TickFront()
{
    m_form.SetFrontChecked(true);
    m_session.FrontClicked();
    return TakeMessages();
}

WaveTexts HeadlessCalculator::Wave(int wave) const
{
    const ResultLabels &labels = kResultLabels[static_cast<std::size_t>(wave)];
    return {m_form.LabelText(labels.wall), m_form.LabelText(labels.ranged),
            m_form.LabelText(labels.moat), m_form.LabelText(labels.gate),
            m_form.LabelText(labels.loss), m_form.LabelText(labels.left)};
}

SplitTexts HeadlessCalculator::Split() const
{
    return {m_form.LabelText(kMeleePercentLabel), m_form.LabelText(kRangedPercentLabel),
            m_form.LabelText(kMeleeTroopsLabel), m_form.LabelText(kRangedTroopsLabel)};
}

int HeadlessCalculator::LastWaveWithAttackers() const
{
    // Counts and powers do not depend on the balance, so neither does this wave.
    const TBattleState &state = m_session.State();
    for (int w = kWaves; w >= 1; --w)
        if (HasAttackers(state.waves[w]))
            return w;
    return 0;
}

BalanceSweep HeadlessCalculator::SweepBalance()
{
    const int start = m_form.SliderPosition();
    // What the slider's own handler does, split labels and then the whole recalculation, with
    // the refusal raised rather than shown.
    const auto moveSlider = [this](int position) {
        m_form.SetSliderPosition(position);
        ApplySplitFromSlider(m_form);
        m_session.Recalculate();
    };

    BalanceSweep sweep;
    try {
        moveSlider(kLeftEnd);
        sweep.lastWave = LastWaveWithAttackers();
        const int decisive = sweep.lastWave == 0 ? kWaves : sweep.lastWave;
        // Only the two percentages change with the slider, and they enter the calculation as
        // the numbers the slider writes into Label9 and Label6: every other input is read once
        // and the six waves are fought again for each position.
        BattleInputs inputs = ReadInputs(m_form);
        for (int position = kLeftEnd; position <= kRightEnd; ++position) {
            inputs.meleepercent = MeleePercent(position);
            inputs.rangedpercent = 100 - inputs.meleepercent;
            FightWaves(m_session.State(), inputs);
            sweep.positions.push_back({position, m_session.State().results[decisive].left});
        }
    } catch (...) {
        try {
            moveSlider(start);
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    moveSlider(start);

    for (const BalancePosition &p : sweep.positions)
        sweep.mostLeft = std::max(sweep.mostLeft, p.left);
    for (const BalancePosition &p : sweep.positions)
        if (p.left == sweep.mostLeft)
            sweep.best.push_back(p.position);
    return sweep;
}
