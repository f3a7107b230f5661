// Which pieces split cuts and what they are called.
#include <gtest/gtest.h>

#include "cli/split_plan.h"
#include "cue_expectations.h"

namespace ms::cli {
namespace {

using test::ExpectSameCues;

// Fields not set here keep the defaults of SplitRules. A later test relies on that: it asks only
// for Prepend, leaves Sheet.Index0 alone and expects track 2 to begin at the index cue.
SplitRules RulesAt44100(PregapPlacement pregap = PregapPlacement::Append, bool onCdFrames = false)
{
    SplitRules rules;
    rules.SampleRate = 44100;
    rules.Pregap = pregap;
    rules.OnCdFrames = onCdFrames;
    return rules;
}

const SplitRules kRules = RulesAt44100();

// Frames 0 to 100 lie before the first cue and become piece 00, named after the base name passed
// in. Cues that share a begin share one piece, here 100 to 400. The cue at 2000 gets none because
// the take ends at 1000, and the long range is clipped to 1000 - 400 = 600 frames.
TEST(SplitPlan, TracksRunFromEachBeginToTheNextWithTheAudioBeforeTheFirstKept)
{
    const std::vector<CUEARRAY> cues{{100, 0, 0, "One", "", "rgn"},
                                     {100, 50, 0, "Same begin", "", "rgn"},
                                     {400, 5000, 0, "Long range", "", "rgn"},
                                     {2000, 0, 0, "Beyond the end", "", "rgn"}};
    const auto pieces = PlanTrackPieces(cues, 1000, "take", kRules);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].FileName, "00 take.wav");
    EXPECT_EQ(pieces[0].FirstFrame, 0);
    EXPECT_EQ(pieces[0].FrameCount, 100);
    EXPECT_EQ(pieces[1].FileName, "01 One.wav");
    EXPECT_EQ(pieces[1].FrameCount, 300);
    ExpectSameCues(pieces[1].Cues, {{0, 0, 0, "One", "", "rgn"}, {0, 50, 0, "Same begin", "", "rgn"}});
    // The sheet makes "Same begin" track 2, so the next piece is track 3.
    EXPECT_EQ(pieces[2].FileName, "03 Long range.wav");
    EXPECT_EQ(pieces[2].FirstFrame, 400);
    EXPECT_EQ(pieces[2].FrameCount, 600);
    ExpectSameCues(pieces[2].Cues, {{0, 600, 0, "Long range", "", "rgn"}});
}

TEST(SplitPlan, ACueAtTheStartLeavesNoEmptyLeadPieceAndNumbersWidenPastNinetyNine)
{
    std::vector<CUEARRAY> cues;
    // The cues stand at 0, 10 and so on to 1190, so nothing lies before the first and no piece 00
    // appears. With 120 pieces even the first number takes three digits, and without a label the
    // name is the number alone.
    for (int32_t i = 0; i < 120; ++i) cues.push_back({i * 10, 0, 0, "", "", "rgn"});
    const auto pieces = PlanTrackPieces(cues, 1200, "take", kRules);
    ASSERT_EQ(pieces.size(), 120u);
    EXPECT_EQ(pieces.front().FileName, "001.wav");
    EXPECT_EQ(pieces.back().FileName, "120.wav");
}

TEST(SplitPlan, RangesMakeOnePieceEachCutAtTheEnd)
{
    // Only cues with a length make a piece, so the point at 10 makes none. A covers 20 to 50 and
    // takes the point at 25 along at 25 - 20 = 5. B begins at 900 and is cut at 1000, which leaves
    // 100 frames.
    const std::vector<CUEARRAY> cues{{10, 0, 0, "point", "", "rgn"}, {20, 30, 0, "A", "", "rgn"},
                                     {25, 0, 0, "inside", "", "rgn"}, {900, 500, 0, "B", "", "rgn"}};
    const auto pieces = PlanRangePieces(cues, 1000, kRules);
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
    // The limit is 200 bytes, not characters: a two-byte letter plus 198 x fills it exactly. After
    // 199 x the same letter would need byte 201, so it is dropped whole instead of leaving half a
    // UTF-8 sequence.
    const Case cases[] = {{"../../etc/passwd", ".._.._etc_passwd"}, {"a\nb\tc", "a_b_c"},
                          {"What? <Live>: \"A|B\"*", "What_ _Live__ _A_B__"}, {"  Intro...  ", "Intro"},
                          {"...", ""}, {"\xC3\xBC" + std::string(300, 'x'), "\xC3\xBC" + std::string(198, 'x')},
                          {std::string(199, 'x') + "\xC3\xBC", std::string(199, 'x')}};
    for (const Case& c : cases) EXPECT_EQ(SafeFileNamePart(c.label), c.part) << c.label;
}

// A sheet's list at 44.1 kHz: an INDEX 00 pregap 2 s before track 2, and an index cue 12 s before
// track 3 (outside the INDEX 00 window, so the sheet writes it as INDEX 02 of track 2).
const std::vector<CUEARRAY> kSheetCues{{0, 0, 0, "Intro", "", "trak"},
                                       {1545000, 0, 0, "Track index", "", "indx"},
                                       {1637147, 0, 0, "Song", "", "trak"},
                                       {3000000, 0, 0, "Mark", "", "indx"},
                                       {3528001, 0, 0, "Ballad", "", "trak"},
                                       {7056301, 0, 0, "Coda", "", "trak"}};

TEST(SplitPlan, PiecesAreTheSheetsTracksWithThePregapBeforeOrInItsTrackAndCutsOnCdFrames)
{
    struct Piece {
        int number;
        int64_t first;
    };
    struct Case {
        const char* what;
        PregapPlacement pregap;
        bool onCdFrames, index0;
        std::vector<Piece> pieces;
    };
    // A CD frame is 44100 / 75 = 588 samples, and cuts move to the nearest multiple. 1637147 is
    // 155 past 2784 * 588 and goes down to 1636992; 7056301 is 301 past 12000 * 588, more than
    // half a frame, and goes up to 7056588. With Index0 off, Prepend has no pregap to move.
    const Case cases[] = {
        {"appended", PregapPlacement::Append, false, true, {{1, 0}, {2, 1637147}, {3, 3528001}, {4, 7056301}}},
        {"prepended", PregapPlacement::Prepend, false, true, {{1, 0}, {2, 1545000}, {3, 3528001}, {4, 7056301}}},
        {"no INDEX 00", PregapPlacement::Prepend, false, false, {{1, 0}, {2, 1637147}, {3, 3528001}, {4, 7056301}}},
        {"CD frames", PregapPlacement::Append, true, true, {{1, 0}, {2, 1636992}, {3, 3528000}, {4, 7056588}}},
        {"CD frames, prepended", PregapPlacement::Prepend, true, true, {{1, 0}, {2, 1545264}, {3, 3528000}, {4, 7056588}}},
    };
    constexpr int64_t kFrames = 8000000;
    for (const Case& c : cases) {
        SplitRules rules = RulesAt44100(c.pregap, c.onCdFrames);
        rules.Sheet.Index0 = c.index0;
        const auto pieces = PlanTrackPieces(kSheetCues, kFrames, "take", rules);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Pieces must meet without gap or overlap: each ends where the next begins, the last
            // at the end of the take.
            const int64_t end = i + 1 < c.pieces.size() ? c.pieces[i + 1].first : kFrames;
            EXPECT_EQ(pieces[i].Number, c.pieces[i].number) << c.what;
            EXPECT_EQ(pieces[i].FirstFrame, c.pieces[i].first) << c.what << " piece " << i;
            EXPECT_EQ(pieces[i].FrameCount, end - c.pieces[i].first) << c.what << " piece " << i;
        }
        // The name follows the track's cue even where the piece opens with the index cue before
        // it.
        EXPECT_EQ(pieces[1].FileName, "02 Song.wav") << c.what;
    }
}

TEST(SplitPlan, IndexCuesTravelInThePieceTheirTimeFallsIn)
{
    // Cue times count from the first frame of their piece. Appended, Mark is at 3000000 - 1637147
    // = 1362853; prepended, the piece begins at 1545000, so Song sits 92147 in and Mark 1455000
    // in.
    const auto appended = PlanTrackPieces(kSheetCues, 8000000, "take", kRules);
    ExpectSameCues(appended[0].Cues, {{0, 0, 0, "Intro", "", "trak"}, {1545000, 0, 0, "Track index", "", "indx"}});
    ExpectSameCues(appended[1].Cues, {{0, 0, 0, "Song", "", "trak"}, {1362853, 0, 0, "Mark", "", "indx"}});
    const auto prepended = PlanTrackPieces(kSheetCues, 8000000, "take", RulesAt44100(PregapPlacement::Prepend));
    ExpectSameCues(prepended[1].Cues, {{0, 0, 0, "Track index", "", "indx"}, {92147, 0, 0, "Song", "", "trak"},
                                       {1455000, 0, 0, "Mark", "", "indx"}});
}

TEST(SplitPlan, NameTemplatesFillNumberTitleAndPerformerAndStayInsideTheFolder)
{
    struct Case {
        std::string nameTemplate, label, note, name;
    };
    // %p takes the cue's note and falls back to the album performer. Leading dots are stripped,
    // and a name left empty becomes the track number. The explicit length 5 is needed because a
    // string built from the bare literal would stop at the zero byte.
    const Case cases[] = {{"%n %t", "Intro", "", "01 Intro.wav"},
                          {"%n %t", "", "", "01.wav"},
                          {"%n - %p - %t", "Intro", "Band", "01 - Band - Intro.wav"},
                          {"%n - %p - %t", "Intro", "", "01 - Various - Intro.wav"},
                          {"%t", "../../etc/passwd", "", "_.._etc_passwd.wav"},
                          {"%t", "..", "", "01.wav"},
                          {"%t", "", "", "01.wav"},
                          {"%p%t", std::string("a\0b/c", 5), "/", "_a_b_c.wav"},
                          {"100%% %t", "Intro", "", "100% Intro.wav"}};
    for (const Case& c : cases) {
        SplitRules rules = kRules;
        rules.NameTemplate = c.nameTemplate;
        rules.AlbumPerformer = "Various";
        const auto pieces = PlanTrackPieces({{0, 0, 0, c.label, c.note, "trak"}}, 10, "take", rules);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].FileName, c.name) << c.nameTemplate << " / " << c.label;
    }
}

TEST(SplitPlan, NameTemplatesWithUnknownFieldsOrFoldersAreRefused)
{
    // An empty problem text means the template is accepted. "%%%n" reads as a literal percent
    // followed by the number, while a percent with nothing after it is refused.
    for (const char* good : {"%n %t", "%n-%p-%t", "%%%n", "Side A %n"}) EXPECT_EQ(NameTemplateProblem(good), "") << good;
    for (const char* bad : {"%x", "%n %", "a/%t", "%n\t"}) EXPECT_NE(NameTemplateProblem(bad), "") << bad;
}

}  // namespace
}  // namespace ms::cli
