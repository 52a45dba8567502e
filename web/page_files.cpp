// The page's files, kept in the module's memory by their paths in place of the disk's: options.ini
// and custom.ini in /settings, which the page fills from the browser's storage and takes back
// after each save, and the files the player picks for an import or an open. The module thus
// needs no file system of the browser's runtime.

#include "engine/error.h"
#include "settings/file_store.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <system_error>

namespace {

std::map<std::string, std::string, std::less<>> files;

}  // namespace

FileContents ReadFileContents(const std::filesystem::path &path, std::uintmax_t cap)
{
    FileContents contents;
    const auto found = files.find(path.string());
    if (found == files.end())
        return contents;
    contents.exists = true;
    if (found->second.size() > cap) {
        contents.failure = std::generic_category().message(EFBIG);
        contents.tooLarge = true;
        return contents;
    }
    contents.bytes = found->second;
    contents.notText = IsUtf16Text(contents.bytes);
    return contents;
}

void RewriteFile(const std::filesystem::path &path, const std::function<std::string(const std::string &)> &rewrite)
{
    const FileContents old = ReadFileContents(path, std::numeric_limits<std::uintmax_t>::max());
    // A file that is no 8-bit text keeps its keys, as on disk.
    if (old.notText)
        throw CalcError(Message{MessageId::UnableToWrite, {path.string()}});
    std::string bytes = rewrite(old.bytes);
    files[path.string()] = std::move(bytes);
}

extern "C" {

// Room for a file of `size` bytes at `path`, which the page fills (web/module_files.js).
EMSCRIPTEN_KEEPALIVE char *page_file_room(const char *path, double size)
{
    std::string &bytes = files[path];
    bytes.assign(static_cast<std::size_t>(size), '\0');
    return bytes.data();
}

// The size of the file at `path`; -1 when there is none.
EMSCRIPTEN_KEEPALIVE double page_file_size(const char *path)
{
    const auto found = files.find(std::string_view(path));
    return found == files.end() ? -1 : static_cast<double>(found->second.size());
}

// The file's bytes, until the next change of the files.
EMSCRIPTEN_KEEPALIVE const char *page_file_bytes(const char *path)
{
    const auto found = files.find(std::string_view(path));
    return found == files.end() ? nullptr : found->second.data();
}

EMSCRIPTEN_KEEPALIVE void page_remove_file(const char *path)
{
    files.erase(std::string(path));
}

}  // extern "C"
