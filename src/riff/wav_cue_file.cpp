/*
 * Replaces the cue data behind a WAV file's samples in place, so that a failure at any step can be
 * rolled back. Write turns a layout from an earlier read into a plan, derives from it the byte
 * ranges to save, and stores those before ReserveSpace and WriteNewCueData touch the file. Those
 * helpers report 0 or an errno, and the first nonzero value sends Write to the saved journal to
 * restore the old bytes. The steps share one descriptor, which the object owns, and one
 * process-wide test hook.
 */
#include "riff/wav_cue_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <variant>

#include "fileio/regular_file.h"
#include "riff/rollback_journal.h"
#include "riff/wav_cue_writer.h"

namespace ms {
namespace {

// The journal's identity check reads this much of the file's start: the header and the first
// samples, enough to tell one recording from another.
constexpr uint64_t kPrefixCheckBytes = 64 * 1024;

std::atomic<CueWriteStepHook> stepHook{nullptr};

// 0 to go on with the step, or the errno the hook feigns.
int Enter(CueWriteStep step)
{
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread swaps the hook in between.
    const CueWriteStepHook hook = stepHook.load();
    return hook ? hook(step) : 0;
}

int ErrnoOr(bool ok)
{
    // A failure that left errno at 0 becomes EIO; returning 0 would make callers take it for
    // success.
    return ok ? 0 : (errno ? errno : EIO);
}

bool ReadAt(int fd, uint64_t offset, std::string& bytes)
{
    // A short read counts as failure, so a file that ends early never yields a digest over zero
    // filler.
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    return got >= 0 && static_cast<size_t>(got) == bytes.size();
}

// What the journal keeps: everything from the end of the samples to the end of the file, the old
// bytes under every header field the write changes, and a digest of the file's start.
std::optional<JournalPlan> JournalFor(int fd, const CueWritePlan& plan)
{
    JournalPlan journal;
    journal.OriginalLength = plan.OldLength;
    journal.NewLength = plan.NewLength();
    // With an old length of 1000 and a tail at 900, this saves 100 bytes from 900. The tail must
    // not start past the old end, or the unsigned subtraction would wrap.
    journal.Ranges.push_back({plan.TailOffset, plan.OldLength - plan.TailOffset});
    for (const BytePatch& patch : plan.Patches) journal.Ranges.push_back({patch.Offset, patch.Bytes.size()});
    // Stops at the tail: one at 1,044 gives a 1,044-byte prefix, one at 10,000,000 gives 65,536.
    // Header fields patched later can lie inside it, so the digest is taken while they still hold
    // their old bytes.
    journal.PrefixLength = std::min(plan.TailOffset, kPrefixCheckBytes);
    std::string prefix(static_cast<size_t>(journal.PrefixLength), '\0');
    if (!ReadAt(fd, 0, prefix)) return std::nullopt;
    journal.PrefixDigest = Digest64(prefix);
    return journal;
}

int ReserveSpace(int fd, const CueWritePlan& plan)
{
    if (const int feigned = Enter(CueWriteStep::ReserveSpace)) return feigned;
    // posix_fallocate rejects a zero length with EINVAL, so an empty tail has to skip it.
    if (plan.Tail.Size() == 0) return 0;
    // Returns the error number itself rather than setting errno, hence no ErrnoOr here. The call
    // may lengthen the file, which is why the journal must already be saved.
    return ::posix_fallocate(fd, static_cast<off_t>(plan.TailOffset), static_cast<off_t>(plan.Tail.Size()));
}

// The steps after the space is reserved; the journal covers every one of them.
int WriteNewCueData(int fd, const CueWritePlan& plan)
{
    if (const int feigned = Enter(CueWriteStep::WriteTail)) return feigned;
    uint64_t at = plan.TailOffset;
    const bool written = WriteCueTail(plan.Tail, [&](std::string_view piece) {
        if (!WriteAllAt(fd, piece, at)) return false;
        // Pieces arrive one after another, so each starts where the previous one ended.
        at += piece.size();
        return true;
    });
    if (!written) return ErrnoOr(false);
    if (const int feigned = Enter(CueWriteStep::WriteHeaderFields)) return feigned;
    for (const BytePatch& patch : plan.Patches)
        if (!WriteAllAt(fd, patch.Bytes, patch.Offset)) return ErrnoOr(false);
    if (const int feigned = Enter(CueWriteStep::Flush)) return feigned;
    if (::fsync(fd) != 0) return ErrnoOr(false);
    if (const int feigned = Enter(CueWriteStep::Cut)) return feigned;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return ErrnoOr(false);
    // Only a file longer than planned is cut: 1000 bytes with a new length of 940 loses the last
    // 60. The second fsync makes the new length durable before the journal may go.
    if (static_cast<uint64_t>(info.st_size) > plan.NewLength()) {
        if (::ftruncate(fd, static_cast<off_t>(plan.NewLength())) != 0 || ::fsync(fd) != 0) return ErrnoOr(false);
    }
    return 0;
}

bool IsDiskFull(int error)
{
    // EFBIG, a file size limit, is reported to the user as lack of space too.
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

}  // namespace

void SetCueWriteStepHook(CueWriteStepHook hook)
{
    stepHook.store(hook);
}

// name_ is declared before fd_ and so initialised first; the open must use name_, because fileName
// has been moved from.
WavCueFile::WavCueFile(std::string fileName) : name_(std::move(fileName)), fd_(OpenRegularFile(name_, O_RDWR)) {}

WavCueFile::~WavCueFile()
{
    if (fd_ >= 0) ::close(fd_);
}

WavCueReadResult WavCueFile::Read(const WavCueReadOptions& options) const
{
    return ReadWavCueData(FileByteSource(FileByteSource::Borrowed{fd_}), options);
}

CueWriteResult WavCueFile::Write(const WavCueReadResult& layout, CueSequence cues)
{
    CueWriteResult result;
    auto fail = [&](std::string text) {
        result.Messages.push_back(ErrorMessage(std::move(text)));
        return result;
    };
    const std::string journalPath = JournalPathFor(name_);
    // Saving a new journal would replace this one, and with it the old bytes needed to undo the
    // earlier write.
    if (::access(journalPath.c_str(), F_OK) == 0)
        return fail("The rollback journal '" + journalPath + "' of an earlier interrupted write is still beside WAV "
                    "file '" + name_ + "'; nothing was written.");
    auto planned = PlanCueWrite(FileByteSource(FileByteSource::Borrowed{fd_}), layout, cues, name_);
    if (auto* refusal = std::get_if<UserMessage>(&planned)) {
        result.Messages.push_back(*refusal);
        return result;
    }
    const CueWritePlan& plan = std::get<CueWritePlan>(planned);
    const std::optional<JournalPlan> journal = JournalFor(fd_, plan);
    if (!journal) return fail("Can't write to wav file '" + name_ + "'.");

    int error = Enter(CueWriteStep::SaveJournal);
    if (error == 0) error = SaveJournalFromFile(journalPath, *journal, fd_);
    if (error != 0)
        return fail("Can't save the rollback journal '" + journalPath + "' (" + std::strerror(error) +
                    "); WAV file '" + name_ + "' was not changed.");

    error = ReserveSpace(fd_, plan);
    if (error == 0) error = WriteNewCueData(fd_, plan);
    if (error != 0) {
        // The journal is removed only after its bytes are back. If either call fails the write
        // counts as not undone, while error still holds the original cause for the message.
        const bool undone = ApplySavedJournal(fd_, journalPath) == 0 && RemoveJournal(journalPath) == 0;
        if (!undone)
            return fail("Can't write to wav file '" + name_ + "' (" + std::strerror(error) +
                        "). Its old cue data is kept in '" + journalPath +
                        "' and will be put back when the file is opened again.");
        if (IsDiskFull(error))
            return fail("There is not enough space on the disk to write the cues into WAV file '" + name_ +
                        "'; the file was not changed.");
        return fail("Can't write to wav file '" + name_ + "' (" + std::strerror(error) +
                    "); the file was not changed.");
    }
    // Set before the removal, so a journal that can't be deleted yields Written together with a
    // message, not a failed write.
    result.Written = true;
    error = Enter(CueWriteStep::RemoveJournal);
    if (error == 0) error = RemoveJournal(journalPath);
    if (error != 0)
        result.Messages.push_back(ErrorMessage("The cues were written to WAV file '" + name_ +
                                               "', but its rollback journal '" + journalPath +
                                               "' could not be removed. Remove it before the file is opened "
                                               "again, or the write will be undone."));
    return result;
}

}  // namespace ms
