#include "app/settings_commands.h"

#include <filesystem>
#include <system_error>

#include "files/cue_sheet_checks.h"
#include "files/cue_sheet_writer.h"
#include "files/seconds_text.h"
#include "settings/ini_file.h"
#include "settings/settings_store.h"

namespace ms {
namespace {

int32_t Bounded(int32_t value, int32_t min, int32_t max, int32_t fallback)
{
    return value >= min && value <= max ? value : fallback;
}

}  // namespace

bool SettingsCommands::LoadSettings(const std::string& iniPath)
{
    WorkingState& state = workspace_.state();
    IniFile ini;
    std::error_code missing;
    const bool fileThere = std::filesystem::exists(iniPath, missing);
    const auto error = ini.LoadFromFile(iniPath);
    if (error) workspace_.Show(*error);
    ms::LoadSettings(ini, state.settings);
    // A first run writes its file at exit (with the shipped presets); a file that could not be
    // read is written again rather than trusted.
    if (fileThere && !error) inFile_ = state.settings;
    // A gap below zero is refused where it is typed; one put in the file by hand is read as no gap,
    // and said so while gaps are written, or the sheets would lack gaps without a word.
    if (ParseSecondsText(state.settings.CueSheet.GapTime).value_or(0) < 0) {
        if (CueSheetGapBelowZero(state.settings.CueSheet)) workspace_.Note(NegativeGapNote(state.settings.CueSheet));
        state.settings.CueSheet.GapTime = "0";
    }

    const Settings& configured = state.settings;
    state.MaxCues = Bounded(configured.MaxCues, 1, kInForceMaxCuesLimit, kInForceMaxCuesFallback);
    state.WaveBuffers = Bounded(configured.WaveBuffers, kInForceWaveBuffersMin, kInForceWaveBuffersMax,
                                kInForceWaveBuffersFallback);
    state.WaveBufferSize = Bounded(configured.WaveBufferSize, kInForceWaveBufferSizeMin,
                                   kInForceWaveBufferSizeMax, kInForceWaveBufferSizeFallback);
    return !error;
}

bool SettingsCommands::SaveSettings(const std::string& iniPath)
{
    // The file is updated, not recreated: what others put in it survives.
    IniFile ini;
    if (auto error = ini.LoadFromFile(iniPath)) {
        workspace_.Show(*error);
        return false;
    }
    const std::string asRead = ini.Serialize();
    ms::SaveSettings(ini, workspace_.state().settings);
    // Settings that did not change are not written again: every exit saves
    // them, and replacing the file safely waits for the disk twice.
    if (ini.Serialize() != asRead) {
        if (auto error = ini.SaveToFile(iniPath)) {
            workspace_.Show(*error);
            return false;
        }
    }
    inFile_ = workspace_.state().settings;
    return true;
}

bool SettingsCommands::SaveSettingsOnExit(const std::string& iniPath)
{
    const Settings& settings = workspace_.state().settings;
    if (!settings.SaveOnExit || (inFile_ && *inFile_ == settings)) return true;
    return SaveSettings(iniPath);
}

}  // namespace ms
