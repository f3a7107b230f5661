#include "core/cd_time.h"

#include <cmath>

#include "core/text_util.h"

namespace ms {

std::string FormatCdTime(long double t)
{
    long long minutes = static_cast<long long>(t / 60);
    long long seconds = static_cast<long long>(t - 60.0L * minutes);
    long long frames = static_cast<long long>((t - std::trunc(t)) * kCdFramesPerSecond + 0.5L);
    if (frames > kCdFramesPerSecond - 1) {
        frames = 0;
        if (++seconds > 59) {
            seconds = 0;
            ++minutes;
        }
    }
    return StrPrintf("%02lld:%02lld:%02lld", minutes, seconds, frames);
}

}  // namespace ms
