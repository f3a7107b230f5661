#pragma once
// Reading the cue list from a WAV file, writing it into one and removing a
// file's cue data: the commands behind Read, Write and Delete.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cue_write_notes.h"
#include "app/cue_content_table.h"
#include "app/workspace.h"
#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

struct WavCueReadOptions;
struct WavCueReadResult;
class WavCueFile;
class FileByteSource;

// Whether a read first looks for an interrupted write to undo, or the file's selection did so a
// moment ago (a batch run selects a file and reads it at once: one look per file is enough).
enum class JournalCheck { BeforeRead, DoneBySelection };

// Whether a write keeps the cues already in the file behind the list's (the window's Write) or
// leaves the list alone in the file (a batch tool that rewrites a file's cues).
enum class FileCues { Keep, Drop };

// Whether a write of cues that begin after the end of the audio stores them and notes how many
// there are (the window: a list may be meant for a longer take) or is refused (a batch tool that
// was not asked for them).
enum class PastEndCues { Note, Refuse };

// Whether reads and writes remember the cues the list stands for in its file (the window: a later
// Write takes out of the file those the person deleted or changed) or not (a batch tool, which
// writes a file once, in place of its cues or in front of all of them, has no later Write to serve,
// and a million cues are not remembered for nothing).
enum class StoodForCues { Remember, Forget };

// What a write stores into a WAV file.
struct WavWritePlan {
    // The list at the file's rate, then the file's cues that are kept behind it.
    CueSequence Cues() const { return AsItStands ? *AsItStands : CueSequence(Merged); }
    // The list when it is written as it stands (at the file's rate, no file cue kept): a million
    // cues are not copied only to be written. Else empty, and Merged holds what is written.
    std::optional<CueSequence> AsItStands;
    std::vector<CUEARRAY> Merged;
    // The list's cues as the file will give them back: what the list stands for once written.
    // Learnt before the write only when the file's cues are kept (they are judged against it),
    // else after it, when the new tail is no longer held.
    CueContentTable ListAsWritten;
    bool ListLearnt = false;
    // The list's labels and notes that the file keeps shorter.
    TextCuts Cuts;
    // Cues of the file that the list stood for and no longer holds (deleted or changed).
    size_t Removed = 0;
};

class WavCueCommands {
public:
    explicit WavCueCommands(Workspace& workspace) : ws_(workspace) {}

    void SetPastEndCues(PastEndCues pastEnd) { pastEnd_ = pastEnd; }
    void SetStoodForCues(StoodForCues stoodFor) { stoodFor_ = stoodFor; }

    // Stores the file's cues in the list from `startIndex` on (0 replaces the
    // list, the list's length appends behind it), marked with the owner
    // prefix and without duplicates. Returns how many were stored; with
    // `countOnly` the file's number of cue points and the list is untouched;
    // -1 after a failure has been shown, the list then unchanged. Always
    // records the file's format and data extent when its header was read.
    // `opened` is the file as its selection opened it a moment ago (a batch run reads it at
    // once; see AudioFileCommands::SelectAndOpen); null opens it anew.
    int32_t ReadWavCues(const std::string& fileName, int32_t startIndex, bool countOnly,
                        JournalCheck check = JournalCheck::BeforeRead, const FileByteSource* opened = nullptr);

    // Replaces the list with the file's cues, sorted (after the discard prompt).
    void ReadCueList(const std::string& fileName);

    // Writes the list followed by the file's own cues into the file, or with
    // `remove` empties the file's cue data. Returns the number of cues written,
    // or of cue points removed; -1 after a failure has been shown.
    int32_t WriteWavCues(const std::string& fileName, bool remove, FileCues fileCues = FileCues::Keep);
    // The cues a write of the list would leave in the file, at the file's rate and as the file
    // gives them back (texts cut, empty labels named), without changing it; nothing after a
    // failure has been shown. Notes what the write would note of cut texts.
    std::optional<std::vector<CUEARRAY>> PlanWavWrite(const std::string& fileName, FileCues fileCues);

    void WriteCueList(const std::string& fileName);
    void DeleteCueList(const std::string& fileName);

private:
    // Shows the read's messages and records what it learnt of the file;
    // false when the read failed.
    bool TakeRead(const WavCueReadResult& read);
    // The file's cues as the list keeps them: owner prefix applied, in `codePage`.
    std::vector<CUEARRAY> FileCuesForList(WavCueReadResult& read, uint16_t codePage) const;
    // The owner prefix in force; empty when prefixes are off.
    std::string OwnPrefix() const;
    void MarkWithOwner(std::vector<CUEARRAY>& cues, uint16_t codePage) const;
    // Reads the file through `file` when it could be opened for update, else
    // read-only so the person still learns what is wrong with the file.
    WavCueReadResult ReadForWrite(const WavCueFile& file, const WavCueReadOptions& options) const;
    bool ListAtOtherRate() const;
    std::vector<CUEARRAY> ListAtFileRate() const;
    // Takes out of the file's cues those the list stands for (never another owner's).
    std::vector<CUEARRAY> TakeOutStoodFor(WavCueReadResult& read, const std::string& fileName) const;
    // Goes once through the list as it will be written (the first cues of plan.Cues()): the texts
    // it cuts, into plan.ListAsWritten (unless `asWritten` is false) what the file will give back
    // of it, and into `marked` (when given) what the list's cues are read as with the owner mark.
    void LearnListAsWritten(WavWritePlan& plan, bool asWritten, CueContentTable* marked, uint16_t codePage) const;
    // The list at the file's rate, then the file's cues that it neither holds nor stood for.
    WavWritePlan MergedForWrite(WavCueReadResult& read, FileCues fileCues, const std::string& fileName) const;
    bool RefuseNegativePositions(const std::string& fileName);
    bool RefuseLosingFileCues(const std::string& fileName, const WavCueReadResult& read, FileCues keep);
    // Refuses (when asked to) a write whose list has a cue past the end of the audio; `merged` begins
    // with the list's cues at the file's rate.
    bool RefusePastEnd(const std::string& fileName, const WavCueReadResult& read, CueSequence merged);
    void NoteCutTexts(const WavWritePlan& plan);
    void NotePastEnd(const std::string& fileName, const WavCueReadResult& read, CueSequence written);
    // Every check a write of the list makes before it touches the file, one order for the plan and
    // the write: a list to write, no cue before the start, no interrupted write left behind, a file
    // that reads, no cue of the file lost unasked, no cue past the end. `read` gives the file's
    // layout (and the file's cues, when they are kept) as `options` ask. Nothing when a check
    // refused (and said why).
    std::optional<WavWritePlan> CheckedWritePlan(const std::string& fileName, FileCues fileCues,
                                                 const std::function<WavCueReadResult(const WavCueReadOptions&)>& read,
                                                 WavCueReadResult& layout);
    // The number of cues written, or -1; `removed` receives the plan's count.
    int32_t WriteMerged(const std::string& fileName, FileCues fileCues, size_t* removed = nullptr);
    int32_t RemoveCueData(const std::string& fileName);
    bool WriteTail(WavCueFile& file, const WavCueReadResult& layout, CueSequence cues);

    Workspace& ws_;
    PastEndCues pastEnd_ = PastEndCues::Note;
    StoodForCues stoodFor_ = StoodForCues::Remember;
};

}  // namespace ms
