#pragma once
// Low-level file steps shared by every writer and reader of user files: opening only what is a
// regular file, writing all of a buffer, and flushing the folder that holds a renamed or removed
// name.

#include <cstdint>
#include <string>
#include <string_view>

namespace ms {

// Opens `path` with `flags` only when it names a regular file. A FIFO, socket, device or folder
// is refused before anything could block on it (opening a FIFO for reading waits for a writer
// for ever). Returns the descriptor, or -1 with errno set: EISDIR for a folder, EINVAL for the
// other kinds.
// `size` (when given) receives the file's length as it was opened.
int OpenRegularFile(const std::string& path, int flags, uint64_t* size = nullptr);

// True when `path` exists and is not a regular file (following links), so a writer can refuse
// to replace a FIFO or device by its name.
bool ExistsAsNonRegularFile(const std::string& path);

// Writes every byte at `offset`, retrying short writes; false with errno set on failure.
bool WriteAllAt(int fd, std::string_view bytes, uint64_t offset);

// The folder that holds `path`, as open() takes it: "." for a bare name.
std::string OpenableFolderOf(const std::string& path);

// Flushes the folder of `path` so a rename or removal there survives a power cut. Best effort:
// false when the folder could not be flushed.
bool SyncFolderOf(const std::string& path);

}  // namespace ms
