#pragma once
// The list's order: by begin, then length, then the three texts, compared the
// way the user's locale orders text.

#include <string>
#include <vector>

#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/text_decoding.h"

namespace ms {

// "%010d%010d%s%s%s" of Begin, Length, Label, Note and Type.
std::string CueSortKey(const CUEARRAY& cue);

// Locale-aware, case-sensitive comparison of the two cues' keys for the
// default locale: negative, zero or positive.
int CompareCues(const CUEARRAY& a, const CUEARRAY& b);

// Stable sort of the whole vector by CompareCues, with the texts read in `codePage` (the list's).
// Each key is collated once, so the cost is O(n log n) comparisons of precomputed byte keys.
void SortCues(std::vector<CUEARRAY>& cues, uint16_t codePage = kNoCodePage);

// The order SortCues gives, without moving anything: place i is to receive
// the cue now at order[i].
std::vector<size_t> SortedCueOrder(CueSequence cues, uint16_t codePage = kNoCodePage);
// Whether the list is in the order SortCues gives, told from the numbers alone: every begin and
// length at least 0 and each cue's (begin, length) after the one before. A list read from a file
// nearly always is, and then no order (or its memory) is needed to know it.
bool InSortedOrderByNumbers(CueSequence cues);
// Moves the cue at order[i] to place i for every i; `order` is used up.
void ApplyCueOrder(std::vector<CUEARRAY>& cues, std::vector<size_t>& order);

}  // namespace ms
