#pragma once
// Whole-file reading and writing for the program's own text files (cue
// lists, cue sheets, settings). A file is replaced by writing a temporary
// file beside it, flushing it to disk and renaming it over the old one, so a
// save that fails half-way leaves the previous file as it was.

#include <optional>
#include <string>
#include <string_view>

namespace ms {

// The bytes of a regular file, or nothing when it cannot be opened or read;
// then `error` (when given) receives the errno, ENOENT for a missing file.
std::optional<std::string> ReadWholeFile(const std::string& path, int* error = nullptr);

enum class FileWriteStatus { Written, CannotCreate, WriteFailed };

struct FileWriteResult {
    FileWriteStatus status = FileWriteStatus::Written;
    int error = 0;  // errno of the failing call

    bool ok() const { return status == FileWriteStatus::Written; }
};

// Replaces (or creates) `path` with `bytes`. An existing file keeps its
// permission bits; a symbolic link keeps pointing at the file it names.
FileWriteResult WriteFileWhole(const std::string& path, std::string_view bytes);

}  // namespace ms
