#pragma once
// What the settings dialog shows and hands back. The three start-time
// numbers travel as the text of their fields; the command parses and bounds
// them when the dialog closes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace ms {

enum class SettingsPage { Options, CuePlayer, Appearance, ExternalApplications };

struct SettingsDialogValues {
    SettingsPage Page = SettingsPage::Options;

    bool UsePrefix = false;
    std::string Prefix;
    bool DeleteDuplicateCues = true;
    std::string MaxCues;
    bool RestWinPos = true;
    bool SaveOnExit = true;

    std::string PreAuditionTime;
    std::string PostAuditionTime;
    std::string RollBackTime;
    // The output devices in the player's order; WaveMapper is a position in
    // it, -1 for none (the system's default output).
    std::vector<std::string> WaveDevices;
    int32_t WaveMapper = -1;
    std::string WaveBuffers;
    std::string WaveBufferSize;

    FontSetting TextFont;
    FontSetting CuePlayerFont;

    std::array<ExternalApplication, kExternalApplicationSlots> ExternalApplications;
    int32_t ExternalApplicationDefault = 0;

    bool operator==(const SettingsDialogValues&) const = default;
};

}  // namespace ms
