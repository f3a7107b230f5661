/*
 * Saves the bytes a write is about to overwrite, so that an interrupted write to a WAV file can be
 * undone at a later start. A journal is built either from a RollbackJournal in memory or straight
 * from the open file, and both ways produce the same layout: fixed fields, then ranges each with a
 * header, then a digest of everything before it. It has to be in place under its real name before
 * the file is touched, and it has to stay there until the file is either completely written or
 * completely restored. Recovery reads and checks the journal, makes sure it belongs to the file,
 * applies it and only then removes it.
 */
#include "riff/rollback_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/text_util.h"
#include "fileio/regular_file.h"
#include "fileio/whole_file.h"
#include "riff/little_endian.h"

namespace ms {
namespace {

constexpr std::string_view kMagic = "MSRBJNL1";
// 8 magic bytes, four 64-bit fields and a 32-bit range count make 44 bytes, so with its digest a
// journal without ranges has 52. ParseJournal relies on this matching what AppendFixedFields
// writes.
constexpr size_t kFixedBytes = kMagic.size() + 4 * 8 + 4;
constexpr size_t kRangeHeaderBytes = 16;
constexpr size_t kDigestBytes = 8;

std::string TemporaryPathFor(const std::string& journalPath)
{
    return journalPath + ".tmp";
}

// The descriptor is closed even when the flush fails, and the first error is the one reported.
int SyncAndClose(int fd)
{
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// With lengths 1000 and 1400, a file of 1200 bytes fits and one of 1401 does not; the same holds
// when the write shortens the file.
bool LengthFits(const RollbackJournal& journal, uint64_t length)
{
    // Anywhere between the old and the new length: a write or an undo that was itself
    // interrupted can leave the file at any length in between.
    return length >= std::min(journal.OriginalLength, journal.NewLength) &&
           length <= std::max(journal.OriginalLength, journal.NewLength);
}

// Compares the start of the file as it would be after the undo, not as it is now, so a file with
// some saved ranges overwritten and others not, or already half restored, still matches.
bool BelongsToFile(int fd, const RollbackJournal& journal)
{
    const off_t length = ::lseek(fd, 0, SEEK_END);
    if (length < 0 || !LengthFits(journal, static_cast<uint64_t>(length))) return false;
    // Checked before the prefix is allocated, so the allocation is never larger than the file.
    if (static_cast<uint64_t>(length) < journal.PrefixLength) return false;
    std::string prefix(static_cast<size_t>(journal.PrefixLength), '\0');
    const ssize_t got = ::pread(fd, prefix.data(), prefix.size(), 0);
    if (got < 0 || static_cast<size_t>(got) != prefix.size()) return false;
    return RestoredPrefixDigest(std::move(prefix), journal.Saved) == journal.PrefixDigest;
}

// The magic and the fields before the saved ranges.
void AppendFixedFields(std::string& out, const JournalFields& fields, size_t rangeCount)
{
    out += kMagic;
    AppendLe64(out, fields.OriginalLength);
    AppendLe64(out, fields.NewLength);
    AppendLe64(out, fields.PrefixLength);
    AppendLe64(out, fields.PrefixDigest);
    AppendLe32(out, static_cast<uint32_t>(rangeCount));
}

void AppendRangeHeader(std::string& out, const FileRange& range)
{
    AppendLe64(out, range.Offset);
    AppendLe64(out, range.Length);
}

// Writes a journal's bytes in order through one fixed buffer, keeping the digest of all of them.
class JournalStream {
public:
    explicit JournalStream(int fd) : fd_(fd) { buffer_.reserve(kBufferBytes); }

    bool Append(std::string_view bytes)
    {
        // The buffer is emptied first when the new bytes would not fit, which keeps pieces smaller
        // than the buffer from making it grow.
        if (buffer_.size() + bytes.size() > kBufferBytes && !Flush()) return false;
        buffer_ += bytes;
        return true;
    }

    // The bytes `from` holds in `range`, read piece by piece into the buffer.
    bool AppendFrom(int from, const FileRange& range)
    {
        for (uint64_t done = 0; done < range.Length;) {
            // A full buffer must be flushed here: with no room left the piece would be 0 bytes and
            // the loop would not advance.
            if (buffer_.size() == kBufferBytes && !Flush()) return false;
            const size_t room = kBufferBytes - buffer_.size();
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(room, range.Length - done));
            const size_t at = buffer_.size();
            buffer_.resize(at + piece);
            const ssize_t got = ::pread(from, buffer_.data() + at, piece, static_cast<off_t>(range.Offset + done));
            // A short read means the file ends inside the range. It counts as a failure, because
            // the range header already written promises the full length.
            if (got < 0 || static_cast<size_t>(got) != piece) return SetFailed(got < 0 ? errno : EIO);
            done += piece;
        }
        return true;
    }

    // Appends the digest of everything before it and writes what is left.
    bool Finish()
    {
        // The flush brings the digest and the write position up to date. The digest is then
        // written directly, since passing it through the buffer would make it part of its own
        // input.
        if (!Flush()) return false;
        std::string digest;
        AppendLe64(digest, digest_);
        return WriteAllAt(fd_, digest, written_) || SetFailed(errno);
    }

    // Never 0, so a failure that left no errno cannot be taken for success by callers that return
    // this value.
    int Error() const { return error_ ? error_ : EIO; }

private:
    static constexpr size_t kBufferBytes = size_t{1} << 20;

    bool Flush()
    {
        // The running digest is the seed for the next piece, so the result does not depend on
        // where the pieces were split.
        digest_ = Digest64(buffer_, digest_);
        if (!WriteAllAt(fd_, buffer_, written_)) return SetFailed(errno);
        written_ += buffer_.size();
        buffer_.clear();
        return true;
    }

    bool SetFailed(int error)
    {
        error_ = error;
        return false;
    }

    int fd_;
    std::string buffer_;
    uint64_t written_ = 0;
    // The digest of no bytes is the default seed itself, so the stream starts where a one-shot
    // Digest64 over the whole journal starts.
    uint64_t digest_ = Digest64({});
    int error_ = 0;
};

// Writes the journal under a temporary name through `write` (which returns errno), flushes it,
// renames it into place and flushes the folder.
template <typename Write>
int SaveUnderTemporaryName(const std::string& journalPath, const Write& write)
{
    const std::string temporary = TemporaryPathFor(journalPath);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = write(fd);
    // The contents are flushed before the rename, so that the real name does not come to stand for
    // a journal whose bytes have not reached the disk.
    const int closeError = SyncAndClose(fd);
    if (error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), journalPath.c_str()) != 0) error = errno;
    if (error == 0 && !SyncFolderOf(journalPath)) error = errno ? errno : EIO;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

RecoveryResult Outcome(RecoveryOutcome outcome, std::string text = {})
{
    RecoveryResult result{outcome, std::nullopt};
    if (!text.empty()) result.Message = ErrorMessage(std::move(text));
    return result;
}

}  // namespace

std::string JournalPathFor(const std::string& wavPath)
{
    const std::string folder = OpenableFolderOf(wavPath);
    const std::string name = "." + FileNameOnly(wavPath) + ".marksmith-rollback";
    // A path without a slash gives the bare name, relative to the current folder. For the root
    // folder no second slash is added: "/a.wav" gives "/.a.wav" plus the suffix.
    return wavPath.find('/') == std::string::npos ? name : folder + (folder == "/" ? "" : "/") + name;
}

// Mixes in one byte at a time, wrapping at 64 bits. Digest64(b, Digest64(a)) therefore equals the
// digest of a followed by b, which JournalStream depends on.
uint64_t Digest64(std::string_view bytes, uint64_t seed)
{
    uint64_t hash = seed;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

uint64_t RestoredPrefixDigest(std::string prefix, const std::vector<SavedBytes>& saved)
{
    for (const SavedBytes& range : saved) {
        // Skips ranges wholly behind the prefix and also keeps the subtraction below from
        // wrapping. For a prefix of 100 bytes, a range of 20 at offset 90 contributes its first
        // 10.
        if (range.Offset >= prefix.size()) continue;
        const size_t count = std::min<size_t>(range.Bytes.size(), prefix.size() - range.Offset);
        std::memcpy(prefix.data() + range.Offset, range.Bytes.data(), count);
    }
    return Digest64(prefix);
}

std::string RenderJournal(const RollbackJournal& journal)
{
    // The journal holds the whole old cue data: one string of the right size, never regrown.
    size_t bytes = kFixedBytes + kDigestBytes;
    for (const SavedBytes& range : journal.Saved) bytes += kRangeHeaderBytes + range.Bytes.size();
    std::string out;
    out.reserve(bytes);
    AppendFixedFields(out, journal, journal.Saved.size());
    for (const SavedBytes& range : journal.Saved) {
        AppendRangeHeader(out, {range.Offset, range.Bytes.size()});
        out += range.Bytes;
    }
    AppendLe64(out, Digest64(out));
    return out;
}

std::optional<RollbackJournal> ParseJournal(std::string_view bytes)
{
    if (bytes.size() < kFixedBytes + kDigestBytes || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kDigestBytes);
    // The digest is checked before any field is used, so a truncated or altered journal is
    // normally rejected here.
    if (ReadLe64(bytes.data() + body.size()) != Digest64(body)) return std::nullopt;

    const char* p = body.data() + kMagic.size();
    RollbackJournal journal;
    journal.OriginalLength = ReadLe64(p);
    journal.NewLength = ReadLe64(p + 8);
    journal.PrefixLength = ReadLe64(p + 16);
    journal.PrefixDigest = ReadLe64(p + 24);
    const uint32_t count = ReadLe32(p + 32);
    size_t at = kFixedBytes;
    for (uint32_t i = 0; i < count; ++i) {
        if (body.size() - at < kRangeHeaderBytes) return std::nullopt;
        const uint64_t offset = ReadLe64(body.data() + at);
        const uint64_t length = ReadLe64(body.data() + at + 8);
        at += kRangeHeaderBytes;
        // Compared with what is left rather than by adding to the position, since a huge length
        // could wrap the sum.
        if (length > body.size() - at) return std::nullopt;
        journal.Saved.push_back({offset, std::string(body.substr(at, static_cast<size_t>(length)))});
        at += static_cast<size_t>(length);
    }
    // Bytes left over between the last range and the digest mean the count and the contents
    // disagree.
    if (at != body.size()) return std::nullopt;
    return journal;
}

int SaveJournal(const std::string& journalPath, const RollbackJournal& journal)
{
    return SaveUnderTemporaryName(journalPath,
                                  [&](int fd) { return WriteAllAt(fd, RenderJournal(journal), 0) ? 0 : errno; });
}

// Reads the old bytes from `fd` itself, so it must run before anything in those ranges is
// overwritten. Only one buffer of them is in memory at a time.
int SaveJournalFromFile(const std::string& journalPath, const JournalPlan& plan, int fd)
{
    return SaveUnderTemporaryName(journalPath, [&](int journalFd) {
        JournalStream stream(journalFd);
        std::string fields;
        AppendFixedFields(fields, plan, plan.Ranges.size());
        if (!stream.Append(fields)) return stream.Error();
        for (const FileRange& range : plan.Ranges) {
            std::string header;
            AppendRangeHeader(header, range);
            if (!stream.Append(header) || !stream.AppendFrom(fd, range)) return stream.Error();
        }
        return stream.Finish() ? 0 : stream.Error();
    });
}

// Can be repeated after an interruption: the same bytes go to the same places and the length is
// set outright. Setting the length last also cuts off whatever a longer new version left behind
// the original end.
int ApplyJournal(int fd, const RollbackJournal& journal)
{
    for (const SavedBytes& range : journal.Saved)
        if (!WriteAllAt(fd, range.Bytes, range.Offset)) return errno;
    if (::ftruncate(fd, static_cast<off_t>(journal.OriginalLength)) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Does not check that the journal belongs to the file, unlike RecoverInterruptedWrite; the caller
// must know that it does. A journal that does not parse gives EINVAL and leaves the file
// untouched.
int ApplySavedJournal(int fd, const std::string& journalPath)
{
    int readError = 0;
    const std::optional<std::string> bytes = ReadWholeFile(journalPath, &readError);
    if (!bytes) return readError ? readError : EIO;
    const std::optional<RollbackJournal> journal = ParseJournal(*bytes);
    return journal ? ApplyJournal(fd, *journal) : EINVAL;
}

// A journal that is already gone counts as removed.
int RemoveJournal(const std::string& journalPath)
{
    if (::unlink(journalPath.c_str()) != 0 && errno != ENOENT) return errno;
    // Best effort: a journal that reappears after a power cut takes the file back to its old state,
    // never to a broken one.
    SyncFolderOf(journalPath);
    return 0;
}

RecoveryResult RecoverInterruptedWrite(const std::string& wavPath, UnnamedJournal unnamed)
{
    const std::string journalPath = JournalPathFor(wavPath);
    int readError = 0;
    const std::optional<std::string> bytes = ReadWholeFile(journalPath, &readError);
    if (!bytes && readError == ENOENT) {
        // A journal that never got its real name was written before the file was touched.
        if (unnamed == UnnamedJournal::Remove) ::unlink(TemporaryPathFor(journalPath).c_str());
        return Outcome(RecoveryOutcome::NoJournal);
    }
    // A read error other than a missing file ends up here as well, and is refused just like a
    // damaged journal.
    const std::optional<RollbackJournal> journal = bytes ? ParseJournal(*bytes) : std::nullopt;
    if (!journal)
        return Outcome(RecoveryOutcome::Refused,
                       "The rollback journal '" + journalPath + "' of an interrupted write to WAV file '" + wavPath +
                           "' is damaged or cannot be read; neither file was changed.");
    const int fd = OpenRegularFile(wavPath, O_RDWR);
    if (fd < 0)
        return Outcome(RecoveryOutcome::Failed, "Can't open WAV file '" + wavPath +
                                                    "' for writing to undo an interrupted write; its rollback "
                                                    "journal '" + journalPath + "' is kept.");
    if (!BelongsToFile(fd, *journal)) {
        ::close(fd);
        return Outcome(RecoveryOutcome::Refused, "The rollback journal '" + journalPath +
                                                     "' does not match WAV file '" + wavPath +
                                                     "' as it is now; neither file was changed.");
    }
    const int applyError = ApplyJournal(fd, *journal);
    ::close(fd);
    if (applyError != 0)
        return Outcome(RecoveryOutcome::Failed, "Can't undo the interrupted write to WAV file '" + wavPath +
                                                    "' (" + std::strerror(applyError) + "); its rollback journal '" +
                                                    journalPath + "' is kept.");
    // ApplyJournal has flushed the restored file by now. Removing the journal earlier would leave
    // nothing to finish the undo with if it were interrupted.
    RemoveJournal(journalPath);
    return Outcome(RecoveryOutcome::Undone);
}

}  // namespace ms
