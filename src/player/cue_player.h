#pragma once
// Streams a range of the selected WAV file to a wave output device through a
// ring of fixed-size buffers, driven only by the device's completions. It
// runs on the UI thread alone: completions arrive there through
// AudioOutput::DeliverCompletions, so nothing here needs a lock.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/player_display.h"
#include "core/player_range.h"
#include "core/user_message.h"
#include "player/audio_output.h"
#include "player/wav_stream.h"
#include "riff/wav_format.h"

namespace ms {

// What a start needs to know of the program at the moment it happens.
struct PlayContext {
    std::string AudioFileName;
    bool AudioPlayable = false;
    CueSequence Cues;
    int32_t ListSampleRate = 0;
    CuePointPlayMode Mode = CuePointPlayMode::ToNextCue;
    bool Extend = false;
    long double LeadInSeconds = 0;
    long double LeadOutSeconds = 0;
    bool RollBackOnResume = false;
    long double RollBackSeconds = 0;
    int32_t BarPosition = 0;
    int Device = kDefaultAudioDevice;
};

// The program around the player: what it reads at a start and what it is
// told while the player runs.
class CuePlayerHost {
public:
    virtual ~CuePlayerHost() = default;
    virtual PlayContext CurrentPlayContext() = 0;
    virtual void ShowPlayerError(const UserMessage& message) = 0;
    virtual void ProcessPendingEvents() = 0;
    // Playing or Paused changed: the commands and buttons follow.
    virtual void PlayerStateChanged() = 0;
    // A buffer came back: the display follows the playback.
    virtual void PlayerProgress() = 0;
    // The device and the file have been closed after the range drained or
    // a stop; continuous playback may start the next cue from here.
    virtual void RangeDrained() = 0;
};

struct CuePlayerState {
    int32_t PlayCueIndex = -1;
    WavFormatRecord WavFormat;
    uint64_t DataStart = 0;
    int32_t FrameBytes = 0;
    int32_t FileFrames = 0;
    int32_t FileRate = 0;
    int32_t CueStart = 0;
    int32_t CueLength = 0;
    int32_t PlayStart = 0;
    int32_t PlayLength = 0;
    int32_t PlayedFrames = 0;
    int32_t FramesToQueue = 0;
    int32_t SeekRequest = 0;
    int32_t LastSeek = 0;
    bool Playing = false;
    bool Paused = false;
    bool StopRequested = false;
    int32_t BufferSerial = 0;
    int32_t BuffersQueued = 0;
    int32_t ExtendFlags = 0;
};

class CuePlayer {
public:
    CuePlayer(AudioOutput& output, CuePlayerHost& host);
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // The ring's shape, fixed once for the program's run. Counts and sizes
    // below what the settings dialog allows are raised to its minimum. Its
    // memory is taken on the first play: most runs never play.
    void SetBufferSizes(int32_t count, int32_t bytesPerBuffer);
    int32_t WaveBuffers() const { return waveBuffers_; }
    int32_t WaveBufferSize() const { return waveBufferSize_; }

    // Starts cue `index` (0-based) or, for -1, the whole file.
    void PlayCue(int32_t index);
    // Starts the frames of `span`, which belong to no cue: nothing follows
    // them in continuous playback.
    void PlaySpan(ListFrameSpan span);
    void PauseOrResume();
    void StopPlaying();
    // The person ended the playback: no continuous playback follows.
    void StopByRequest();
    // Playback goes on from the absolute frame `target`.
    void JumpTo(int32_t target);
    void SetExtendFlags(int32_t flags) { s_.ExtendFlags = flags; }
    // Handler of one returned buffer.
    void OnBufferDone(int32_t token);
    // Lets the buffers that came back reach OnBufferDone, and the program's
    // other pending events run.
    void ProcessPendingCompletions();
    // Closes what a playback still holds (program exit).
    void Shutdown();

    const CuePlayerState& State() const { return s_; }
    bool Playing() const { return s_.Playing; }
    bool Paused() const { return s_.Paused; }
    bool DeviceOpen() const { return deviceOpen_; }
    bool FileOpen() const { return file_.has_value(); }

    // The display's values while playing.
    PlayerTimeValues PlayingValues() const;
    PlayingContext PlayingDisplayContext() const;

private:
    void Start(int32_t index, std::optional<ListFrameSpan> span);
    bool ReadHeader();
    bool PreparePlayRange(const PlayContext& context);
    bool OpenDevice(const PlayContext& context);
    void StartStreaming();
    void QueueNextBuffer();
    void ShowWaveOutError(AudioResult code, int device);
    void FinishPlayback();
    void CloseFile();

    AudioOutput& output_;
    CuePlayerHost& host_;
    CuePlayerState s_;
    int32_t waveBuffers_ = 0;
    int32_t waveBufferSize_ = 0;
    std::vector<char> ring_;
    std::optional<WavStream> file_;
    std::optional<ListFrameSpan> span_;
    bool deviceOpen_ = false;
};

}  // namespace ms
