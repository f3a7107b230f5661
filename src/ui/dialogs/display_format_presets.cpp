// Storing the dialog's format as a named preset, and deleting presets.

#include <QComboBox>

#include "settings/settings.h"
#include "ui/dialogs/display_format_dialog.h"
#include "ui/common/text_codec.h"

namespace ms {

void TFormDisplayFormat::CommitPresetName()
{
    if (committing_) return;
    committing_ = true;
    ColourPresetBox(false);
    const QString typed = ComboBoxPresets->currentText();
    const int record = typed.isEmpty() ? -1 : PresetRecordFor(typed);
    if (record >= 0) {
        presets_[static_cast<size_t>(record)] = ControlsFormat();
        presets_[static_cast<size_t>(record)].FormatName = FromQString(typed);
        ComboBoxPresets->setEditText(typed);
    }
    EndNameEntry(record < 0);
    committing_ = false;
}

int TFormDisplayFormat::PresetRecordFor(const QString& typed)
{
    const std::string name = FromQString(typed);
    // The list finds a name whatever its letter case; the presets only the
    // very same name.
    const int listed = ComboBoxPresets->findText(typed, Qt::MatchFixedString);
    if (listed >= 0) {
        const UserMessage question{"Preset '" + name + "' already exists. Replace?", "Warning", MessageIcon::Warning};
        if (ask_(question, MessageButtons::YesNo) != MessageAnswer::Yes) return -1;
        for (size_t i = 0; i < presets_.size(); ++i)
            if (presets_[i].FormatName == name) return static_cast<int>(i);
        // Only the letter case differs: the listed name gives way, the
        // preset behind it stays, and the typed name becomes a new one.
        ComboBoxPresets->removeItem(listed);
    }
    if (presets_.size() >= static_cast<size_t>(kMaxDisplayFormatPresets)) {
        ask_(ErrorMessage("Maximum number of presets (" + std::to_string(kMaxDisplayFormatPresets) + ") reached."),
             MessageButtons::Ok);
        return -1;
    }
    InsertPresetName(typed);
    presets_.emplace_back();
    return static_cast<int>(presets_.size()) - 1;
}

void TFormDisplayFormat::DeletePreset()
{
    if (Busy) return;
    const QString typed = ComboBoxPresets->currentText();
    const int listed = ComboBoxPresets->findText(typed, Qt::MatchFixedString);
    if (listed < 0) return;
    const std::string name = FromQString(typed);
    std::erase_if(presets_, [&name](const DISPLAYFORMAT& preset) { return preset.FormatName == name; });
    ComboBoxPresets->removeItem(listed);
    // The list moved on to another name; the fields still hold the deleted
    // preset's values, which no preset holds now.
    ComboBoxPresets->setCurrentIndex(-1);
    ComboBoxPresets->setEditText(QString());
}

}  // namespace ms
