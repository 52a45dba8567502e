#include "settings/ini_document.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlankLine(std::string_view text) { return Trim(text).empty(); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// What a line can hold: the text up to the first line break or NUL byte.
std::string_view OneLine(std::string_view text) {
    return text.substr(0, std::min(text.find_first_of(std::string_view("\r\n\0", 3)), text.size()));
}

// The name a caller asks for, compared the way the file's names are read.
std::string_view Wanted(std::string_view name) { return Trim(OneLine(name)); }

// "-12", "+7", "2147483647", or "0x" / "0X" with 1 to 8 hex digits taken as the 32-bit pattern.
std::optional<std::int32_t> ToInteger(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        if (digits.size() > 8) return std::nullopt;
        std::uint32_t pattern = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return static_cast<std::int32_t>(pattern);
    }
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    // Parsed as a wider magnitude so that "-2147483648" fits before the sign is applied.
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, 10);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

IniDocument::IniDocument(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        m_byteOrderMark = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // One allocation for the lines of a file with one kind of line end: a file of many lines is
    // otherwise copied again and again as it grows.
    const auto ends = std::max(std::ranges::count(bytes, '\n'), std::ranges::count(bytes, '\r'));
    m_lines.reserve(static_cast<std::size_t>(ends) + 1);
    while (!bytes.empty()) {
        const std::size_t stop = std::min(bytes.find_first_of("\r\n"), bytes.size());
        std::size_t endLength = 0;
        if (stop < bytes.size())
            endLength = (bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n') ? 2 : 1;
        Line line;
        line.text = bytes.substr(0, stop);
        line.end = bytes.substr(stop, endLength);
        Classify(line);
        m_lines.push_back(std::move(line));
        bytes.remove_prefix(stop + endLength);
    }
}

void IniDocument::Classify(Line &line) {
    line.kind = LineKind::Other;
    const std::string_view text = line.text;
    if (text.find('\0') != std::string_view::npos) return;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == ';' || text[first] == '#') return;
    if (text[first] == '[') {
        const std::size_t close = std::min(text.find(']', first + 1), text.size());
        const std::string_view name = Trim(text.substr(first + 1, close - first - 1));
        line.kind = LineKind::Section;
        line.nameBegin = static_cast<std::size_t>(name.data() - text.data());
        line.nameLength = name.size();
        return;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view name = Trim(text.substr(0, equals));
    const std::string_view value = Trim(text.substr(equals + 1));
    line.kind = LineKind::Key;
    line.nameBegin = static_cast<std::size_t>(name.data() - text.data());
    line.nameLength = name.size();
    line.valueBegin = static_cast<std::size_t>(value.data() - text.data());
    line.valueLength = value.size();
}

std::string_view IniDocument::Name(const Line &line) {
    return std::string_view(line.text).substr(line.nameBegin, line.nameLength);
}

std::string_view IniDocument::Value(const Line &line) {
    const std::string_view value = std::string_view(line.text).substr(line.valueBegin, line.valueLength);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::size_t IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == LineKind::Section && SameName(Name(m_lines[i]), section)) return i;
    return m_lines.size();
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section) break;
        if (m_lines[i].kind == LineKind::Key && SameName(Name(m_lines[i]), key)) return i;
    }
    return m_lines.size();
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    const std::size_t header = FindSection(Wanted(section));
    if (header == m_lines.size()) return std::string(fallback);
    const std::size_t found = FindKey(header, Wanted(key));
    if (found == m_lines.size()) return std::string(fallback);
    return std::string(Value(m_lines[found]).substr(0, kMaxValueLength));
}

std::int32_t IniDocument::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    return ToInteger(ReadString(section, key, "")).value_or(fallback);
}

bool IniDocument::HasSection(std::string_view section) const {
    return FindSection(Wanted(section)) != m_lines.size();
}

std::string_view IniDocument::NewLineEnd() const {
    for (const Line &line : m_lines)
        if (!line.end.empty()) return line.end;
    return "\n";
}

void IniDocument::Insert(std::size_t at, std::string text) {
    const std::string end(NewLineEnd());
    // Only the file's last line can lack an end; a line after it needs one.
    if (at > 0 && m_lines[at - 1].end.empty()) m_lines[at - 1].end = end;
    Line line;
    line.text = std::move(text);
    line.end = end;
    Classify(line);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    section = Wanted(section);
    key = Wanted(key);
    value = OneLine(value);

    const std::size_t header = FindSection(section);
    if (header == m_lines.size()) {
        // One blank line keeps the new section apart from the text before it.
        if (!m_lines.empty() && !IsBlankLine(m_lines.back().text)) Insert(m_lines.size(), "");
        Insert(m_lines.size(), std::string("[").append(section).append("]"));
        Insert(m_lines.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    const std::size_t found = FindKey(header, key);
    if (found != m_lines.size()) {
        Line &line = m_lines[found];
        line.text.replace(line.valueBegin, line.valueLength, value);
        Classify(line);
        return;
    }
    std::size_t last = header;
    for (std::size_t i = header + 1; i < m_lines.size() && m_lines[i].kind != LineKind::Section; ++i)
        if (!IsBlankLine(m_lines[i].text)) last = i;
    Insert(last + 1, std::string(key) + "=" + std::string(value));
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

std::string IniDocument::Serialise() const {
    std::size_t size = m_byteOrderMark ? kByteOrderMark.size() : 0;
    for (const Line &line : m_lines) size += line.text.size() + line.end.size();
    std::string bytes;
    bytes.reserve(size);
    if (m_byteOrderMark) bytes += kByteOrderMark;
    for (const Line &line : m_lines) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}
