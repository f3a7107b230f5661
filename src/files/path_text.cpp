/*
 * Cuts paths at two offsets, the start of the file name and the start of its extension, so folder,
 * base name and extension joined again give the path. AbsolutePath alone asks the file system
 * library.
 */
#include "files/path_text.h"

#include <filesystem>
#include <system_error>

namespace ms {
namespace {

size_t NameStart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionStart(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    // In "a.b/c" the dot lies before the name, so the extension starts at the end and is empty. A
    // leading dot counts: ".cue" is all extension, with an empty base name.
    return dot == std::string::npos || dot < NameStart(path) ? path.size() : dot;
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    return path.substr(0, NameStart(path));
}

std::string ExtensionOf(const std::string& path)
{
    return path.substr(ExtensionStart(path));
}

std::string ReplaceExtension(const std::string& path, const std::string& extension)
{
    return path.substr(0, ExtensionStart(path)) + extension;
}

std::string BaseNameOf(const std::string& path)
{
    const size_t start = NameStart(path);
    return path.substr(start, ExtensionStart(path) - start);
}

std::string ResolveAgainstFolderOf(const std::string& reference, const std::string& name)
{
    // An empty name stays empty instead of turning into the folder itself.
    if (name.empty() || name.front() == '/') return name;
    return FolderOf(reference) + name;
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty()) return path;
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) return path;
    std::filesystem::path tidy;
    // "/a/./b/" is rebuilt as "/a/b/" and loses its last slash below; "/" alone is kept.
    for (const auto& part : absolute)
        if (part != ".") tidy /= part;
    std::string text = tidy.string();
    // A trailing separator stands for an empty last component; keep the name a file name.
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace ms
