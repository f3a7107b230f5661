// Times as the command line takes them, and as the dialogs behind the commands read them back.
#include <gtest/gtest.h>

#include <limits>

#include "app/cue_generation.h"
#include "cli/time_argument.h"
#include "core/frame_count.h"
#include "files/seconds_text.h"

namespace ms::cli {
namespace {

TEST(TimeArgument, SecondsMillisecondsFramesAndClockTimes)
{
    struct Case {
        const char* text;
        int64_t framesAt44100;
    };
    for (const Case c : {Case{"1.5s", 66150}, Case{"-250ms", -11025}, Case{"4410f", 4410}, Case{"-7f", -7},
                         Case{"33ms", 1455}, Case{"0s", 0}, Case{"+2s", 88200}, Case{"00:01:02.500", 2756250},
                         Case{"1:02.5", 2756250}, Case{"0:00.033", 1455}, Case{"-0:01", -44100},
                         Case{"2:00:00", 317520000}, Case{"90:00", 238140000}}) {
        const auto time = ParseTimeArgument(c.text);
        ASSERT_TRUE(time) << c.text;
        EXPECT_EQ(OffsetInFrames(AsOffsetValues(*time), 44100), c.framesAt44100) << c.text;
        EXPECT_EQ(FramesAt(*time, 44100), c.framesAt44100) << c.text;
        EXPECT_EQ(TimeArgumentProblem(c.text, TimeSign::AnySign), "") << c.text;
    }
    for (const char* bad : {"", "s", "ms", "f", "1.5x", "abc", "1..5s", "1,5,5s", "1.5f", "1:60", "1:2", "1:02:03:04",
                            ":30", "1:02.x", "1::02", "0:00:60"})
        EXPECT_FALSE(ParseTimeArgument(bad)) << bad;
}

// A bare number means seconds to one tool and samples to another: it is refused with a hint.
TEST(TimeArgument, ProblemsNameWhatIsWrong)
{
    struct Case {
        const char* text;
        TimeSign sign;
        const char* problem;
    };
    for (const Case& c : {Case{"300", TimeSign::AnySign, "give a unit: 300s, 300ms or 300f"},
                          Case{"-1.5", TimeSign::AnySign, "give a unit: 300s, 300ms or 300f"},
                          Case{"abc", TimeSign::AnySign,
                               "not a time: give seconds (1.5s), ms (250ms), frames (4410f) or hh:mm:ss.fff"},
                          Case{"-1s", TimeSign::NotNegative, "a time not below 0 is needed here"},
                          Case{"-0:01", TimeSign::NotNegative, "a time not below 0 is needed here"},
                          Case{"0s", TimeSign::NotNegative, ""}, Case{"0f", TimeSign::Positive, "a time above 0 is needed here"},
                          Case{"1f", TimeSign::Positive, ""}, Case{"-2s", TimeSign::AnySign, ""}})
        EXPECT_EQ(TimeArgumentProblem(c.text, c.sign), c.problem) << c.text;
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
