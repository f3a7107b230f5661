/*
 * Passes on the frame count and rate from ReadAudioFileInfo, leaving out its playable flag.
 */
#include "app/audio_probe.h"

#include "riff/wav_header.h"

namespace ms {

CueSheetAudioInfo ProbeAudioFile(const std::string& path)
{
    const AudioFileInfo info = ReadAudioFileInfo(path);
    return CueSheetAudioInfo{info.FrameCount, info.SampleRate};
}

}  // namespace ms
