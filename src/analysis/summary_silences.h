#pragma once
// The silences of a file found from its waveform summary: a fine block whose every sample is
// quiet is known from its peak alone, and only the samples of the blocks at each silence's two
// edges are read, so the result is the frame-exact one of the scan over every sample.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/silence_scan.h"
#include "peaks/peak_summary.h"
#include "peaks/sample_reader.h"

namespace ms {

// The summary is complete, and every silence of the minimum length holds at least one whole
// fine block (a shorter one could lie across the edge of two loud blocks unseen).
bool SummaryFindsSilences(const PeakSummary& summary, uint64_t minSilenceFrames);

// The silences as SilenceScanner finds them, given that SummaryFindsSilences holds and
// `samples` reads the file the summary was made of; nothing when a read of samples failed.
std::optional<std::vector<FrameSpan>> FindSilencesInSummary(const PeakSummary& summary, const SampleReader& samples,
                                                            float threshold, uint64_t minSilenceFrames);

}  // namespace ms
