#pragma once
// The calculator's texts, UTF-8 as the catalogue, the design and the settings files hold them,
// as Qt's strings.
#include <QString>

#include <string_view>

inline QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
