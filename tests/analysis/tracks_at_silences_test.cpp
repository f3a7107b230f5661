// The tracks of a recording found at its silences, in every sample format the waveform reads:
// each cue a frame from its track's start less the pre-roll, the dropout and the quiet passage
// inside tracks left alone, and the same result from the waveform summary as from the samples.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/silence_tracks.h"
#include "silence_expectations.h"
#include "temp_folder.h"
#include "tracks_recording.h"
#include "wav_builder.h"

namespace ms {
namespace {

using namespace ms::test;

// Each test writes WAV bytes into a temporary folder, runs FindTracksAtSilences on the path and
// checks the proposal it returns. Expected positions come either from the spans that
// MakeTracksRecording reports with its samples or from seconds turned into frames by Frames, so
// recording, options and expectations must share one sample rate. Three of the tests then search
// again through SummaryOf of the same file, which must still hold the samples just searched, and
// require an equal result.
constexpr uint32_t kRate = 11025;

uint64_t Frames(double seconds, uint32_t rate = kRate)
{
    // Halves round away from zero: 0.5 s at 11025 Hz is 5512.5 and gives 5513. A difference of two
    // rounded positions can therefore be a frame off the rounded difference.
    return static_cast<uint64_t>(std::llround(seconds * rate));
}

// Sharp edges of the fixture are found to the frame; where a tone ends, its last frames may lie
// near a zero crossing, and the fade ends where its quantised samples stop reaching the threshold.
void ExpectSilencesNear(const std::vector<FrameSpan>& found, const std::vector<KnownSpan>& known, uint32_t rate,
                        const std::string& what)
{
    // The sizes must agree before the loop indexes both vectors with one counter. A mismatch
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(found.size(), known.size()) << what;
    // Ten milliseconds, 110.25 frames at 11025 Hz. It applies only to where a silence begins,
    // since a tone or fade can drop under the threshold before its nominal end.
    const double tolerance = 0.010 * rate;
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(found[i].Begin), static_cast<double>(known[i].Begin), tolerance)
            << what << ", silence " << i;
        // A silence ends where sound sets in sharply, so one frame of difference is all that is
        // allowed.
        EXPECT_NEAR(static_cast<double>(found[i].End), static_cast<double>(known[i].End), 1.0) << what << ", silence " << i;
    }
}

TEST(TracksAtSilencesTest, EveryFormatPutsEachCueAFrameFromItsTrackStartLessThePreRoll)
{
    TempFolder folder;
    for (const RecordingFormat& format : RecordingFormats(kRate)) {
        const TracksRecording recording = MakeTracksRecording(format);
        // The name is the same for each format, so the write has to replace the previous recording
        // before the search and the summary read it.
        const std::string path = folder.File("take.wav");
        WriteFileBytes(path, recording.Wav);
        const SilenceOptions options = DefaultSilenceOptions(kRate);
        const SilenceSearch search = FindTracksAtSilences(path, options);
        ASSERT_EQ(search.Error, "") << format.name;
        EXPECT_EQ(search.FrameCount, recording.Frames) << format.name;
        EXPECT_EQ(search.Proposal.Outcome, SilenceOutcome::Tracks) << format.name;
        // Stops the test here on a wrong count, because the loop below indexes four tracks.
        ASSERT_EQ(search.Proposal.Tracks.size(), 4u) << format.name;
        for (size_t i = 0; i < 4; ++i) {
            const TrackProposal& track = search.Proposal.Tracks[i];
            EXPECT_NEAR(static_cast<double>(track.Begin),
                        static_cast<double>(recording.Tracks[i].Begin - options.PreRollFrames), 1.0)
                << format.name << ", track " << i;
            // Without Ranges a proposal is a point, not a span, which shows as length zero.
            EXPECT_EQ(track.Length, 0u) << format.name;
            EXPECT_EQ(track.Label, "Track " + std::to_string(i + 1)) << format.name;
        }
        ExpectSilencesNear(search.Proposal.Silences, recording.Silences, kRate, format.name);
        // Compared exactly, so the gap is built from its two rounded edges: 352800 - 325238 =
        // 27562 frames, where Frames(2.5) would give 27563.
        EXPECT_EQ(search.Proposal.ShortestGapFrames, Frames(32.0) - Frames(29.5)) << format.name;

        // The search from the samples, already checked above, is the reference here; a difference
        // points to the path through the summary.
        ExpectSameSearch(FindTracksAtSilences(path, *SummaryOf(path), options), search, format.name + " (summary)");
    }
}

TEST(TracksAtSilencesTest, OptionsMoveSplitAndDropTracksAsTheySay)
{
    TempFolder folder;
    const RecordingFormat format{"16-bit stereo", 1, 16, 2, kRate};
    const TracksRecording recording = MakeTracksRecording(format);
    const std::string path = folder.File("take.wav");
    WriteFileBytes(path, recording.Wav);
    const auto& tracks = recording.Tracks;
    const auto& silences = recording.Silences;

    struct Case {
        const char* what;
        // Edits a fresh set of default options, so a case states only what it departs from and
        // cannot affect the next one.
        std::function<void(SilenceOptions&)> change;
        // The expected track starts in order; their number is also the expected number of tracks.
        std::vector<uint64_t> cues;
    };
    const std::vector<Case> cases{
        {"the defaults", [](SilenceOptions&) {},
         {Frames(2.0), tracks[1].Begin - Frames(0.5), tracks[2].Begin - Frames(0.5), tracks[3].Begin - Frames(0.5)}},
        {"a pre-roll longer than the gaps stops at each gap's start", [](SilenceOptions& o) { o.PreRollFrames = Frames(5); },
         {0, silences[1].Begin, silences[2].Begin, silences[3].Begin}},
        {"in the middle of each gap",
         [](SilenceOptions& o) { o.Placement = CuePlacement::MiddleOfGap; },
         {Frames(1.25), (silences[1].Begin + silences[1].End) / 2, (silences[2].Begin + silences[2].End) / 2,
          (silences[3].Begin + silences[3].End) / 2}},
        {"in the middle of each gap, but at least the pre-roll before the sound",
         [](SilenceOptions& o) {
             o.Placement = CuePlacement::MiddleOfGap;
             // The earlier of the two positions wins. The first sound starts at 2.5 s, so 1.5 s
             // before it is 1.0 s, ahead of the gap's middle at 1.25 s; the last gap is long
             // enough that its middle comes first.
             o.PreRollFrames = Frames(1.5);
         },
         {Frames(1.0), tracks[1].Begin - Frames(1.5), tracks[2].Begin - Frames(1.5),
          (silences[3].Begin + silences[3].End) / 2}},
        {"tracks of 11 s leave out the two shorter ones", [](SilenceOptions& o) { o.MinTrackFrames = Frames(11); },
         {Frames(2.0), tracks[1].Begin - Frames(0.5)}},
        {"a threshold of -40 dB silences the quiet passage, whose halves are short tracks",
         [](SilenceOptions& o) { o.ThresholdDb = -40; },
         {Frames(2.0), tracks[2].Begin - Frames(0.5), tracks[3].Begin - Frames(0.5)}},
        {"... or two tracks when tracks of 3.5 s count",
         [](SilenceOptions& o) {
             o.ThresholdDb = -40;
             // Both halves of the second track now count, giving five cues instead of three; the
             // second half's sound starts at 24.5 s, so its cue lies at 24.0 s.
             o.MinTrackFrames = Frames(3.5);
         },
         {Frames(2.0), tracks[1].Begin - Frames(0.5), Frames(24.5) - Frames(0.5), tracks[2].Begin - Frames(0.5),
          tracks[3].Begin - Frames(0.5)}},
        {"silences of 0.4 s split the first track at its dropout",
         [](SilenceOptions& o) {
             o.MinSilenceFrames = Frames(0.4);
             // The minimum track length is set along with the minimum silence so that the parts on
             // both sides of the dropout count as tracks. Sound resumes at 8.0 s, which puts the
             // extra cue at 7.5 s.
             o.MinTrackFrames = Frames(4);
         },
         {Frames(2.0), Frames(8.0) - Frames(0.5), tracks[1].Begin - Frames(0.5), tracks[2].Begin - Frames(0.5),
          tracks[3].Begin - Frames(0.5)}},
    };
    for (const Case& c : cases) {
        SilenceOptions options = DefaultSilenceOptions(kRate);
        c.change(options);
        const SilenceSearch search = FindTracksAtSilences(path, options);
        ASSERT_EQ(search.Error, "") << c.what;
        ASSERT_EQ(search.Proposal.Tracks.size(), c.cues.size()) << c.what;
        // The tolerance of 0.002 * 11025 is about 22 frames, wider than in the format test because
        // cues placed by a gap's middle or start also depend on where the silence begins.
        for (size_t i = 0; i < c.cues.size(); ++i)
            EXPECT_NEAR(static_cast<double>(search.Proposal.Tracks[i].Begin), static_cast<double>(c.cues[i]), 0.002 * kRate)
                << c.what << ", track " << i;
        ExpectSameSearch(FindTracksAtSilences(path, *SummaryOf(path), options), search, std::string(c.what) + " (summary)");
    }
}

TEST(TracksAtSilencesTest, RangesReachTheEndOfTheirTracksSoundAndLabelsCountFromTheStartNumber)
{
    TempFolder folder;
    const TracksRecording recording = MakeTracksRecording({"24-bit stereo", 1, 24, 2, kRate});
    const std::string path = folder.File("take.wav");
    WriteFileBytes(path, recording.Wav);
    SilenceOptions options = DefaultSilenceOptions(kRate);
    options.Ranges = true;
    // The number is padded to two digits and counts up from StartNumber, so four tracks run from
    // 07 over the change of width to 10.
    options.LabelTemplate = "Side A %02d";
    options.StartNumber = 7;
    const SilenceSearch search = FindTracksAtSilences(path, options);
    const char* const kLabels[] = {"Side A 07", "Side A 08", "Side A 09", "Side A 10"};
    ASSERT_EQ(search.Proposal.Tracks.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const TrackProposal& track = search.Proposal.Tracks[i];
        // Begin plus Length is the end of the range; it gets the 10 ms tolerance because it
        // depends on where the tone fades below the threshold.
        EXPECT_NEAR(static_cast<double>(track.Begin + track.Length), static_cast<double>(recording.Tracks[i].End),
                    0.010 * kRate)
            << "track " << i;
        EXPECT_EQ(track.Label, kLabels[i]);
    }
    // The click after the last track is noise in the gap: the last range stops before it.
    EXPECT_LT(search.Proposal.Tracks[3].Begin + search.Proposal.Tracks[3].Length, Frames(60.0));
}

TEST(TracksAtSilencesTest, AFileWithoutSilenceIsOneTrackAndASilentFileHasNone)
{
    TempFolder folder;
    const RecordingFormat format{"16-bit stereo", 1, 16, 2, kRate};
    // A 16-bit stereo frame takes 4 bytes, so 5 s are 55125 frames or 220500 bytes.
    const std::string loud = SampleBytes(4 * Frames(5.0), 3);  // noise at full scale, shorter than a track
    const std::string quiet(4 * Frames(30.0), '\0');
    // Sound is found here, but one second is too short for a track, which must be reported
    // differently from a file with no sound at all.
    const std::string quietThenShort = quiet + SampleBytes(4 * Frames(1.0), 5) + quiet;
    struct Case {
        const char* what;
        std::string samples;
        SilenceOutcome outcome;
        size_t tracks;
    } cases[] = {
        {"no silence", loud, SilenceOutcome::NoSilence, 1},
        {"silent throughout", quiet, SilenceOutcome::AllSilent, 0},
        {"a second of sound between silences", quietThenShort, SilenceOutcome::NoTrackLongEnough, 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File("take.wav");
        WriteFileBytes(path, WavFileOf(format, c.samples));
        SilenceOptions options = DefaultSilenceOptions(kRate);
        // With ranges on, the single track of the loud file has a length that can be checked
        // against the whole file.
        options.Ranges = true;
        const SilenceSearch search = FindTracksAtSilences(path, options);
        EXPECT_EQ(search.Error, "") << c.what;
        EXPECT_EQ(search.Proposal.Outcome, c.outcome) << c.what;
        ASSERT_EQ(search.Proposal.Tracks.size(), c.tracks) << c.what;
        // A gap lies between two tracks, and none of these cases yields more than one.
        EXPECT_FALSE(search.Proposal.ShortestGapFrames) << c.what;
        if (c.tracks == 1) {
            // No silence precedes the sound, so the track starts at frame 0 and covers all 55125
            // frames, although it is shorter than the minimum track.
            EXPECT_EQ(search.Proposal.Tracks[0].Begin, 0u);
            EXPECT_EQ(search.Proposal.Tracks[0].Length, Frames(5.0));
        }
        ExpectSameSearch(FindTracksAtSilences(path, *SummaryOf(path), options), search, std::string(c.what) + " (summary)");
    }
}

TEST(TracksAtSilencesTest, AFileThatCannotBeSearchedIsNamedWithTheReason)
{
    TempFolder folder;
    const std::string missing = folder.File("missing.wav");
    const std::string text = folder.File("notes.wav");
    const std::string adpcm = folder.File("adpcm.wav");
    WriteFileBytes(text, "these are notes, not samples");
    // The header is well formed here, so the refusal must come from the sample format and carry a
    // different reason than the text file's.
    WriteFileBytes(adpcm, WavBuilder().Fmt({.tag = 2, .bits = 4}).Data(SampleBytes(400)).Build());
    const SilenceOptions options = DefaultSilenceOptions(kRate);
    EXPECT_EQ(FindTracksAtSilences(missing, options).Error,
              "Can't open WAV file '" + missing + "' for reading (No such file or directory).");
    EXPECT_EQ(FindTracksAtSilences(text, options).Error,
              "Can't find the silences in '" + text + "': invalid WAV file header.");
    const SilenceSearch unsupported = FindTracksAtSilences(adpcm, options);
    EXPECT_EQ(unsupported.Error, "Can't find the silences in '" + adpcm + "': its sample format is not supported.");
    // A failed search must not leave tracks behind that a caller could take for a result.
    EXPECT_TRUE(unsupported.Proposal.Tracks.empty());
}

}  // namespace
}  // namespace ms
