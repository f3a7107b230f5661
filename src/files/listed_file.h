#pragma once
// What every listing and export of one WAV file is made from, and what an import brings in.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"

namespace ms {

// A WAV file's cues as the list holds them after a read.
struct ListedFile {
    std::string Path;
    int32_t SampleRate = 0;
    int64_t FrameCount = 0;
    CueSequence Cues;
    // The code page the file names for its texts (0: the bytes decide), for formats whose readers
    // expect UTF-8.
    uint16_t CodePage = 0;
};

// Cues read from a list file, counted at SampleRate; Error is set (and the cues are meaningless)
// when the text is not a list of that kind.
struct ImportedList {
    std::vector<CUEARRAY> Cues;
    int32_t SampleRate = 0;
    std::string Error;
    // The code page the texts are held in (0: the bytes decide).
    uint16_t CodePage = 0;
    // What the person should know about a list that was read (fields cut to length).
    std::vector<std::string> Notes{};
    // The files the list's rows name (a path column or field), each once, in the order first named.
    std::vector<std::string> Paths{};
};


}  // namespace ms
