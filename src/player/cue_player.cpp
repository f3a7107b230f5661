#include "player/cue_player.h"

#include <algorithm>
#include <cctype>

#include "core/frame_count.h"
#include "riff/wav_header.h"

namespace ms {
namespace {

// The settings dialog's lower bounds; a hand-edited settings file may hold
// less, and a ring without buffers could never play nor end.
constexpr int32_t kMinWaveBuffers = 2;
constexpr int32_t kMinWaveBufferSize = 1024;
// A hand-edited file may also hold more than memory allows.
constexpr int64_t kMaxRingBytes = int64_t{256} << 20;

bool HasWavExtension(const std::string& fileName)
{
    // Searching for the slash as well keeps a dot in a folder name from counting: "/a.wav/take"
    // has no extension.
    const size_t dot = fileName.find_last_of("./");
    if (dot == std::string::npos || fileName[dot] != '.') return false;
    std::string extension = fileName.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".wav";
}

const UserMessage kInvalidHeader = ErrorMessage("Invalid WAV file header.");

}  // namespace

CuePlayer::CuePlayer(AudioOutput& output, CuePlayerHost& host) : output_(output), host_(host)
{
    output_.SetCompletionHandler([this](int32_t token) { OnBufferDone(token); });
}

CuePlayer::~CuePlayer()
{
    Shutdown();
    // The output may outlive the player, and the handler holds `this`.
    output_.SetCompletionHandler({});
}

void CuePlayer::SetBufferSizes(int32_t count, int32_t bytesPerBuffer)
{
    if (waveBuffers_ > 0) return;
    waveBuffers_ = std::max(count, kMinWaveBuffers);
    waveBufferSize_ = std::max(bytesPerBuffer, kMinWaveBufferSize);
    if (int64_t{waveBuffers_} * waveBufferSize_ > kMaxRingBytes)
        waveBufferSize_ = static_cast<int32_t>(kMaxRingBytes / waveBuffers_);
}

void CuePlayer::PlayCue(int32_t index)
{
    Start(index, std::nullopt);
}

void CuePlayer::PlaySpan(ListFrameSpan span)
{
    Start(-1, span);
}

void CuePlayer::Start(int32_t index, std::optional<ListFrameSpan> span)
{
    s_.PlayCueIndex = index;
    span_ = span;
    if (s_.Playing) {
        s_.StopRequested = true;
        StopPlaying();
    }
    if (deviceOpen_ || file_) ProcessPendingCompletions();
    // A stopped playback whose buffers did not all come back still holds
    // the device; nothing new is opened beside it.
    if (deviceOpen_ || file_) FinishPlayback();
    if (waveBuffers_ == 0) SetBufferSizes(kMinWaveBuffers, 65536);
    if (ring_.empty()) ring_.assign(static_cast<size_t>(waveBuffers_) * static_cast<size_t>(waveBufferSize_), 0);

    const PlayContext context = host_.CurrentPlayContext();
    if (!context.AudioPlayable || !HasWavExtension(context.AudioFileName)) return;
    if (index >= static_cast<int32_t>(context.Cues.size())) return;
    file_.emplace(context.AudioFileName);
    if (!file_->IsOpen() || !ReadHeader()) {
        CloseFile();
        host_.ShowPlayerError(kInvalidHeader);
        return;
    }
    if (!PreparePlayRange(context) || !OpenDevice(context)) return;
    StartStreaming();
}

bool CuePlayer::ReadHeader()
{
    WavHeader header;
    if (ReadWavFormat(file_->source(), header) != WavHeaderProblem::None) return false;
    // The device is asked for the samples as they are: an extensible record goes as its PCM or
    // float sub-format, with its channel count and its container bits (the valid bits sit
    // inside the container, so the container is what is played).
    s_.WavFormat = header.Format;
    s_.WavFormat.FormatTag = header.SampleFormat;
    s_.DataStart = header.Data.DataOffset;
    s_.FrameBytes = static_cast<int32_t>(BytesPerFrame(header.Format));
    // Cue positions and the ranges played are 32-bit; a longer file plays up to the last of them.
    s_.FileFrames = ClampToFrames(FramesHeld(header, file_->source().Size()));
    s_.FileRate = static_cast<int32_t>(header.Format.SamplesPerSec);
    return s_.FileFrames > 0 && s_.FileRate > 0;
}

bool CuePlayer::PreparePlayRange(const PlayContext& context)
{
    PlayRangeRequest request;
    request.Cues = context.Cues;
    request.CueIndex = s_.PlayCueIndex;
    request.Span = span_;
    request.ListSampleRate = context.ListSampleRate;
    request.FileRate = s_.FileRate;
    request.FileFrames = s_.FileFrames;
    request.Mode = context.Mode;
    request.Extend = context.Extend;
    request.ExtendFlags = s_.ExtendFlags;
    request.LeadInSeconds = context.LeadInSeconds;
    request.LeadOutSeconds = context.LeadOutSeconds;
    request.BarPosition = context.BarPosition;
    const PlayRangeResult result = ComputePlayRange(request);
    const PlayRange& range = result.Range;
    s_.ExtendFlags = range.ExtendFlags;
    // The seek offset is computed in 64 bits: frame 600000000 at 4 bytes a frame lies 2400000000
    // bytes in, past the range of int32.
    std::string problem;
    if (result.Problem == PlayRangeProblem::CueMissing)
        problem = "Cue " + std::to_string(s_.PlayCueIndex) + " doesn't exist.";
    else if (result.Problem == PlayRangeProblem::BeyondData)
        problem = "Cue offset is beyond WAV data.";
    else if (!file_->Seek(s_.DataStart + uint64_t(int64_t{range.FirstFrame()} * s_.FrameBytes)))
        problem = "Seek error in WAV file.";
    if (!problem.empty()) {
        CloseFile();
        host_.ShowPlayerError(ErrorMessage(problem));
        return false;
    }
    s_.CueStart = range.CueStart;
    s_.CueLength = range.CueLength;
    s_.PlayStart = range.PlayStart;
    s_.PlayLength = range.PlayLength;
    s_.FramesToQueue = range.FramesToQueue;
    // At zero or above, SeekRequest is a frame to jump to; below zero it counts down the buffers
    // queued since the last jump. A fresh playback starts as if a full ring had already followed
    // one.
    s_.SeekRequest = -waveBuffers_;
    s_.LastSeek = 0;
    s_.PlayedFrames = range.StartOffset;
    return true;
}

bool CuePlayer::OpenDevice(const PlayContext& context)
{
    AudioResult result = output_.QueryFormat(context.Device, s_.WavFormat);
    if (result == 0) result = output_.Open(context.Device, s_.WavFormat, waveBuffers_);
    if (result == 0) {
        deviceOpen_ = true;
        return true;
    }
    CloseFile();
    ShowWaveOutError(result, context.Device);
    return false;
}

void CuePlayer::StartStreaming()
{
    // Set before the loop, since a read that yields nothing makes QueueNextBuffer clear it again.
    s_.Playing = true;
    s_.Paused = false;
    s_.StopRequested = false;
    host_.PlayerStateChanged();
    s_.BufferSerial = 0;
    s_.BuffersQueued = 0;
    for (int32_t i = 0; i < waveBuffers_; ++i) {
        ++s_.BufferSerial;
        QueueNextBuffer();
    }
}

void CuePlayer::QueueNextBuffer()
{
    if ((s_.FramesToQueue <= 0 && s_.SeekRequest < 0) || !file_) return;
    if (s_.SeekRequest >= 0) {
        if (file_->Seek(s_.DataStart + uint64_t(int64_t{s_.SeekRequest} * s_.FrameBytes)))
            s_.FramesToQueue = std::max(0, s_.PlayLength - (s_.SeekRequest - s_.PlayStart));
        s_.LastSeek = s_.SeekRequest;
        s_.SeekRequest = 0;
        if (s_.FramesToQueue == 0) return;
    }
    --s_.SeekRequest;
    const int32_t slot = s_.BufferSerial % waveBuffers_;
    char* block = ring_.data() + static_cast<size_t>(slot) * static_cast<size_t>(waveBufferSize_);
    // Whole frames only: a part frame would play bytes past the range and
    // shift the channels of every buffer after it.
    const int64_t wholeBuffer = waveBufferSize_ - waveBufferSize_ % s_.FrameBytes;
    const int64_t wanted = std::min<int64_t>(wholeBuffer, int64_t{s_.FramesToQueue} * s_.FrameBytes);
    size_t got = file_->Read(block, static_cast<size_t>(wanted));
    got -= got % static_cast<size_t>(s_.FrameBytes);  // a file cut inside its last frame
    if (got == 0) {
        s_.StopRequested = true;
        StopPlaying();
        // Nothing is queued, so no completion would ever close them.
        if (s_.BuffersQueued == 0) FinishPlayback();
        return;
    }
    s_.FramesToQueue -= static_cast<int32_t>(got / static_cast<size_t>(s_.FrameBytes));
    output_.Write(AudioBuffer{block, static_cast<uint32_t>(got), slot});
    ++s_.BuffersQueued;
}

void CuePlayer::OnBufferDone(int32_t /*token*/)
{
    // The count is zero after FinishPlayback or Shutdown; a buffer that still arrives then belongs
    // to no playback.
    if (s_.BuffersQueued <= 0) return;
    --s_.BuffersQueued;
    // Played is the range less what is not yet queued and what the device still holds. With
    // PlayLength 10000, 4000 left to queue and 3 buffers of 4096 bytes at 4 bytes a frame, it is
    // 10000 - 4000 - 3072 = 2928.
    const int64_t queuedFrames = int64_t{s_.BuffersQueued} * waveBufferSize_ / s_.FrameBytes;
    s_.PlayedFrames = static_cast<int32_t>(int64_t{s_.PlayLength} - s_.FramesToQueue - queuedFrames);
    host_.PlayerProgress();
    // A jump pending while the rest of the range is already queued still
    // refills: going back from the last buffers must not end the playback.
    if (s_.FramesToQueue > 0 || s_.SeekRequest >= 0) {
        ++s_.BufferSerial;
        QueueNextBuffer();
        return;
    }
    if (s_.BuffersQueued > 0) return;
    FinishPlayback();
}

void CuePlayer::FinishPlayback()
{
    if (s_.Playing) StopPlaying();
    if (deviceOpen_) {
        output_.Close();
        deviceOpen_ = false;
    }
    s_.BuffersQueued = 0;
    CloseFile();
    // Comes last, so that a host starting another range from this call finds device and file
    // closed.
    host_.RangeDrained();
}

void CuePlayer::StopPlaying()
{
    // Both are cleared before the reset; otherwise OnBufferDone would refill the returned buffers
    // instead of counting them down to FinishPlayback. File and device stay open until then.
    s_.FramesToQueue = 0;
    s_.SeekRequest = std::min(s_.SeekRequest, -1);
    if (deviceOpen_) output_.Reset();
    s_.Playing = false;
    s_.Paused = false;
    host_.PlayerStateChanged();
}

void CuePlayer::StopByRequest()
{
    s_.StopRequested = true;
    StopPlaying();
}

void CuePlayer::PauseOrResume()
{
    if (!s_.Playing) return;
    if (!s_.Paused) {
        output_.Pause();
        s_.Paused = true;
        host_.PlayerStateChanged();
        return;
    }
    const PlayContext context = host_.CurrentPlayContext();
    if (context.RollBackOnResume) {
        // This is the file position of the next frame to queue; taking off a full ring brings it
        // back to about what is sounding. From 100000, a ring of 4096 frames and 1 second at 44100
        // give a restart at 51804.
        const int64_t heard = int64_t{s_.PlayStart} + s_.PlayLength - s_.FramesToQueue;
        const int64_t ring = int64_t{waveBuffers_} * waveBufferSize_ / s_.FrameBytes;
        const int64_t back = SecondsToFrames(context.RollBackSeconds, s_.FileRate);
        s_.SeekRequest = static_cast<int32_t>(std::max<int64_t>(heard - ring - back, 0));
        output_.Reset();
        // Refills the ring from the new position while the device is still paused, so that Restart
        // has data to play. A failed read or a host event can end the playback here, hence the
        // second check of Playing.
        ProcessPendingCompletions();
    }
    if (!s_.Playing) return;
    output_.Restart();
    s_.Paused = false;
    host_.PlayerStateChanged();
}

void CuePlayer::JumpTo(int32_t target)
{
    if (!s_.Playing) return;
    // Stored before the reset because the first buffer to come back performs the seek. A negative
    // target is raised to 0, as negative values mean that no jump is pending.
    s_.SeekRequest = std::max(target, 0);
    output_.Reset();
}

void CuePlayer::ShowWaveOutError(AudioResult code, int device)
{
    std::string text = output_.ErrorText(code).substr(0, 255);
    // The sound library's words alone ("Device unavailable") do not say
    // which device, or which sound system, to look at.
    if (const std::string tried = output_.DeviceDescription(device); !tried.empty())
        text += "\nTried: " + tried + ".";
    host_.ShowPlayerError(ErrorMessage(text));
}

// Host events run here too, so callers must look at the player's state again afterwards.
void CuePlayer::ProcessPendingCompletions()
{
    output_.DeliverCompletions();
    host_.ProcessPendingEvents();
}

void CuePlayer::CloseFile() { file_.reset(); }

// Unlike FinishPlayback, this closes without a reset and without calling the host; buffers still
// out are dropped.
void CuePlayer::Shutdown()
{
    if (!deviceOpen_ && !file_) return;
    s_.StopRequested = true;
    s_.FramesToQueue = 0;
    if (deviceOpen_) output_.Close();
    deviceOpen_ = false;
    s_.Playing = s_.Paused = false;
    s_.BuffersQueued = 0;
    CloseFile();
}

PlayerTimeValues CuePlayer::PlayingValues() const
{
    return {s_.PlayedFrames, s_.FileRate, s_.PlayLength, s_.PlayStart + s_.PlayedFrames, s_.FileFrames};
}

PlayingContext CuePlayer::PlayingDisplayContext() const
{
    // The last value turns true once a whole ring has been queued since the latest jump.
    return {s_.PlayStart, s_.CueStart, s_.CueLength, s_.SeekRequest <= -waveBuffers_};
}

}  // namespace ms
