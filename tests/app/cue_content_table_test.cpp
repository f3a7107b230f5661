// The set a list keeps of the cues it stands for answers exactly what a comparison of the cue
// records would: a cue that differs in any compared byte is not held, one that differs only in
// what is not compared is.
#include <gtest/gtest.h>

#include <string>

#include "app/cue_content_table.h"
#include "cue_expectations.h"

namespace ms {
namespace {

CUEARRAY Cue(int32_t begin, int32_t length, std::string label, std::string note, std::string type = "rgn")
{
    return test::CueOf(begin, length, std::move(label), std::move(note), std::move(type));
}

// Long and short texts (held in a block and in the word), with zero bytes and 0xff bytes inside them.
const std::string kLong(300, 'x');
const std::string kAtLimit(255, 'y');
const std::string kMarkerBytes = std::string("\xff\x00\xff", 3) + "tail";

std::vector<CUEARRAY> Held()
{
    return {Cue(0, 0, "", ""),          Cue(10, 5, "Intro", "first note"), Cue(-7, 0, kLong, kAtLimit, "trak"),
            Cue(20, 0, kMarkerBytes, ""), Cue(30, 0, "", kMarkerBytes),      Cue(40, 0, "a", "b", std::string(256, 't'))};
}

TEST(CueContentTableTest, HoldsExactlyTheContentsItWasGiven)
{
    const CueContentTable set(Held());
    EXPECT_EQ(set.Size(), Held().size());
    for (CUEARRAY cue : Held()) {
        EXPECT_TRUE(set.Contains(cue)) << cue.Label;
        // Id and the UTF-8 flags are not content.
        cue.Id = 99;
        cue.LabelInUtf8 = true;
        EXPECT_TRUE(set.Contains(cue)) << cue.Label;
    }
    const CUEARRAY notHeld[] = {
        Cue(1, 0, "", ""),
        Cue(0, 1, "", ""),
        Cue(10, 5, "Intro ", "first note"),
        Cue(10, 5, "Intro", "first note", "trak"),
        Cue(10, 5, "first note", "Intro"),  // texts trade places
        Cue(10, 5, "Intro" + std::string("\0", 1), "first note"),
        Cue(-7, 0, kLong + "x", kAtLimit, "trak"),
        Cue(-7, 0, kLong, kAtLimit.substr(1), "trak"),
        Cue(20, 0, kMarkerBytes.substr(0, 3), ""),
        Cue(40, 0, "a", "b", std::string(255, 't')),
    };
    for (const CUEARRAY& cue : notHeld) EXPECT_FALSE(set.Contains(cue)) << cue.Label << " / " << cue.Note;
}

TEST(CueContentTableTest, EqualContentsAreHeldOnceAndTheSetGrowsWithoutLosingAny)
{
    CueContentTable set;
    EXPECT_FALSE(set.Contains(Cue(0, 0, "", "")));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5000; ++i) set.Insert(Cue(i, i % 3, "Label " + std::to_string(i), i % 2 ? "n" : ""));
    EXPECT_EQ(set.Size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_TRUE(set.Contains(Cue(i, i % 3, "Label " + std::to_string(i), i % 2 ? "n" : ""))) << i;
        EXPECT_FALSE(set.Contains(Cue(i, i % 3, "Label " + std::to_string(i + 1), i % 2 ? "n" : ""))) << i;
    }
}

}  // namespace
}  // namespace ms
