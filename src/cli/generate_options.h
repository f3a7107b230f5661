#pragma once
// The options of `generate`: evenly spaced cues (--every, --count) or cues at the silences of
// the recording (--at-silence).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/dry_run.h"

namespace ms::cli {

struct AtSilenceOptions {
    bool enabled = false;
    std::string threshold = "-50dB";
    std::string minSilence = "2s";
    std::string minTrack = "10s";
    std::string preRoll = "0.5s";
    std::string cueAt = "start";
};

struct GenerateOptions {
    std::optional<std::string> every;
    std::optional<int64_t> count;
    std::string first = "0s";
    bool ranges = false;
    // Without --label: "Autocue %d" for evenly spaced cues, "Track %d" at silences.
    std::optional<std::string> label;
    std::string startNumber = "1";
    std::string type = "Basic";
    bool append = false;
    bool allowPastEnd = false;
    AtSilenceOptions silence;
    // At silences, --json prints the silences found and the proposed cues, with or without a dry run.
    DryRunOptions dryRun;
    std::vector<std::string> files;
};

}  // namespace ms::cli
