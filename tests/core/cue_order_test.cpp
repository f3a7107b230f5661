/*
 * Checks the order cues are sorted into and which cues count as duplicates. Begin, then length,
 * then the texts decide the order, with texts compared by ICU collation, so the expectations rest
 * on the default locale set during static initialisation. The sort tests hold SortCues against
 * literal orders, against CompareCues on neighbours and against the shortcut
 * InSortedOrderByNumbers. The duplicate tests build lists with the same helper, for
 * RemoveDuplicateCues, which shortens a list in place, and for a filter that is told when a cue
 * has been appended.
 */
#include <gtest/gtest.h>

#include <random>

#include <unicode/locid.h>

#include "core/cue_duplicates.h"
#include "core/cue_sequence.h"
#include "core/cue_sort.h"

namespace ms {
namespace {

// The order depends on the user's locale; these cases are stated for
// English, whatever locale the test machine runs in.
const bool kEnglishCollation = [] {
    // The default locale belongs to the whole process and has to be set before the first
    // comparison; doing it in an initialiser puts it ahead of the tests.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    return U_SUCCESS(status);
}();

// With the defaults, two calls that name the same begin, length and label give equal cues, so a
// test spells out only the field that differs.
CUEARRAY Cue(int32_t begin, int32_t length, std::string label, std::string note = "", std::string type = "rgn",
             uint32_t id = 0)
{
    CUEARRAY c;
    c.Begin = begin;
    c.Length = length;
    c.Id = id;
    c.Label = std::move(label);
    c.Note = std::move(note);
    c.Type = std::move(type);
    return c;
}

std::vector<std::string> Labels(CueSequence cues)
{
    std::vector<std::string> out;
    // Takes the stored bytes without decoding them, so a single-byte label such as the 0xE0 one
    // comes back as it went in.
    for (const auto& c : cues) out.push_back(c.Label.str());
    return out;
}

TEST(CueSortKey, PadsBothNumbersToTenDigits)
{
    EXPECT_EQ(CueSortKey(Cue(44100, 0, "Intro", "n", "rgn")), "00000441000000000000Intronrgn");
    // The minus sign takes one of the ten places: -5 becomes -000000005 and 7 becomes 0000000007.
    // The empty label and note add nothing, so the type follows at once.
    EXPECT_EQ(CueSortKey(Cue(-5, 7, "")), "-0000000050000000007rgn");
}

TEST(SortCues, OrdersByBeginThenLengthThenTexts)
{
    std::vector<CUEARRAY> cues{Cue(200, 0, "late"), Cue(100, 50, "range"), Cue(100, 0, "point"),
                               Cue(100, 0, "B"), Cue(100, 0, "A")};
    SortCues(cues);
    EXPECT_EQ(Labels(cues), (std::vector<std::string>{"A", "B", "point", "range", "late"}));
}

TEST(SortCues, UsesLocaleCollationNotByteOrder)
{
    // Bytes put "B" (0x42) before "a" (0x61); every locale's collation
    // puts a before B.
    std::vector<CUEARRAY> cues{Cue(0, 0, "B"), Cue(0, 0, "a")};
    SortCues(cues);
    EXPECT_EQ(Labels(cues), (std::vector<std::string>{"a", "B"}));
    EXPECT_LT(CompareCues(Cue(0, 0, "a"), Cue(0, 0, "B")), 0);
    // Letter case alone still tells two labels apart, so such cues have a fixed order instead of
    // counting as equal.
    EXPECT_NE(CompareCues(Cue(0, 0, "a"), Cue(0, 0, "A")), 0);
}

TEST(SortCues, ComparesTextsAsTheListsCodePageShowsThem)
{
    // 0xE0 is "à" in Windows-1252 (before "b") and the Cyrillic "а" in Windows-1251 (after every
    // Latin letter); a label typed in UTF-8 into a Windows-1251 list is read as UTF-8.
    CUEARRAY typed = Cue(0, 0, "z");
    typed.Label = "ä";
    typed.LabelInUtf8 = true;
    // All three share begin and length, so only the texts can decide.
    const std::vector<CUEARRAY> cues{Cue(0, 0, "\xe0"), Cue(0, 0, "b"), typed};
    const struct {
        uint16_t codePage;
        std::vector<std::string> order;
    } cases[] = {
        {kNoCodePage, {"\xe0", "ä", "b"}},
        {1251, {"ä", "b", "\xe0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        std::vector<CUEARRAY> sorted = cues;
        SortCues(sorted, c.codePage);
        EXPECT_EQ(Labels(sorted), c.order);
    }
}

TEST(SortCues, IsStableForEqualKeys)
{
    // Equal keys, told apart only by Id, keep their order.
    std::vector<CUEARRAY> cues;
    // Ids divisible by 3 go to begin 10 and the others to 20, mixed on input but with ids rising
    // within each group.
    for (uint32_t id = 1; id <= 50; ++id) cues.push_back(Cue(id % 3 == 0 ? 10 : 20, 0, "x", "", "rgn", id));
    SortCues(cues);
    // Starting at 0, below the smallest id, lets the first cue of each group pass. Keeping one
    // last id per begin then exposes any swap among equal keys.
    uint32_t lastTen = 0, lastTwenty = 0;
    for (const auto& c : cues) {
        uint32_t& last = c.Begin == 10 ? lastTen : lastTwenty;
        EXPECT_GT(c.Id, last);
        last = c.Id;
    }
    EXPECT_EQ(cues.front().Begin, 10);
}

TEST(SortCues, AgreesWithPairwiseComparison)
{
    // Ties on begin and length go to the collator; lists holding negative
    // positions (from offsets of 2^31 or more) are collated whole.
    const char* labels[] = {"a", "B", "b", "Zed", "\xc3\xa4rger", "", "10", "9"};
    for (const int32_t lowest : {0, -3}) {
        std::mt19937 rng(7);
        std::vector<CUEARRAY> cues;
        // Five begins, three lengths and eight labels make 120 combinations, so 300 cues must
        // include repeats.
        for (int i = 0; i < 300; ++i)
            cues.push_back(Cue(lowest + int32_t(rng() % 5), int32_t(rng() % 3), labels[rng() % 8]));
        // With its sign this begin needs eleven characters, while the other begins fit into the
        // ten places of a sort key.
        if (lowest < 0) cues.push_back(Cue(-1000000000, 0, "widest"));
        SortCues(cues);
        for (size_t i = 1; i < cues.size(); ++i)
            EXPECT_LE(CompareCues(cues[i - 1], cues[i]), 0) << "lowest " << lowest << " at " << i;
    }
}

// The shortcut may only say "in order" where the sort would move nothing.
TEST(SortCues, AListInOrderByItsNumbersIsKnownWithoutSorting)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> cues;
        // False means that the numbers alone cannot vouch for the order, not that the sort would
        // have to move something.
        bool inOrder;
    };
    const std::vector<Case> cases{
        {"empty", {}, true},
        {"begins rising", {Cue(0, 0, "z"), Cue(10, 0, "a"), Cue(20, 5, "m")}, true},
        {"one begin, lengths rising", {Cue(10, 0, "z"), Cue(10, 5, "a")}, true},
        {"equal numbers: the texts decide", {Cue(10, 0, "b"), Cue(10, 0, "a")}, false},
        {"begins falling", {Cue(20, 0, "a"), Cue(10, 0, "b")}, false},
        {"a negative begin collates its sign", {Cue(-5, 0, "a"), Cue(10, 0, "b")}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InSortedOrderByNumbers(c.cues), c.inOrder) << c.name;
        if (!c.inOrder) continue;
        std::vector<size_t> identity(c.cues.size());
        // SortedCueOrder gives the original indexes in sorted order, so 0, 1, 2 and so on means
        // that nothing moved.
        for (size_t i = 0; i < identity.size(); ++i) identity[i] = i;
        EXPECT_EQ(SortedCueOrder(c.cues), identity) << c.name << ": the sort agrees that nothing moves";
    }
}

TEST(Duplicates, CompareEverythingButId)
{
    // From the third on, each cue differs from the first in a single compared field: label case,
    // note, type, length or begin.
    std::vector<CUEARRAY> cues{Cue(1, 0, "A", "", "rgn", 1), Cue(1, 0, "A", "", "rgn", 2), Cue(1, 0, "a"),
                               Cue(1, 0, "A", "x"), Cue(1, 0, "A", "", "beat"), Cue(1, 1, "A"), Cue(2, 0, "A")};
    EXPECT_EQ(RemoveDuplicateCues(cues, 0), 1u);
    ASSERT_EQ(cues.size(), 6u);
    EXPECT_EQ(cues[0].Id, 1u);  // the first of two equal cues stays
    EXPECT_EQ(cues[1].Label, "a");
}

TEST(Duplicates, EarlierEntriesCountButAreNeverRemoved)
{
    std::vector<CUEARRAY> cues{Cue(1, 0, "A"), Cue(1, 0, "A"), Cue(5, 0, "new"), Cue(1, 0, "A"), Cue(5, 0, "new")};
    // The first two entries are exempt, so the second A stays although it repeats the first. They
    // still count as seen: the A at index 3 is removed, and so is the second cue labelled new.
    EXPECT_EQ(RemoveDuplicateCues(cues, 2), 2u);
    EXPECT_EQ(Labels(cues), (std::vector<std::string>{"A", "A", "new"}));
}

TEST(Duplicates, RisingBeginsHoldNoneButOneRepeatedBeginIsLookedAt)
{
    struct Case {
        const char* name;
        std::vector<CUEARRAY> cues;
        size_t removed;
    };
    // In the last case the equal cues are not neighbours: the begins 1, 5, 1 do not rise, and
    // comparing adjacent cues would miss the pair.
    const std::vector<Case> cases{
        {"begins rise throughout", {Cue(1, 0, "A"), Cue(2, 0, "A"), Cue(3, 0, "A")}, 0},
        {"one begin twice, equal cues", {Cue(1, 0, "A"), Cue(2, 0, "B"), Cue(2, 0, "B"), Cue(3, 0, "C")}, 1},
        {"one begin twice, other labels", {Cue(1, 0, "A"), Cue(2, 0, "B"), Cue(2, 0, "b")}, 0},
        {"a falling begin, a duplicate far back", {Cue(1, 0, "A"), Cue(5, 0, "B"), Cue(1, 0, "A")}, 1},
    };
    // Copies the case because RemoveDuplicateCues changes the list it is given.
    for (Case c : cases) {
        const size_t before = c.cues.size();
        EXPECT_EQ(RemoveDuplicateCues(c.cues, 0), c.removed) << c.name;
        EXPECT_EQ(c.cues.size(), before - c.removed) << c.name;
    }
}

TEST(Duplicates, FilterSeesCuesAddedOneByOne)
{
    std::vector<CUEARRAY> cues{Cue(1, 0, "A")};
    CueDuplicateFilter filter(cues);
    EXPECT_TRUE(filter.IsDuplicate(Cue(1, 0, "A", "", "rgn", 9)));
    EXPECT_FALSE(filter.IsDuplicate(Cue(2, 0, "B")));
    cues.push_back(Cue(2, 0, "B"));
    // Added() takes no cue, so the append has to come first for the filter to find the new one in
    // the list.
    filter.Added();
    EXPECT_TRUE(filter.IsDuplicate(Cue(2, 0, "B")));
}

}  // namespace
}  // namespace ms
