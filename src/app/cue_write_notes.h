#pragma once
// What a read or a write of a WAV file's cues notes without failing: sample data that does not
// end where the header says, cues that begin after the end of the audio, and texts cut to fit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/user_message.h"
#include "riff/wav_cue_reader.h"

namespace ms {

// The whole frames of audio the file holds, as the read found its sample data.
int64_t AudioFramesHeld(const WavCueReadResult& read);

// Said by a read when the `data` size does not tell where the samples end (the file was cut inside
// them, or its header was never finished); nothing when it does.
std::optional<std::string> SampleDataReadNote(const WavDataExtent& extent, const std::string& fileName);
// Said by a write that set the `data` size to the samples the file holds; nothing when it stayed.
std::optional<std::string> SampleDataWriteNote(const WavDataExtent& extent, const std::string& fileName);

// A cue may stand at the very end of the audio; one that begins later marks nothing in it.
bool BeginsPastEnd(const CUEARRAY& cue, int64_t audioFrames);
// "1 Cue lies past the end of the audio of 'take.wav'."
std::string CuesPastEndNote(size_t count, const std::string& fileName);
// Refuses a write whose `cue` (the `number`th, counted from 1, positions at the file's rate) begins
// past the end of the audio.
UserMessage CuePastEndRefusal(size_t number, const CUEARRAY& cue, int64_t audioFrames, uint32_t fileRate,
                              const std::string& fileName);

// The labels and notes of a list that the file keeps shorter, gathered cue by cue as a write goes
// through the list.
class TextCuts {
public:
    // The list's `number`th cue (counted from 1) as the list holds it, and the bytes of its label
    // and note as the file gives them back.
    void Compare(size_t number, const CUEARRAY& listCue, size_t labelBytesWritten, size_t noteBytesWritten);
    // Names the cut texts: which cue, from how many bytes to how many. Nothing when every text is
    // kept whole.
    std::optional<std::string> Note() const;

private:
    void Count(const char* what, size_t number, size_t bytesBefore, size_t bytesAfter);

    // Only the first few are named; the rest are counted.
    std::vector<std::string> named_;
    size_t count_ = 0;
};

}  // namespace ms
