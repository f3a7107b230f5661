#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/frame_count.h"

namespace ms {
namespace {

TEST(SecondsToFrames, TruncatesTowardZeroAndKeepsTimesBeyondThirtyTwoBits)
{
    const struct {
        long double seconds;
        int32_t rate;
        int64_t frames;
    } cases[] = {
        {0.5L, 44100, 22050},
        {0.9L, 3, 2},
        {-0.9L, 3, -2},
        {1e12L, 44100, 44'100'000'000'000'000},  // a 32-bit position would have been clamped
        {std::nanl(""), 44100, 0},
        {1e30L, 44100, 9'200'000'000'000'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(SecondsToFrames(c.seconds, c.rate), c.frames) << double(c.seconds);
}

TEST(ConvertFrames, OneConversionBetweenRates)
{
    const struct {
        int32_t frames, from, to, expected;
    } cases[] = {
        {48000, 48000, 48000, 48000},
        {12345, 0, 44100, 12345},  // a list that never learnt its rate
        {48001, 48000, 44100, 44101},  // 44100.92: the nearest frame
        {-48001, 48000, 44100, -44101},
        {187, 44100, 48000, 204},       // 203.54
        {-187, 44100, 48000, -204},
        {160, 48000, 44100, 147},       // 147.0
        {1, 96000, 44100, 0},           // 0.46
        {37, 48000, 44100, 34},         // 33.99
        {640, 48000, 44100, 588},       // exactly
        {3, 2, 1, 2},                   // a half goes away from zero
        {-3, 2, 1, -2},
        {2'000'000'000, 44100, 192000, std::numeric_limits<int32_t>::max()},  // kept in the 32-bit range
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertFrames(c.frames, c.from, c.to), c.expected) << c.frames;
}

// A position taken to a higher rate and back is the frame it was, at every frame of a second.
TEST(ConvertFrames, RoundTripsThroughAHigherRateComeBackToTheSameFrame)
{
    const struct {
        int32_t low, high;
    } pairs[] = {{44100, 48000}, {44100, 96000}, {48000, 96000}, {22050, 44100}, {8000, 44100}, {44100, 192000}};
    for (const auto& p : pairs)
        for (int32_t frame = -p.low; frame <= 2 * p.low; ++frame)
            ASSERT_EQ(ConvertFrames(ConvertFrames(frame, p.low, p.high), p.high, p.low), frame) << p.low << "->" << p.high;
}

TEST(ConvertFrameCount, LongCountsDoNotOverflowInTheProduct)
{
    // 2^61 × 96000 overflows 64 bits; converted apart the result is exact.
    EXPECT_EQ(ConvertFrameCount(int64_t{1} << 61, 48000, 96000), int64_t{1} << 62);
    EXPECT_EQ(ConvertFrameCount(48000 * int64_t{1'000'000'000'000} + 47999, 48000, 44100),
              44100 * int64_t{1'000'000'000'000} + 44099);
    EXPECT_EQ(ConvertFrameCount(int64_t{1} << 62, 1, 44100), std::numeric_limits<int64_t>::max());
}

TEST(ConvertFrameCount, SaturatesWhereTheResultPassesSixtyFourBitsAndIsExactBelow)
{
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t frames, from, to, expected;
    } cases[] = {
        // The whole part fits just below the limit; the remainder's part pushes it over
        // (a cue sheet naming absurd rates found this).
        {9'223'372'034'925'542'653, 2'999'999'999, 3'000'000'000, kMost},
        {-9'223'372'034'925'542'653, 2'999'999'999, 3'000'000'000, -kMost},
        {9'223'372'036'854'775'805, 4'294'967'294, 4'294'967'295, kMost},
        // The remainder times the new rate passes 64 bits, the result does not.
        {int64_t{1} << 40, (int64_t{1} << 40) + 1, int64_t{1} << 40, 1'099'511'627'775},
        // Exactly at the limit, and one frame below it.
        {kMost, kMost, kMost - 1, kMost - 1},
        {kMost - 1, kMost, kMost, kMost - 1},
        {6'148'914'691'236'517'205, 2, 3, kMost},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertFrameCount(c.frames, c.from, c.to), c.expected) << c.frames << " " << c.from << "->" << c.to;
}

}  // namespace
}  // namespace ms
