#pragma once
// Long lists are formatted side by side: entries depend only on their cue
// and number, so a run of cues is cut into one slice per core.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

namespace ms {

// Below this many cues a second thread costs more than it saves.
inline constexpr size_t kCuesPerThread = 50'000;

// [first, last) cut into consecutive slices, one per core at most and none
// shorter than kCuesPerThread unless the run is; always at least one.
inline std::vector<std::pair<size_t, size_t>> SlicesPerCore(size_t first, size_t last)
{
    const size_t count = last - first;
    const size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const size_t slices = std::clamp<size_t>(count / kCuesPerThread, 1, cores);
    const size_t sliceSize = std::max<size_t>(1, (count + slices - 1) / slices);
    std::vector<std::pair<size_t, size_t>> result;
    for (size_t from = first; from < last || result.empty(); from += sliceSize)
        result.emplace_back(from, std::min(from + sliceSize, last));
    return result;
}

}  // namespace ms
