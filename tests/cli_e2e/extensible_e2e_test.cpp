// Files that sox and ffmpeg write as WAVE_FORMAT_EXTENSIBLE (every 24-bit file, every file of
// more than two channels), made at test time: listed, imported into, and still the same audio.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace ms::test {
namespace {

// For each installed maker, writes a WAV file, takes a checksum of its decoded audio, imports two
// labels, then reads the cues back through `list --json` and through ffprobe. The checksum is
// taken before the import because the import rewrites that same file. A failed ASSERT ends the
// whole test, so later makers are then not tried.
TEST_F(CliE2e, ExtensibleFilesOfSoxAndFfmpegAreListedAndWrittenWithTheirAudioUnchanged)
{
    if (!Installed("ffmpeg") || !Installed("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    for (const PeerWavMaker& maker : ExtensibleWavMakers()) {
        SCOPED_TRACE(maker.what);
        // A missing maker drops only its own case; without ffmpeg or ffprobe there is nothing to
        // compare with, so the whole test is skipped.
        if (!Installed(maker.program)) continue;
        const std::string path = folder.File("take.wav");
        const auto failed = MakePeerWav(maker, path);
        ASSERT_FALSE(failed) << *failed;
        ASSERT_EQ(StoredFormatTag(path), 0xFFFE) << "the maker no longer writes an extensible record";
        const std::string audioBefore = DecodedAudioMd5(path);
        // Two failed decodes would compare equal as empty strings, so the first must give a
        // checksum.
        ASSERT_FALSE(audioBefore.empty());

        // Equal start and end make a point, different ones a range: at 48000 Hz, 'One' is frame
        // 24000 with length 0 and 'Two' is frame 60000 with length 36000.
        const CapturedRun import =
            Cli({"import", "--from", "-", "--as", "labels", "take.wav"}, "0.5\t0.5\tOne\n1.25\t2\tTwo\n");
        ASSERT_EQ(import.exitCode, 0) << import.err;
        const CapturedRun list = Cli({"list", "--json", "take.wav"});
        ASSERT_EQ(list.exitCode, 0) << list.err;
        Make("list.json", list.out);
        const std::string rate = std::to_string(maker.rate);
        const CapturedRun check = Python(R"(
import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
rate, frames = int(sys.argv[2]), int(sys.argv[3])
assert d['sample_rate'] == rate and d['frame_count'] == frames, d
got = [(c['begin'], c['length'], c['label']) for c in d['cues']]
assert got == [(rate // 2, 0, 'One'), (rate * 5 // 4, rate * 3 // 4, 'Two')], got
)",
                                         {folder.File("list.json"), rate, std::to_string(maker.frames)});
        EXPECT_EQ(check.exitCode, 0) << check.err;

        const std::vector<std::pair<std::string, std::string>> chapters{
            {std::to_string(maker.rate / 2), "One"}, {std::to_string(maker.rate * 5 / 4), "Two"}};
        EXPECT_EQ(FfprobeChapters(path), chapters);
        EXPECT_EQ(DecodedAudioMd5(path), audioBefore);
    }
}

}  // namespace
}  // namespace ms::test
