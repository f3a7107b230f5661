#pragma once
// File name arithmetic on byte-string paths ('/' separates folders). Only the
// file name part can hold an extension: a dot in a folder name never counts.

#include <string>

namespace ms {

// The folder part with its trailing '/', or empty when the path has none.
std::string FolderOf(const std::string& path);
// From the last dot of the file name part on, dot included; empty when the
// name has no dot.
std::string ExtensionOf(const std::string& path);
// The path with its extension replaced by `extension` (which brings its own
// dot), or with `extension` appended when it has none.
std::string ReplaceExtension(const std::string& path, const std::string& extension);
// The file name part without its extension.
std::string BaseNameOf(const std::string& path);
// `path` made absolute against the current folder, once, before anything changes that folder.
// "." components are dropped; ".." ones are kept, since a folder link makes them mean something
// other than the text before them.
std::string AbsolutePath(const std::string& path);
// `name` as it stands when absolute, else placed in the folder of `reference`.
std::string ResolveAgainstFolderOf(const std::string& reference, const std::string& name);

}  // namespace ms
