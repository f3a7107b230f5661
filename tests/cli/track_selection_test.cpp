// The tracks split --tracks picks.
#include <gtest/gtest.h>

#include "cli/track_selection.h"

namespace ms::cli {
namespace {

TEST(TrackSelection, NumbersRangesAndListsOfThem)
{
    struct Case {
        const char* text;
        std::vector<int> numbers;
    };
    // Numbers come out in the order given, not sorted: "7-7,2" yields 7 and then 2. None of the
    // lists holds 8, so Contains must deny it each time.
    for (const Case& c : {Case{"3", {3}}, Case{"2-5", {2, 3, 4, 5}}, Case{"1,4-6", {1, 4, 5, 6}}, Case{"0-1", {0, 1}},
                          Case{"7-7,2", {7, 2}}}) {
        const auto selection = TrackSelection::Parse(c.text);
        ASSERT_TRUE(selection) << c.text;
        EXPECT_EQ(selection->Numbers(), c.numbers) << c.text;
        EXPECT_FALSE(selection->Contains(8)) << c.text;
    }
}

TEST(TrackSelection, AnythingElseIsRefusedWithItsOwnText)
{
    for (const char* bad : {"", "5-2", "a", "1,,2", "-3", "3-", "1-2-3", " 3", "3,", "+3", "100000", "99999999999"}) {
        EXPECT_FALSE(TrackSelection::Parse(bad)) << bad;
        // The message must quote the refused text in single quotes; for an empty argument that
        // means a bare pair of quotes.
        EXPECT_NE(TrackSelectionProblem(bad).find(std::string("'") + bad + "'"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace ms::cli
