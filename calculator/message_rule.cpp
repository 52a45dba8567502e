#include "calculator/message_rule.h"

#include "engine/error.h"

#include <utility>

void MessageRule::Report(const std::exception_ptr &error, bool activation)
{
    std::string message, subject;
    try {
        std::rethrow_exception(error);
    } catch (const CalcError &calc) {
        message = calc.what();
        subject = calc.Subject();
    } catch (const std::exception &other) {
        message = other.what();
    } catch (...) {
        // Not one of the calculator's own complaints: an empty box, as ever.
    }
    Report(message, subject, activation);
}

void MessageRule::Report(const std::string &complaint, const std::string &subject, bool activation)
{
    std::string origin = m_origin && !subject.empty() ? m_origin(subject) : std::string();
    const std::string message = origin.empty() ? complaint : std::move(origin) + ": " + complaint;
    // A refused text or file is one problem, whatever the step that stumbled on it says.
    const std::string key = subject.empty() ? message : subject;
    if (activation && m_seenSinceInput.contains(key))
        return;
    if (m_gathering) {
        for (const Gathered &gathered : m_gathered)
            if (gathered.key == key)
                return;
        const bool endsWithSubject = !subject.empty() && message.size() > subject.size() && message.ends_with(subject);
        m_gathered.push_back({key, endsWithSubject ? message.substr(0, message.size() - subject.size()) : std::string(),
                              subject, message});
        return;
    }
    m_seenSinceInput.insert(key);
    if (m_show)
        m_show(ShownMessage(message));
}

void MessageRule::ShowGathered()
{
    m_gathering = false;
    const std::vector<Gathered> gathered = std::exchange(m_gathered, {});
    for (const Gathered &complaint : gathered)
        m_seenSinceInput.insert(complaint.key);
    std::vector<bool> shown(gathered.size(), false);
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        if (shown[i])
            continue;
        // The first complaint's words, then the other subjects of the same complaint, a line each.
        std::string message = ShownMessage(gathered[i].message);
        for (std::size_t j = i + 1; j < gathered.size(); ++j) {
            if (!gathered[i].lead.empty() && gathered[j].lead == gathered[i].lead) {
                message += '\n' + gathered[j].subject;
                shown[j] = true;
            }
        }
        if (m_show)
            m_show(message);
    }
}
