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
  // The product of two 64-bit values is exact in 128 bits, so neither the
  // product nor a rounding step on the way can overflow; only the quotient
  // is kept inside the 64-bit range.
  __extension__ using Wide = __int128;
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  // Rounded to the nearest frame, a half away from zero: C++ division
  // truncates toward zero, so half the divisor is added on the product's side.
  const Wide product = Wide{frames} * toRate;
  const Wide half = product < 0 ? -Wide{fromRate} : Wide{fromRate};
  const Wide converted = (2 * product + half) / (2 * Wide{fromRate});
  return static_cast<int64_t>(std::clamp<Wide>(converted, -kMost, kMost));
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

int64_t SecondsToNearestFrame(long double seconds, int32_t sampleRate) {
  const long double frames =
      std::nearbyint(seconds * static_cast<long double>(sampleRate));
  // Beyond 64 bits the cast is undefined; such a time is refused as out of
  // range by every caller anyway.
  if (!(std::fabs(frames) < 9.2e18L))
    return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(frames);
}

bool FitsFramePosition(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

} // namespace ms
