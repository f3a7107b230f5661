#pragma once
// The options of `generate`: evenly spaced cues (--every, --count) or cues at the silences of
// the recording (--at-silence).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ms::cli {

struct AtSilenceOptions {
    bool enabled = false;
    std::string threshold = "-50dB";
    std::string minSilence = "2s";
    std::string minTrack = "10s";
    std::string preRoll = "0.5s";
    std::string cueAt = "start";
    bool dryRun = false;
    bool json = false;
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
    std::vector<std::string> files;
};

}  // namespace ms::cli
