#pragma once
// Generating evenly spaced cues and shifting every cue by an offset: the
// commands behind "Generate Cues..." and "Add offset to Cue markers...".

#include "app/cue_generation_values.h"
#include "app/silence_cue_commands.h"
#include "app/workspace.h"

namespace ms {

struct CueGenerationPlan;

class CueGenerationCommands {
public:
    explicit CueGenerationCommands(Workspace& workspace) : ws_(workspace), silences_(workspace) {}

    // Replaces the list (after the discard prompt) by the cues the person
    // describes in the generate dialog, or on its "At silences" page adds
    // them to it.
    void GenerateCues();
    // Adds the offset the person enters to the begin of every cue.
    void AddOffset();

private:
    void GenerateEvenlySpaced();
    void StoreGeneratedCues(const CueGenerationPlan& plan);
    void ShiftCues(int64_t offset);

    Workspace& ws_;
    SilenceCueCommands silences_;
    // Each dialog opens with what was last confirmed in it.
    GenerateCuesValues lastGenerate_;
    OffsetValues lastOffset_;
};

}  // namespace ms
