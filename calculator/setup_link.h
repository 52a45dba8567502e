#pragma once
// A setup as a link: the whole setup a setup file holds (FRONT included) written into an address's
// fragment, so that a setup sent from the window or the command line opens on the page of any
// device. In flows a setup (a setup file's text); out flows the fragment, and back again, or why a
// fragment is refused. The window, the command line and the page all read and write links here.
//
// The format, version 2: "s2=", a check, "_", then one token per key in the order below, joined
// by "_":
//   Parameters Troops, balance; the castle fields basewall .. castellangate as stored_setup.h lists
//   them; mnumber1..6, rnumber1..6, 1toolnumber1..6, 2toolnumber1..6, gatenumber1..6; slot1..5;
//   Tools type tooltype1..6, 2ndtooltype1..6, toolgatetype1..6; Off type mofftype1..6,
//   rofftype1..6; Def mdeftype, rdeftype; Parameters moat, gate, front; and last the decimal
//   separator the field texts were typed with.
// The check is the number of characters after it and its "_", in decimal, then "." and their
// CRC-32 as eight hex digits (0-9, A-F): a link cut anywhere, with a character changed, dropped,
// added or escaped again on its way (a "%" sent on as "%25") matches neither and is refused as
// damaged rather than opened as another setup.
// A token is the key's value as the file reads it: an empty token is "0" (most values are), "~" a
// key the setup does not hold (it then loads as a file without it does), "!" an empty value;
// anything else is the value with every byte but 0-9, A-Z, a-z, "." and "-" written as %XX.
// The field texts are the texts the fields hold, byte for byte, a text the calculation refuses
// included: a calculator whose separator differs turns only a number written with the link's
// separator into its own. The order is the format's: a new key goes into a new version, and a
// calculator refuses a version newer than its own rather than misread it. Version 1 links carried
// no check, so a cut one opened as another setup: they are refused with the reason.
// Options.ini's "Sample" carries nothing and stays out.

#include "engine/error.h"
#include "settings/ini_document.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kSetupLinkVersion = 2;
// The longest fragment made or read: an address of this size passes every browser and messenger,
// and a setup typed in the window's fields needs a fifth of it.
inline constexpr std::size_t kMaxSetupLinkLength = 2000;

struct SetupLinkMaking {
    std::string fragment;  // without the "#"; empty when the setup is too long for a link
    std::optional<Message> problem;
};

// The link's fragment for `setup`, a setup file's keys holding the field texts as the fields hold
// them, typed with the decimal `separator`.
SetupLinkMaking MakeSetupLink(const IniDocument &setup, std::string_view separator);

struct SetupLinkReading {
    std::optional<IniDocument> setup;  // the setup, when the fragment holds one
    std::string separator;             // the decimal separator its field texts were typed with
    std::optional<Message> problem;    // why it holds none: damaged, too long, from another version
};

// The setup a fragment holds (a leading "#" is allowed), or why it is refused. The setup then
// opens as a setup file does.
SetupLinkReading ReadSetupLink(std::string_view fragment);

// The page address a link made here starts with, as the build was told where the page is hosted;
// empty when it was not, and the window and the command line then give the fragment alone.
std::string_view SetupLinkAddress();

// The link a player sends: the page address and "#" with the fragment, or "#" and the fragment
// alone when no address is known.
std::string SetupLinkText(const std::string &fragment);
