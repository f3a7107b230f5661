#pragma once
// Every preference of the program with its default, named after its key in
// the settings file. The in-force copies of the three start-time values live
// in the working state; the ones here are the configured values that the
// settings dialog changes and the settings file keeps.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cue_sheet_options.h"
#include "core/display_format.h"

namespace ms {

// Colours as the settings file stores them: red in bits 0-7, green 8-15,
// blue 16-23; bit 31 set means a system colour whose index is the low byte.
inline constexpr int32_t kSystemColorWindow = static_cast<int32_t>(0x80000005u);
inline constexpr int32_t kColorNavy = 8388608;
inline constexpr int32_t kColorLime = 65280;
inline constexpr int32_t kColorBlack = 0;

struct FontSetting {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int32_t Size = 10;
    int32_t Color = 0;
    int32_t Charset = 1;
    int32_t BackgroundColor = 0;

    bool operator==(const FontSetting&) const = default;
};

struct ExternalApplication {
    std::string Path;
    std::string Args;
    std::string Name;

    bool operator==(const ExternalApplication&) const = default;
};

inline constexpr int kMaxDisplayFormatPresets = 100;
inline constexpr size_t kRecentFilesMax = 8;
inline constexpr const char* kDefaultWebSite = "https://marksmith.example.org/";
inline constexpr int kExternalApplicationSlots = 10;

struct Settings {
    // Start-time values (configured copies).
    int32_t MaxCues = 1000;
    int32_t WaveBuffers = 2;
    int32_t WaveBufferSize = 65536;
    int32_t WaveMapper = 0;

    std::string Prefix;
    bool UsePrefix = false;
    bool DeleteDuplicateCues = true;
    bool RestWinPos = true;
    bool SaveOnExit = true;

    // The window's bounds; negative left/top means "let the system place it".
    int32_t WindowPosLeft = -1;
    int32_t WindowPosTop = -1;
    int32_t WindowWidth = 569;
    int32_t WindowHeight = 446;
    int32_t WindowState = 0;
    std::array<int32_t, 7> ColWidth{20, 43, 56, 56, 56, 147, 291};
    // The waveform strip above the tabs is shown.
    bool WaveformVisible = true;
    // The strip's share of the height it shares with the tabs, in percent.
    int32_t WaveformShare = 30;

    bool CuePlayerAutoContinue = false;
    int32_t CuePlayerPlayCuePoints = 1;
    bool CuePlayerPrePostAudition = false;
    std::string CuePlayerPreAuditionTime = "10";
    std::string CuePlayerPostAuditionTime = "10";
    std::string CuePlayerRollBackTime = "10";
    bool CuePlayerDisplayTotalTime = false;
    bool CuePlayerDisplayRemainingTime = false;
    bool CuePlayerRollBackOnReleasePause = false;

    int32_t CueTimesIncrement = 10;
    std::string CueTimesUnit = "Milliseconds";

    // The active display format (its FormatName is unused) and the presets.
    DISPLAYFORMAT ActiveDisplayFormat;
    std::vector<DISPLAYFORMAT> DisplayFormatPresets;

    CueSheetOptions CueSheet;

    std::string BurnApplPath;
    std::string BurnApplArguments = "\"%s\"";

    FontSetting TextFont{"Arial", false, false, false, false, 10, kColorNavy, 1, kSystemColorWindow};
    FontSetting CuePlayerFont{"MS Sans Serif", false, false, false, false, 8, kColorLime, 1, kColorBlack};

    // Slots 1..9 then 0, stored at indices 0..9.
    std::array<ExternalApplication, kExternalApplicationSlots> ExternalApplications;
    int32_t ExternalApplicationDefault = 0;

    // Opening an audio file while the list is empty reads the file's cues.
    bool ReadCuesOnOpen = true;
    // The address "Go to Web site / Download" opens.
    std::string WebSite = kDefaultWebSite;
    // The files opened last, the newest first; at most kRecentFilesMax.
    std::vector<std::string> RecentFiles;

    bool operator==(const Settings&) const = default;
};

}  // namespace ms
