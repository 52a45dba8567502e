/*
 * Runs a calculator session against an in-memory form, so that loading, clicking and recalculating
 * work as in the window. Changes to a field's text go from the form to the session, results come
 * back as label texts, and messages collect in one list that each action empties when it returns.
 * A start has to come before the results are read.
 */
#include "calculator/headless_calculator.h"

#include "calculator/form_design.h"
#include "calculator/messages.h"
#include "engine/error.h"
#include "calculator/garrison.h"
#include "calculator/battle_form.h"
#include "settings/locations.h"

#include <algorithm>
#include <exception>
#include <utility>

// The session is built on the form, the pictures and both files, so these members are declared
// before it. The handlers set here capture this object's address, which is why the class cannot be
// copied.
HeadlessCalculator::HeadlessCalculator(const std::filesystem::path &directory,
                                       const std::function<void(MemoryForm &)> &design)
    : m_settings(directory / kOptionsFile),
      m_custom(directory / kCustomFile),
      m_session(m_form, m_pictures, m_settings, m_custom)
{
    // Filling in the design texts first keeps them from reaching the session as if they were typed
    // input.
    if (design)
        design(m_form);
    m_form.OnEditChanged([this](int edit) { m_session.EditChanged(edit); });
    // Each message the window would show in a box, as many times as it would show it.
    m_session.ShowMessagesWith([this](const MessageLines &message) { m_messages.push_back(TextOf(message)); });
}

std::vector<std::string> HeadlessCalculator::TakeMessages()
{
    // Taking the list leaves it empty, so the next action returns only its own messages.
    return std::exchange(m_messages, {});
}

std::vector<std::string> HeadlessCalculator::ReadProblems() const
{
    std::vector<std::string> problems;
    for (Message &problem : m_session.ReadProblems())
        problems.push_back(TextOf(LinesOf(std::move(problem))));
    return problems;
}

std::vector<std::string> HeadlessCalculator::Start()
{
    // The whole start reads each file once.
    const ProfileFile::ReadOnce settings(m_settings), custom(m_custom);
    // Both ReadOnce objects last until the return, so the load and the activation share one
    // reading.
    m_session.Load();
    m_session.Activated();
    return TakeMessages();
}

std::vector<std::string> HeadlessCalculator::Start(const IniDocument &setup, const std::string &file)
{
    const ProfileFile::ReadOnce settings(m_settings), custom(m_custom);
    m_session.Load(setup, file);
    m_session.Activated();
    return TakeMessages();
}

std::vector<std::string> HeadlessCalculator::TickFront()
{
    m_form.SetFrontChecked(true);
    // Ticking the box in the form runs no handler, so the click is passed on here; it runs even if
    // the box was already ticked.
    m_session.FrontClicked();
    return TakeMessages();
}

WaveTexts HeadlessCalculator::Wave(int wave) const
{
    // The wave is used as an index without a check and must be 1 to 6. Wave 2, for example, reads
    // labels 20 to 23, then 41 for the loss and 11 for those left.
    const ResultLabels &labels = kResultLabels[static_cast<std::size_t>(wave)];
    return {m_form.LabelText(labels.wall), m_form.LabelText(labels.ranged), m_form.LabelText(labels.moat),
            m_form.LabelText(labels.gate), m_form.LabelText(labels.loss),   m_form.LabelText(labels.left)};
}

SplitTexts HeadlessCalculator::Split() const
{
    return {m_form.LabelText(kMeleePercentLabel), m_form.LabelText(kRangedPercentLabel),
            m_form.LabelText(kMeleeTroopsLabel), m_form.LabelText(kRangedTroopsLabel)};
}

BalanceSweep HeadlessCalculator::SweepBalance()
{
    // The leading colons reach the free function; without them the name would find this member,
    // which takes no arguments.
    return ::SweepBalance(m_session, m_form);
}
