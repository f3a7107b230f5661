#include "settings/shipped_presets.h"

namespace ms {
namespace {

// One entry per cue and nothing around it; every unit with no decimals and
// one leading digit unless the preset says otherwise.
DISPLAYFORMAT Bare(const char* name, const char* points, const char* ranges, const char* time)
{
    DISPLAYFORMAT format;
    format.FormatName = name;
    format.FormatPoints = points;
    format.FormatRanges = ranges;
    format.FormatTime = time;
    format.FormatHeaderEnabled = false;
    format.FormatSummaryEnabled = false;
    format.FormatTimeLeadingDigitsHrs = format.FormatTimeLeadingDigitsMin = 1;
    format.FormatTimeLeadingDigitsSec = format.FormatTimeLeadingDigitsFrm = format.FormatTimeLeadingDigitsSmp = 1;
    format.FormatTimeFractionalDigitsHrs = format.FormatTimeFractionalDigitsMin = 0;
    format.FormatTimeFractionalDigitsSec = format.FormatTimeFractionalDigitsFrm = 0;
    format.FormatTimeFractionalDigitsSmp = 0;
    return format;
}

// Audacity's label track text: start, end and label, tab-separated, in
// seconds with six decimals; a point starts and ends at the same time.
DISPLAYFORMAT AudacityLabels()
{
    DISPLAYFORMAT format = Bare("Audacity labels", "%begin%tab%begin%tab%label", "%begin%tab%end%tab%label", "%s");
    format.FormatTimeFractionalDigitsSec = 6;
    return format;
}

// The "0:00 Title" lines video sites turn into chapters.
DISPLAYFORMAT VideoChapters()
{
    DISPLAYFORMAT format = Bare("Chapters for a video description", "%begin %label", "%begin %label", "%m:%s");
    format.FormatTimeLeadingDigitsSec = 2;
    return format;
}

// HH:MM:SS:FF; the frames are those the time language knows, CD frames
// (75 per second).
DISPLAYFORMAT TimecodeList()
{
    DISPLAYFORMAT format = Bare("Timecode list", "%begin%tab%label", "%begin%tab%end%tab%label", "%h:%m:%s:%f");
    format.FormatTimeLeadingDigitsHrs = format.FormatTimeLeadingDigitsMin = 2;
    format.FormatTimeLeadingDigitsSec = format.FormatTimeLeadingDigitsFrm = 2;
    return format;
}

// One row per cue under a heading row; times in seconds with milliseconds.
DISPLAYFORMAT Csv()
{
    DISPLAYFORMAT format = Bare("CSV", "%cue,%type,%begin,,,\"%label\",\"%note\"",
                                "%cue,%type,%begin,%end,%length,\"%label\",\"%note\"", "%s");
    format.FormatHeader = "Cue,Type,Begin,End,Length,Label,Note";
    format.FormatHeaderEnabled = true;
    format.FormatTimeFractionalDigitsSec = 3;
    return format;
}

}  // namespace

std::vector<DISPLAYFORMAT> ShippedPresets()
{
    return {AudacityLabels(), VideoChapters(), TimecodeList(), Csv()};
}

}  // namespace ms
