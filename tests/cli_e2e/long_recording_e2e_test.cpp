// An RF64 recording of 9.5 GiB (a sparse file: a few bytes on disk) is longer than 2^31 frames:
// its length is listed whole and generating cues covers it as far as a Cue's position reaches.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "cli_fixture.h"
#include "riff/little_endian.h"
#include "run_program.h"
#include "wav_builder.h"

namespace ms::test {
namespace {

constexpr uint64_t kFrames = 2'550'136'832;  // 16-bit stereo at 48 kHz: 53,127 s

// The file, or an empty name where the file system cannot hold a sparse file that long.
std::string MakeLongRecording(const std::string& path)
{
    const uint64_t dataBytes = kFrames * 4;
    const std::string fmt = FmtChunk({.rate = 48000});
    const uint64_t length = 12 + 36 + fmt.size() + 8 + dataBytes;
    std::string ds64 = "ds64" + Le32(28);
    AppendLe64(ds64, length - 8);
    AppendLe64(ds64, dataBytes);
    AppendLe64(ds64, kFrames);
    ds64 += Le32(0);
    WriteFileBytes(path, "RF64" + Le32(0xFFFFFFFF) + "WAVE" + ds64 + fmt + "data" + Le32(0xFFFFFFFF));
    if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) return {};
    return path;
}

TEST_F(CliE2e, ARecordingPastTwoToTheThirtyFirstFramesIsListedAndFilledWhole)
{
    const std::string path = MakeLongRecording(folder.File("long.wav"));
    if (path.empty()) GTEST_SKIP() << "no large sparse files here";
    const uint64_t length = std::filesystem::file_size(path);

    const CapturedRun list = Cli({"list", "--json", "long.wav"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    Make("list.json", list.out);
    const CapturedRun check = Python(R"(
import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
assert d['frame_count'] == 2550136832 and d['sample_rate'] == 48000, d
)",
                                     {folder.File("list.json")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    if (Installed("ffprobe")) {
        const ProgramRun probe = RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=duration_ts", "-of",
                                             "default=noprint_wrappers=1:nokey=1", path});
        ASSERT_EQ(probe.exitCode, 0);
        EXPECT_EQ(probe.output, "2550136832\n");
    }

    // One cue an hour fills the file with 15 cues; the last two would lie past 44,739 s.
    const CapturedRun tooFar = Cli({"generate", "--every", "3600s", "long.wav"});
    EXPECT_NE(tooFar.exitCode, 0);
    EXPECT_NE(tooFar.err.find("2 of the 15 Cues would lie past frame 2147483647, the last position a Cue can have; "
                              "no Cue has been generated."),
              std::string::npos)
        << tooFar.err;
    EXPECT_EQ(std::filesystem::file_size(path), length);
    EXPECT_TRUE(CuesInFile(path).empty());

    const CapturedRun fitting = Cli({"generate", "--every", "3600s", "--count", "13", "long.wav"});
    ASSERT_EQ(fitting.exitCode, 0) << fitting.err;
    const std::vector<CUEARRAY> cues = CuesInFile(path);
    ASSERT_EQ(cues.size(), 13u);
    EXPECT_EQ(cues.back().Begin, 12 * 3600 * 48000);
}

}  // namespace
}  // namespace ms::test
