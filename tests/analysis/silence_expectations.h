#pragma once
// What the tests of the silence search share: the waveform summary of a file as the window makes
// it, and the comparison of two searches.

#include <memory>
#include <string>

#include "analysis/silence_tracks.h"
#include "peaks/peak_summary.h"

namespace ms::test {

// The complete summary of the file, made by the window's own worker.
std::shared_ptr<const PeakSummary> SummaryOf(const std::string& path);

// The same silences, tracks, outcome and shortest gap.
void ExpectSameSearch(const SilenceSearch& got, const SilenceSearch& want, const std::string& what);

}  // namespace ms::test
