/*
 * Checks that a time typed in the user's display format is read back correctly and that the hint
 * shown for that format matches it. FormatOf turns a template such as %m:%s into the TimeFormat
 * that the parser, the printer and the hint share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/typed_time.h"

namespace ms {
namespace {

TimeFormat FormatOf(const char* timeTemplate, int secondsDecimals = 3)
{
    DISPLAYFORMAT format;
    format.FormatTime = timeTemplate;
    format.FormatTimeFractionalDigitsSec = secondsDecimals;
    return TimeFormat::From(format);
}

TEST(ParseCueTime, ReadsTheUnitsOfTheTemplate)
{
    struct Case {
        const char* timeTemplate;
        const char* text;
        std::optional<long double> seconds;
    };
    // A frame in %f is 1/75 s, so 1:01:30 is 61 + 30 / 75 = 61.4 s. A sample count in %p is
    // divided by the rate, 4410 / 44100 = 0.1 s, and outranks the minutes and seconds beside it.
    const Case cases[] = {
        {"%m:%s", "1:20.242", 80.242L},
        {"%m:%s", "  1:20,5 ", 80.5L},
        {"%m:%s", "0:5", 5},
        {"%m:%s", "2:", std::nullopt},
        {"%m:%s", "1.20.242", std::nullopt},
        {"%m:%s", "-1:20", std::nullopt},
        {"%m:%s", "1:20x", std::nullopt},
        {"%m:%s", "", std::nullopt},
        {"%h:%m:%s", "1:02:05.5", 3725.5L},
        {"%m:%s:%f", "1:01:30", 61.4L},
        {"%s s", "12.5 s", 12.5L},
        {"%s s", "12.5s", 12.5L},
        {"%s s", "12.5 ms", std::nullopt},
        {"%p", "4410", 0.1L},
        {"%m:%s (%p)", "9:59.000 (4410)", 0.1L},
        {"time", "time", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeTemplate) + " \"" + c.text + "\"");
        const std::optional<long double> parsed = ParseCueTime(c.text, FormatOf(c.timeTemplate), 44100);
        // Must stop the test on a mismatch, since the next line reads both optionals once a time
        // was parsed.
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value());
        if (parsed) EXPECT_NEAR(static_cast<double>(*parsed), static_cast<double>(*c.seconds), 1e-9);
    }
}

TEST(ParseCueTime, TakesBackEveryTimeItsFormatPrints)
{
    for (const char* timeTemplate : {"%m:%s", "%h:%m:%s", "%m:%s:%f", "%s", "%p"}) {
        const TimeFormat format = FormatOf(timeTemplate);
        for (long double seconds : {0.0L, 0.0005L, 59.9996L, 61.4L, 3725.5L, 12345.678L}) {
            const std::string shown = FormatCueTime(seconds, format, 44100);
            const std::optional<long double> parsed = ParseCueTime(shown, format, 44100);
            ASSERT_TRUE(parsed) << timeTemplate << " \"" << shown << "\"";
            // Compares the printed texts, not the seconds: printing drops detail, such as the
            // 0.0005 s that three decimals cannot hold.
            EXPECT_EQ(FormatCueTime(*parsed, format, 44100), shown) << timeTemplate;
        }
    }
}

TEST(TypedTimeHint, SpellsTheDigitsOfEachUnit)
{
    EXPECT_EQ(TypedTimeHint(FormatOf("%m:%s")), "m:ss.sss");
    EXPECT_EQ(TypedTimeHint(FormatOf("%h:%m:%s", 0)), "h:m:ss");
    // Seconds lose their decimals when a frame unit follows, although FormatOf asks for three.
    EXPECT_EQ(TypedTimeHint(FormatOf("%m:%s:%f")), "m:ss:ff");
    EXPECT_EQ(TypedTimeHint(FormatOf("%p samples")), "p samples");
}

}  // namespace
}  // namespace ms
