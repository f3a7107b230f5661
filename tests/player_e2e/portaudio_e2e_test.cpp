// Plays through the real PortAudio backend into ALSA. A temporary HOME holds
// an .asoundrc that makes the default device ALSA's `file` plugin over the
// `null` device, so every byte the device is fed lands in a file.

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstring>
#include <functional>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/player_commands.h"
#include "fake_ui.h"
#include "player/cue_player.h"
#include "player/portaudio_output.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

// One HOME for the whole program: ALSA reads its configuration once. The
// capture is kept across the device's opens, so a run of several cues is
// captured whole.
class CaptureHome : public ::testing::Environment {
public:
    static std::string capturePath;

    void SetUp() override
    {
        home_ = std::make_unique<test::TempFolder>();
        capturePath = home_->File("capture.raw");
        std::ofstream(home_->File(".asoundrc")) << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \""
                                               << capturePath << "\"\n  format \"raw\"\n  truncate false\n}\n";
        setenv("HOME", home_->path().c_str(), 1);
    }
    void TearDown() override { home_.reset(); }

private:
    std::unique_ptr<test::TempFolder> home_;
};
std::string CaptureHome::capturePath;
const auto* const kCaptureHome = ::testing::AddGlobalTestEnvironment(new CaptureHome);

class Host : public CuePlayerHost {
public:
    PlayContext context;
    std::vector<std::string> errors;
    int drained = 0;
    PlayContext CurrentPlayContext() override { return context; }
    void ShowPlayerError(const UserMessage& message) override { errors.push_back(message.text); }
    void ProcessPendingEvents() override {}
    void PlayerStateChanged() override {}
    void PlayerProgress() override {}
    void RangeDrained() override { ++drained; }
};

// Waits on the completion fd as the window's socket notifier does.
bool RunUntil(AudioOutput& output, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd fd{output.CompletionFd(), POLLIN, 0};
        ::poll(&fd, 1, 50);
        output.DeliverCompletions();
    }
    return true;
}

// Each open of the device writes the next numbered file (capture.raw.0001,
// ...); the whole capture is all of them in order. They are removed.
std::string TakeCapture()
{
    const std::filesystem::path home = std::filesystem::path(CaptureHome::capturePath).parent_path();
    std::vector<std::string> parts;
    for (const auto& entry : std::filesystem::directory_iterator(home))
        if (entry.path().filename().string().starts_with("capture.raw")) parts.push_back(entry.path().string());
    std::sort(parts.begin(), parts.end());
    std::string captured;
    for (const std::string& part : parts) {
        captured += test::ReadFileBytes(part);
        std::filesystem::remove(part);
    }
    return captured;
}

// The null device takes data faster than real time, so the capture holds
// the silence the callback plays whenever it runs ahead of the refills.
// The music is made without zero bytes; with the silence taken out, the
// capture must be exactly the expected bytes, in order.
void ExpectCaptured(const std::string& expected)
{
    ASSERT_EQ(expected.find('\0'), std::string::npos);
    std::string captured = TakeCapture();
    std::erase(captured, '\0');
    EXPECT_EQ(captured.size(), expected.size());
    EXPECT_TRUE(captured == expected);
}

std::string Samples(size_t bytes)
{
    std::string samples = test::SampleBytes(bytes, 11);
    for (char& c : samples)
        if (c == 0) c = 1;
    return samples;
}

// Float samples without a zero byte: random mantissas of normal numbers
// between 1/64 and 2 in size.
std::vector<float> FloatSamples(size_t count)
{
    const std::string bytes = Samples(count * 4);
    std::vector<float> values(count);
    for (size_t i = 0; i < count; ++i) {
        unsigned char b[4];
        std::memcpy(b, bytes.data() + 4 * i, 4);
        b[3] = static_cast<unsigned char>((b[3] & 0x80) | 0x3C | (b[3] & 0x03));
        std::memcpy(&values[i], b, 4);
    }
    return values;
}

CUEARRAY Range(int32_t begin, int32_t length) { return CUEARRAY{begin, length, 0, "", "", "rgn"}; }

TEST(PortAudioPlayback, CueRangeReachesTheDeviceByteForByte)
{
    test::TempFolder folder;
    const std::string samples = Samples(44100 * 4);  // 1 s of 16-bit stereo
    const std::vector<CUEARRAY> cues{Range(1000, 30000)};
    PortAudioOutput output;
    Host host;
    host.context.AudioFileName = test::WavBuilder().Fmt().Data(samples).WriteTo(folder.File("take.wav"));
    host.context.AudioPlayable = true;
    host.context.Cues = cues;
    host.context.ListSampleRate = 44100;
    CuePlayer player(output, host);
    player.SetBufferSizes(3, 8192);
    player.PlayCue(0);
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();
    ASSERT_TRUE(RunUntil(output, [&] { return host.drained > 0; }));
    EXPECT_FALSE(player.DeviceOpen());
    ExpectCaptured(samples.substr(1000 * 4, 30000 * 4));
}

TEST(PortAudioPlayback, Float64IsNarrowedToFloat32)
{
    test::TempFolder folder;
    const std::vector<float> narrow = FloatSamples(2 * 5000);
    const std::vector<double> values(narrow.begin(), narrow.end());
    const std::string samples(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
    const std::string expected(reinterpret_cast<const char*>(narrow.data()), narrow.size() * sizeof(float));
    PortAudioOutput output;
    Host host;
    host.context.AudioFileName =
        test::WavBuilder().Fmt({3, 2, 8000, 64}).Data(samples).WriteTo(folder.File("double.wav"));
    host.context.AudioPlayable = true;
    CuePlayer player(output, host);
    player.SetBufferSizes(2, 1000);  // not a multiple of the 16-byte frame
    player.PlayCue(-1);
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();
    ASSERT_TRUE(RunUntil(output, [&] { return host.drained > 0; }));
    ExpectCaptured(expected);
}

TEST(PortAudioPlayback, ContinuousRunPlaysTheWholeFileAcrossTwoCues)
{
    test::TempFolder folder;
    const std::string samples = Samples(22050 * 4);
    test::FakeUi ui;
    Workspace ws{ui};
    WorkingState& state = ws.state();
    state.AudioFileName = test::WavBuilder().Fmt({1, 2, 22050, 16}).Data(samples).WriteTo(folder.File("two.wav"));
    state.AudioPlayable = true;
    state.AudioFrameCount = 22050;
    state.AudioFileRate = 22050;
    ws.SetListSampleRate(22050);
    ws.ReplaceCueList({CUEARRAY{0, 0, 0, "", "", "rgn"}, CUEARRAY{12345, 0, 0, "", "", "rgn"}});
    state.settings.CuePlayerAutoContinue = true;
    state.settings.WaveMapper = -1;
    PortAudioOutput output;
    PlayerCommands commands(ws);
    commands.AttachOutput(output);
    commands.ButtonPlayClick();
    ASSERT_TRUE(commands.player()->Playing());
    ASSERT_TRUE(RunUntil(output, [&] { return !commands.player()->DeviceOpen(); }));
    EXPECT_EQ(commands.player()->State().PlayCueIndex, 1) << "the second cue was the last one played";
    EXPECT_TRUE(ui.messages.empty());
    ExpectCaptured(samples);
}

// sox and ffmpeg store 24-bit files and files of more than two channels as WAVE_FORMAT_EXTENSIBLE;
// the device gets the sub-format with the record's channels and container size.
TEST(PortAudioPlayback, ExtensibleFilesPlayAsTheirSubFormat)
{
    const struct {
        const char* what;
        test::ExtensibleSpec format;
    } cases[] = {
        {"24-bit stereo", {.channels = 2, .rate = 48000, .bits = 24, .validBits = 24}},
        {"16-bit, 6 channels", {.channels = 6, .rate = 48000, .bits = 16, .validBits = 16}},
        {"float mono", {.channels = 1, .rate = 48000, .bits = 32, .validBits = 32, .subFormat = 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const size_t frameBytes = c.format.channels * c.format.bits / 8u;
        const std::vector<float> floats = FloatSamples(4800 * c.format.channels);
        const std::string samples = c.format.subFormat == 3
                                        ? std::string(reinterpret_cast<const char*>(floats.data()), floats.size() * 4)
                                        : Samples(4800 * frameBytes);
        PortAudioOutput output;
        Host host;
        host.context.AudioFileName =
            test::WavBuilder().Add(test::ExtensibleFmtChunk(c.format)).Data(samples).WriteTo(folder.File("x.wav"));
        host.context.AudioPlayable = true;
        CuePlayer player(output, host);
        player.SetBufferSizes(2, static_cast<int32_t>(frameBytes * 1000));
        player.PlayCue(-1);
        ASSERT_TRUE(host.errors.empty()) << host.errors.front();
        ASSERT_TRUE(RunUntil(output, [&] { return host.drained > 0; }));
        ExpectCaptured(samples);
    }
}

TEST(PortAudioPlayback, FormatsWithoutADeviceFormatAreRefusedWithItsText)
{
    WavFormatRecord twelveBit{kWaveFormatPcm, 1, 8000, 16000, 2, 12, 0};
    PortAudioOutput output;
    const AudioResult result = output.QueryFormat(kDefaultAudioDevice, twelveBit);
    EXPECT_NE(result, 0);
    EXPECT_EQ(output.ErrorText(result), "Sample format not supported");
}

}  // namespace
}  // namespace ms
