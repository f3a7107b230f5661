#pragma once
// The wave output device as the cue player needs it: device names, a format
// query, open, queued buffers that come back in the order they were written,
// pause, restart, a reset that returns every queued buffer, close and the
// device's text for an error code. Buffers come back on the thread that
// calls DeliverCompletions (the UI thread), never on the device's own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "riff/wav_format.h"

namespace ms {

// 0 is success; anything else is a code ErrorText explains.
using AudioResult = int;

// Device number for the system's default output.
inline constexpr int kDefaultAudioDevice = -1;

// One queued buffer: the bytes stay owned by the caller and must not change
// until the buffer has come back with its token.
struct AudioBuffer {
    const char* Data = nullptr;
    uint32_t Bytes = 0;
    int32_t Token = 0;
};

class AudioOutput {
public:
    using CompletionHandler = std::function<void(int32_t token)>;

    virtual ~AudioOutput() = default;

    // Names of the output devices; a device's number is its place here.
    virtual std::vector<std::string> DeviceNames() = 0;
    // 0 when `device` can play `format`; nothing is opened.
    virtual AudioResult QueryFormat(int device, const WavFormatRecord& format) = 0;
    // `maxQueued` is the most buffers that are ever queued at once.
    virtual AudioResult Open(int device, const WavFormatRecord& format, int32_t maxQueued) = 0;
    // Queues the buffer behind the others.
    virtual void Write(const AudioBuffer& buffer) = 0;
    // Halts the output where it stands; queued buffers stay queued and
    // buffers written meanwhile wait for Restart.
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    // Stops the output at once; every buffer written and not yet delivered
    // comes back, in order, through the next DeliverCompletions. A paused
    // device stays paused.
    virtual void Reset() = 0;
    // Closes the device; buffers not yet delivered are dropped.
    virtual void Close() = 0;
    virtual std::string ErrorText(AudioResult code) = 0;
    // Which device `device` (-1: the default output) is and through which
    // sound system it plays, for a message that says what was tried.
    virtual std::string DeviceDescription(int /*device*/) { return {}; }
    // True once the output holds something outside the process that only its
    // orderly end gives back (a started sound library): a program must then
    // not leave without taking the output down.
    virtual bool HoldsSystemResources() const { return false; }

    // Called once per returned buffer, from DeliverCompletions.
    void SetCompletionHandler(CompletionHandler handler) { completionHandler_ = std::move(handler); }
    // Becomes readable when buffers have come back; -1 when the output
    // needs no watching (its completions are delivered on request only).
    virtual int CompletionFd() const = 0;
    // Hands every returned buffer to the completion handler. The handler may
    // write, reset, close and open again.
    virtual void DeliverCompletions() = 0;

protected:
    void Complete(int32_t token)
    {
        if (completionHandler_) completionHandler_(token);
    }

private:
    CompletionHandler completionHandler_;
};

}  // namespace ms
