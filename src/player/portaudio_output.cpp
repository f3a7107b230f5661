#include "player/portaudio_output.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>

#include "player/portaudio_library.h"
#include "player/sample_pump.h"
#include "player/sound_library_chatter.h"
#include "player/spsc_queue.h"

namespace ms {
namespace {

// The library itself could not be opened. PortAudio's own codes are 0 and
// the numbers from -10000 upwards that its error list names, never -1.
constexpr AudioResult kLibraryMissing = -1;

}  // namespace

// Everything the callback touches. Between Pa_StartStream and the return of
// Pa_AbortStream only the callback uses `current`, `consumed` and `pump`
// and only it pushes `done` and pops `pending`; the UI thread pushes
// `pending`, pops `done` and flips `paused`. Once the stream is stopped the
// UI thread owns all of it (stopping joins the callback's thread).
struct PortAudioOutput::Stream {
    PaStream* pa = nullptr;
    SpscQueue<AudioBuffer> pending;
    SpscQueue<int32_t> done;
    AudioBuffer current;
    uint32_t consumed = 0;
    bool hasCurrent = false;
    SamplePump pump;
    std::atomic<bool> paused{false};
    size_t outputFrameBytes = 0;
    char silence = 0;
    int eventFd = -1;

    static int Callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                        PaStreamCallbackFlags, void* self)
    {
        Stream& stream = *static_cast<Stream*>(self);
        stream.Fill(static_cast<char*>(output), frames * stream.outputFrameBytes);
        return paContinue;
    }

    void Fill(char* out, size_t bytes)
    {
        bool finished = false;
        if (!paused.load(std::memory_order_acquire)) {
            while (bytes > 0) {
                if (!hasCurrent) {
                    if (!pending.Pop(current)) break;
                    hasCurrent = true;
                    consumed = 0;
                }
                size_t used = 0;
                const size_t produced = pump.Pump(current.Data + consumed, current.Bytes - consumed, used, out, bytes);
                consumed += static_cast<uint32_t>(used);
                out += produced;
                bytes -= produced;
                if (consumed < current.Bytes) break;
                done.Push(current.Token);
                hasCurrent = false;
                consumed = 0;
                finished = true;
            }
        }
        std::memset(out, silence, bytes);
        if (finished) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t ignored = ::write(eventFd, &one, sizeof one);
        }
    }
};

PortAudioOutput::PortAudioOutput()
{
    eventFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

PortAudioOutput::~PortAudioOutput()
{
    Close();
    if (initialised_ && initResult_ == paNoError) {
        SoundLibraryChatterGuard quiet;
        pa_->Terminate();
    }
    if (eventFd_ >= 0) ::close(eventFd_);
}

// Starting PortAudio probes every device of every host API, which takes
// time and, below it, ALSA and JACK talk; a run that never plays needs none
// of it.
AudioResult PortAudioOutput::Initialise()
{
    if (!initialised_) {
        initialised_ = true;
        SoundLibraryChatterGuard quiet;
        std::string unused;
        pa_ = SharedPortAudioLibrary(unused);
        initResult_ = pa_ ? pa_->Initialize() : kLibraryMissing;
    }
    return initResult_;
}

std::vector<std::string> PortAudioOutput::DeviceNames()
{
    std::vector<std::string> names;
    deviceIndices_.clear();
    devicesListed_ = true;
    if (Initialise() != paNoError) return names;
    const PaDeviceIndex count = pa_->GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = pa_->GetDeviceInfo(i);
        if (!info || info->maxOutputChannels <= 0) continue;
        names.emplace_back(info->name ? info->name : "");
        deviceIndices_.push_back(i);
    }
    return names;
}

PortAudioOutput::DeviceFormat PortAudioOutput::DeviceFormatFor(const WavFormatRecord& format)
{
    DeviceFormat device;
    const int channels = format.Channels;
    const bool isFloat = format.FormatTag == kWaveFormatIeeeFloat;
    switch (isFloat ? -format.BitsPerSample : format.BitsPerSample) {
    case 8: device = {0, paUInt8, channels, false, static_cast<char>(0x80)}; break;
    case 16: device = {0, paInt16, 2 * channels, false, 0}; break;
    case 24: device = {0, paInt24, 3 * channels, false, 0}; break;
    case 32: device = {0, paInt32, 4 * channels, false, 0}; break;
    case -32: device = {0, paFloat32, 4 * channels, false, 0}; break;
    // PortAudio has no 64-bit samples: they are narrowed on the way out.
    case -64: device = {0, paFloat32, 4 * channels, true, 0}; break;
    default: device.Result = paSampleFormatNotSupported; break;
    }
    if (device.Result == 0 && channels <= 0) device.Result = paInvalidChannelCount;
    return device;
}

AudioResult PortAudioOutput::ResolveDevice(int device, int& paDevice)
{
    if (Initialise() != paNoError) return initResult_;
    if (!devicesListed_) DeviceNames();
    if (device < 0)
        paDevice = pa_->GetDefaultOutputDevice();
    else if (static_cast<size_t>(device) < deviceIndices_.size())
        paDevice = deviceIndices_[static_cast<size_t>(device)];
    else
        return paInvalidDevice;
    return paDevice == paNoDevice ? paDeviceUnavailable : paNoError;
}

namespace {

PaStreamParameters ParametersFor(const PortAudioLibrary& pa, int paDevice, const WavFormatRecord& format,
                                 unsigned long sampleFormat)
{
    PaStreamParameters parameters{};
    parameters.device = paDevice;
    parameters.channelCount = format.Channels;
    parameters.sampleFormat = sampleFormat;
    parameters.suggestedLatency = pa.GetDeviceInfo(paDevice)->defaultHighOutputLatency;
    return parameters;
}

}  // namespace

AudioResult PortAudioOutput::QueryFormat(int device, const WavFormatRecord& format)
{
    const DeviceFormat deviceFormat = DeviceFormatFor(format);
    if (deviceFormat.Result != 0) return deviceFormat.Result;
    int paDevice = paNoDevice;
    if (const AudioResult result = ResolveDevice(device, paDevice); result != paNoError) return result;
    const PaStreamParameters parameters = ParametersFor(*pa_, paDevice, format, deviceFormat.SampleFormat);
    SoundLibraryChatterGuard quiet;
    return pa_->IsFormatSupported(nullptr, &parameters, format.SamplesPerSec);
}

AudioResult PortAudioOutput::Open(int device, const WavFormatRecord& format, int32_t maxQueued)
{
    Close();
    const DeviceFormat deviceFormat = DeviceFormatFor(format);
    if (deviceFormat.Result != 0) return deviceFormat.Result;
    int paDevice = paNoDevice;
    if (const AudioResult result = ResolveDevice(device, paDevice); result != paNoError) return result;
    auto stream = std::make_unique<Stream>();
    stream->pending.Reserve(static_cast<size_t>(maxQueued > 0 ? maxQueued : 1));
    stream->done.Reserve(static_cast<size_t>(maxQueued > 0 ? maxQueued : 1));
    stream->pump = SamplePump(deviceFormat.ConvertFloat64 ? SampleConversion::Float64ToFloat32 : SampleConversion::None);
    stream->outputFrameBytes = static_cast<size_t>(deviceFormat.OutputFrameBytes);
    stream->silence = deviceFormat.Silence;
    stream->eventFd = eventFd_;
    const PaStreamParameters parameters = ParametersFor(*pa_, paDevice, format, deviceFormat.SampleFormat);
    SoundLibraryChatterGuard quiet;
    PaError result = pa_->OpenStream(&stream->pa, nullptr, &parameters, format.SamplesPerSec,
                                     paFramesPerBufferUnspecified, paClipOff, &Stream::Callback, stream.get());
    if (result != paNoError) return result;
    result = pa_->StartStream(stream->pa);
    if (result != paNoError) {
        pa_->CloseStream(stream->pa);
        return result;
    }
    stream_ = std::move(stream);
    return paNoError;
}

void PortAudioOutput::Write(const AudioBuffer& buffer)
{
    // More buffers than announced at open: the buffer comes back unplayed
    // rather than being lost with its completion.
    if (!stream_ || !stream_->pending.Push(buffer)) {
        returned_.push_back(buffer.Token);
        Signal();
    }
}

void PortAudioOutput::Pause()
{
    if (stream_) stream_->paused.store(true, std::memory_order_release);
}

void PortAudioOutput::Restart()
{
    if (stream_) stream_->paused.store(false, std::memory_order_release);
}

// With the callback stopped, every buffer it has not yet handed back (the
// finished ones first, then the one it was playing, then the queued ones)
// joins the returned list in write order.
void PortAudioOutput::TakeBackEverything()
{
    Stream& s = *stream_;
    int32_t token = 0;
    while (s.done.Pop(token)) returned_.push_back(token);
    if (s.hasCurrent) returned_.push_back(s.current.Token);
    s.hasCurrent = false;
    s.consumed = 0;
    AudioBuffer buffer;
    while (s.pending.Pop(buffer)) returned_.push_back(buffer.Token);
    s.pump.Clear();
}

void PortAudioOutput::Reset()
{
    if (!stream_) return;
    pa_->AbortStream(stream_->pa);
    TakeBackEverything();
    pa_->StartStream(stream_->pa);
    Signal();
}

void PortAudioOutput::Close()
{
    if (!stream_) return;
    SoundLibraryChatterGuard quiet;
    pa_->AbortStream(stream_->pa);
    pa_->CloseStream(stream_->pa);
    stream_.reset();
    returned_.clear();
}

// A format refused before the device was ever opened still gets
// PortAudio's own words, so the library is opened for them if need be.
std::string PortAudioOutput::ErrorText(AudioResult code)
{
    std::string loadError;
    const PortAudioLibrary* pa = SharedPortAudioLibrary(loadError);
    return pa ? pa->GetErrorText(code) : loadError;
}

std::string PortAudioOutput::DeviceDescription(int device)
{
    const std::string which = device < 0 ? "the default output" : "output device " + std::to_string(device + 1);
    if (Initialise() != paNoError) return which + " (PortAudio could not start: " + ErrorText(initResult_) + ")";
    int paDevice = paNoDevice;
    if (ResolveDevice(device, paDevice) != paNoError) return which + " (PortAudio knows no such device)";
    const PaDeviceInfo* info = pa_->GetDeviceInfo(paDevice);
    const PaHostApiInfo* system = info ? pa_->GetHostApiInfo(info->hostApi) : nullptr;
    return "'" + std::string(info && info->name ? info->name : "?") + "' (" + which + ") through " +
           (system && system->name ? system->name : "an unknown sound system");
}

void PortAudioOutput::Signal()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(eventFd_, &one, sizeof one);
}

void PortAudioOutput::DeliverCompletions()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t ignored = ::read(eventFd_, &count, sizeof count);
    for (;;) {
        int32_t token = 0;
        if (!returned_.empty()) {
            token = returned_.front();
            returned_.pop_front();
        } else if (!stream_ || !stream_->done.Pop(token)) {
            return;
        }
        Complete(token);
    }
}

}  // namespace ms
