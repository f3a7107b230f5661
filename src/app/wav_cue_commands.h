#pragma once
// Reading the cue list from a WAV file, writing it into one and removing a
// file's cue data: the commands behind Read, Write and Delete.

#include <cstdint>
#include <string>

#include "app/workspace.h"

namespace ms {

struct WavCueReadResult;

class WavCueCommands {
public:
    explicit WavCueCommands(Workspace& workspace) : ws_(workspace) {}

    // Stores the file's cues in the list from `startIndex` on (0 replaces the
    // list, the list's length appends behind it), marked with the owner
    // prefix and without duplicates. Returns how many were stored; with
    // `countOnly` the file's number of cue points and the list is untouched;
    // -1 after a failure has been shown, the list then unchanged. Always
    // records the file's format and data extent when its header was read.
    int32_t ReadWavCues(const std::string& fileName, int32_t startIndex, bool countOnly);

    // Replaces the list with the file's cues, sorted (after the discard prompt).
    void ReadCueList(const std::string& fileName);

    // Writes the list followed by the file's own cues into the file, or with
    // `remove` empties the file's cue data. Returns the number of cues written,
    // or of cue points removed; -1 after a failure has been shown.
    int32_t WriteWavCues(const std::string& fileName, bool remove);

    void WriteCueList(const std::string& fileName);
    void DeleteCueList(const std::string& fileName);

private:
    // Leaves in `read.Cues` the list's first `startIndex` cues followed by the
    // file's new ones, and returns how many of those there are; the list
    // itself is not touched.
    int32_t ReadInto(const std::string& fileName, int32_t startIndex, bool countOnly, WavCueReadResult& read);
    int32_t WriteMerged(const std::string& fileName);
    int32_t RemoveCueData(const std::string& fileName);
    bool WriteTail(const std::string& fileName, const WavCueReadResult& layout, const std::vector<CUEARRAY>& cues);

    Workspace& ws_;
};

}  // namespace ms
