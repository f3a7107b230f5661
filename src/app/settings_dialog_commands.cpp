/*
 * Shows the settings dialog and carries its answer back into the configured settings. Values move
 * in two groups: the live ones are taken on OK and also by the dialog's save callback, while the
 * fonts and the three start-time numbers wait for OK. Those numbers are shown from the working
 * state, where the ones in force stand, but stored into the settings, so the two can differ until
 * the next start. The settings file is written from the save callback; OK by itself changes the
 * settings in memory.
 */
#include "app/settings_dialog_commands.h"

#include <charconv>

#include "files/text_lines.h"

namespace ms {
namespace {

// A whole decimal number and nothing else (blanks around it allowed), or
// `fallback`; below `minimum` it is `fallback` as well.
int32_t TypedNumber(const std::string& text, int32_t minimum, int32_t fallback)
{
    const std::string_view trimmed = TrimBlanks(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and it
    // takes the end check to turn it away. A number too large for int32_t comes back as an error.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return fallback;
    // Too small is not raised to the minimum: a buffer size of "500" becomes 65536, not 1024.
    return value < minimum ? fallback : value;
}

}  // namespace

void SettingsDialogCommands::ShowSettingsDialog(SettingsPage page)
{
    const std::optional<SettingsDialogValues> answer =
        ws_.ui().AskSettings(ValuesToShow(page), [this](const SettingsDialogValues& shown) { SaveNow(shown); });
    // Cancelled: what "Save settings now" wrote stays, as the file holds it.
    if (!answer) return;
    const SettingsDialogValues& taken = *answer;
    TakeLiveValues(taken);
    Settings& settings = ws_.state().settings;
    settings.TextFont = taken.TextFont;
    settings.CuePlayerFont = taken.CuePlayerFont;
    TakeStartTimeNumbers(taken);

    const WorkingState& state = ws_.state();
    // Compared after the typed text was parsed: "abc" for WaveBuffers counts as 2 and gives no
    // note when 2 is in force.
    if (settings.MaxCues != state.MaxCues || settings.WaveBuffers != state.WaveBuffers ||
        settings.WaveBufferSize != state.WaveBufferSize)
        ws_.Show({kRestartNote, "Information", MessageIcon::Information});
}

SettingsDialogValues SettingsDialogCommands::ValuesToShow(SettingsPage page) const
{
    const WorkingState& state = ws_.state();
    const Settings& s = state.settings;
    SettingsDialogValues v;
    v.Page = page;
    v.UsePrefix = s.UsePrefix;
    v.Prefix = s.Prefix;
    v.DeleteDuplicateCues = s.DeleteDuplicateCues;
    // The numbers in force: a change typed earlier but not yet in force is
    // given up unless it is typed again.
    v.MaxCues = std::to_string(state.MaxCues);
    v.RestWinPos = s.RestWinPos;
    v.SaveOnExit = s.SaveOnExit;
    v.PreAuditionTime = s.CuePlayerPreAuditionTime;
    v.PostAuditionTime = s.CuePlayerPostAuditionTime;
    v.RollBackTime = s.CuePlayerRollBackTime;
    v.WaveDevices = devices_ ? devices_() : std::vector<std::string>{};
    v.WaveMapper = s.WaveMapper;
    v.WaveBuffers = std::to_string(state.WaveBuffers);
    v.WaveBufferSize = std::to_string(state.WaveBufferSize);
    v.TextFont = s.TextFont;
    v.CuePlayerFont = s.CuePlayerFont;
    v.ExternalApplications = s.ExternalApplications;
    v.ExternalApplicationDefault = s.ExternalApplicationDefault;
    return v;
}

void SettingsDialogCommands::TakeLiveValues(const SettingsDialogValues& v)
{
    Settings& s = ws_.state().settings;
    s.UsePrefix = v.UsePrefix;
    s.Prefix = v.Prefix;
    s.DeleteDuplicateCues = v.DeleteDuplicateCues;
    s.RestWinPos = v.RestWinPos;
    s.SaveOnExit = v.SaveOnExit;
    s.CuePlayerPreAuditionTime = v.PreAuditionTime;
    s.CuePlayerPostAuditionTime = v.PostAuditionTime;
    s.CuePlayerRollBackTime = v.RollBackTime;
    s.WaveMapper = v.WaveMapper;
    s.ExternalApplications = v.ExternalApplications;
    s.ExternalApplicationDefault = v.ExternalApplicationDefault;
}

void SettingsDialogCommands::TakeStartTimeNumbers(const SettingsDialogValues& v)
{
    Settings& s = ws_.state().settings;
    // The dialog bounds only from below; the start bounds a huge value.
    s.MaxCues = TypedNumber(v.MaxCues, 1, kInForceMaxCuesFallback);
    s.WaveBuffers = TypedNumber(v.WaveBuffers, kInForceWaveBuffersMin, kInForceWaveBuffersFallback);
    s.WaveBufferSize = TypedNumber(v.WaveBufferSize, kInForceWaveBufferSizeMin, kInForceWaveBufferSizeFallback);
}

void SettingsDialogCommands::SaveNow(const SettingsDialogValues& shown)
{
    // The live values must be in the settings first, since the settings are what gets written.
    // Without a path source they still take effect, unsaved.
    TakeLiveValues(shown);
    if (settingsPath_) store_.SaveSettings(settingsPath_());
}

}  // namespace ms
