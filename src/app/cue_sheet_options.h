#pragma once
// The cue sheet options between the settings, the save-cue-sheet dialog and
// the cue sheet writer.

#include "app/cue_sheet_dialog_values.h"
#include "files/cue_sheet_writer.h"
#include "settings/settings.h"

namespace ms {

// The dialog's option fields filled from the settings; an empty gap or
// offset time shows as "0" and an empty INDEX 00 window as "10".
CueSheetDialogValues DialogValuesFromSettings(const Settings& settings);
// The options the person left in the dialog, kept as settings.
void StoreDialogOptions(const CueSheetDialogValues& values, Settings& settings);
// The writer's options. A time text that is not a number counts as 0 seconds.
CueSheetOptions WriterOptionsFromSettings(const Settings& settings);

}  // namespace ms
