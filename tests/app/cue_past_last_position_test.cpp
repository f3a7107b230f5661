// A cue point past frame 2^31 - 1 (where RF64 recordings of a day and more put their markers) has no
// place in the list, whose positions are signed 32-bit: the read says so and leaves it out, and a
// write that would drop it from the file is refused. The fixture is a sparse RF64 file of more
// than 2^32 frames: gigabytes long, a few kilobytes on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/wav_cue_commands.h"
#include "fake_ui.h"
#include "riff/little_endian.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

constexpr uint64_t kDataBytes = 0x110000000ull;  // 8-bit mono: more than 2^32 frames
constexpr uint32_t kLateFrame = 0xC0000000u;      // past 2^31 - 1, within the `cue ` chunk's range

std::string Le64(uint64_t value)
{
    std::string bytes;
    AppendLe64(bytes, value);
    return bytes;
}

const std::string kCueData = CueChunk({{1, 1000}, {2, kLateFrame}}) +
                             ListChunk("adtl", LablChunk(1, "start") + LablChunk(2, "hour twenty"));

// The RF64 file with its cue data after the samples; false where large sparse files cannot be made.
bool MakeLongRecording(const std::string& path)
{
    const std::string fmt = FmtChunk({.channels = 1, .rate = 48000, .bits = 8});
    const uint64_t dataStart = 12 + 36 + fmt.size() + 8;
    const uint64_t length = dataStart + kDataBytes + kCueData.size();
    const std::string ds64 = "ds64" + Le32(28) + Le64(length - 8) + Le64(kDataBytes) + Le64(kDataBytes) + Le32(0);
    {
        std::ofstream out(path, std::ios::binary);
        out << "RF64" << Le32(0xFFFFFFFF) << "WAVE" << ds64 << fmt << "data" << Le32(0xFFFFFFFF);
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::resize_file(path, dataStart + kDataBytes, error);
    if (error) return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << kCueData;
    return static_cast<bool>(out);
}

std::string Tail(const std::string& path, size_t length)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(length), std::ios::end);
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    return bytes;
}

class CuePastLastPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MakeLongRecording(path)) GTEST_SKIP() << "no room for a sparse file of 4 GiB here";
        state.settings.UsePrefix = false;
    }

    FakeUi ui;
    Workspace ws{ui};
    WavCueCommands commands{ws};
    TempFolder folder;
    std::string path = folder.File("day.wav");
    WorkingState& state = ws.state();
    const std::string pastText =
        "1 Cue point(s) of '" + path + "' lie past frame 2147483647, the last position a Cue can have";
};

TEST_F(CuePastLastPositionTest, ReadLeavesOutThePointAndSaysSo)
{
    commands.ReadCueList(path);
    ASSERT_EQ(state.CueCount(), 1);
    EXPECT_EQ(state.CueArray()[0].Label, "start");
    EXPECT_EQ(state.CueArray()[0].Begin, 1000);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.LastStatus(), "1 Cues have been loaded from 'day.wav'. " + pastText + "; they have not been read.");
}

TEST_F(CuePastLastPositionTest, WriteThatWouldLoseThePointIsRefusedAndTheFileStaysAsItWas)
{
    ws.ReplaceCueList({CUEARRAY{5000, 0, 0, "mine", "", "rgn"}});
    const uintmax_t length = std::filesystem::file_size(path);

    EXPECT_EQ(commands.WriteWavCues(path, false, FileCues::Keep), -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message,
              ErrorMessage(pastText + "; writing would lose them, so the Cue List was not written."));
    EXPECT_EQ(std::filesystem::file_size(path), length);
    EXPECT_EQ(Tail(path, kCueData.size()), kCueData);
    EXPECT_EQ(commands.PlanWavWrite(path, FileCues::Keep), std::nullopt);

    // Replacing the file's cues drops them by request.
    ui.messages.clear();
    EXPECT_EQ(commands.WriteWavCues(path, false, FileCues::Drop), 1);
    EXPECT_TRUE(ui.messages.empty());
    commands.ReadCueList(path);
    ASSERT_EQ(state.CueCount(), 1);
    EXPECT_EQ(state.CueArray()[0].Label, "mine");
}

}  // namespace
}  // namespace ms
