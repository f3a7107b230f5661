#pragma once
// Files that make the program note something without failing: a WAV file cut short inside its
// cue list or inside its sample data, a cue list file with a field too long to keep whole, a list
// whose cue lies past the end of the audio it is written into.

#include <cstdint>
#include <string>

namespace ms::test {

// 1 s of 16-bit stereo at 44,100 Hz (176,400 sample bytes) with the points "One" at 100 and
// "Two" at 2000, cut 6 bytes before the end of its `LIST` chunk: "Two" loses its label.
std::string WavWithCutList();
// 1 s as above without cue data, cut 1,000 bytes before the end of its sample data.
std::string WavCutInsideItsSamples();
inline constexpr uint64_t kSampleBytesLeftAfterCut = 176400 - 1000;
// A cue list file at 44,100 Hz with one cue "Listed" at `begin`.
std::string CueListFileWithCueAt(int32_t begin, const std::string& label = "Listed");
// A cue list file whose first cue's label (line 6) is 70,000 characters long, then "Listed".
std::string CueListFileWithLongLabel();

}  // namespace ms::test
