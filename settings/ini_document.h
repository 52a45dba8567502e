#pragma once
// An INI text held in memory the way it lies on disk. Bytes flow in (a whole file, any content);
// values flow out by section and key; writes change only the lines they must, and Serialise()
// gives back every other byte as it came in: comments, unknown keys, the user's unit overrides,
// blank lines, a leading UTF-8 byte order mark and each line's own end (LF, CR LF or a lone CR).
//
// The reading rules: a line whose first non-blank character is '[' opens the section named between
// it and the next ']', or the end of the line when a hand edit lost the ']'; inside a section, a
// line holding '=' is a key named by the text before the first '=' with the value after it, both
// trimmed of blanks and tabs. A value wrapped in one pair of matching quotes (" or ') is read
// without them. Names match without regard to ASCII case and the first of duplicated sections or
// keys wins. Lines starting with ';' or '#', lines holding a NUL byte, lines without '=' and keys
// before the first section are kept but never match.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    // The longest value a read gives; longer values are cut.
    static constexpr std::size_t kMaxValueLength = 2047;

    IniDocument() = default;
    explicit IniDocument(std::string_view bytes) : IniDocument(std::string(bytes)) {}
    // Takes the bytes without copying them: a large file is held once.
    explicit IniDocument(std::string &&bytes);

    // The key's value, or `fallback` when the section or key is missing. An empty value is "".
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The value as a signed 32-bit number ("-12", "+7", "0x1F", "0xFFFFFFFF" is -1), or
    // `fallback` when it is missing, empty or anything else.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // Whether a header opens the section.
    bool HasSection(std::string_view section) const;

    // Replaces an existing key's value in place, keeping the blanks around it, adds a new key at
    // the end of its section or a new section at the end of the text. Values are written as they
    // are, quoted only when a read would otherwise trim blanks or a pair of quotes off them, so
    // that every value reads back as written. Names and value are stored up to their first line
    // break or NUL byte, since a line cannot hold more.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    std::string Serialise() const;

private:
    enum class LineKind : std::uint8_t { Other, Section, Key };

    // A line is a stretch of m_text: the file's bytes as read, then the text of every line a
    // write changed or added, appended. Nothing else is copied, so the document takes little
    // more memory than the file, and names and values are found again in the line when asked for.
    struct Line {
        std::size_t begin = 0;
        std::size_t length = 0;  // without its line end
        std::uint8_t end = 0;    // index into kLineEnds: "", "\n", "\r\n", "\r"
        LineKind kind = LineKind::Other;
    };

    std::string_view Text(const Line &line) const { return std::string_view(m_text).substr(line.begin, line.length); }
    static LineKind Classify(std::string_view text);
    static std::string_view Name(std::string_view text, LineKind kind);
    static std::string_view Value(std::string_view text);
    // A line holding `text`, appended to m_text.
    Line Added(std::string_view text, std::uint8_t end);

    // Index of the first header named `section`, or m_lines.size().
    std::size_t FindSection(std::string_view section) const;
    // Index of the first key named `key` in the section opened at `header`, or m_lines.size().
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    std::uint8_t NewLineEnd() const;
    void Insert(std::size_t at, std::string_view text);

    // The names that can match, found without walking the lines: the first header of each
    // section name, and each key of such a section, the first of its name there. A table of line
    // indices (plus one; 0 is empty) in slots chosen by a hash of the name, lower-cased, and, for a
    // key, of its section's place among the headers; a slot taken goes on to the next. Built in the
    // same pass that splits the lines, kept up to date by writes.
    static std::uint32_t Hash(std::string_view name, std::size_t section);
    std::size_t Slot(std::uint32_t hash) const;
    // The line index the table holds for the name, or m_lines.size(). `section` is the header's
    // place among the headers for a key, kNoSection for a section.
    std::size_t Lookup(std::string_view name, std::size_t section) const;
    // Adds line `line` when it is a name that can match and comes before any line of its name.
    void Index(std::size_t line);
    // Makes room for `entries` names and indexes every line again.
    void Reindex(std::size_t entries);
    std::size_t SectionOf(std::size_t line) const;
    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

    bool m_byteOrderMark = false;
    std::string m_text;
    std::vector<Line> m_lines;
    std::vector<std::size_t> m_headers;  // the section headers' line indices, in order
    std::vector<std::uint32_t> m_slots;
    std::size_t m_entries = 0;
    // Whether the section a key was last indexed in is the first of its name.
    std::size_t m_checkedSection = kNoSection;
    bool m_checkedSectionMatches = false;
};
