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
    explicit IniDocument(std::string_view bytes);

    // The key's value, or `fallback` when the section or key is missing. An empty value is "".
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // The value as a signed 32-bit number ("-12", "+7", "0x1F", "0xFFFFFFFF" is -1), or
    // `fallback` when it is missing, empty or anything else.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    // Whether a header opens the section.
    bool HasSection(std::string_view section) const;

    // Replaces an existing key's value in place, keeping the blanks around it, adds a new key at
    // the end of its section or a new section at the end of the text. Values are written as they
    // are, never quoted. Names and value are stored up to their first line
    // break or NUL byte, since a line cannot hold more.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    std::string Serialise() const;

private:
    enum class LineKind { Other, Section, Key };

    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\n", "\r\n", "\r", or "" for a last line without one
        LineKind kind = LineKind::Other;
        std::size_t nameBegin = 0;   // section or key name within text
        std::size_t nameLength = 0;
        std::size_t valueBegin = 0;  // keys: trimmed value within text
        std::size_t valueLength = 0;
    };

    static void Classify(Line &line);
    static std::string_view Name(const Line &line);
    static std::string_view Value(const Line &line);

    // Index of the first header named `section`, or m_lines.size().
    std::size_t FindSection(std::string_view section) const;
    // Index of the first key named `key` in the section opened at `header`, or m_lines.size().
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    std::string_view NewLineEnd() const;
    void Insert(std::size_t at, std::string text);

    bool m_byteOrderMark = false;
    std::vector<Line> m_lines;
};
