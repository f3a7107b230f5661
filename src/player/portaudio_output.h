#pragma once
// The wave output device through PortAudio, started on first use (the
// device list or the first play), never at construction. A stream callback on
// PortAudio's own thread takes queued buffers from a lock-free queue, plays
// silence while paused or when none is queued, and hands every finished
// buffer back through a second queue, waking the UI thread through an
// eventfd. The callback never locks, allocates, logs or sleeps.

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "player/audio_output.h"

namespace ms {

struct PortAudioLibrary;

class PortAudioOutput : public AudioOutput {
public:
    PortAudioOutput();
    ~PortAudioOutput() override;
    PortAudioOutput(const PortAudioOutput&) = delete;
    PortAudioOutput& operator=(const PortAudioOutput&) = delete;

    std::vector<std::string> DeviceNames() override;
    AudioResult QueryFormat(int device, const WavFormatRecord& format) override;
    AudioResult Open(int device, const WavFormatRecord& format, int32_t maxQueued) override;
    void Write(const AudioBuffer& buffer) override;
    void Pause() override;
    void Restart() override;
    void Reset() override;
    void Close() override;
    std::string ErrorText(AudioResult code) override;
    std::string DeviceDescription(int device) override;
    // Once PortAudio was started (even if it refused), its Terminate is owed.
    bool HoldsSystemResources() const override { return initialised_; }
    int CompletionFd() const override { return eventFd_; }
    void DeliverCompletions() override;

    // What the device is fed for a file's format: the sample format and
    // bytes per frame PortAudio gets, or the refusal code.
    struct DeviceFormat {
        AudioResult Result = 0;
        unsigned long SampleFormat = 0;
        int OutputFrameBytes = 0;
        bool ConvertFloat64 = false;
        char Silence = 0;
    };
    static DeviceFormat DeviceFormatFor(const WavFormatRecord& format);

private:
    struct Stream;
    AudioResult Initialise();
    AudioResult ResolveDevice(int device, int& paDevice);
    void Signal();
    void TakeBackEverything();

    const PortAudioLibrary* pa_ = nullptr;  // set once initialised
    bool initialised_ = false;
    AudioResult initResult_ = 0;
    int eventFd_ = -1;
    std::vector<int> deviceIndices_;
    bool devicesListed_ = false;
    std::unique_ptr<Stream> stream_;
    std::deque<int32_t> returned_;
};

}  // namespace ms
