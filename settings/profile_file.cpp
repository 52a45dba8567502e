/*
 * Reads and rewrites one settings file through an IniDocument. A read is answered from m_held when
 * a ReadOnce scope has filled it, otherwise from a fresh Load() that is dropped after the one
 * answer. Both single writes go through Update(), which also refreshes m_held, so reads later in
 * the scope see them.
 */
#include "settings/profile_file.h"

#include "settings/file_store.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/error.h"

std::optional<Message> ReadingProblem(const FileContents &contents, const std::filesystem::path &path)
{
    if (contents.notText)
        return Message{MessageId::NotPlainText, {FullPath(path)}};
    if (!contents.failure.empty())
        return Message{MessageId::CannotRead, {FullPath(path), contents.failure}};
    return std::nullopt;
}

std::string FullPath(const std::filesystem::path &path)
{
    // The error_code overload does not throw; on failure the path is shown as given. Normalising
    // works on the text alone: /a/b/../c becomes /a/c, with symbolic links left unresolved.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return (error ? path : full.lexically_normal()).string();
}

ProfileFile::ProfileFile(std::filesystem::path path, std::uintmax_t cap) : m_path(std::move(path)), m_cap(cap) {}

ProfileFile::Reading ProfileFile::Load() const
{
    FileContents contents = ReadFileContents(m_path, m_cap);
    if (std::optional<Message> problem = ReadingProblem(contents, m_path))
        return {IniDocument(), std::move(problem)};
    return {IniDocument(std::move(contents.bytes)), std::nullopt};
}

// Only the scope that finds m_held empty fills it and later clears it, so an inner scope must end
// before the outer one.
ProfileFile::ReadOnce::ReadOnce(const ProfileFile &file) : m_file(file), m_holds(!file.m_held)
{
    if (m_holds)
        m_file.m_held = m_file.Load();
}

ProfileFile::ReadOnce::~ReadOnce()
{
    if (m_holds)
        m_file.m_held.reset();
}

std::optional<Message> ProfileFile::ReadProblem() const
{
    return m_held ? m_held->problem : Load().problem;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    if (m_held)
        return m_held->document.ReadString(section, key, fallback);
    return Load().document.ReadString(section, key, fallback);
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    if (m_held)
        return m_held->document.ReadInteger(section, key, fallback);
    return Load().document.ReadInteger(section, key, fallback);
}

IniDocument ProfileFile::Document() const
{
    return m_held ? m_held->document : Load().document;
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Update([&](IniDocument &document) { document.WriteString(section, key, value); });
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    Update([&](IniDocument &document) { document.WriteInteger(section, key, value); });
}

void ProfileFile::Update(const std::function<void(IniDocument &)> &edits)
{
    IniDocument document;
    // The edits work on the bytes RewriteFile() passes in, not on m_held. The document is declared
    // outside the callback so that it can become the held reading afterwards.
    RewriteFile(m_path, [&](const std::string &old) {
        document = IniDocument(old);
        edits(document);
        return document.Serialise();
    });
    // Reached only when RewriteFile() returned; after an exception the held reading stays as it
    // was. A successful write also clears any problem held.
    if (m_held)
        *m_held = {std::move(document), std::nullopt};
}

SmallFileReading ReadSmallFile(const std::filesystem::path &path, std::uintmax_t cap)
{
    FileContents contents = ReadFileContents(path, cap);
    // Unlike ReadingProblem(), this looks at the failure alone and does not ask notText.
    if (!contents.failure.empty())
        return {{}, Message{MessageId::CannotRead, {FullPath(path), contents.failure}}};
    return {std::move(contents.bytes), std::nullopt};
}
