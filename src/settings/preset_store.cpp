/*
 * Keeps the list of display format presets in numbered sections of the INI document, one preset
 * per section, counting from 0. Both directions pass a preset through the same key binding, and
 * only the name is handled here.
 */
#include <algorithm>
#include <string>

#include "settings/key_binders.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace ms {
namespace {

std::string PresetSection(int index) { return "DISPLAYFORMAT" + std::to_string(index); }

}  // namespace

void LoadPresets(const IniFile& ini, std::vector<DISPLAYFORMAT>& presets)
{
    presets.clear();
    for (int n = 0; n < kMaxDisplayFormatPresets; ++n) {
        const std::string section = PresetSection(n);
        std::string name = ini.ReadString(section, "FormatName", "");
        // An empty name marks an unused slot and is skipped, so gaps close up: sections 0 and 2
        // load as presets 0 and 1, and the next save moves them to sections 0 and 1.
        if (name.empty()) continue;
        DISPLAYFORMAT preset;
        preset.FormatName = std::move(name);
        BindDisplayFormatKeys(KeyReader(ini, section), preset);
        presets.push_back(std::move(preset));
    }
}

void SavePresets(IniFile& ini, const std::vector<DISPLAYFORMAT>& presets)
{
    const int count = static_cast<int>(std::min<size_t>(presets.size(), kMaxDisplayFormatPresets));
    for (int i = 0; i < count; ++i) {
        // The writer keeps only a view of this string, so it must outlive the writer.
        const std::string section = PresetSection(i);
        const KeyWriter writer(ini, section);
        writer.QuotedText("FormatName", presets[static_cast<size_t>(i)].FormatName);
        BindDisplayFormatKeys(writer, presets[static_cast<size_t>(i)]);
    }
    // Every section of the preset range beyond the last preset goes, also
    // one without a name (it would never load, only linger).
    for (int n = count; n < kMaxDisplayFormatPresets; ++n) ini.EraseSection(PresetSection(n));
}

}  // namespace ms
