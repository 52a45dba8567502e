#pragma once
#include <stdexcept>
#include <string>

// The one error type of the program. Whatever the calculator refuses (a text that does not
// convert, a picture that cannot be opened, a settings file that cannot be written) is raised as
// a CalcError and shown to the user with its message as it stands. `Subject` is the refused text
// or file, so that several complaints about one bad text can be told apart from new ones.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const std::string &message, std::string subject = {})
        : std::runtime_error(message), m_subject(std::move(subject))
    {
    }
    const std::string &Subject() const { return m_subject; }

private:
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
