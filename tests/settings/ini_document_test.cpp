// The INI rules on text in memory: what a read finds, what a write changes, and that every byte
// a write does not have to change comes back as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "settings/ini_document.h"

using namespace std::string_literals;

namespace {

// Read text: file bytes, section and key, and the text read with the default "dflt".

struct TextRow {
    std::string name;
    std::string bytes;
    std::string section;
    std::string key;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes. The other row types have one for the same reason.
void PrintTo(const TextRow &row, std::ostream *out)
{
    *out << row.name;
}

// Longer than the 2047 bytes a read returns. It has to stay above the table, whose rows are built
// from it during the same start-up initialisation.
const std::string kLong(3000, 'x');

// Rows with a NUL byte need the s suffix: built from a plain literal, the string would end at the
// first NUL. Names become test names, so they must be unique and hold only letters, digits and
// underscores.
const std::vector<TextRow> kTextRows = {
    {"SectionAndKeyInOtherCase", "[parameters]\nBASEWALL=100\n", "Parameters", "basewall", "100"},
    {"QueriedNameInOtherCase", "[Off]\nDemon horror=500\n", "OFF", "DEMON HORROR", "500"},
    {"BlanksAndTabsAroundValueDropped", "[P]\n \tk \t=  5 7 \t\n", "P", "k", "5 7"},
    {"EmptyValueIsEmptyNotDefault", "[P]\nk=\n", "P", "k", ""},
    {"BlankValueIsEmptyNotDefault", "[P]\nk= \t \n", "P", "k", ""},
    {"MissingKeyGivesDefault", "[P]\nj=1\n", "P", "k", "dflt"},
    {"MissingSectionGivesDefault", "[Q]\nk=1\n", "P", "k", "dflt"},
    {"EmptyFileGivesDefault", "", "P", "k", "dflt"},
    {"KeyBeforeAnySectionNotMatched", "k=1\n[P]\n", "P", "k", "dflt"},
    {"KeyOfNextSectionNotMatched", "[P]\nj=1\n[Q]\nk=2\n", "P", "k", "dflt"},
    {"FirstOfDuplicateKeysWins", "[P]\nk=1\nK=2\n", "P", "k", "1"},
    {"FirstOfDuplicateSectionsWins", "[P]\nk=1\n[p]\nk=2\nj=3\n", "P", "j", "dflt"},
    {"ValueKeepsLaterEquals", "[P]\nk=a=b\n", "P", "k", "a=b"},
    {"SemicolonCommentNotAKey", "[P]\n;k=1\n", "P", "k", "dflt"},
    {"HashCommentNotAKey", "[P]\n  # k=1\n", "P", "k", "dflt"},
    {"LineWithoutEqualsNotAKey", "[P]\nk\n", "P", "k", "dflt"},
    {"UnclosedBracketOpensSectionToLineEnd", "[P]\n [ Q \t\nk=1\n", "Q", "k", "1"},
    {"UnclosedBracketEndsSectionBefore", "[P]\n[Q\nk=1\n", "P", "k", "dflt"},
    {"DoubleQuotesDropped", "[P]\nk = \"4\" \n", "P", "k", "4"},
    {"SingleQuotesDropped", "[P]\nk='a b'\n", "P", "k", "a b"},
    {"OnlyOnePairOfQuotesDropped", "[P]\nk=\"\"4\"\"\n", "P", "k", "\"4\""},
    {"UnmatchedQuotesKept", "[P]\nk=\"4'\n", "P", "k", "\"4'"},
    {"LoneQuoteKept", "[P]\nk=\"\n", "P", "k", "\""},
    {"QuoteOnOneSideKept", "[P]\nk=4\"\n", "P", "k", "4\""},
    {"EmptyQuotesAreEmpty", "[P]\nk=''\n", "P", "k", ""},
    {"TextAfterHeaderIgnored", "  [ \tP ] ; note\nk=1\n", "P", "k", "1"},
    {"CrLfLines", "[P]\r\nj=0\r\nk=1\r\n", "P", "k", "1"},
    {"LoneCrLines", "[P]\rj=0\rk=1\r", "P", "k", "1"},
    {"MixedLineEnds", "[P]\r\nj=0\rk=1\n", "P", "k", "1"},
    {"ByteOrderMarkBeforeFirstHeader", "\xEF\xBB\xBF[P]\nk=1\n", "P", "k", "1"},
    {"LineWithNulNeverMatches", "[P]\nk=1\0x\n"s, "P", "k", "dflt"},
    {"NulLineHidesNoLaterKey", "[P]\n\0\nk=1\n"s, "P", "k", "1"},
    {"NoFinalLineEnd", "[P]\nk=1", "P", "k", "1"},
    {"ValueCutAt2047", "[P]\nk=" + kLong + "\n", "P", "k", kLong.substr(0, 2047)},
    {"ValueOf2047Whole", "[P]\nk=" + kLong.substr(0, 2047), "P", "k", kLong.substr(0, 2047)},
};

class ReadText : public testing::TestWithParam<TextRow> {};

TEST_P(ReadText, GivesValueOrDefault)
{
    const TextRow &row = GetParam();
    // A default that no row stores as a value tells a missing key from one that is present but
    // empty, which reads as "".
    EXPECT_EQ(IniDocument(row.bytes).ReadString(row.section, row.key, "dflt"), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadText, testing::ValuesIn(kTextRows),
                         [](const auto &info) { return info.param.name; });

// Read integer: the line after "[P]" and the number read with the default -77.

struct IntegerRow {
    std::string name;
    std::string line;
    // No row writes -77 itself, so reading it back means that the text was refused or the key was
    // missing.
    std::int32_t expected;
};

void PrintTo(const IntegerRow &row, std::ostream *out)
{
    *out << row.name;
}

// Decimal texts outside 32 bits give the default, not the nearest limit. Hexadecimal is taken as a
// bit pattern of up to eight digits: 0xFFFFFFFF is -1, while 0x000000001 is refused for its ninth
// digit although its value is 1.
const std::vector<IntegerRow> kIntegerRows = {
    {"Decimal", "k=320", 320},
    {"Quoted", "k=\"320\"", 320},
    {"LeadingZeros", "k=007", 7},
    {"Negative", "k=-5", -5},
    {"ExplicitPlus", "k=+7", 7},
    {"Largest", "k=2147483647", 2147483647},
    {"Smallest", "k=-2147483648", INT32_MIN},
    {"AboveRange", "k=2147483648", -77},
    {"BelowRange", "k=-2147483649", -77},
    {"FarAboveRange", "k=99999999999999999999", -77},
    {"BlanksAroundDropped", "k=  42 \t", 42},
    {"HexLower", "k=0x1f", 31},
    {"HexUpperPrefix", "k=0X1F", 31},
    {"HexAllBitsIsMinusOne", "k=0xFFFFFFFF", -1},
    {"HexHighBitIsNegative", "k=0x80000000", INT32_MIN},
    {"HexNineDigits", "k=0x000000001", -77},
    {"HexWithoutDigits", "k=0x", -77},
    {"HexBadDigit", "k=0x1G", -77},
    {"HexWithSign", "k=-0x1", -77},
    {"DigitsThenLetters", "k=12abc", -77},
    {"InnerBlank", "k=4 2", -77},
    {"DoubleSign", "k=+-5", -77},
    {"SignAlone", "k=-", -77},
    {"Fraction", "k=1.5", -77},
    {"EmptyValue", "k=", -77},
    {"MissingKey", "j=1", -77},
};

class ReadInteger : public testing::TestWithParam<IntegerRow> {};

TEST_P(ReadInteger, GivesNumberOrDefault)
{
    const IntegerRow &row = GetParam();
    EXPECT_EQ(IniDocument("[P]\n" + row.line + "\n").ReadInteger("P", "k", -77), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadInteger, testing::ValuesIn(kIntegerRows),
                         [](const auto &info) { return info.param.name; });

// Write: file bytes before, one write of text or integer, file bytes after.

struct WriteRow {
    std::string name;
    std::string before;
    std::string section;
    std::string key;
    // The type held here chooses the call: text goes through WriteString, a number through
    // WriteInteger.
    std::variant<std::string, std::int32_t> value;
    std::string after;
};

void PrintTo(const WriteRow &row, std::ostream *out)
{
    *out << row.name;
}

// A key already in the section has only its value replaced, keeping its spelling and the blanks
// around it. A new key goes after the section's last line that is not blank, so "[A] a=1, blank,
// [B]" gets it before the blank line. Added lines end as the file's first line does, even if later
// ones differ, and a new section is set off by one blank line unless one is there or the file has
// no text yet.
const std::vector<WriteRow> kWriteRows = {
    {"InPlaceKeepsPositionAndCrLf", "[P]\r\na=1\r\nk=old\r\nz=2\r\n", "P", "k", "new"s,
     "[P]\r\na=1\r\nk=new\r\nz=2\r\n"},
    {"InPlaceKeepsKeySpellingAndSpacing", "[p]\n  KEY =  old  \n", "P", "key", "7"s, "[p]\n  KEY =  7  \n"},
    {"InPlaceKeepsBlanksAroundEquals", "[P]\r\nTroops = 500\r\n", "P", "troops", "600"s, "[P]\r\nTroops = 600\r\n"},
    {"InPlaceBlankValueFilledAfterBlanks", "[P]\nk = \t\n", "P", "k", "3"s, "[P]\nk = \t3\n"},
    {"InPlaceQuotedValueWrittenBare", "[P]\nk = \"4\"\n", "P", "k", "5"s, "[P]\nk = 5\n"},
    {"InPlaceUnderHeaderWithoutBracket", "[P\nk=1\n", "P", "k", "2"s, "[P\nk=2\n"},
    {"InPlaceFillsEmptyValue", "[P]\nk=\nz=1\n", "P", "k", "3"s, "[P]\nk=3\nz=1\n"},
    {"InPlaceEmptiesValue", "[P]\nk=3\n", "P", "k", ""s, "[P]\nk=\n"},
    {"InPlaceOnlyFirstDuplicate", "[P]\nk=1\nk=2\n", "P", "k", "9"s, "[P]\nk=9\nk=2\n"},
    {"InPlaceLastLineWithoutEnd", "[P]\nk=1", "P", "k", "22"s, "[P]\nk=22"},
    {"NegativeIntegerHasMinus", "[P]\nk=1\n", "P", "k", -5, "[P]\nk=-5\n"},
    {"IntegerPositive", "[P]\n", "P", "k", 150, "[P]\nk=150\n"},
    {"NewKeyBeforeBlankLinesOfSection", "[A]\na=1\n\n[B]\nb=1\n", "A", "n", "5"s, "[A]\na=1\nn=5\n\n[B]\nb=1\n"},
    {"NewKeyAfterTrailingComment", "[A]\na=1\n; end of A\n\n[B]\n", "A", "n", "5"s,
     "[A]\na=1\n; end of A\nn=5\n\n[B]\n"},
    {"NewKeyInLastSectionBeforeTrailingBlanks", "[A]\na=1\n\n\n", "A", "n", "5"s, "[A]\na=1\nn=5\n\n\n"},
    {"NewKeyAfterLastLineWithoutEnd", "[A]\na=1", "A", "n", "5"s, "[A]\na=1\nn=5\n"},
    {"NewKeyUnderBareHeader", "[A]", "A", "n", "5"s, "[A]\nn=5\n"},
    {"NewKeyInLoneCrFile", "[A]\ra=1\r", "A", "n", "5"s, "[A]\ra=1\rn=5\r"},
    {"NewKeyTakesFirstLineEndStyle", "[A]\r\na=1\n", "A", "n", "5"s, "[A]\r\na=1\nn=5\r\n"},
    {"NewSectionAfterBlankLine", "[A]\na=1\n", "B", "b", "2"s, "[A]\na=1\n\n[B]\nb=2\n"},
    {"NewSectionNoSecondBlankLine", "[A]\na=1\n\n", "B", "b", "2"s, "[A]\na=1\n\n[B]\nb=2\n"},
    {"NewSectionAfterLastLineWithoutEnd", "[A]\na=1", "B", "b", "2"s, "[A]\na=1\n\n[B]\nb=2\n"},
    {"NewSectionAfterBlankLastLineWithoutEnd", "[A]\n  ", "B", "b", "2"s, "[A]\n  \n[B]\nb=2\n"},
    {"NewSectionInCrLfFile", "[A]\r\na=1\r\n", "B", "b", "2"s, "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"},
    {"NewSectionInEmptyFile", "", "B", "b", "2"s, "[B]\nb=2\n"},
    {"NewSectionAfterByteOrderMarkOnly", "\xEF\xBB\xBF", "B", "b", "2"s, "\xEF\xBB\xBF[B]\nb=2\n"},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF[P]\r\nk=1\r\n", "P", "k", "2"s, "\xEF\xBB\xBF[P]\r\nk=2\r\n"},
    {"CommentsAndUserOverridesSurvive",
     "; my setup\n[Off]\nDemon horror = 500 ; tuned\n#old=1\n[Parameters]\nbasewall=1\nnote\n", "Parameters",
     "basewall", "2"s, "; my setup\n[Off]\nDemon horror = 500 ; tuned\n#old=1\n[Parameters]\nbasewall=2\nnote\n"},
    {"KeyBeforeSectionsLeftAlone", "k=1\n[P]\n", "P", "k", "2"s, "k=1\n[P]\nk=2\n"},
    {"NulLineLeftAlone", "[P]\nk=1\0\nz=0\n"s, "P", "k", "2"s, "[P]\nk=1\0\nz=0\nk=2\n"s},
    {"CommentedKeyLeftAlone", "[P]\n;k=1\n", "P", "k", "2"s, "[P]\n;k=1\nk=2\n"},
    {"ValueCutAtLineBreak", "[P]\n", "P", "k", "a\r\n[X]"s, "[P]\nk=a\n"},
    // Values a bare write would lose a part of: the blanks at their ends, their own quotes.
    {"BlankEdgesKeptInQuotes", "[P]\nk=1\n", "P", "k", " 5\t"s, "[P]\nk=\" 5\t\"\n"},
    {"QuotedValueQuotedAgain", "[P]\n", "P", "k", "'7'"s, "[P]\nk=\"'7'\"\n"},
    {"UnmatchedQuotesWrittenBare", "[P]\n", "P", "k", "\"7'"s, "[P]\nk=\"7'\n"},
};

class Write : public testing::TestWithParam<WriteRow> {};

TEST_P(Write, ChangesOnlyWhatItMust)
{
    const WriteRow &row = GetParam();
    IniDocument document(row.before);
    // get_if gives null when the row holds a number, which sends it to the other branch.
    if (const auto *text = std::get_if<std::string>(&row.value))
        document.WriteString(row.section, row.key, *text);
    else
        document.WriteInteger(row.section, row.key, std::get<std::int32_t>(row.value));
    // The whole file is compared, so a change to any byte outside the written value or added lines
    // fails too.
    EXPECT_EQ(document.Serialise(), row.after);
    // What was written reads back from the new bytes: text up to a line break, numbers in decimal.
    const std::string written = std::holds_alternative<std::string>(row.value)
        ? std::get<std::string>(row.value)
        : std::to_string(std::get<std::int32_t>(row.value));
    // Reading the expected bytes ties the two halves of the rules together: whatever writing adds,
    // such as quotes around " 5\t", reading must take off again. For "a\r\n[X]" the comparison
    // stops at "a"; without a line break the search gives npos and substr keeps the whole text.
    EXPECT_EQ(IniDocument(row.after).ReadString(row.section, row.key, "dflt"),
              written.substr(0, written.find_first_of("\r\n")));
}

INSTANTIATE_TEST_SUITE_P(Rows, Write, testing::ValuesIn(kWriteRows), [](const auto &info) { return info.param.name; });

// Bytes that are read and written back untouched.

struct RoundTripRow {
    std::string name;
    std::string bytes;
};

void PrintTo(const RoundTripRow &row, std::ostream *out)
{
    *out << row.name;
}

// These texts are hard to rebuild from parsed lines: different line ends side by side, a last line
// without an end, NUL and non-ASCII bytes, and the first two bytes of a byte order mark without
// the third.
const std::vector<RoundTripRow> kRoundTripRows = {
    {"Empty", ""},
    {"MixedEndsAndCrBeforeCrLf", "[A]\r\r\na=1\n\rb=2\r\n\n"},
    {"TrailingLoneCr", "[A]\na=1\r"},
    {"NulBytesAndHighBytes", "\0[A]\n\xFF\xFE=\0\n\x80"s},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF"},
    {"PartialByteOrderMark", "\xEF\xBB[A]\n"},
    {"OnlyLineEnds", "\n\r\n\r\r"},
    {"LongLine", std::string(100000, '=') + "\n[" + std::string(100000, 'a')},
};

class RoundTrip : public testing::TestWithParam<RoundTripRow> {};

TEST_P(RoundTrip, KeepsEveryByte)
{
    // No write comes between, so this holds only if the document keeps each line end and odd byte
    // as it found them.
    EXPECT_EQ(IniDocument(GetParam().bytes).Serialise(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundTrip, testing::ValuesIn(kRoundTripRows),
                         [](const auto &info) { return info.param.name; });

// Many sections and keys in any order, names repeated in other cases, and writes between the
// reads: every read gives what the reading rules, walked line by line, give; and a document
// written to gives the same reads as one read afresh from its bytes.

std::string Lower(std::string_view text)
{
    // Only A to Z change, whatever the locale; other bytes, those above 127 included, stay as they
    // are.
    std::string lower(text);
    for (char &c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// Returns a view into the caller's text, valid only as long as that text is. Only blanks and tabs
// are dropped.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Without this return a blank text would reach substr with npos as its start, which throws.
    if (first == std::string_view::npos)
        return {};
    // For "  ab " the first kept place is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The rules for the lines these texts hold ("\n" ends, no quotes, no NUL bytes); the names asked
// for are trimmed as the file's are.
std::string ByTheRules(std::string_view text, std::string_view section, std::string_view key)
{
    section = Trimmed(section);
    key = Trimmed(key);
    std::optional<std::string> current;
    // inFirst says that the current line belongs to the first section of the wanted name;
    // sectionSeen stays true once that section has been met, so a later one of the same name is
    // not entered.
    bool inFirst = false, sectionSeen = false;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may have no end; find then gives npos, and the minimum brings it back to
        // the size of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::string_view trimmed = Trimmed(line);
        // Comments are passed over before the search for '=', as ";k=1" would otherwise look like
        // a key.
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        if (trimmed[0] == '[') {
            // In "[ab]" the bracket is at 3, so two characters are taken after the first. Without
            // a closing bracket, npos - 1 is a huge count that substr cuts to the end of the line,
            // so "[ab" also names ab.
            const std::string_view name = Trimmed(trimmed.substr(1, trimmed.find(']') - 1));
            // Each header decides afresh, so any other section ends the one being read. The order
            // of these two statements matters: updating sectionSeen first would keep even the
            // first match from being entered.
            inFirst = !sectionSeen && Lower(name) == Lower(section);
            sectionSeen = sectionSeen || inFirst;
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        // Splitting at the first '=' leaves later ones in the value. Returning at once makes the
        // first of repeated keys win, and keys above any header never match because inFirst starts
        // false.
        if (inFirst && equals != std::string_view::npos && Lower(Trimmed(trimmed.substr(0, equals))) == Lower(key))
            return std::string(Trimmed(trimmed.substr(equals + 1)));
    }
    return "dflt";
}

// Plays random texts and writes against two references: the slow line-by-line walk above and a
// document built anew from the same bytes. A document that kept stale knowledge of its sections or
// keys after a write would disagree with one of them.
TEST(IndexedReads, AgreeWithTheRulesWhateverTheOrder)
{
    // Nine spellings of only five names once case and outer blanks are ignored, so duplicates and
    // near misses come up often.
    const char *const names[] = {"a", "A", "b", "Ab", "ab ", " AB", "Parameters", "parameters", "c d"};
    // The percent sign marks where a name goes. The lines include headers with no closing bracket,
    // empty values, commented keys, a blank line and a name without '='.
    const char *const lines[] = {"[%]", "[ % ]", "[%", "%=1", " % = two ", "%=", ";%=3", "#%=4", "", "%"};
    std::uint32_t seed = 7;
    const auto pick = [&](std::size_t count) {
        // The upper half of the state is used because the low bits of such a generator repeat
        // after a few steps. The count must not be 0, as it is the divisor.
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>(seed >> 16) % count;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Up to 39 lines, and sometimes none, so the empty text is tried as well.
        for (std::size_t i = 0, count = pick(40); i < count; ++i) {
            std::string line = lines[pick(std::size(lines))];
            // The blank line has no place for a name, and replacing at npos would throw.
            if (const std::size_t place = line.find('%'); place != std::string::npos)
                line.replace(place, 1, names[pick(std::size(names))]);
            text += line + "\n";
        }
        // The same document lives through all eight writes, so anything it remembers from earlier
        // reads and writes is put to the test.
        IniDocument document(text);
        for (int write = 0; write < 8; ++write) {
            // All 81 pairs are read before each write, so the write meets a document that has
            // already answered lookups, including those for names it lacks.
            for (const char *section : names)
                for (const char *key : names)
                    ASSERT_EQ(document.ReadString(section, key, "dflt"), ByTheRules(text, section, key))
                        << "[" << section << "] " << key << " in\n"
                        << text;
            // Each write has its own value, so a read that returns an older one shows. The values
            // have no blanks or quotes, which keeps the files within what the line-by-line walk
            // understands.
            const std::string value = "w" + std::to_string(write);
            document.WriteString(names[pick(std::size(names))], names[pick(std::size(names))], value);
            // Taking the new bytes as the text lets the next pass walk the rules over what the
            // write produced.
            text = document.Serialise();
            // Nothing is carried over into this document, so a difference points to what the
            // written one kept. It also checks the eighth write, after which the walk is not run
            // again.
            const IniDocument afresh(text);
            for (const char *section : names)
                for (const char *key : names)
                    ASSERT_EQ(document.ReadString(section, key, "dflt"), afresh.ReadString(section, key, "dflt"))
                        << "[" << section << "] " << key << " after a write, in\n"
                        << text;
        }
    }
}

}  // namespace
