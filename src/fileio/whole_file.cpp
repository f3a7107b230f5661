/*
 * Reads a file completely into memory, and replaces one so that its name leads to either the old
 * content or the new, not to a half-written mix. Writing goes through a temporary file that is
 * filled, flushed, closed and then renamed over the target; this order is what protects the old
 * content.
 */
#include "fileio/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/text_util.h"
#include "fileio/regular_file.h"

namespace ms {
namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure, since retrying it could loop for ever.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writing through a link replaces the file it names, not the link itself.
std::string FinalTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A hidden temporary file beside `target`, so the rename stays within one
// file system; -1 with errno set on failure.
int CreateTemporaryBeside(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id separates programs and the atomic counter separates threads and calls, so
        // two writers of one target get different names.
        temporary = StrPrintf("%s/.%s.tmp-%ld-%u", OpenableFolderOf(target).c_str(), FileNameOnly(target).c_str(),
                              static_cast<long>(::getpid()), counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt; O_EXCL reports it rather than
        // opening that file.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, int* error)
{
    int ignored = 0;
    // Lets the code below store an error without testing for null.
    int& failure = error ? *error : ignored;
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        failure = errno;
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // Only a hint: the loop reads to the end even if the file has grown since.
    if (ok) bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            failure = errno;
        }
        if (got <= 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

FileWriteResult WriteFileWhole(const std::string& path, std::string_view bytes)
{
    const std::string target = FinalTarget(path);
    // Renaming over a FIFO or a device would silently put a file in its place.
    if (ExistsAsNonRegularFile(target)) return {FileWriteStatus::WriteFailed, EINVAL};
    std::string temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) return {FileWriteStatus::CannotCreate, errno};

    struct stat old {};
    // The rename brings in a new file, so the old permissions are copied first. A new target keeps
    // the default mode.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // Flushed before the rename, or a power cut could leave the name on incomplete data.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close can change errno.
    int error = ok ? 0 : errno;
    // Close can report a late write error, but an earlier error takes precedence.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        // The target still has its old content here.
        return {FileWriteStatus::WriteFailed, error};
    }
    // The result is ignored because the new file is already in place.
    SyncFolderOf(target);
    return {};
}

}  // namespace ms
