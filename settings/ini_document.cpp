#include "settings/ini_document.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsBlankLine(std::string_view text)
{
    return Trim(text).empty();
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// What a line can hold: the text up to the first line break or NUL byte.
std::string_view OneLine(std::string_view text)
{
    return text.substr(0, std::min(text.find_first_of(std::string_view("\r\n\0", 3)), text.size()));
}

// Whether a read would give back less than `value`: blanks at its ends are trimmed, one pair of
// matching quotes around it dropped.
bool NeedsQuotes(std::string_view value)
{
    return Trim(value).size() != value.size() ||
        (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}

// The name a caller asks for, compared the way the file's names are read.
std::string_view Wanted(std::string_view name)
{
    return Trim(OneLine(name));
}

// "-12", "+7", "2147483647", or "0x" / "0X" with 1 to 8 hex digits taken as the 32-bit pattern.
std::optional<std::int32_t> ToInteger(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        if (digits.size() > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return static_cast<std::int32_t>(pattern);
    }
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    // Parsed as a wider magnitude so that "-2147483648" fits before the sign is applied.
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, 10);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

namespace {

constexpr std::string_view kLineEnds[] = {"", "\n", "\r\n", "\r"};

}  // namespace

IniDocument::IniDocument(std::string &&bytes) : m_text(std::move(bytes))
{
    std::string_view rest = m_text;
    if (rest.starts_with(kByteOrderMark)) {
        m_byteOrderMark = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    // One allocation for the lines of a file with one kind of line end: a file of many lines is
    // otherwise copied again and again as it grows. memchr finds line ends many bytes at a time.
    const auto count = [&](char end) {
        std::size_t found = 0;
        for (std::size_t at = rest.find(end); at != std::string_view::npos; at = rest.find(end, at + 1))
            ++found;
        return found;
    };
    const std::size_t lines = std::max(count('\n'), count('\r')) + 1;
    m_lines.reserve(lines);
    Reindex(lines);
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    const std::string_view text = m_text;
    std::size_t at = m_byteOrderMark ? kByteOrderMark.size() : 0;
    // The first '\n' from `at` on, or `size`: kept over the lines a lone '\r' ends.
    std::size_t feed = std::min(text.find('\n', at), size);
    while (at < size) {
        if (feed < at)
            feed = std::min(text.find('\n', at), size);
        const std::size_t stop = std::min(text.substr(0, feed).find('\r', at), feed);
        Line line;
        line.begin = at;
        line.length = stop - at;
        if (stop < size)
            line.end = data[stop] == '\n' ? 1 : (stop + 1 < size && data[stop + 1] == '\n') ? 2 : 3;
        line.kind = Classify(Text(line));
        if (line.kind == LineKind::Section)
            m_headers.push_back(m_lines.size());
        m_lines.push_back(line);
        if (line.kind != LineKind::Other)
            Index(m_lines.size() - 1);
        at = stop + kLineEnds[line.end].size();
    }
}

IniDocument::LineKind IniDocument::Classify(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return LineKind::Other;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == ';' || text[first] == '#')
        return LineKind::Other;
    if (text[first] == '[')
        return LineKind::Section;
    return text.find('=') == std::string_view::npos ? LineKind::Other : LineKind::Key;
}

std::string_view IniDocument::Name(std::string_view text, LineKind kind)
{
    if (kind == LineKind::Key)
        return Trim(text.substr(0, text.find('=')));
    const std::size_t first = text.find('[');
    const std::size_t close = std::min(text.find(']', first + 1), text.size());
    return Trim(text.substr(first + 1, close - first - 1));
}

std::string_view IniDocument::Value(std::string_view text)
{
    return Trim(text.substr(text.find('=') + 1));
}

IniDocument::Line IniDocument::Added(std::string_view text, std::uint8_t end)
{
    Line line;
    line.begin = m_text.size();
    line.length = text.size();
    line.end = end;
    line.kind = Classify(text);
    m_text += text;
    return line;
}

std::uint32_t IniDocument::Hash(std::string_view name, std::size_t section)
{
    // FNV-1a over the section's place and the lower-cased name.
    std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(section);
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 16777619u;
    return hash;
}

std::size_t IniDocument::Slot(std::uint32_t hash) const
{
    // The hash scaled to the table's size: any size will do, so the table can fit its entries.
    return static_cast<std::size_t>((std::uint64_t{hash} * m_slots.size()) >> 32);
}

std::size_t IniDocument::SectionOf(std::size_t line) const
{
    // Lines are read, and mostly added, after the last header.
    if (!m_headers.empty() && line > m_headers.back())
        return m_headers.size() - 1;
    const auto after = std::upper_bound(m_headers.begin(), m_headers.end(), line);
    return after == m_headers.begin() ? kNoSection : static_cast<std::size_t>(after - m_headers.begin() - 1);
}

std::size_t IniDocument::Lookup(std::string_view name, std::size_t section) const
{
    const LineKind kind = section == kNoSection ? LineKind::Section : LineKind::Key;
    if (m_slots.empty()) {
        // More lines than the table can number: the lines are walked instead.
        const std::size_t from = section == kNoSection ? 0 : m_headers[section] + 1;
        for (std::size_t i = from; i < m_lines.size(); ++i) {
            if (section != kNoSection && m_lines[i].kind == LineKind::Section)
                break;
            if (m_lines[i].kind == kind && SameName(Name(Text(m_lines[i]), kind), name))
                return i;
        }
        return m_lines.size();
    }
    for (std::size_t slot = Slot(Hash(name, section));; slot = slot + 1 == m_slots.size() ? 0 : slot + 1) {
        if (m_slots[slot] == 0)
            return m_lines.size();
        const std::size_t line = m_slots[slot] - 1;
        if (m_lines[line].kind == kind && SameName(Name(Text(m_lines[line]), kind), name) &&
            (section == kNoSection || SectionOf(line) == section))
            return line;
    }
}

void IniDocument::Index(std::size_t line)
{
    if (m_slots.empty())
        return;
    const LineKind kind = m_lines[line].kind;
    std::size_t section = kNoSection;
    if (kind == LineKind::Key) {
        // Keys before the first header, and keys of a section named again later, never match.
        section = SectionOf(line);
        if (section == kNoSection)
            return;
        if (section != m_checkedSection) {
            m_checkedSection = section;
            m_checkedSectionMatches =
                Lookup(Name(Text(m_lines[m_headers[section]]), LineKind::Section), kNoSection) == m_headers[section];
        }
        if (!m_checkedSectionMatches)
            return;
    }
    const std::string_view name = Name(Text(m_lines[line]), kind);
    // The first line of a name is indexed first: lines are read in order, and a write adds only
    // names that are missing.
    if (Lookup(name, section) != m_lines.size())
        return;
    // At most two thirds full, so that a search meets an empty slot soon.
    if (3 * (m_entries + 1) > 2 * m_slots.size()) {
        Reindex(2 * (m_entries + 1));
        return;
    }
    std::size_t slot = Slot(Hash(name, section));
    while (m_slots[slot] != 0)
        slot = slot + 1 == m_slots.size() ? 0 : slot + 1;
    m_slots[slot] = static_cast<std::uint32_t>(line + 1);
    ++m_entries;
}

void IniDocument::Reindex(std::size_t entries)
{
    m_slots.clear();
    m_entries = 0;
    m_checkedSection = kNoSection;
    if (m_lines.size() >= std::numeric_limits<std::uint32_t>::max() - 1 ||
        entries >= std::numeric_limits<std::uint32_t>::max() / 2) {
        m_slots.shrink_to_fit();
        return;
    }
    m_slots.assign(std::max<std::size_t>(8, entries + entries / 2 + 1), 0);
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind != LineKind::Other)
            Index(i);
}

std::size_t IniDocument::FindSection(std::string_view section) const
{
    return Lookup(section, kNoSection);
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const
{
    return Lookup(key, SectionOf(header));
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const std::size_t header = FindSection(Wanted(section));
    if (header == m_lines.size())
        return std::string(fallback);
    const std::size_t found = FindKey(header, Wanted(key));
    if (found == m_lines.size())
        return std::string(fallback);
    std::string_view value = Value(Text(m_lines[found]));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kMaxValueLength));
}

std::int32_t IniDocument::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    return ToInteger(ReadString(section, key, "")).value_or(fallback);
}

bool IniDocument::HasSection(std::string_view section) const
{
    return FindSection(Wanted(section)) != m_lines.size();
}

std::uint8_t IniDocument::NewLineEnd() const
{
    for (const Line &line : m_lines)
        if (line.end != 0)
            return line.end;
    return 1;
}

void IniDocument::Insert(std::size_t at, std::string_view text)
{
    const std::uint8_t end = NewLineEnd();
    // Only the file's last line can lack an end; a line after it needs one.
    if (at > 0 && m_lines[at - 1].end == 0)
        m_lines[at - 1].end = end;
    const Line line = Added(text, end);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    for (std::size_t &header : m_headers)
        if (header >= at)
            ++header;
    if (line.kind == LineKind::Section)
        m_headers.insert(std::ranges::lower_bound(m_headers, at), at);
    // A line added at the end, as most are, moves no other.
    if (at + 1 != m_lines.size())
        for (std::uint32_t &slot : m_slots)
            if (slot > at)
                ++slot;
    // A write adds a section only at the end, so no key changes its section.
    if (line.kind != LineKind::Other)
        Index(at);
}

void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    section = Wanted(section);
    key = Wanted(key);
    // A value a read would trim or unquote is quoted, so that it reads back as it was written.
    std::string quoted;
    if (NeedsQuotes(OneLine(value)))
        quoted = '"' + std::string(OneLine(value)) + '"';
    value = quoted.empty() ? OneLine(value) : std::string_view(quoted);

    const std::size_t header = FindSection(section);
    if (header == m_lines.size()) {
        // One blank line keeps the new section apart from the text before it.
        if (!m_lines.empty() && !IsBlankLine(Text(m_lines.back())))
            Insert(m_lines.size(), "");
        Insert(m_lines.size(), std::string("[").append(section).append("]"));
        Insert(m_lines.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    const std::size_t found = FindKey(header, key);
    if (found != m_lines.size()) {
        const std::string_view text = Text(m_lines[found]);
        const std::string_view old = Value(text);
        const std::size_t valueBegin = static_cast<std::size_t>(old.data() - text.data());
        std::string changed(text.substr(0, valueBegin));
        changed.append(value).append(text.substr(valueBegin + old.size()));
        m_lines[found] = Added(changed, m_lines[found].end);
        return;
    }
    std::size_t last = header;
    for (std::size_t i = header + 1; i < m_lines.size() && m_lines[i].kind != LineKind::Section; ++i)
        if (!IsBlankLine(Text(m_lines[i])))
            last = i;
    Insert(last + 1, std::string(key) + "=" + std::string(value));
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

std::string IniDocument::Serialise() const
{
    std::size_t size = m_byteOrderMark ? kByteOrderMark.size() : 0;
    for (const Line &line : m_lines)
        size += line.length + kLineEnds[line.end].size();
    std::string bytes;
    bytes.reserve(size);
    if (m_byteOrderMark)
        bytes += kByteOrderMark;
    for (const Line &line : m_lines) {
        bytes += Text(line);
        bytes += kLineEnds[line.end];
    }
    return bytes;
}
