/*
 * Opens, writes and flushes through POSIX calls, telling failure by the return value and leaving
 * the reason in errno. OpenRegularFile hands out a descriptor the caller must close, and
 * WriteAllAt can fill it by offset. After a rename or removal, SyncFolderOf flushes the folder
 * that OpenableFolderOf derives from the path.
 */
#include "fileio/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ms {

int OpenRegularFile(const std::string& path, int flags, uint64_t* size)
{
    // O_NONBLOCK only for the open itself: it keeps a FIFO from blocking until it has been seen
    // for what it is.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Chosen before close, which may itself change errno.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The type is settled, so later reads and writes go back to blocking.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (size) *size = static_cast<uint64_t>(info.st_size);
    return fd;
}

bool ExistsAsNonRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool WriteAllAt(int fd, std::string_view bytes, uint64_t offset)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and retrying it could loop for ever.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

std::string OpenableFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a.txt" would cut to an empty name, so the root is named; "a/b.txt" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolderOf(const std::string& path)
{
    const int fd = ::open(OpenableFolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace ms
