#pragma once
// The catalogue of the calculator's messages: for each MessageId (engine/error.h) its English
// template, %1.. marking the parts a Message fills in. The command line prints the English; the
// window and the page look each template up in the translations (context kMessagesContext, the
// English template as the source text) and fill the parts in the same way. No Qt.

#include "calculator/wording.h"
#include "engine/error.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kMessagesContext = "Messages";

struct MessageEntry {
    MessageId id;
    std::string_view english;
    // False for the design's own conversion and write messages: they read the same in every
    // language, as the design words them.
    bool translated;
};

// Every entry, in the order of MessageId.
std::span<const MessageEntry> MessageCatalogue();
const MessageEntry &EntryOf(MessageId id);

// A message in the user's language: its entry's template looked up in kMessagesContext (when the
// entry is translated), its parts filled in.
std::string TextOf(const Message &message, const Translate &translate = {});
// The line's lead, its message and, when its English ends so, the full stop ShownMessage adds.
std::string TextOf(const MessageLine &line, const Translate &translate = {});
// The lines joined by "\n": the text of one message box.
std::string TextOf(const MessageLines &lines, const Translate &translate = {});
// Whether the line is shown with a "." after it, decided on its English in every language.
bool EndsWithStop(const MessageLine &line);

// The lines of a complaint of a single message.
inline MessageLines LinesOf(Message message)
{
    return {{{}, std::move(message)}};
}
