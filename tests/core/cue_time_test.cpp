/*
 * Pins how FormatCueTime turns a number of seconds into text by a template of placeholders for
 * hours, minutes, seconds, frames and samples. Tables of cases go through one helper, which builds
 * a fresh format, lets the case adjust its digit counts and formats at a given sample rate. The
 * cases cover rounding and carrying between units, text that is copied unchanged, extreme digit
 * counts and times that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/cue_time.h"

namespace ms {
namespace {

using Tweak = void (*)(DISPLAYFORMAT&);

void Defaults(DISPLAYFORMAT&) {}
void MinutesTwoDigits(DISPLAYFORMAT& f) { f.FormatTimeLeadingDigitsMin = 2; }
void SecondsThreeDigitsNoDecimals(DISPLAYFORMAT& f)
{
    f.FormatTimeLeadingDigitsSec = 3;
    f.FormatTimeFractionalDigitsSec = 0;
}
void FramesOneDecimal(DISPLAYFORMAT& f) { f.FormatTimeFractionalDigitsFrm = 1; }
void SamplesTwoDecimals(DISPLAYFORMAT& f) { f.FormatTimeFractionalDigitsSmp = 2; }

struct TimeCase {
    long double seconds;
    const char* timeTemplate;
    const char* expected;
    // Rows that leave this out run with the digit counts of a default DISPLAYFORMAT.
    Tweak tweak = Defaults;
};

// Only formats; the caller compares. The member expected is not read here, so calls outside the
// tables can pass anything for it.
std::string Format(const TimeCase& c, long double rate = 44100)
{
    DISPLAYFORMAT format;
    format.FormatTime = c.timeTemplate;
    c.tweak(format);
    return FormatCueTime(c.seconds, format, rate);
}

TEST(FormatCueTime, WorkedExamples)
{
    // The smallest unit named takes the decimals and the rounding. 59.9996 s rounds to 60.000 at
    // three decimals and so becomes 1:00.000; 90 s is 1.5000 as minutes alone, but minutes
    // followed by seconds are whole. Frames run at 75 a second: the 0.4 s left of 61.4 s make 30.
    for (const TimeCase& c : {
             TimeCase{0, "%m:%s", "0:00.000"},
             TimeCase{60, "%m:%s", "1:00.000"},
             TimeCase{59.9996L, "%m:%s", "1:00.000"},
             TimeCase{3725.5L, "%m:%s", "62:05.500"},
             TimeCase{3725.5L, "%h:%m:%s", "1:2:05.500"},
             TimeCase{3725.5L, "%h:%m:%s", "1:02:05.500", MinutesTwoDigits},
             TimeCase{3599.9999L, "%h:%m:%s", "1:00:00.000", MinutesTwoDigits},
             TimeCase{3599.9999L, "%m:%s:%f", "60:00:00"},
             TimeCase{61.4L, "%m:%s:%f", "1:01:30"},
             TimeCase{90, "%h", "0.0250000000"},
             TimeCase{90, "%m", "1.5000"},
             TimeCase{12.52L, "%f", "939"},
             TimeCase{0.01L, "%p", "441"},
         })
        EXPECT_EQ(Format(c), c.expected) << c.timeTemplate << " of " << static_cast<double>(c.seconds);
}

TEST(FormatCueTime, CarriesOnlyIntoTheNextUnitTheTemplateNames)
{
    // The limit at which a unit carries depends on the next larger unit present: 75 frames within
    // a second, 4500 within a minute, 270000 within an hour. After a carry the zeros are as wide
    // as that limit, so 3600.000 seconds become 0000.000, while 125.5 s within the hour stay
    // 125.500.
    for (const TimeCase& c : {
             // 74.6 frames within the second round to a full second.
             TimeCase{1 + 74.6L / 75, "%s:%f", "02:00"},
             TimeCase{1 + 74.4L / 75, "%s:%f", "01:74"},
             // Without seconds the frames count within the minute and carry there.
             TimeCase{59.9999L, "%m:%f", "1:0000"},
             TimeCase{3599.9999L, "%h:%f", "1:000000"},
             // Seconds within the hour when minutes are absent.
             TimeCase{3599.9999L, "%h:%s", "1:0000.000"},
             TimeCase{3725.5L, "%h:%s", "1:125.500"},
             // A decimal frame that stays below the limit carries nothing.
             TimeCase{1 + 74.94L / 75, "%s:%f", "01:74.9", FramesOneDecimal},
             // The largest unit never wraps.
             TimeCase{3725.5L, "%s", "3725.500"},
             TimeCase{3725.5L, "%S", "3725.500"},
             TimeCase{7200, "%m", "120.0000"},
         })
        EXPECT_EQ(Format(c), c.expected) << c.timeTemplate << " of " << static_cast<double>(c.seconds);
}

TEST(FormatCueTime, SubstitutesPlaceholdersWithoutCaseAndCopiesEverythingElse)
{
    // A doubled percent sign is no escape: the first is copied and the second still starts a
    // placeholder, so %%m gives %62. In %h%M the two results simply touch: 1 hour, then 2.0917
    // minutes.
    for (const TimeCase& c : {
             TimeCase{3725.5L, "no units here", "no units here"},
             TimeCase{3725.5L, "", ""},
             TimeCase{3725.5L, "%H:%M:%S", "1:2:05.500"},
             TimeCase{3725.5L, "%s | %S", "3725.500 | 3725.500"},
             TimeCase{3725.5L, "%%m:%s%", "%62:05.500%"},
             TimeCase{3725.5L, "%x %m:%s", "%x 62:05.500"},
             TimeCase{3725.5L, "%%%s%", "%%3725.500%"},
             TimeCase{3725.5L, "%h%M", "12.0917"},
             // Samples stand apart: they change nothing about the other units.
             TimeCase{3725.5L, "%m:%s (%p)", "62:05.500 (164294550)"},
             TimeCase{0.5L, "%P", "22050.00", SamplesTwoDecimals},
             TimeCase{5.6L, "%s", "006", SecondsThreeDigitsNoDecimals},
             TimeCase{5.4L, "%m:%s", "0:005", SecondsThreeDigitsNoDecimals},
         })
        EXPECT_EQ(Format(c), c.expected) << c.timeTemplate;
}

TEST(FormatCueTime, SamplesCountAtTheCallersRate)
{
    EXPECT_EQ(Format({1.5L, "%p", ""}, 48000), "72000");
    EXPECT_EQ(Format({1.5L, "%p", ""}, 22050), "33075");
}

TEST(FormatCueTime, HandEditedDigitCountsStayBounded)
{
    // The negative count adds no padding, and the huge one is cut to kMaxTimeDigits; taken
    // literally it would ask for a text of two billion digits.
    DISPLAYFORMAT format;
    format.FormatTime = "%s";
    format.FormatTimeLeadingDigitsSec = -5;
    format.FormatTimeFractionalDigitsSec = 2'000'000'000;
    const std::string text = FormatCueTime(1, format, 44100);
    EXPECT_EQ(text, "1." + std::string(kMaxTimeDigits, '0'));
}

TEST(FormatCueTime, TimesThatAreNotNumbersPrintAsSuch)
{
    // A list rate of 0 from a damaged file divides by zero; every unit must
    // say so rather than show a wrapped integer or a padded remainder.
    const long double infinity = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(Format({infinity, "%h:%m:%s:%f", ""}), "inf:inf:inf:inf");
    EXPECT_EQ(Format({-infinity, "%s (%p)", ""}), "-inf (-inf)");
    EXPECT_EQ(Format({std::nanl(""), "%m:%s", ""}), "nan:nan");
}

}  // namespace
}  // namespace ms
