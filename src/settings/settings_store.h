#pragma once
// The settings file's keys: section "SETTINGS" holds every preference, and
// each display-format preset has its own section "DISPLAYFORMAT<n>".

#include <vector>

#include "core/display_format.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace ms {

inline constexpr const char* kSettingsSection = "SETTINGS";
inline constexpr const char* kSettingsFileName = "marksmith.ini";

// Applies every key found over `settings`; a missing or non-numeric value
// keeps what `settings` holds (a fresh Settings holds the defaults). The six
// templates are the exception: a missing key, or the text INIT, gives the
// built-in template. The window's bounds are read only when RestWinPos is on.
// The presets are replaced by the file's; a file without a settings section
// and without presets (none yet written) gives the shipped presets.
void LoadSettings(const IniFile& ini, Settings& settings);

// Writes every key in the file's documented order, the presets between the
// display-format keys and the cue sheet keys. Keys and sections of the file
// that are not ours stay as they are.
void SaveSettings(IniFile& ini, const Settings& settings);

// Reads the sections DISPLAYFORMAT0 to DISPLAYFORMAT99 in order; a section
// without a FormatName is skipped, so gaps in the numbering close up.
void LoadPresets(const IniFile& ini, std::vector<DISPLAYFORMAT>& presets);

// Writes the first 100 presets as DISPLAYFORMAT0, 1, ... and erases the
// sections of that range beyond the last preset, so that presets deleted
// since the last save do not come back at the next start.
void SavePresets(IniFile& ini, const std::vector<DISPLAYFORMAT>& presets);

}  // namespace ms
