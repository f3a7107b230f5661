#pragma once
// Cues at the silences of the selected recording: the proposal the generate dialog's "At
// silences" page shows while the person sets its options, and the command its OK runs. The
// search itself is the detector's (analysis/silence_tracks.h).

#include <optional>
#include <string>
#include <vector>

#include "analysis/silence_options.h"
#include "analysis/silence_tracks.h"
#include "app/cue_generation_values.h"
#include "app/workspace.h"

namespace ms {

// The page's options in frames of a file at `sampleRate`; nothing when a field is not a number,
// a time is negative or the threshold lies above full scale.
std::optional<SilenceOptions> SilenceOptionsFrom(const SilenceCuesValues& values, int32_t sampleRate);

class SilenceCueCommands {
public:
    explicit SilenceCueCommands(Workspace& workspace) : ws_(workspace) {}

    // What the page's options would place in the selected audio file, found in the waveform's
    // summary when the window holds one of that file, else in the file's samples.
    SilenceCuesPreview Preview(const SilenceCuesValues& values) const;
    // The page's OK: the proposed cues replace the list (after the discard question) or join
    // it, as one step; the status line says how many and the shortest gap between them.
    void PlaceCues(const SilenceCuesValues& values);

private:
    // The search for `values` and its cues (at the file's rate); or what keeps it from running
    // or its cues from being stored (Problem, an error), or why it found no cue (NoCue).
    struct Outcome {
        std::optional<SilenceSearch> Search;
        std::optional<std::vector<CUEARRAY>> Cues;
        std::string Problem;
        std::string NoCue;
    };
    struct StoredCues {
        size_t Count = 0;
        // Said after the count when labels had to be stored as UTF-8.
        std::string LabelsNote;
    };
    Outcome Search(const SilenceCuesValues& values) const;
    StoredCues StoreCues(std::vector<CUEARRAY> cues, bool add);

    Workspace& ws_;
};

}  // namespace ms
