#pragma once
#include <stdexcept>
#include <string>

// The one error type of the program. Whatever the calculator refuses (a text that does not
// convert, a picture that cannot be opened, a settings file that cannot be written) is raised as
// a CalcError and shown to the user with its message as it stands.
class CalcError : public std::runtime_error {
public:
    explicit CalcError(const std::string &message) : std::runtime_error(message) {}
};
