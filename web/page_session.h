#pragma once
// The calculator's session behind the page's controls: the form and pictures the page draws, the
// settings files in a folder, the messages to show, started as the window starts. The page's
// module runs one in the browser; the page writer runs one on no files, to write the first result
// into the page.

#include "calculator/messages.h"
#include "calculator/player_tools.h"
#include "calculator/session.h"
#include "settings/profile_file.h"
#include "web/page_form.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PageSession {
    explicit PageSession(const std::filesystem::path &settingsFolder);
    PageSession(const PageSession &) = delete;
    PageSession &operator=(const PageSession &) = delete;

    // The window's design, the load of the folder's files and the first activation, with the decimal
    // separator of `locale`, the browser's language ("de-DE"). The design marks every control
    // changed: the page draws them all once.
    void Start(std::string_view locale);
    // What changed since the last call, as the page draws it: a Change of web/page.d.ts.
    std::string Changes();

    const std::filesystem::path folder;
    PageForm form;
    PagePictures pictures;
    ProfileFile settings;
    ProfileFile custom;
    CalculatorSession session{form, pictures, settings, custom};
    std::vector<MessageLines> messages;
    SetupSteps steps;                      // the setups before and after the player's tools replaced them
    std::map<int, std::uint64_t> typedAt;  // each field's last typing, in the steps' order
    Translate translate;                   // the page's language; none words the English
};

// `message` without `folder`'s path before the files it names: the files live in the browser, not
// in a folder the player knows, so a message names them alone.
MessageLines WithoutFolder(MessageLines message, const std::filesystem::path &folder);

// A picture of the catalogue (a design's .bmp name) as the page's file beside it.
std::string PagePicture(std::string_view picture);
