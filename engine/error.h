#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Every message the calculator shows, by id. The layers that find a problem say which message
// and with what parts (a refused text, a file, a wave); the wording lives in the calculator's
// catalogue (calculator/messages.h), and each front end words the id in the user's language.
enum class MessageId : std::uint8_t {
    // A text or a result the calculation refuses.
    NotInteger,
    NotReal,
    NotCount,
    ResultTooLarge,
    CastleTooLarge,
    WaveTooLarge,
    // The search of "what does it take".
    SearchStopped,
    NoSuchWave,
    // Files.
    CannotRead,
    NotPlainText,
    TooLargeForSetup,
    NotSetupFile,
    UnableToWrite,
    CannotOpenFile,
    NoLongerListed,
    SetupNotKept,
    NoPictureFolder,
    RebuildPictures,
    // A setup sent as a link.
    LinkDamaged,
    LinkTooLong,
    LinkNewer,
    SetupTooLongForLink,
    LinkOlder,
};

// A message: its id and the parts its wording fills in, in order (%1, %2, ...).
struct Message {
    MessageId id;
    std::vector<std::string> parts;
    bool operator==(const Message &) const = default;
};

// One line of a message box or of the command line's complaint: `lead` as it stands (where a
// refused text was stored, or a whole line such as a folder), then the message when there is one.
// `stop`: the line follows the rule of ShownMessage, worked out on its English.
struct MessageLine {
    std::string lead;
    std::optional<Message> message;
    bool stop = true;
    bool operator==(const MessageLine &) const = default;
};
using MessageLines = std::vector<MessageLine>;

// The one error type of the program. Whatever the calculator refuses (a text that does not
// convert, a picture that cannot be opened, a settings file that cannot be written) is raised as
// a CalcError and shown to the user as its lines say. `Subject` is the refused text or file, so
// that several complaints about one bad text can be told apart from new ones.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(Message message, std::string subject = {})
        : CalcError(MessageLines{{{}, std::move(message)}}, std::move(subject))
    {}
    explicit CalcError(MessageLines lines, std::string subject = {})
        : std::runtime_error("a message of the calculator"), m_lines(std::move(lines)), m_subject(std::move(subject))
    {}
    const MessageLines &Lines() const { return m_lines; }
    const std::string &Subject() const { return m_subject; }

private:
    MessageLines m_lines;
    std::string m_subject;
};

// A message as the calculator shows it: a "." is appended when the last character sorts
// after ".".
inline std::string ShownMessage(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
