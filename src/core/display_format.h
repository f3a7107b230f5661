/*
 * Supplies built-in templates and a settings struct that starts out filled with them, so a
 * default-constructed format is usable as it is. The time template and the digit counts belong
 * together: TimeFormat::From takes both from here. No value is checked on being stored.
 */
#pragma once
// A display format: the templates and digit counts that turn the cue list
// into text. The active one is unnamed; presets carry a name.

#include <cstdint>
#include <string>

namespace ms {

inline constexpr const char* kDefaultFormatPoints = "%cue) %type: %begin %note%sep%label";
inline constexpr const char* kDefaultFormatRanges = "%cue) %type: %begin - %end %note%sep%label (%length)";
inline constexpr const char* kDefaultFormatTime = "%m:%s";
inline constexpr const char* kDefaultFormatSeparator = " - ";
inline constexpr const char* kDefaultFormatHeader = "File: %file%nl";
inline constexpr const char* kDefaultFormatSummary =
    "%nlCue ranges:%tab%ranges%tab|  CD title:%tab%title%nlCue points:%tab%points%tab|  Performer:%tab%perf"
    "%nlCues total:%tab%cues%tab|  Total time:%tab%time";

struct DISPLAYFORMAT {
    std::string FormatName;
    std::string FormatPoints = kDefaultFormatPoints;
    std::string FormatRanges = kDefaultFormatRanges;
    std::string FormatTime = kDefaultFormatTime;
    std::string FormatSeparator = kDefaultFormatSeparator;
    std::string FormatHeader = kDefaultFormatHeader;
    std::string FormatSummary = kDefaultFormatSummary;
    bool FormatHeaderEnabled = true;
    bool FormatSummaryEnabled = true;
    int32_t FormatTimeLeadingDigitsHrs = 1;
    int32_t FormatTimeFractionalDigitsHrs = 10;
    int32_t FormatTimeLeadingDigitsMin = 1;
    // Only the smallest unit the time template names shows decimals, so with "%m:%s" the seconds'
    // 3 count and these 4 do not: 65.25 seconds read 1:05.250.
    int32_t FormatTimeFractionalDigitsMin = 4;
    int32_t FormatTimeLeadingDigitsSec = 2;
    int32_t FormatTimeFractionalDigitsSec = 3;
    int32_t FormatTimeLeadingDigitsFrm = 2;
    int32_t FormatTimeFractionalDigitsFrm = 0;
    int32_t FormatTimeLeadingDigitsSmp = 1;
    int32_t FormatTimeFractionalDigitsSmp = 0;

    // The name takes part too, so presets with equal settings but different names compare unequal.
    bool operator==(const DISPLAYFORMAT&) const = default;
};

}  // namespace ms
