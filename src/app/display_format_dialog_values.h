#pragma once
// What the display format dialog shows and hands back: the format it edits
// and the presets. Changes to the presets count however the dialog closes;
// the format only when it closes with OK.

#include <vector>

#include "core/display_format.h"

namespace ms {

struct DisplayFormatDialogValues {
    DISPLAYFORMAT Format;
    std::vector<DISPLAYFORMAT> Presets;
    // Out: closed with OK.
    bool Accepted = false;

    bool operator==(const DisplayFormatDialogValues&) const = default;
};

}  // namespace ms
