#include <gtest/gtest.h>

#include "core/cd_time.h"

namespace ms {
namespace {

TEST(FormatCdFrames, MinutesSecondsAndFrames)
{
    struct Case {
        int64_t cdFrames;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00:00"}, Case{74, "00:00:74"}, Case{75, "00:01:00"}, Case{4613, "01:01:38"},
                          Case{4500 * 60, "60:00:00"}, Case{450000, "100:00:00"}})
        EXPECT_EQ(FormatCdFrames(c.cdFrames), c.text) << c.cdFrames;
}

// At 44.1 kHz a CD frame is 588 samples: frame 294 of it is exactly half-way. Every such position
// of a second (and of a second far into the disc) rounds up, carrying into the next second at 74.5.
TEST(SampleFramesToCdFrames, EveryHalfFramePositionOfASecondRoundsUp)
{
    for (const int64_t second : {int64_t{3}, int64_t{75}, int64_t{4 * 3600}})
        for (int64_t cdFrame = 0; cdFrame < 75; ++cdFrame) {
            const int64_t samples = second * 44100 + cdFrame * 588 + 294;
            EXPECT_EQ(SampleFramesToCdFrames(samples, 44100), second * 75 + cdFrame + 1) << samples;
            EXPECT_EQ(SampleFramesToCdFrames(samples - 1, 44100), second * 75 + cdFrame) << samples - 1;
        }
    struct Case {
        int64_t samples;
        int32_t rate;
        const char* text;
    };
    for (const Case& c : {Case{176106, 44100, "00:04:00"}, Case{3351306, 44100, "01:16:00"},
                          Case{3351305, 44100, "01:15:74"}, Case{191680, 48000, "00:04:00"},
                          Case{191679, 48000, "00:03:74"}, Case{0, 96000, "00:00:00"}})
        EXPECT_EQ(FormatCdFrames(SampleFramesToCdFrames(c.samples, c.rate)), c.text) << c.samples << " @" << c.rate;
}

// A cut snapped to the CD frame lands where a sheet reader cuts: on the frame's first sample, the
// half-way sample carried to the next frame as the sheet carries it.
TEST(SnapToCdFrame, MovesToTheStartOfTheFrameTheSheetWrites)
{
    struct Case {
        int64_t samples;
        int32_t rate;
        int64_t snapped;
    };
    for (const Case& c : {Case{1637147, 44100, 1636992}, Case{3528001, 44100, 3528000}, Case{7056301, 44100, 7056588},
                          Case{293, 44100, 0}, Case{294, 44100, 588}, Case{319, 48000, 0}, Case{320, 48000, 640},
                          Case{5000, 8000, 5013}, Case{0, 96000, 0}})
        EXPECT_EQ(SnapToCdFrame(c.samples, c.rate), c.snapped) << c.samples << " @" << c.rate;
}

}  // namespace
}  // namespace ms
