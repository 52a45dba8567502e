#pragma once
// A setup file: any file in the options.ini format, so that every options.ini opens as a setup
// and every setup file serves as an options.ini. In flows a path; out flows the whole file held in
// memory, or why it is no setup, before anything of it is applied. A file is a setup when it holds
// at least one section of the stored setup; one with some bad values is still a setup and loads
// like an options.ini with the same messages.

#include "engine/error.h"
#include "settings/ini_document.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct SetupFileReading {
    std::optional<IniDocument> setup;  // the file's text, when it is a setup
    std::optional<Message> problem;    // why it is none: missing, unreadable, too large, foreign
};

// The largest file read as a setup: a generous multiple of any file the save writes, so that a
// film or a disc image picked by mistake is refused before it is read into memory.
inline constexpr std::uintmax_t kMaxSetupFileBytes = 4u << 20;

SetupFileReading ReadSetupFile(const std::filesystem::path &path);

// Whether a document holds any section of the stored setup.
bool HoldsSetup(const IniDocument &document);
