#pragma once
// One action of the person on the list (an edit, a load, a generation) as
// the changes it made, under the name the Undo and Redo entries show.

#include <cstdint>
#include <string>
#include <vector>

#include "app/cue_list.h"

namespace ms {

// Consecutive steps of the same field of the same cue count as one action;
// steps of field None never merge.
struct StepMerge {
    enum class Field { None, Begin, EndOrLength };
    Field field = Field::None;
    int32_t cue = -1;

    bool operator==(const StepMerge&) const = default;
};

struct ListStep {
    std::string name;
    std::vector<CueChange> changes;
    StepMerge merge;
    // The list after the step counts as unedited (it was read or loaded,
    // for one), so the edited mark is clear there.
    bool unedited = false;

    size_t Bytes() const
    {
        size_t bytes = sizeof(ListStep) + name.capacity();
        for (const CueChange& change : changes) bytes += change.Bytes();
        return bytes;
    }
};

}  // namespace ms
