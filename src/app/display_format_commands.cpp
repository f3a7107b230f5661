#include "app/display_format_commands.h"

namespace ms {

void DisplayFormatCommands::EditDisplayFormat()
{
    Settings& settings = ws_.state().settings;
    DisplayFormatDialogValues taken = ws_.ui().AskDisplayFormat({settings.ActiveDisplayFormat,
                                                                 settings.DisplayFormatPresets, false});
    settings.DisplayFormatPresets = std::move(taken.Presets);
    if (!taken.Accepted) return;
    settings.ActiveDisplayFormat = taken.Format;
    // The active format carries no name, whatever the dialog had selected.
    settings.ActiveDisplayFormat.FormatName.clear();
    ws_.RenderCueList(false);
}

}  // namespace ms
