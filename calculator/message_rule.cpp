#include "calculator/message_rule.h"

#include "calculator/messages.h"

#include <utility>

void MessageRule::Report(const std::exception_ptr &error, bool quietIfSeen)
{
    MessageLines lines{MessageLine{}};
    std::string subject;
    try {
        std::rethrow_exception(error);
    } catch (const CalcError &calc) {
        lines = calc.Lines();
        subject = calc.Subject();
    } catch (const std::exception &other) {
        lines.front().lead = other.what();
    } catch (...) {
        // Not one of the calculator's own complaints: an empty box, as ever.
    }
    Report(std::move(lines), subject, quietIfSeen);
}

void MessageRule::Report(MessageLines complaint, const std::string &subject, bool quietIfSeen)
{
    if (complaint.empty())
        complaint.emplace_back();
    if (std::string origin = m_origin && !subject.empty() ? m_origin(subject) : std::string(); !origin.empty())
        complaint.front().lead.insert(0, origin + ": ");
    // The complaint's English tells complaints apart; a refused text or file is one problem,
    // whatever the step that stumbled on it says.
    const std::string english = TextOf(complaint);
    const std::string key = subject.empty() ? english : subject;
    if (quietIfSeen && m_seenSinceInput.contains(key))
        return;
    if (m_gathering) {
        for (const Gathered &gathered : m_gathered)
            if (gathered.key == key)
                return;
        // Without the full stop the last line may take: the subject then ends the English.
        MessageLines bare = complaint;
        bare.back().stop = false;
        const std::string plain = TextOf(bare);
        const bool endsWithSubject = !subject.empty() && plain.size() > subject.size() && plain.ends_with(subject);
        m_gathered.push_back({key, endsWithSubject ? plain.substr(0, plain.size() - subject.size()) : std::string(),
                              subject, std::move(complaint)});
        return;
    }
    m_seenSinceInput.insert(key);
    if (m_show)
        m_show(complaint);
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
        MessageLines message = gathered[i].message;
        for (std::size_t j = i + 1; j < gathered.size(); ++j) {
            if (!gathered[i].lead.empty() && gathered[j].lead == gathered[i].lead) {
                message.push_back({gathered[j].subject, std::nullopt, false});
                shown[j] = true;
            }
        }
        if (m_show)
            m_show(message);
    }
}
