// The silences we find are those ffmpeg's silencedetect reports on the same file, in every
// sample format: `ffmpeg -i f.wav -af silencedetect=noise=-50dB:d=2 -f null -`.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "analysis/silence_tracks.h"
#include "captured_run.h"
#include "run_program.h"
#include "temp_folder.h"
#include "tracks_recording.h"

namespace ms {
namespace {

using namespace ms::test;

struct ReportedSilence {
    // Both times are in seconds from the start of the file, as ffmpeg prints them.
    double start = 0;
    double end = 0;
};

// The silence_start and silence_end lines of ffmpeg's log, paired.
std::vector<ReportedSilence> SilencedetectOf(const std::string& path, const std::string& scratch)
{
    // The filter writes its findings to the log on standard error, so run.err is parsed and not
    // the standard output.
    const CapturedRun run = RunCaptured({"ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af",
                                         "silencedetect=noise=-50dB:d=2", "-f", "null", "-"},
                                        scratch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<ReportedSilence> silences;
    std::istringstream log(run.err);
    for (std::string line; std::getline(log, line);) {
        const size_t start = line.find("silence_start: ");
        const size_t end = line.find("silence_end: ");
        // 15 and 13 are the lengths of "silence_start: " and "silence_end: ". std::stod stops at
        // the first character that is not part of the number, so the rest of the line does no
        // harm. The end stays -1 until its own line comes.
        if (start != std::string::npos) silences.push_back({std::stod(line.substr(start + 15)), -1});
        if (end != std::string::npos && !silences.empty()) silences.back().end = std::stod(line.substr(end + 13));
    }
    return silences;
}

TEST(FfmpegAgreementTest, OurSilencesAreSilencedetectsWithinTenMilliseconds)
{
    if (RunProgram({"ffmpeg", "-version"}).exitCode != 0) GTEST_SKIP() << "ffmpeg is not installed";
    TempFolder folder;
    const std::string path = folder.File("take.wav");
    for (const RecordingFormat& format : RecordingFormats(44100)) {
        WriteFileBytes(path, MakeTracksRecording(format).Wav);
        // The default options must mean the same threshold and shortest silence as the filter's
        // arguments, -50 dB and 2 seconds, or the two lists would differ.
        const SilenceSearch search = FindTracksAtSilences(path, DefaultSilenceOptions(44100));
        ASSERT_EQ(search.Error, "") << format.name;
        const std::vector<FrameSpan>& ours = search.Proposal.Silences;
        const std::vector<ReportedSilence> theirs = SilencedetectOf(path, folder.path());
        // Fatal, because the loop below indexes both lists with one counter.
        ASSERT_EQ(ours.size(), theirs.size()) << format.name;
        // The fixed count keeps two empty lists from passing as agreement.
        ASSERT_EQ(ours.size(), 6u) << format.name;
        for (size_t i = 0; i < ours.size(); ++i) {
            // Frames divided by the rate give seconds; the tolerance of 0.010 s is 441 frames at
            // 44100 Hz.
            EXPECT_NEAR(ours[i].Begin / 44100.0, theirs[i].start, 0.010) << format.name << ", silence " << i;
            EXPECT_NEAR(ours[i].End / 44100.0, theirs[i].end, 0.010) << format.name << ", silence " << i;
        }
    }
}

}  // namespace
}  // namespace ms
