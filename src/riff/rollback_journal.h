#pragma once
// The rollback journal of a cue write. Before the first byte of a WAV file changes, every byte the
// write will overwrite or cut off is saved in a hidden file beside it; the journal is removed only
// once the new cue data is on disk. A journal found later means a write was interrupted, and
// putting its bytes back gives the file exactly as it was before that write.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/user_message.h"

namespace ms {

struct SavedBytes {
    uint64_t Offset = 0;
    std::string Bytes;

    bool operator==(const SavedBytes&) const = default;
};

// The fields a journal holds before its saved ranges, alike whether the ranges' bytes are held
// (RollbackJournal) or still in the file (JournalPlan).
struct JournalFields {
    uint64_t OriginalLength = 0;
    uint64_t NewLength = 0;
    // A digest of the file's first bytes as they were, so a journal is never applied to another
    // file that has come to carry the same name.
    uint64_t PrefixLength = 0;
    uint64_t PrefixDigest = 0;

    bool operator==(const JournalFields&) const = default;
};

struct RollbackJournal : JournalFields {
    std::vector<SavedBytes> Saved;

    bool operator==(const RollbackJournal&) const = default;
};

// ".take1.wav.marksmith-rollback" beside "take1.wav".
std::string JournalPathFor(const std::string& wavPath);

// The journal as stored: a magic, the fields, the saved ranges and a digest of all of it, so a
// journal cut short or damaged is recognised and never applied.
std::string RenderJournal(const RollbackJournal& journal);
std::optional<RollbackJournal> ParseJournal(std::string_view bytes);

// FNV-1a, 64 bits: enough to tell a damaged journal or a different file, not a defence against
// someone forging one.
uint64_t Digest64(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ULL);

// The digest of the file's first `length` bytes with the journal's saved bytes laid over them:
// what those bytes will be once the journal is applied.
uint64_t RestoredPrefixDigest(std::string prefix, const std::vector<SavedBytes>& saved);

// Writes the journal under a temporary name, flushes it, renames it into place and flushes the
// folder: a journal under its real name is always complete. Returns errno, 0 on success.
int SaveJournal(const std::string& journalPath, const RollbackJournal& journal);

// A stretch of a file whose bytes a journal keeps.
struct FileRange {
    uint64_t Offset = 0;
    uint64_t Length = 0;
};

// A journal whose saved bytes are still in the file: a write copies them into the journal through
// a small buffer, so the old cue data of a million cues is never held in memory (nor rendered a
// second time) before it is saved.
struct JournalPlan : JournalFields {
    std::vector<FileRange> Ranges;
};

// Saves, as SaveJournal does, the journal of `plan` with the bytes its ranges hold in `fd` now:
// the file RenderJournal would make of them. Returns errno, 0 on success.
int SaveJournalFromFile(const std::string& journalPath, const JournalPlan& plan, int fd);

// Puts the saved bytes back into the open file, cuts it to its old length and flushes it.
// Returns errno, 0 on success.
int ApplyJournal(int fd, const RollbackJournal& journal);

// Reads the journal back from disk and applies it to the open file: how a write that failed after
// saving its journal undoes itself. Returns errno (EINVAL for a journal that does not parse), 0 on
// success.
int ApplySavedJournal(int fd, const std::string& journalPath);

// Removes the journal and flushes its folder. Returns errno, 0 on success.
int RemoveJournal(const std::string& journalPath);

enum class RecoveryOutcome {
    NoJournal,  // nothing was interrupted
    Undone,     // an interrupted write was undone; the file is as before it
    Refused,    // a journal is there but does not match the file, or could not be read; both left alone
    Failed,     // the journal matched but putting the bytes back failed; the journal is kept
};

struct RecoveryResult {
    RecoveryOutcome Outcome = RecoveryOutcome::NoJournal;
    std::optional<UserMessage> Message;  // for Refused and Failed
};

// What becomes of a journal that never got its real name (a write was stopped while saving it,
// before the file was touched) when no journal is found. It is harmless: nothing ever applies it
// and the next write saves over it. A write removes it; a read leaves it, so that listing many
// files costs each one a single look for a journal.
enum class UnnamedJournal { Remove, Leave };

// Run before a WAV file is read or written: applies a journal left beside it by an interrupted
// write, after checking that it is whole and belongs to this file.
RecoveryResult RecoverInterruptedWrite(const std::string& wavPath, UnnamedJournal unnamed = UnnamedJournal::Remove);

}  // namespace ms
