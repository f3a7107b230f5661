#include <gtest/gtest.h>

#include "core/cue.h"

namespace ms {
namespace {

TEST(CueTypes, CodesAndNamesMapExactly)
{
    struct Case {
        const char* code;
        const char* name;
    };
    for (const Case& c : {Case{"rgn", "Basic"}, Case{"beat", "Beat"}, Case{"trak", "Track"}, Case{"indx", "Index"}}) {
        EXPECT_EQ(TypeCodeToName(c.code), c.name);
        EXPECT_EQ(TypeNameToCode(c.name), c.code);
    }
    EXPECT_EQ(TypeCodeToName("mark"), "");
    EXPECT_EQ(TypeCodeToName(""), "");
    EXPECT_EQ(TypeCodeToName("RGN"), "");
    EXPECT_EQ(TypeNameToCode("basic"), "rgn");
    EXPECT_EQ(TypeNameToCode("Whatever"), "rgn");
}

TEST(OwnerPrefix, MarksOnlyUnmarkedLabels)
{
    EXPECT_EQ(ApplyOwnerPrefix("Intro", "AB"), "<AB> Intro");
    EXPECT_EQ(ApplyOwnerPrefix("<CD> Intro", "AB"), "<CD> Intro");
    EXPECT_EQ(ApplyOwnerPrefix("", "AB"), "<AB> ");
    EXPECT_EQ(ApplyOwnerPrefix("Intro", ""), "Intro");
}

}  // namespace
}  // namespace ms
