#pragma once
// The settings dialog: what it shows, and what its values change when it
// closes or when the person saves the settings from it.

#include <functional>
#include <string>
#include <vector>

#include "app/settings_commands.h"
#include "app/settings_dialog_values.h"
#include "app/workspace.h"

namespace ms {

inline constexpr const char* kRestartNote =
    "Some of the changes you made will not take effect until MarkerSmith is restarted.";

class SettingsDialogCommands {
public:
    using DeviceLister = std::function<std::vector<std::string>()>;
    using PathSource = std::function<std::string()>;

    // `devices` names the output devices; `settingsPath` the file that
    // "Save settings now" writes.
    SettingsDialogCommands(Workspace& ws, SettingsCommands& store, DeviceLister devices, PathSource settingsPath)
        : ws_(ws), store_(store), devices_(std::move(devices)), settingsPath_(std::move(settingsPath))
    {
    }

    // Shows the dialog on `page`. When it closes with OK every value it
    // shows takes effect; the three start-time numbers become the configured ones (the
    // person is told when they differ from those in force).
    void ShowSettingsDialog(SettingsPage page);

private:
    SettingsDialogValues ValuesToShow(SettingsPage page) const;
    // Everything but the start-time numbers and the fonts, which the dialog
    // hands over only when it closes.
    void TakeLiveValues(const SettingsDialogValues& values);
    void TakeStartTimeNumbers(const SettingsDialogValues& values);
    void SaveNow(const SettingsDialogValues& values);

    Workspace& ws_;
    SettingsCommands& store_;
    DeviceLister devices_;
    PathSource settingsPath_;
};

}  // namespace ms
