#pragma once
// Everything one picture of the waveform strip is drawn from: the view, the
// summary and samples of the file, the cues with the selected and the
// dragged one, and the time format of the ruler. The strip fills it; the
// painter only reads it, so a benchmark can draw the same picture alone.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/cue_time.h"
#include "peaks/peak_summary.h"
#include "ui/waveform/cue_position_index.h"
#include "ui/waveform/waveform_viewport.h"

namespace ms {

// Frames read straight from the file for zooms finer than the summary.
struct SampleWindow {
    uint64_t First = 0;
    size_t Frames = 0;
    uint32_t Channels = 0;
    std::vector<float> Values;  // interleaved

    bool Holds(uint64_t first, uint64_t end) const { return first >= First && end <= First + Frames; }
    float Value(uint64_t frame, uint32_t channel) const
    {
        return Values[static_cast<size_t>(frame - First) * Channels + channel];
    }
};

// A cue being dragged: where the mouse has put it so far (list frames).
struct CueDrag {
    size_t Cue = 0;
    bool EndEdge = false;
    int32_t Begin = 0;
    int32_t Length = 0;
};

struct WaveformScene {
    WaveformViewport Viewport;
    const PeakSummary* Summary = nullptr;
    const SampleWindow* Samples = nullptr;
    int32_t FileRate = 0;
    // Shown in place of the waveform when there is none (no file, a file
    // that cannot be shown).
    QString Message;

    std::optional<CueSequence> Cues;
    CuePositionIndex* Positions = nullptr;
    int32_t ListRate = 0;
    uint16_t CodePage = 0;
    int32_t SelectedCue = -1;
    std::optional<CueDrag> Drag;
    // Proposed cues, at the file's rate; drawn dashed over the list's.
    std::optional<CueSequence> Preview;

    TimeFormat Time;

    // A list position as a frame of the file, and back.
    double FileFrameOf(int64_t listFrame) const;
    int64_t ListFrameOf(double fileFrame) const;
};

}  // namespace ms
