/*
 * Simulates a sound device by moving buffers through two queues. Write puts a buffer in `queued`;
 * Play or Reset takes it out and puts its token in `returned_`, and DeliverCompletions hands those
 * tokens to Complete in order. Only Play adds to `played`, so a test can tell heard bytes from
 * written ones.
 */
#include "fake_audio_output.h"

#include <algorithm>

namespace ms::test {

int FakeAudioOutput::Play(int count)
{
    int heard = 0;
    // A negative `count` sets no limit. With three buffers queued, Play(2) hears two, leaves one
    // and returns 2.
    while (!paused && !queued.empty() && (count < 0 || heard < count)) {
        const AudioBuffer buffer = queued.front();
        queued.erase(queued.begin());
        played.append(buffer.Data, buffer.Bytes);
        returned_.push_back(buffer.Token);
        ++heard;
    }
    return heard;
}

void FakeAudioOutput::PlayToEnd()
{
    // Tokens already returned go first, since their completions may queue more; with an empty
    // queue Play would return 0 and end the loop at once. A paused device ends it too.
    DeliverCompletions();
    while (open && Play() > 0) DeliverCompletions();
}

AudioResult FakeAudioOutput::QueryFormat(int device, const WavFormatRecord&)
{
    events.push_back("query " + std::to_string(device));
    return queryResult;
}

AudioResult FakeAudioOutput::Open(int device, const WavFormatRecord& format, int32_t)
{
    events.push_back("open " + std::to_string(device));
    // A refused open is still recorded in `events`, but leaves `open` and `openedFormat` as they
    // were.
    if (openResult != 0) return openResult;
    openedFormat = format;
    open = true;
    paused = false;
    return 0;
}

void FakeAudioOutput::Write(const AudioBuffer& buffer)
{
    events.push_back("write " + std::to_string(buffer.Bytes));
    written.append(buffer.Data, buffer.Bytes);
    queued.push_back(buffer);
}

void FakeAudioOutput::Pause()
{
    events.push_back("pause");
    paused = true;
}

void FakeAudioOutput::Restart()
{
    events.push_back("restart");
    paused = false;
}

void FakeAudioOutput::Reset()
{
    events.push_back("reset");
    for (const AudioBuffer& buffer : queued) returned_.push_back(buffer.Token);
    queued.clear();
}

void FakeAudioOutput::Close()
{
    events.push_back("close");
    open = false;
    paused = false;
    queued.clear();
    // Undelivered tokens are dropped, so a Close made during a completion also ends the loop in
    // DeliverCompletions.
    returned_.clear();
}

std::string FakeAudioOutput::ErrorText(AudioResult code) { return "Fake device error " + std::to_string(code); }

void FakeAudioOutput::DeliverCompletions()
{
    while (!returned_.empty()) {
        const int32_t token = returned_.front();
        // Taken off before Complete runs, because a Reset or Close made from there changes this
        // queue.
        returned_.pop_front();
        Complete(token);
    }
}

int FakeAudioOutput::Count(const std::string& event) const
{
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

}  // namespace ms::test
