#include "core/frame_count.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms {

int32_t ClampToFrames(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()));
}

int64_t ConvertFrameCount(int64_t frames, int64_t fromRate, int64_t toRate) {
  if (fromRate == toRate || fromRate <= 0 || toRate < 0)
    return frames;
  // The whole multiples of fromRate and the remainder are converted apart,
  // so a count of a 64-bit file does not overflow in the product.
  const int64_t whole = frames / fromRate;
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  if (toRate > 0 && (whole > kMost / toRate || whole < -(kMost / toRate)))
    return whole > 0 ? kMost : -kMost;
  return whole * toRate + (frames % fromRate) * toRate / fromRate;
}

int32_t ConvertFrames(int32_t frames, int32_t fromRate, int32_t toRate) {
  return ClampToFrames(ConvertFrameCount(frames, fromRate, toRate));
}

int64_t SecondsToFrames(long double seconds, int32_t sampleRate) {
  const long double frames =
      std::trunc(seconds * static_cast<long double>(sampleRate));
  if (std::isnan(frames))
    return 0;
  constexpr long double kMost = 9.2e18L; // just inside the 64-bit range
  return static_cast<int64_t>(std::clamp(frames, -kMost, kMost));
}

} // namespace ms
