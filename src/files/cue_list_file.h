#pragma once
// The cue list file (.clt): the program's own text copy of a cue list. A
// header line, the owner prefix, the sample rate, then five lines per cue
// (begin, length, label, note, type), every line ended by CR LF. An older
// form with four lines per cue (no type) and an optional prefix line is read
// as well, never written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/user_message.h"

namespace ms {

inline constexpr std::string_view kCueListFileMagic = " MarkerSmith 1.3 file";
inline constexpr std::string_view kOldCueListFileMagic = " Cue List file";

// Longer label, note and type lines are cut to this length when read: a WAV
// file keeps 255 characters of them anyway, and a field of many megabytes
// would take minutes and gigabytes to show.
inline constexpr size_t kMaxCueListFieldBytes = size_t{64} << 10;

// The whole file. Fields are written as held; a line feed or carriage
// return inside a field would split its record, so it is written as a blank.
std::string RenderCueListFile(const std::string& prefix, int32_t sampleRate, CueSequence cues);

struct CueListFileContent {
    bool OlderForm = false;
    std::string Prefix;  // empty when the file names none
    int32_t SampleRate = 0;
    // Every complete record in file order, labels as stored (no owner mark
    // applied yet); an empty or missing type is "rgn".
    std::vector<CUEARRAY> Cues;
    // The file stopped inside a record, which is therefore not in Cues.
    bool EndsInsideRecord = false;
    // Numbers (from 1) of the lines cut to kMaxCueListFieldBytes.
    std::vector<int> CutLines;
    // Set when the file is not a cue list file; the rest is then empty.
    std::optional<UserMessage> Error;
};

CueListFileContent ParseCueListFile(std::string_view bytes);

// "Line 6 of Cue List file 'list.clt' is longer than 65536 characters and has been cut to that
// length." for the lines a parse cut; the first few are named.
std::string CutLinesNote(const std::string& fileName, const std::vector<int>& cutLines);

UserMessage InvalidCueListFileMessage();

}  // namespace ms
