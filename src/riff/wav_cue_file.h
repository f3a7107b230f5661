#pragma once
// A WAV file held open for a cue write: read, planned, journalled, written and cut through one
// descriptor, so nothing can change the file between the read that plans the write and the write.
//
// At every instant the file is the old file, the new file, or (while the rollback journal beside
// it exists) recoverable to the old file: the journal is saved and flushed before the first byte
// changes, the new length is reserved before anything is written so a full disk fails while the
// file is still untouched, and the journal is removed only after the new tail is flushed and the
// file is cut to its new length.

#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/user_message.h"
#include "riff/wav_cue_reader.h"

namespace ms {

struct CueWriteResult {
    // The new cue data is on disk and the journal is gone.
    bool Written = false;
    // Why nothing was written, or what the person should know about a write that was.
    UserMessages Messages;
};

// The steps of a write, in order, for fault-injection tests.
enum class CueWriteStep { SaveJournal, ReserveSpace, WriteTail, WriteHeaderFields, Flush, Cut, RemoveJournal };

// Called before each step; returning an errno makes the step fail as if its system call had.
// Tests use it to stop a writing process at each step, or to feign a full disk. Null (the
// program's own state) runs every step.
using CueWriteStepHook = int (*)(CueWriteStep step);
void SetCueWriteStepHook(CueWriteStepHook hook);

class WavCueFile {
public:
    // Opens a regular file for reading and writing; a FIFO, device or folder is never opened.
    explicit WavCueFile(std::string fileName);
    ~WavCueFile();
    WavCueFile(const WavCueFile&) = delete;
    WavCueFile& operator=(const WavCueFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }

    WavCueReadResult Read(const WavCueReadOptions& options) const;
    // Writes `cues` (positions at the file's rate) after the sample data. `layout` is a read of
    // this file through this object.
    CueWriteResult Write(const WavCueReadResult& layout, CueSequence cues);

private:
    std::string name_;
    int fd_ = -1;
};

}  // namespace ms
