#pragma once
// Reads the cue points and their associated data list from a WAV file. Pure:
// it returns what it found and the messages the person should see, and shows
// nothing itself.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/user_message.h"
#include "riff/chunk_walker.h"
#include "riff/wav_header.h"

namespace ms {

struct WavCueReadOptions {
    // Where the caller will store the file's cues in its list (0 replaces the
    // list, its length appends behind it); decides the capacity messages.
    int32_t StartIndex = 0;
    int32_t MaxCues = 1000;
    // Only the number of cue points is wanted.
    bool CountOnly = false;
    // The file's cues are about to be replaced: the read checks and reports what a full read
    // would, but builds no cue (a million of them are not parsed only to be dropped).
    bool LayoutOnly = false;
    // Only whether the cue texts are UTF-8 is wanted (TextsAreUtf8): no cue is built either.
    bool TextsOnly = false;
};

// A `cue ` chunk and a `LIST` of form type `adtl`, the first of each in one stretch of the file.
struct CueDataChunks {
    std::optional<ChunkInfo> CueChunk;
    std::optional<ChunkInfo> AdtlList;
};

// Where the file keeps cue data: after the sample data (where the program writes it) and before
// it (where libsndfile and hardware samplers put it).
struct CueDataLocation {
    CueDataChunks AfterData;
    CueDataChunks BeforeData;

    // What is read: a `cue ` chunk after the samples wins, since a write puts the current list
    // there; the list on the same side as the chosen chunk, else on the other side.
    CueDataChunks Chosen() const;
};

struct WavCueReadResult {
    // Set when the read failed; no cues are meant then.
    std::optional<UserMessage> Error;
    UserMessages Warnings;
    // What the person should know about a read that went through (the file was cut inside its
    // list): said on the status line, never in a box that waits.
    std::vector<std::string> Notes;
    // The header was read: Format, Extent and Location describe the file
    // (also when the read failed later).
    bool HasExtent = false;
    WavFormatRecord Format;
    WavDataExtent Extent;
    CueDataLocation Location;
    // The number of points the `cue ` chunk declares (0 without one).
    uint32_t PointCount = 0;
    // The code page the file's `CSET` chunk names for its texts; 0 without one.
    uint16_t CodePage = 0;
    // In file order, counted at the file's sample rate; empty when counting or reading the layout.
    std::vector<CUEARRAY> Cues;
    // Every label and note of those cues is UTF-8; learnt only when TextsOnly asks.
    bool TextsAreUtf8 = true;
};

WavCueReadResult ReadWavCueData(const ByteSource& source, const WavCueReadOptions& options);
// Opens the file; a file that cannot be opened gives the reader's message.
WavCueReadResult ReadWavCueFile(const std::string& fileName, const WavCueReadOptions& options);
// The same through `source`, the file `fileName` opened a moment ago.
WavCueReadResult ReadWavCueFile(const FileByteSource& source, const std::string& fileName,
                                const WavCueReadOptions& options);
// The code page the file's cue texts are read in (CodePageOfCueTexts): the one its `CSET` chunk
// names, else Windows-1252 when its labels or notes are not UTF-8; 0 otherwise or when the file
// cannot be read.
uint16_t ReadWavCodePage(const std::string& fileName);

}  // namespace ms
