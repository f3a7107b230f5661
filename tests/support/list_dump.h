#pragma once
// Every field of every cue of the list, Id included, and its rate, as one
// text: what an undo must restore exactly, and what a failed comparison shows.

#include <string>

#include "app/working_state.h"

namespace ms::test {

inline std::string Dump(const WorkingState& state)
{
    std::string text = "rate " + std::to_string(state.ListSampleRate()) + "\n";
    for (const CUEARRAY& cue : state.CueArray())
        text += std::to_string(cue.Begin) + " " + std::to_string(cue.Length) + " " + std::to_string(cue.Id) + " [" +
                cue.Label + "] [" + cue.Note + "] [" + cue.Type + "]\n";
    return text;
}

}  // namespace ms::test
