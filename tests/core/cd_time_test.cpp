#include <gtest/gtest.h>

#include "core/cd_time.h"

namespace ms {
namespace {

TEST(FormatCdTime, RoundsTheFrameAndCarriesIt)
{
    struct Case {
        long double seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00:00"}, Case{61.5L, "01:01:38"}, Case{125.2L, "02:05:15"},
                          Case{0.993L, "00:00:74"}, Case{59.999L, "01:00:00"}, Case{4000, "66:40:00"},
                          Case{6000, "100:00:00"}})
        EXPECT_EQ(FormatCdTime(c.seconds), c.text) << static_cast<double>(c.seconds);
}

}  // namespace
}  // namespace ms
