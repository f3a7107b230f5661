#pragma once
// The display format dialog's command: edits the active display format and
// the presets.

#include "app/workspace.h"

namespace ms {

class DisplayFormatCommands {
public:
    explicit DisplayFormatCommands(Workspace& ws) : ws_(ws) {}

    // Preset changes are kept however the dialog closes; the active format
    // changes (and the list is shown anew) only with OK.
    void EditDisplayFormat();

private:
    Workspace& ws_;
};

}  // namespace ms
