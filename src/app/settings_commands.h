#pragma once
// Loading the settings at start and saving them (at exit or on request).

#include <cstdint>
#include <optional>
#include <string>

#include "app/workspace.h"

namespace ms {

// What sizes memory at start is bounded, whatever a hand-edited file says;
// the file's values stay the configured ones and are written back as read.
inline constexpr int32_t kInForceMaxCuesLimit = 10'000'000;
inline constexpr int32_t kInForceMaxCuesFallback = 1000;
inline constexpr int32_t kInForceWaveBuffersMin = 2;
inline constexpr int32_t kInForceWaveBuffersMax = 64;
inline constexpr int32_t kInForceWaveBuffersFallback = 2;
inline constexpr int32_t kInForceWaveBufferSizeMin = 1024;
inline constexpr int32_t kInForceWaveBufferSizeMax = 16 * 1024 * 1024;
inline constexpr int32_t kInForceWaveBufferSizeFallback = 65536;

class SettingsCommands {
public:
    explicit SettingsCommands(Workspace& workspace) : workspace_(workspace) {}

    // Once at start: applies the file over the configured settings (a missing
    // file or key keeps what they hold, the defaults at start) and fixes the in-force MaxCues, WaveBuffers
    // and WaveBufferSize for this run. A file that exists but cannot be read
    // is reported and the defaults are used; false then.
    bool LoadSettings(const std::string& iniPath);

    // Writes every setting into the file, keeping what else it holds. When
    // the file cannot be written the person is told, the file stays as it
    // was, and false is returned.
    bool SaveSettings(const std::string& iniPath);

    // At exit: saves only when "Autosave settings" is on. True when nothing
    // needed saving or the save succeeded.
    bool SaveSettingsOnExit(const std::string& iniPath);

private:
    Workspace& workspace_;
    // The settings as the file holds them, once it was read or written: an exit with the same
    // settings leaves the file alone, unread (a batch run's exit should cost nothing).
    std::optional<Settings> inFile_;
};

}  // namespace ms
