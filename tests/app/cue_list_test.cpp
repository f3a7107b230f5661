// The list's storage: cues stay where they were put and only their order moves, so every change
// and its reversal are checked against a plain vector doing the same, and the search for a time
// against a scan of that vector (the search halves only while the list is in time order).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/cue_list.h"
#include "core/cue_sort.h"
#include "cue_expectations.h"

namespace ms::test {
namespace {

CUEARRAY Cue(int32_t begin, std::string label, int32_t length = 0)
{
    return CueOf(begin, length, std::move(label), "", "rgn");
}

// Reads from the front and assumes no order, so it also gives the right answer for lists out of
// time order. When no cue qualifies it returns the list's size, one past the last place.
int32_t FirstAtOrAfterByScan(const std::vector<CUEARRAY>& cues, int32_t begin)
{
    const auto at = std::find_if(cues.begin(), cues.end(), [begin](const CUEARRAY& c) { return c.Begin >= begin; });
    return static_cast<int32_t>(at - cues.begin());
}

// The ASSERT here ends only this helper, not the calling test, so the caller has to look for
// failures itself.
void ExpectSame(const CueList& list, const std::vector<CUEARRAY>& expected, const std::string& after)
{
    const CueSequence cues = list.CueArray();
    ASSERT_EQ(cues.size(), expected.size()) << after;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(SameCueContent(cues[i], expected[i])) << after << ": cue " << i;
        // One misplaced cue usually puts the later ones out of step too, so the first mismatch
        // ends the comparison and skips the searches.
        if (!SameCueContent(cues[i], expected[i])) return;
    }
    // The probe 20000 lies past every cue: begins start at 9999 or less, and 3000 steps of
    // shifting by 3 add at most 9000. The pair 1000 and 1001 falls on and just after the equal
    // begins that a replace puts in.
    for (const int32_t probe : {-1, 0, 500, 1000, 1001, 5000, 9999, 20000})
        EXPECT_EQ(list.FirstCueAtOrAfter(probe), FirstAtOrAfterByScan(expected, probe)) << after << " at " << probe;
}

TEST(CueList, EveryChangeAndItsReversalMatchAPlainVector)
{
    // The fixed seed repeats the same steps on every run, so a step number in a failure message
    // can be reproduced.
    std::mt19937 random(25);
    CueList list;
    std::vector<CUEARRAY> expected;
    std::vector<std::pair<CueChange, std::vector<CUEARRAY>>> undone;  // a record and the list before it
    for (int step = 0; step < 3000; ++step) {
        const std::vector<CUEARRAY> before = expected;
        const int count = static_cast<int>(expected.size());
        // The check on count avoids a remainder by zero when the list is empty.
        const int32_t place = count > 0 ? static_cast<int32_t>(random() % static_cast<unsigned>(count)) : 0;
        const int32_t begin = static_cast<int32_t>(random() % 10000);
        std::string name;
        CueChange change;
        // An empty list has no place to remove or change, so it always gets an insert. Otherwise
        // three of nine draws insert and two remove, which lets the list grow over the run.
        switch (count == 0 ? 0 : random() % 9) {
        case 0:
        case 1:
        case 2: {
            // The extra one allows appending: with 4 cues, at ranges from 0 to 4.
            const auto at = static_cast<int32_t>(random() % static_cast<unsigned>(count + 1));
            name = "insert at " + std::to_string(at);
            change = list.Insert(at, Cue(begin, "c" + std::to_string(step)));
            expected.insert(expected.begin() + at, Cue(begin, "c" + std::to_string(step)));
            break;
        }
        case 3:
        case 4:
            name = "remove " + std::to_string(place);
            change = list.Remove(place);
            expected.erase(expected.begin() + place);
            break;
        case 5:
            name = "change " + std::to_string(place);
            // The new begin is random and the cue keeps its place, so this can leave the list out
            // of time order.
            change = list.ChangeCue(place, Cue(begin, "changed", 10));
            expected[static_cast<size_t>(place)] = Cue(begin, "changed", 10);
            break;
        case 6:
            name = "sort";
            change = list.Sort();
            // The sort must be stable because ExpectSame compares place by place: cues that
            // compare equal have to keep their list order.
            std::stable_sort(expected.begin(), expected.end(),
                             [](const CUEARRAY& a, const CUEARRAY& b) { return CompareCues(a, b) < 0; });
            break;
        case 7:
            name = "shift";
            change = list.Shift(3);
            for (CUEARRAY& cue : expected) cue.Begin += 3;
            break;
        default:
            name = "replace";
            // Deliberately out of time order and with two equal begins, so later searches and
            // sorts meet both.
            change = list.ReplaceAll({Cue(9000, "z"), Cue(1000, "a"), Cue(1000, "b")});
            expected = {Cue(9000, "z"), Cue(1000, "a"), Cue(1000, "b")};
            break;
        }
        ExpectSame(list, expected, "step " + std::to_string(step) + ": " + name);
        if (random() % 4 == 0) {
            // Undo, check, redo, check: the record of the reversal puts the change back.
            CueChange redo = list.Revert(std::move(change));
            ExpectSame(list, before, "undoing " + name);
            // The list is back in its changed state here, matching expected, so the record this
            // call returns is not needed.
            static_cast<void>(list.Revert(std::move(redo)));
            ExpectSame(list, expected, "redoing " + name);
        }
        // Later steps build on this list, so going on would only repeat the first failure.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(CueList, TheFirstCueAtOrAfterATimeInOrderedAndUnorderedLists)
{
    struct Case {
        const char* name;
        std::vector<int32_t> begins;
        int32_t time;
        int32_t place;
    };
    const Case cases[] = {
        {"empty list", {}, 100, 0},
        {"before every cue", {10, 20, 30}, 0, 0},
        {"on a cue", {10, 20, 30}, 20, 1},
        {"between cues", {10, 20, 30}, 25, 2},
        {"after every cue", {10, 20, 30}, 31, 3},
        {"the first of equal begins", {10, 20, 20, 20, 30}, 20, 1},
        {"unordered: the first in list order, not the earliest", {50, 10, 40, 20}, 30, 0},
        {"unordered: a later place", {10, 5, 40, 20}, 30, 2},
    };
    for (const Case& c : cases) {
        std::vector<CUEARRAY> cues;
        for (const int32_t begin : c.begins) cues.push_back(Cue(begin, "x"));
        CueList list;
        // The unordered cases rely on the cues staying in the order given. For 50, 10, 40, 20 and
        // time 30, a halving search would settle on place 2, while the answer is place 0.
        static_cast<void>(list.ReplaceAll(cues));
        EXPECT_EQ(list.FirstCueAtOrAfter(c.time), c.place) << c.name;
    }
}

// A table model or a text view keeps the view it was given when the window was made.
TEST(CueList, AViewTakenOnceFollowsTheListThroughEveryChange)
{
    CueList list;
    // Taken while the list is still empty, so the view must keep up as the storage grows.
    const CueSequence kept = list.CueArray();
    static_cast<void>(list.ReplaceAll({Cue(5, "read")}));
    // Each insert goes to the front, so the labels run from 9999 down to 0, followed by the cue
    // that was there first.
    for (int32_t i = 0; i < 10000; ++i) static_cast<void>(list.Insert(0, Cue(i, std::to_string(i))));
    ASSERT_EQ(kept.size(), 10001u);
    EXPECT_EQ(kept.front().Label, "9999");
    EXPECT_EQ(kept.back().Label, "read");
    static_cast<void>(list.Remove(0));
    EXPECT_EQ(kept.front().Label, "9998");
    // Begins 0 to 99 give 100 cues, and the one labelled "read" at 5 makes 101.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const CUEARRAY& c) { return c.Begin < 100; }), 101);
}

}  // namespace
}  // namespace ms::test
