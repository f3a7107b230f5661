/*
 * Derives the state of the commands afresh from the working state and the inputs on each call,
 * keeping nothing between calls. Most answers rest on two facts, whether a file is selected and
 * whether the list holds cues; the player's also depend on playback.
 */
#include "app/command_states.h"

#include <algorithm>

#include "core/text_util.h"

namespace ms {

bool HasWavExtension(const std::string& fileName)
{
    const std::string name = FileNameOnly(fileName);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    // Folds only A to Z, so the result does not depend on the locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".wav";
}

namespace {

std::string PlayHint(const CommandInputs& inputs)
{
    // Paused is tested first, so it wins when playing is set as well.
    if (inputs.paused) return "Continue playing";
    if (inputs.playing) return "Pause playing";
    return "Start playing";
}

}  // namespace

CommandStates ComputeCommandStates(const WorkingState& state, const CommandInputs& inputs)
{
    const bool file = !state.AudioFileName.empty();
    const bool cues = state.CueCount() > 0;

    CommandStates states;
    states.read = file;
    states.write = file && cues;
    states.saveCueList = cues;
    states.saveCueSheet = cues;
    states.addOffset = cues;
    states.copySelection = inputs.textSelected;
    states.externalApplication = file;
    states.deleteCueList = file;

    states.play = state.AudioPlayable && HasWavExtension(state.AudioFileName);
    states.stop = inputs.playing;
    states.skip = cues;
    states.skipMaximum = state.CueCount();
    // Stays on during playback even if the file now selected cannot be played.
    states.trackBar = state.AudioPlayable || cues || inputs.playing;
    states.playPressed = inputs.paused;
    states.playHint = PlayHint(inputs);
    return states;
}

}  // namespace ms
