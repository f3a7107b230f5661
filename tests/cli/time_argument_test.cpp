// Times as the command line takes them, and as the dialogs behind the commands read them back.
#include <gtest/gtest.h>

#include <limits>

#include "app/cue_generation.h"
#include "cli/time_argument.h"
#include "core/frame_count.h"
#include "files/seconds_text.h"

namespace ms::cli {
namespace {

TEST(TimeArgument, SecondsMillisecondsAndFrames)
{
    struct Case {
        const char* text;
        int64_t framesAt44100;
    };
    for (const Case c : {Case{"1.5s", 66150}, Case{"-250ms", -11025}, Case{"4410", 4410}, Case{"-7", -7},
                         Case{"33ms", 1455}, Case{"0s", 0}, Case{"+2s", 88200}}) {
        const auto time = ParseTimeArgument(c.text);
        ASSERT_TRUE(time) << c.text;
        EXPECT_EQ(OffsetInFrames(AsOffsetValues(*time), 44100), c.framesAt44100) << c.text;
        EXPECT_EQ(FramesAt(*time, 44100), c.framesAt44100) << c.text;
    }
    for (const char* bad : {"", "s", "ms", "1.5", "1.5x", "abc", "1..5s", "1,5,5s"}) EXPECT_FALSE(ParseTimeArgument(bad)) << bad;
}

// The generate dialog takes only seconds; a frame count given there must truncate back to itself.
TEST(TimeArgument, FramesAsSecondsTruncateBackToTheSameFrame)
{
    for (const int32_t rate : {8000, 44100, 48000, 192000})
        for (int64_t frame = 1; frame < std::numeric_limits<int32_t>::max(); frame = frame * 3 + 1)
            ASSERT_EQ(SecondsToFrames(*ParseSecondsText(SecondsTextOfFrames(frame, rate)), rate), frame) << rate;
}

}  // namespace
}  // namespace ms::cli
