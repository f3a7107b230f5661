// Which pieces split cuts and what they are called.
#include <gtest/gtest.h>

#include "cli/split_plan.h"
#include "cue_expectations.h"

namespace ms::cli {
namespace {

using test::ExpectSameCues;

TEST(SplitPlan, TracksRunFromEachBeginToTheNextWithTheAudioBeforeTheFirstKept)
{
    // With 1000 frames of audio the cuts fall at 0, 100 and 400. The two cues at 100 share a piece
    // named after the first, and the cue at 2000 gets none.
    const std::vector<CUEARRAY> cues{{100, 0, 0, "One", "", "rgn"},
                                     {100, 50, 0, "Same begin", "", "rgn"},
                                     {400, 5000, 0, "Long range", "", "rgn"},
                                     {2000, 0, 0, "Beyond the end", "", "rgn"}};
    const auto pieces = PlanTrackPieces(cues, 1000, "take");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].FileName, "00 take.wav");
    EXPECT_EQ(pieces[0].FirstFrame, 0);
    EXPECT_EQ(pieces[0].FrameCount, 100);
    EXPECT_EQ(pieces[1].FileName, "01 One.wav");
    EXPECT_EQ(pieces[1].FrameCount, 300);
    // Cues are moved to the start of their piece, so 100 becomes 0.
    ExpectSameCues(pieces[1].Cues, {{0, 0, 0, "One", "", "rgn"}, {0, 50, 0, "Same begin", "", "rgn"}});
    EXPECT_EQ(pieces[2].FileName, "02 Long range.wav");
    EXPECT_EQ(pieces[2].FirstFrame, 400);
    EXPECT_EQ(pieces[2].FrameCount, 600);
    // The length of 5000 is cut to the 600 frames left.
    ExpectSameCues(pieces[2].Cues, {{0, 600, 0, "Long range", "", "rgn"}});
}

TEST(SplitPlan, ACueAtTheStartLeavesNoEmptyLeadPieceAndNumbersWidenPastNinetyNine)
{
    std::vector<CUEARRAY> cues;
    // The first cue is at 0, so no lead piece takes number 0. With 120 pieces the numbers have
    // three digits, and an empty label leaves the number alone.
    for (int32_t i = 0; i < 120; ++i) cues.push_back({i * 10, 0, 0, "", "", "rgn"});
    const auto pieces = PlanTrackPieces(cues, 1200, "take");
    ASSERT_EQ(pieces.size(), 120u);
    EXPECT_EQ(pieces.front().FileName, "001.wav");
    EXPECT_EQ(pieces.back().FileName, "120.wav");
}

TEST(SplitPlan, RangesMakeOnePieceEachCutAtTheEnd)
{
    // Only cues with a length make pieces. The cue at 25 lies in A, which starts at 20, and moves
    // to 5; B keeps 100 of its 500 frames.
    const std::vector<CUEARRAY> cues{{10, 0, 0, "point", "", "rgn"}, {20, 30, 0, "A", "", "rgn"},
                                     {25, 0, 0, "inside", "", "rgn"}, {900, 500, 0, "B", "", "rgn"}};
    const auto pieces = PlanRangePieces(cues, 1000);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].FileName, "01 A.wav");
    ExpectSameCues(pieces[0].Cues, {{0, 30, 0, "A", "", "rgn"}, {5, 0, 0, "inside", "", "rgn"}});
    EXPECT_EQ(pieces[1].FrameCount, 100);
    ExpectSameCues(pieces[1].Cues, {{0, 100, 0, "B", "", "rgn"}});
}

TEST(SplitPlan, LabelsBecomeSafeFileNames)
{
    struct Case {
        std::string label, part;
    };
    // The limit is 200 bytes: the two-byte character leaves room for 198 more, and after 199 bytes
    // it no longer fits and is dropped whole, never split. Dots are stripped only at the end.
    const Case cases[] = {{"../../etc/passwd", ".._.._etc_passwd"}, {"a\nb\tc", "a_b_c"},
                          {"What? <Live>: \"A|B\"*", "What_ _Live__ _A_B__"}, {"  Intro...  ", "Intro"},
                          {"...", ""}, {"\xC3\xBC" + std::string(300, 'x'), "\xC3\xBC" + std::string(198, 'x')},
                          {std::string(199, 'x') + "\xC3\xBC", std::string(199, 'x')}};
    for (const Case& c : cases) EXPECT_EQ(SafeFileNamePart(c.label), c.part) << c.label;
}

}  // namespace
}  // namespace ms::cli
