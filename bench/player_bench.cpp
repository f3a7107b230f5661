// Time from the play command to the first buffer handed to the device, and
// the cost of streaming a whole file, through the real PortAudio backend.
// The default ALSA device is replaced by the `null` device in a temporary
// HOME, so the figures need no sound card; `null` takes data as fast as it
// comes, so the streaming figure is the player's cost per second of audio.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/cue_player.h"
#include "player/portaudio_output.h"

namespace ms {
namespace {

std::string MakeHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marksmith-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    std::ofstream(pattern + "/.asoundrc") << "pcm.!default { type null }\n";
    setenv("HOME", pattern.c_str(), 1);
    return pattern;
}

std::string WriteWav(const std::string& folder, uint32_t frames)
{
    const std::string path = folder + "/bench.wav";
    const uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto le32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    le32(36 + dataBytes);
    out << "WAVEfmt ";
    le32(16);
    le16(1), le16(2), le32(44100), le32(44100 * 4), le16(4), le16(16);
    out << "data";
    le32(dataBytes);
    std::vector<char> samples(dataBytes, 3);
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
    return path;
}

class TimingOutput : public PortAudioOutput {
public:
    std::chrono::steady_clock::time_point firstWrite;
    bool written = false;
    void Write(const AudioBuffer& buffer) override
    {
        if (!written) firstWrite = std::chrono::steady_clock::now();
        written = true;
        PortAudioOutput::Write(buffer);
    }
};

class Host : public CuePlayerHost {
public:
    PlayContext context;
    int drained = 0;
    PlayContext CurrentPlayContext() override { return context; }
    void ShowPlayerError(const UserMessage&) override {}
    void ProcessPendingEvents() override {}
    void PlayerStateChanged() override {}
    void PlayerProgress() override {}
    void RangeDrained() override { ++drained; }
};

const std::string& Folder()
{
    static const std::string folder = MakeHome();
    return folder;
}

void BM_PlayCommandToFirstBuffer(benchmark::State& state)
{
    TimingOutput output;
    Host host;
    host.context.AudioFileName = WriteWav(Folder(), 44100 * 10);
    host.context.AudioPlayable = true;
    CuePlayer player(output, host);
    player.SetBufferSizes(2, 65536);
    for (auto _ : state) {
        output.written = false;
        const auto start = std::chrono::steady_clock::now();
        player.PlayCue(-1);
        state.SetIterationTime(std::chrono::duration<double>(output.firstWrite - start).count());
        player.StopByRequest();
        player.ProcessPendingCompletions();
    }
}
BENCHMARK(BM_PlayCommandToFirstBuffer)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ten seconds of 16-bit stereo at 44.1 kHz streamed to the end.
void BM_StreamTenSeconds(benchmark::State& state)
{
    PortAudioOutput output;
    Host host;
    host.context.AudioFileName = WriteWav(Folder(), 44100 * 10);
    host.context.AudioPlayable = true;
    CuePlayer player(output, host);
    player.SetBufferSizes(static_cast<int32_t>(state.range(0)), 65536);
    for (auto _ : state) {
        const int before = host.drained;
        player.PlayCue(-1);
        while (host.drained == before) {
            pollfd fd{output.CompletionFd(), POLLIN, 0};
            ::poll(&fd, 1, 100);
            output.DeliverCompletions();
        }
    }
}
BENCHMARK(BM_StreamTenSeconds)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms

BENCHMARK_MAIN();
