/*
 * Reads a file whole and replaces one by way of a temporary file in the same folder, so the rename
 * stays within one folder. A replacement resolves the target, creates the temporary file, copies
 * the old permission bits, writes, flushes, closes and renames, in that order. The first failing
 * step decides the error, and the temporary file is then removed.
 */
#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/text_util.h"

namespace ms {
namespace {

UserMessage ReadError(const std::string& path, int error)
{
    return ErrorMessage(StrPrintf("Could not read the file \"%s\": %s.", path.c_str(), std::strerror(error)));
}

UserMessage WriteError(const std::string& path, int error)
{
    return ErrorMessage(StrPrintf("Could not write the file \"%s\": %s. The file was left unchanged.", path.c_str(),
                                  std::strerror(error)));
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    // A write may take fewer bytes than asked: if 60 of 100 go out, the next call starts at offset
    // 60 with 40 left.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // No progress without an error would loop forever, and errno needs a value for the
        // caller's message.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file that really gets replaced: the target of a symbolic link.
std::string ResolvedTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a temporary file beside `target`; -1 with errno set on failure.
int CreateTemporary(const std::string& target, std::string& tempPath)
{
    // The process id separates processes and the counter separates calls within one, also across
    // threads.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = StrPrintf("%s/.%s.tmp-%ld-%u", FolderOf(target).c_str(), FileNameOnly(target).c_str(),
                             static_cast<long>(::getpid()), counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; after 100 of them errno is still EEXIST
        // for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Flushes the directory entry, so the rename itself survives a crash. Failures are ignored because
// the new file is already in place.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<UserMessage> ReadWholeFile(const std::string& path, std::string& bytes, bool& missing)
{
    bytes.clear();
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
            return std::nullopt;
        }
        return ReadError(path, errno);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may change errno.
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return ReadError(path, error);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return std::nullopt;
}

std::optional<UserMessage> ReplaceFileAtomically(const std::string& path, const std::string& bytes)
{
    const std::string target = ResolvedTarget(path);
    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath);
    if (fd < 0) return WriteError(path, errno);

    struct stat existing {};
    // Done before the rename, so the new file never appears under the target's name with other
    // permissions.
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);

    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : (errno != 0 ? errno : EIO);
    // Close can report a late write error; an earlier error is kept because it is the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return WriteError(path, error);
    }
    SyncFolder(FolderOf(target));
    return std::nullopt;
}

}  // namespace ms
