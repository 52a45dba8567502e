#include "settings/message_rule.h"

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
    // A refused text or file is one problem, whatever the step that stumbled on it says.
    const std::string key = subject.empty() ? message : subject;
    if (activation && m_seenSinceInput.contains(key))
        return;
    Pass(key, ShownMessage(message));
}

void MessageRule::Pass(const std::string &key, const std::string &message)
{
    if (m_gathering) {
        if (m_gatheredSubjects.insert(key).second)
            m_gathered.push_back(message);
        return;
    }
    m_seenSinceInput.insert(key);
    if (m_show)
        m_show(message);
}

void MessageRule::ShowGathered()
{
    m_gathering = false;
    const std::vector<std::string> gathered = std::exchange(m_gathered, {});
    const std::set<std::string> subjects = std::exchange(m_gatheredSubjects, {});
    m_seenSinceInput.insert(subjects.begin(), subjects.end());
    for (const std::string &message : gathered)
        if (m_show)
            m_show(message);
}
