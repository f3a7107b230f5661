#include "cli/listed_file.h"

#include <cmath>
#include <limits>

namespace ms::cli {

int64_t NearestFrame(long double seconds, int32_t sampleRate)
{
    const long double frames = std::nearbyint(seconds * sampleRate);
    // Beyond 64 bits the cast is undefined; such a time is refused as out of range anyway.
    if (!(std::fabs(frames) < 9.2e18L)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(frames);
}

bool FitsFrameCount(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace ms::cli
