#pragma once
// An AudioOutput for tests: nothing plays until the test says so. Play()
// hears the first queued buffers (their bytes join `played`) and makes them
// come back; Reset() returns every queued buffer unheard. Completions reach
// the player only through DeliverCompletions, as on the real device.

#include <deque>
#include <string>
#include <vector>

#include "player/audio_output.h"

namespace ms::test {

class FakeAudioOutput : public AudioOutput {
public:
    std::vector<std::string> devices{"Fake output"};
    AudioResult queryResult = 0;
    AudioResult openResult = 0;

    // "query <device>", "open <device>", "write <bytes>", "pause", "restart",
    // "reset", "close", in call order.
    std::vector<std::string> events;
    std::string written;  // every byte written, in order
    std::string played;   // the bytes of the buffers heard, in order
    std::vector<AudioBuffer> queued;
    WavFormatRecord openedFormat;
    bool open = false;
    bool paused = false;

    // Hears the first `count` queued buffers (all of them for -1); nothing
    // while paused. Returns how many were heard.
    int Play(int count = 1);
    // Plays and delivers until the device is closed or nothing is queued.
    void PlayToEnd();

    int deviceListings = 0;  // calls of DeviceNames

    // As a sound library: started by the first listing, query or open.
    bool HoldsSystemResources() const override { return deviceListings > 0 || !events.empty(); }

    std::vector<std::string> DeviceNames() override
    {
        ++deviceListings;
        return devices;
    }
    AudioResult QueryFormat(int device, const WavFormatRecord& format) override;
    AudioResult Open(int device, const WavFormatRecord& format, int32_t maxQueued) override;
    void Write(const AudioBuffer& buffer) override;
    void Pause() override;
    void Restart() override;
    void Reset() override;
    void Close() override;
    std::string ErrorText(AudioResult code) override;
    // What DeviceDescription says of every device; empty: nothing.
    std::string description;
    std::string DeviceDescription(int /*device*/) override { return description; }
    int CompletionFd() const override { return -1; }
    void DeliverCompletions() override;

    int Count(const std::string& event) const;

private:
    std::deque<int32_t> returned_;
};

}  // namespace ms::test
