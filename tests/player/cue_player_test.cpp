/*
 * Drives CuePlayer against a fake output device and a recording host, so playback advances one
 * step at a time with no sound card or clock. A test fills in the host's context and starts a cue,
 * then calls `Play` to consume a queued buffer and `DeliverCompletions` to hand it back, which is
 * when the player refills its ring or closes. `PlayToEnd` carries the playback through to its end.
 * The results are judged by the bytes the device played, compared with a slice of the file's
 * samples, and by the order of the device events. The shared file has 1000 frames and the ring
 * 512, so ranges can be longer or shorter than the ring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_audio_output.h"
#include "player/cue_player.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using test::FakeAudioOutput;

// Holds for the fixture's own file; tests that write samples of another size work out their own
// frame size.
constexpr int32_t kFrameBytes = 4;  // 16-bit stereo
// 256 frames of the fixture's file, so its ring of two buffers holds 512. The write sizes and
// frame counts expected below follow from this.
constexpr int32_t kBufferBytes = 1024;

// Hands the player whatever `context` holds at the time of the call, so a test changes the next
// start by editing that field, and keeps what the player reports for later checks.
class RecordingHost : public CuePlayerHost {
public:
    PlayContext context;
    std::vector<std::string> errors;
    int drained = 0;
    int progress = 0;

    PlayContext CurrentPlayContext() override { return context; }
    void ShowPlayerError(const UserMessage& message) override
    {
        // Checked here so that any test that provokes an error covers the caption too.
        EXPECT_EQ(message.caption, "Error");
        errors.push_back(message.text);
    }
    void ProcessPendingEvents() override {}
    void PlayerStateChanged() override {}
    void PlayerProgress() override { ++progress; }
    void RangeDrained() override { ++drained; }
};

// Begin and length are in frames: `Range(100, 300)` covers frames 100 to 399.
CUEARRAY Range(int32_t begin, int32_t length) { return CUEARRAY{begin, length, 0, "", "", "rgn"}; }

class CuePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        samples = test::SampleBytes(1000 * kFrameBytes, 7);
        wavPath = test::WavBuilder().Fmt().Data(samples).WriteTo(folder.File("take.wav"));
        // Three sizes of range: 300 frames need both buffers (256 + 44), 10 fill a small part of
        // one, and the last range ends exactly with the file, at frame 1000.
        cues = {Range(100, 300), Range(600, 10), Range(900, 100)};
        host.context.AudioFileName = wavPath;
        host.context.AudioPlayable = true;
        host.context.Cues = cues;
        host.context.ListSampleRate = 44100;
        player.SetBufferSizes(2, kBufferBytes);
    }

    // Positions count from the start of the file, not of a cue: `Frames(100, 300)` is bytes 400 to
    // 1599.
    std::string Frames(int32_t first, int32_t count) const
    {
        return samples.substr(size_t(first) * kFrameBytes, size_t(count) * kFrameBytes);
    }

    // Members are destroyed in reverse order, so the player goes before the host and output it was
    // built on, and the folder with the files goes last.
    test::TempFolder folder;
    std::string samples;
    std::string wavPath;
    std::vector<CUEARRAY> cues;
    FakeAudioOutput output;
    RecordingHost host;
    CuePlayer player{output, host};
};

TEST_F(CuePlayerTest, PlaysExactlyTheCueRangeThroughTheRingAndClosesAfterTheLastBuffer)
{
    player.PlayCue(0);
    ASSERT_TRUE(player.Playing());
    EXPECT_EQ(output.queued.size(), 2u) << "the whole ring is queued at the start";
    EXPECT_EQ(output.openedFormat.BitsPerSample, 16);
    output.PlayToEnd();
    EXPECT_EQ(output.played, Frames(100, 300));
    // 300 frames are 1200 bytes, one full buffer of 1024 and a rest of 176. The device is reset
    // before it is closed.
    EXPECT_EQ(output.events, (std::vector<std::string>{"query -1", "open -1", "write 1024", "write 176", "reset",
                                                       "close"}));
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_FALSE(player.FileOpen());
    EXPECT_EQ(host.drained, 1);
    // A range that runs out is not a stop by request; this flag tells the two endings apart.
    EXPECT_FALSE(player.State().StopRequested);
}

TEST_F(CuePlayerTest, ShortRangeQueuesOneShortBufferAndDrainsAfterItsCompletion)
{
    player.PlayCue(1);
    // 10 frames of 4 bytes. The second buffer stays out of the queue instead of being queued
    // empty.
    EXPECT_EQ(output.events.back(), "write 40");
    EXPECT_EQ(output.queued.size(), 1u);
    output.Play();
    output.DeliverCompletions();
    EXPECT_EQ(output.played, Frames(600, 10));
    EXPECT_FALSE(player.DeviceOpen());
}

TEST_F(CuePlayerTest, PlayedFramesCountsQueuedBuffersAsFull)
{
    // Index -1 plays the whole file instead of a cue.
    player.PlayCue(-1);
    EXPECT_EQ(player.State().PlayLength, 1000);
    output.Play();
    output.DeliverCompletions();
    // Before the refill 512 frames had been read and one buffer (256 frames)
    // was still queued.
    EXPECT_EQ(player.State().PlayedFrames, 1000 - 488 - 256);
    // Two buffers at the start and one refill make 768 frames read, which leaves 232.
    EXPECT_EQ(player.State().FramesToQueue, 1000 - 768);
    // Three buffers have been queued by now, two at the start and one refill, and each takes one
    // off -2.
    EXPECT_EQ(player.State().SeekRequest, -2 - 3);
}

TEST_F(CuePlayerTest, StopWhilePausedReturnsTheBuffersAndClosesWithoutContinuing)
{
    player.PlayCue(0);
    player.PauseOrResume();
    EXPECT_TRUE(player.Paused());
    // A paused device consumes nothing, so no buffer can complete by being played.
    EXPECT_EQ(output.Play(), 0);
    player.StopByRequest();
    EXPECT_FALSE(player.Playing());
    // The stop ends the playing state at once, but the device and the file are closed when the
    // returned buffers are delivered.
    output.DeliverCompletions();
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_FALSE(player.FileOpen());
    EXPECT_TRUE(player.State().StopRequested);
    EXPECT_EQ(output.played, "");
    // Restarting the device to empty it would sound a piece of what was just stopped.
    EXPECT_EQ(output.Count("restart"), 0);
}

TEST_F(CuePlayerTest, StartWhilePlayingClosesTheOldDeviceBeforeOpeningTheNext)
{
    player.PlayCue(0);
    output.Play();
    output.DeliverCompletions();
    output.events.clear();
    player.PlayCue(2);
    // The second buffer of the old cue is still queued, so it is taken back by `reset` before the
    // close. The new range is 100 frames, which makes 400 bytes.
    EXPECT_EQ(output.events, (std::vector<std::string>{"reset", "close", "query -1", "open -1", "write 400"}));
    output.played.clear();
    output.PlayToEnd();
    EXPECT_EQ(output.played, Frames(900, 100));
    // The range that was cut short counts as drained too, so the host hears of both.
    EXPECT_EQ(host.drained, 2);
}

TEST_F(CuePlayerTest, StoppedPlaybackStillDrainingIsClosedBeforeANewStart)
{
    player.PlayCue(0);
    player.StopByRequest();
    output.events.clear();
    player.PlayCue(1);
    // No completions were delivered after the stop, so the device is still open. It is closed
    // without the `reset` that a start over live playback issues first.
    EXPECT_EQ(output.events.front(), "close");
    EXPECT_TRUE(player.Playing());
}

TEST_F(CuePlayerTest, JumpContinuesFromTheTargetAndTheBarWaitsForAWholeRing)
{
    player.PlayCue(-1);
    output.Play();
    output.DeliverCompletions();
    // From here on `played` holds just what sounds after the jump, so a leftover buffer from the
    // old position would show.
    output.played.clear();
    player.JumpTo(500);
    EXPECT_FALSE(player.PlayingDisplayContext().BarFollows);
    // The returned buffers are refilled from frame 500. The 500 frames left fit into the ring as
    // 256 + 244, so nothing remains to be queued.
    output.DeliverCompletions();
    EXPECT_EQ(player.State().LastSeek, 500);
    EXPECT_EQ(player.State().SeekRequest, -2);
    EXPECT_TRUE(player.PlayingDisplayContext().BarFollows) << "the whole ring was refilled from the target";
    EXPECT_EQ(player.State().FramesToQueue, 0);
    output.PlayToEnd();
    EXPECT_EQ(output.played, Frames(500, 500));
}

TEST_F(CuePlayerTest, RollBackOnResumeRefillsFromTheEstimatedPositionLessTheRollBackTime)
{
    const std::string longSamples = test::SampleBytes(100000 * kFrameBytes, 3);
    // At 1000 frames a second, 1.5 seconds are exactly 1500 frames. The list rate stays at 44100,
    // so a roll-back counted at that rate would miss the target.
    host.context.AudioFileName = test::WavBuilder().Fmt({1, 2, 1000, 16}).Data(longSamples).WriteTo(folder.File("l.wav"));
    host.context.RollBackOnResume = true;
    host.context.RollBackSeconds = 1.5L;
    player.PlayCue(-1);
    // Each round plays one buffer and refills it, so 20 rounds on top of the two buffers queued at
    // the start make 22.
    for (int i = 0; i < 20; ++i) {
        output.Play();
        output.DeliverCompletions();
    }
    // 22 buffers of 256 frames read; the ring (512 frames) and 1.5 s back.
    const int32_t target = 22 * 256 - 512 - 1500;
    player.PauseOrResume();
    output.events.clear();
    output.played.clear();
    player.PauseOrResume();
    // 5632 - 512 - 1500 gives frame 3620.
    EXPECT_EQ(player.State().LastSeek, target);
    // The ring is emptied and filled from the target before the device restarts; in the other
    // order the old buffers would sound first.
    EXPECT_EQ(output.events, (std::vector<std::string>{"reset", "write 1024", "write 1024", "restart"}));
    output.Play();
    EXPECT_EQ(output.played, longSamples.substr(size_t(target) * kFrameBytes, kBufferBytes));
}

TEST_F(CuePlayerTest, JumpBackWhileTheLastBuffersDrainKeepsPlaying)
{
    player.PlayCue(0);  // the whole range fits into the ring
    // Without the jump, playback would end as soon as these two buffers are done.
    EXPECT_EQ(player.State().FramesToQueue, 0);
    player.JumpTo(150);
    output.PlayToEnd();
    // The target is a frame of the file, not of the cue, and the range still ends at frame 400, so
    // 250 frames remain.
    EXPECT_EQ(output.played, Frames(150, 250));
}

// Also a roll-back from a range that is already queued whole.
TEST_F(CuePlayerTest, RollBackStopsAtTheFirstFrame)
{
    host.context.RollBackOnResume = true;
    host.context.RollBackSeconds = 10;
    player.PlayCue(0);
    player.PauseOrResume();
    player.PauseOrResume();
    // Ten seconds reach back past the start of the file and are held at frame 0. The limit is the
    // start of the file, not that of the cue at frame 100.
    EXPECT_EQ(player.State().LastSeek, 0);
    output.Play();
    EXPECT_EQ(output.played, Frames(0, 256));
}

struct HeaderCase {
    const char* name;
    std::string bytes;
};

TEST_F(CuePlayerTest, BrokenHeadersAreRefusedWithTheFileClosed)
{
    const std::string data = test::Chunk("data", test::SampleBytes(400));
    for (const HeaderCase& c : std::vector<HeaderCase>{
             {"no fmt", test::WavBuilder().Data(test::SampleBytes(400)).Build()},
             {"no data", test::WavBuilder().Fmt().Build()},
             {"ADPCM", test::WavBuilder().Fmt({2, 2, 44100, 4}).Add(data).Build()},
             {"zero rate", test::WavBuilder().Fmt({1, 2, 0, 16}).Add(data).Build()},
             {"empty data", test::WavBuilder().Fmt().Data("").Build()},
             {"not RIFF", "RIFX" + data},
         }) {
        test::WriteFileBytes(folder.File("bad.wav"), c.bytes);
        host.context.AudioFileName = folder.File("bad.wav");
        // Emptied for each case, so the comparison below proves exactly one message per file. An
        // empty data chunk counts as a bad header, not as a cue beyond the data.
        host.errors.clear();
        player.PlayCue(0);
        EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid WAV file header."}) << c.name;
        EXPECT_FALSE(player.FileOpen()) << c.name;
    }
    // A file that does not exist gives the same text as a broken header.
    host.context.AudioFileName = folder.File("missing.wav");
    player.PlayCue(0);
    EXPECT_EQ(host.errors.back(), "Invalid WAV file header.");
    // The header is checked before the device is opened, so none of these starts got that far.
    EXPECT_EQ(output.Count("open -1"), 0);
}

TEST_F(CuePlayerTest, DeviceRefusalsShowTheDeviceText)
{
    // The first start fails at the format query; the second passes the query and fails at the
    // open. Both must leave the file closed.
    output.queryResult = 32;
    player.PlayCue(0);
    output.queryResult = 0;
    output.openResult = 4;
    player.PlayCue(0);
    EXPECT_EQ(host.errors, (std::vector<std::string>{"Fake device error 32", "Fake device error 4"}));
    EXPECT_FALSE(player.FileOpen());
    EXPECT_FALSE(player.Playing());

    // The library's words are followed by the device tried and its sound system.
    output.description = "'Speakers' (the default output) through ALSA";
    player.PlayCue(0);
    EXPECT_EQ(host.errors.back(), "Fake device error 4\nTried: 'Speakers' (the default output) through ALSA.");
}

TEST_F(CuePlayerTest, ImpossibleStartsAreIgnoredSilently)
{
    // The fixture has cues 0 to 2, so 3 is the first index past the end.
    player.PlayCue(3);
    // No such file is written, yet there is no error, while a missing `.wav` is reported: the name
    // alone rules this start out.
    host.context.AudioFileName = folder.File("take.wv");
    player.PlayCue(0);
    host.context.AudioFileName = wavPath;
    host.context.AudioPlayable = false;
    player.PlayCue(0);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(output.events.empty());
}

TEST_F(CuePlayerTest, RangeProblemsAreReported)
{
    // The file holds frames 0 to 999, so 1000 is the first position past them.
    cues = {Range(1000, 10)};
    host.context.Cues = cues;
    player.PlayCue(0);
    EXPECT_EQ(host.errors, std::vector<std::string>{"Cue offset is beyond WAV data."});
    EXPECT_FALSE(player.FileOpen());
}

TEST_F(CuePlayerTest, FileShorterThanItsDataChunkPlaysWhatItHolds)
{
    // The data chunk claims 1000 frames; the file holds 120 of them.
    host.context.AudioFileName = test::WavBuilder()
                                     .Fmt()
                                     .Add(test::ChunkWithSize("data", 4000, samples.substr(0, 120 * kFrameBytes)))
                                     .WriteTo(folder.File("cut.wav"));

    cues.push_back(Range(120, 10));  // begins exactly where the bytes end
    host.context.Cues = cues;
    // Cue 2 begins at frame 900, inside the 1000 claimed but past the 120 held; cue 3 tests the
    // exact edge.
    for (const int32_t beyond : {2, 3}) {
        host.errors.clear();
        player.PlayCue(beyond);
        EXPECT_EQ(host.errors, std::vector<std::string>{"Cue offset is beyond WAV data."});
        EXPECT_FALSE(player.DeviceOpen());
        EXPECT_FALSE(player.FileOpen());
    }

    player.PlayCue(0);  // frames 100..400: the 20 the file holds are played, then it ends as usual
    output.PlayToEnd();
    EXPECT_EQ(output.played, Frames(100, 20));
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_FALSE(player.FileOpen());
    EXPECT_EQ(host.drained, 1);
}

TEST(CuePlayerRing, RaisedToTheDialogMinimum)
{
    FakeAudioOutput output;
    RecordingHost host;
    CuePlayer player(output, host);
    // Values that are too small are raised, not refused: 0 buffers become 2 and 16 bytes become
    // 1024.
    player.SetBufferSizes(0, 16);
    EXPECT_EQ(player.WaveBuffers(), 2);
    EXPECT_EQ(player.WaveBufferSize(), 1024);
}

// sox and ffmpeg write every 24-bit file and every file of more than two channels this way.
TEST_F(CuePlayerTest, PlaysExtensibleFilesAsTheirSubFormatAndRefusesOthers)
{
    // `tag` is what the device must be opened with: the tag of the sub-format, not the extensible
    // one.
    const struct {
        const char* what;
        test::ExtensibleSpec format;
        uint16_t tag;
    } cases[] = {
        {"24-bit stereo", {.channels = 2, .bits = 24, .validBits = 24}, 1},
        {"16-bit, 6 channels", {.channels = 6, .bits = 16, .validBits = 16}, 1},
        {"20 valid bits in a 32-bit container", {.channels = 1, .bits = 32, .validBits = 20}, 1},
        {"float", {.channels = 2, .bits = 32, .validBits = 32, .subFormat = 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t frameBytes = c.format.channels * c.format.bits / 8u;
        const std::string bytes = test::SampleBytes(1000 * frameBytes, 3);
        host.context.AudioFileName = test::WavBuilder()
                                         .Add(test::ExtensibleFmtChunk(c.format))
                                         .Data(bytes)
                                         .WriteTo(folder.File("extensible.wav"));
        FakeAudioOutput device;
        CuePlayer extensiblePlayer{device, host};
        // The frames are 6, 12, 4 and 8 bytes long, so a buffer holds 192, 96, 288 or 144 of them.
        extensiblePlayer.SetBufferSizes(2, 1152);  // whole frames of every case
        extensiblePlayer.PlayCue(0);
        EXPECT_EQ(device.openedFormat.FormatTag, c.tag);
        EXPECT_EQ(device.openedFormat.Channels, c.format.channels);
        // The container size counts, not the valid bits: the 20-bit case opens the device with 32.
        EXPECT_EQ(device.openedFormat.BitsPerSample, c.format.bits);
        EXPECT_EQ(device.openedFormat.SamplesPerSec, c.format.rate);
        device.PlayToEnd();
        // Compared as a bool so that a failure does not print thousands of raw bytes.
        EXPECT_TRUE(device.played == bytes.substr(100 * frameBytes, 300 * frameBytes));
    }
    EXPECT_TRUE(host.errors.empty());

    // Wrapping ADPCM in an extensible header does not get it accepted: sub-format 2 is refused
    // like the plain tag 2.
    host.context.AudioFileName = test::WavBuilder()
                                     .Add(test::ExtensibleFmtChunk({.bits = 4, .validBits = 4, .subFormat = 2}))
                                     .Data(samples)
                                     .WriteTo(folder.File("adpcm.wav"));
    player.PlayCue(0);
    EXPECT_EQ(host.errors, std::vector<std::string>{"Invalid WAV file header."});
}

// A buffer that does not hold whole frames must not carry a piece of the frame after the range into
// the device, nor split a frame between two buffers.
TEST_F(CuePlayerTest, BuffersOfPartFramesStillPlayExactlyTheRange)
{
    const test::ExtensibleSpec format{.channels = 2, .bits = 24, .validBits = 24};
    const uint32_t frameBytes = 6;
    const std::string bytes = test::SampleBytes(1000 * frameBytes, 5);
    host.context.AudioFileName =
        test::WavBuilder().Add(test::ExtensibleFmtChunk(format)).Data(bytes).WriteTo(folder.File("24bit.wav"));
    // With frames of 6 bytes, these sizes leave 4, 5 and 3 bytes after the last whole frame.
    for (const int32_t bufferBytes : {1024, 1025, 1029}) {
        SCOPED_TRACE(bufferBytes);
        FakeAudioOutput device;
        CuePlayer partFramePlayer{device, host};
        partFramePlayer.SetBufferSizes(2, bufferBytes);
        partFramePlayer.PlayCue(0);
        device.PlayToEnd();
        for (const std::string& event : device.events) {
            if (!event.starts_with("write ")) continue;
            EXPECT_EQ(std::stoul(event.substr(6)) % frameBytes, 0u) << event;
        }
        EXPECT_TRUE(device.played == bytes.substr(100 * frameBytes, 300 * frameBytes));
    }
}

// An RF64 file keeps its sizes in `ds64`; its 32-bit data size says nothing.
TEST_F(CuePlayerTest, PlaysFromAnRf64File)
{
    // Low half first, since the numbers are little-endian.
    auto le64 = [](uint64_t value) { return test::Le32(uint32_t(value)) + test::Le32(uint32_t(value >> 32)); };
    const std::string fmt = test::FmtChunk();
    // 12 bytes of file header, 36 of `ds64` (8 of chunk header and 28 of content), the `fmt `
    // chunk, the 8-byte header of the data chunk and the samples.
    const uint64_t length = 12 + 36 + fmt.size() + 8 + samples.size();
    // The 28 bytes are three 64-bit numbers (RIFF size, data size, frame count) and a 32-bit count
    // of table entries, here 0. The RIFF size leaves out the first 8 bytes of the file.
    const std::string ds64 = "ds64" + test::Le32(28) + le64(length - 8) + le64(samples.size()) +
                             le64(samples.size() / kFrameBytes) + test::Le32(0);
    host.context.AudioFileName = folder.File("long.wav");
    test::WriteFileBytes(host.context.AudioFileName,
                         "RF64" + test::Le32(0xFFFFFFFF) + "WAVE" + ds64 + fmt + "data" + test::Le32(0xFFFFFFFF) + samples);
    player.PlayCue(0);
    output.PlayToEnd();
    EXPECT_EQ(output.played, Frames(100, 300));
    EXPECT_TRUE(host.errors.empty());
}

}  // namespace
}  // namespace ms
