#pragma once
// Which of the calculator's complaints the user sees, and when. Complaints (the errors a handler,
// the load or the save raises) flow in; the messages to show flow out, one call of the front
// end's `Show` for each box the window opens or each line the command line prints. So every front
// end shows the same messages, each problem once:
// - while the setup loads, complaints are gathered and shown when the load is done, one for each
//   refused text or file however many steps stumble on it; the same complaint about several
//   files (a missing picture folder) is one message that lists them all;
// - a complaint raised by an activation of the window or by leaving a field is not shown again
//   while the user has seen it since the last change of any input: closing the message box
//   activates the window, and the same box must not come back for ever; nor may a click into the
//   refused field, to mend it, bring it back;
// - every other trigger shows what it raises.

#include "engine/error.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class MessageRule {
public:
    // One message box: its lines, which each front end words in its language (calculator/messages.h).
    using Show = std::function<void(const MessageLines &message)>;

    void SetShow(Show show) { m_show = std::move(show); }
    // Where a refused text came from ("options.ini [Parameters] Troops"), or empty when not known;
    // a message about a text with an origin starts with it.
    using Origin = std::function<std::string(const std::string &subject)>;
    void SetOrigin(Origin origin) { m_origin = std::move(origin); }

    // Runs `step` and reports what it raises.
    template <class Step>
    void Run(Step step, bool quietIfSeen = false)
    {
        try {
            step();
        } catch (...) {
            Report(std::current_exception(), quietIfSeen);
        }
    }

    // A complaint that no step raised, about `subject` (a refused text or file) when given.
    void Report(MessageLines complaint, const std::string &subject = {}, bool quietIfSeen = false);

    // An input changed: whatever it raises next is news to the user.
    void InputChanged() { m_seenSinceInput.clear(); }

    // Gathers complaints until ShowGathered(), which shows each distinct one once.
    void Gather() { m_gathering = true; }
    void ShowGathered();

private:
    void Report(const std::exception_ptr &error, bool quietIfSeen);

    // A gathered complaint: `lead` is its English without the subject at its end, or empty when
    // it does not end with its subject.
    struct Gathered {
        std::string key, lead, subject;
        MessageLines message;
    };

    Show m_show;
    Origin m_origin;
    bool m_gathering = false;
    std::vector<Gathered> m_gathered;
    std::set<std::string> m_seenSinceInput;
};
