#pragma once
// Which commands may run, computed from what the program knows. The window
// applies the result to its menus and buttons; the player controls take
// their share of it too. Commands not named here are always available.

#include <cstdint>
#include <string>

#include "app/working_state.h"

namespace ms {

// What the rules need besides the working state.
struct CommandInputs {
    bool textSelected = false;  // the text view holds a non-empty selection
    bool playing = false;
    bool paused = false;
};

struct CommandStates {
    bool read = false;
    bool write = false;
    bool saveCueList = false;
    bool saveCueSheet = false;
    bool addOffset = false;
    bool copySelection = false;
    bool externalApplication = false;
    bool deleteCueList = false;

    bool play = false;
    bool stop = false;
    bool skip = false;
    // The skip control's upper bound; its position is lowered to it when
    // above.
    int32_t skipMaximum = 0;
    bool trackBar = false;
    bool playPressed = false;
    std::string playHint;

    bool operator==(const CommandStates&) const = default;
};

CommandStates ComputeCommandStates(const WorkingState& state, const CommandInputs& inputs);

// True for a file the player can stream: its name ends in ".wav" in any case.
bool HasWavExtension(const std::string& fileName);

}  // namespace ms
