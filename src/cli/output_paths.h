#pragma once
// The files a command is about to write, checked before the first byte: no path twice in one run,
// and an existing file replaced only when asked (a WAV file never by an export).

#include <string>
#include <vector>

#include "cli/cli_context.h"

namespace ms::cli {

// A path a command will write, and the input it writes it for.
struct PlannedOutput {
    std::string Path;
    std::string Input;
};

// "RIFF"/"RF64"/"BW64" (or big-endian "RIFX") with the form type "WAVE": audio, not a list.
bool HoldsRiffWave(const std::string& path);

// Each input written in place.
std::vector<PlannedOutput> InPlaceOutputs(const std::vector<std::string>& files);

// Reports the first path that two of `outputs` would write (one file under two names counts as
// one path) and returns true; then nothing may be written.
bool RefuseRepeatedOutput(CliContext& context, const std::vector<PlannedOutput>& outputs);

// Why an export may not write `path`, or empty when it may: an existing file is replaced only with
// `force`, and one that holds RIFF/WAVE data never.
std::string ExportReplacementRefusal(const std::string& path, bool force);

}  // namespace ms::cli
