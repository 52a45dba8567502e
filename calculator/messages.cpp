/*
 * Turns message ids and their parts into the words shown to the user. An id selects a catalogue
 * entry, the entry's English is translated where allowed, the parts fill its placeholders, and
 * lines are joined into one text. Without a translator the same functions give the English, which
 * MessageRule uses to tell complaints apart, so a change of wording here also changes what it
 * compares.
 */
#include "calculator/messages.h"

#include <array>
#include <cstddef>

namespace {

using enum MessageId;

// The order is that of the enum, because lookups use the id as an index. The flag says whether the
// text goes through the translator; entries with false are shown in English in every language.
// QT_TRANSLATE_NOOP only marks a literal for Qt's translation tools and leaves its value alone, so
// the lookup happens later, in TextOf.
constexpr std::array kCatalogue{
    MessageEntry{NotInteger, "'%1' is not a valid integer value", false},
    MessageEntry{NotReal, "'%1' is not a valid floating point value", false},
    MessageEntry{NotCount, QT_TRANSLATE_NOOP("Messages", "'%1' is not a valid count (0 to 2147483647)"), true},
    MessageEntry{ResultTooLarge, QT_TRANSLATE_NOOP("Messages", "A result is too large to show"), true},
    MessageEntry{CastleTooLarge, QT_TRANSLATE_NOOP("Messages", "The castle values are too large to calculate"), true},
    MessageEntry{WaveTooLarge, QT_TRANSLATE_NOOP("Messages", "The values of wave %1 are too large to calculate"), true},
    MessageEntry{SearchStopped, QT_TRANSLATE_NOOP("Messages", "The search was stopped"), true},
    MessageEntry{NoSuchWave, QT_TRANSLATE_NOOP("Messages", "There is no wave %1"), true},
    MessageEntry{CannotRead, QT_TRANSLATE_NOOP("Messages", "Cannot read %1: %2"), true},
    MessageEntry{NotPlainText, QT_TRANSLATE_NOOP("Messages", "%1 is not a plain text settings file"), true},
    MessageEntry{TooLargeForSetup, QT_TRANSLATE_NOOP("Messages", "%1 is too large to be a setup file"), true},
    // %2: the setup's sections but the last, joined by ", "; %3: the last.
    MessageEntry{NotSetupFile, QT_TRANSLATE_NOOP("Messages", "%1 is not a setup file: it has no section %2 or %3"),
                 true},
    MessageEntry{UnableToWrite, "Unable to write to %1", false},
    MessageEntry{CannotOpenFile, QT_TRANSLATE_NOOP("Messages", "Cannot open file %1"), true},
    MessageEntry{NoLongerListed, QT_TRANSLATE_NOOP("Messages", "It is no longer listed among the recent setups"), true},
    MessageEntry{SetupNotKept, QT_TRANSLATE_NOOP("Messages", "The setup will not be kept when the calculator closes"),
                 true},
    MessageEntry{NoPictureFolder, QT_TRANSLATE_NOOP("Messages", "No img folder with the calculator's pictures in:"),
                 true},
    MessageEntry{RebuildPictures, QT_TRANSLATE_NOOP("Messages", "Build the pictures again or reinstall the calculator"),
                 true},
    MessageEntry{LinkDamaged,
                 QT_TRANSLATE_NOOP("Messages", "The setup link is damaged: it holds no setup this calculator can read"),
                 true},
    // %1: the link's length; %2: the most a link may have.
    MessageEntry{
        LinkTooLong,
        QT_TRANSLATE_NOOP("Messages", "The setup link is too long: it has %1 characters, a setup link at most %2"),
        true},
    // %1: the link's version; %2: the version this calculator reads.
    MessageEntry{LinkNewer,
                 QT_TRANSLATE_NOOP("Messages",
                                   "The setup link was made by a newer version of the calculator (link version "
                                   "%1, this one reads version %2): open it with a newer calculator"),
                 true},
    MessageEntry{SetupTooLongForLink,
                 QT_TRANSLATE_NOOP("Messages",
                                   "The setup is too long for a link: it needs %1 characters, a setup link at "
                                   "most %2. Save it as a setup file to send it"),
                 true},
    // %1: the link's version; %2: the version this calculator reads.
    MessageEntry{LinkOlder,
                 QT_TRANSLATE_NOOP("Messages",
                                   "The setup link was made by an earlier version of the calculator (link version %1, "
                                   "this one reads version %2), whose links cannot be checked for damage: ask its "
                                   "sender for a new link"),
                 true},
};

// Each id's entry sits at its id's place, so a lookup is an index and a new id without an entry
// does not compile.
constexpr bool InIdOrder()
{
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].id) != i)
            return false;
    // The loop sees only the entries that are there, so a catalogue that had lost its last ones
    // would still pass it. Naming the final id closes that gap, and this name has to move on when
    // an id is appended to the enum.
    return kCatalogue.back().id == LinkOlder;
}
static_assert(InIdOrder(), "one catalogue entry per MessageId, in the enum's order");

}  // namespace

std::span<const MessageEntry> MessageCatalogue()
{
    return kCatalogue;
}

const MessageEntry &EntryOf(MessageId id)
{
    // There is no range check: the assertion above vouches for the table's order, and the id has
    // to be one of the enum's named values.
    return kCatalogue[static_cast<std::size_t>(id)];
}

std::string TextOf(const Message &message, const Translate &translate)
{
    const MessageEntry &entry = EntryOf(message.id);
    // Translation comes before filling, because the translator knows the text with its
    // placeholders, not with a user's values in it. NoSuchWave with the part 3 is looked up as
    // "There is no wave %1" and only then becomes "There is no wave 3".
    return Filled(entry.translated ? Translated(translate, kMessagesContext, entry.english)
                                   : std::string(entry.english),
                  message.parts);
}

bool EndsWithStop(const MessageLine &line)
{
    // A line can refuse the stop outright; MessageRule does so to see whether a complaint ends
    // with its subject.
    if (!line.stop)
        return false;
    // The decision is made on the English even when the line is shown in another language, so a
    // line takes its stop in all languages or in none.
    const std::string english = line.lead + (line.message ? TextOf(*line.message) : std::string());
    // ShownMessage is used only as a test here: a result longer than the text it was given means
    // that a stop belongs at the end.
    return ShownMessage(english).size() > english.size();
}

std::string TextOf(const MessageLine &line, const Translate &translate)
{
    std::string text = line.lead;
    // The lead goes in as it stands, since it holds text such as a file name or an exception's own
    // words; only the message part is translated.
    if (line.message)
        text += TextOf(*line.message, translate);
    if (EndsWithStop(line))
        text += '.';
    return text;
}

std::string TextOf(const MessageLines &lines, const Translate &translate)
{
    std::string text;
    // Comparing addresses finds the first line, even if a later one has equal contents. The break
    // goes before every line but that one, so two lines give one break and none trails at the end.
    // An empty list never enters the loop, so front() is not called on it and the result is empty.
    for (const MessageLine &line : lines)
        text.append(&line == &lines.front() ? "" : "\n").append(TextOf(line, translate));
    return text;
}
