#include "files/path_text.h"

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
    if (name.empty() || name.front() == '/') return name;
    return FolderOf(reference) + name;
}

}  // namespace ms
