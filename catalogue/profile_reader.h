#pragma once
#include <cstdint>
#include <string_view>

// Read access to an INI file by section and key, as the selections need it for the user's unit
// overrides in options.ini and the custom units in custom.ini. A missing file, section or key,
// or a text that is not a whole number, gives the default.
class ProfileReader {
public:
    virtual ~ProfileReader() = default;
    virtual std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const = 0;
};
