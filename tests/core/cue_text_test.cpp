/*
 * Holds a small text type to the behaviour of the string it was made from. A table of texts on
 * both sides of the inline limit runs through storing, copying and moving, and assigning a text
 * from its own bytes. The last test then mixes the type with plain strings in comparisons and
 * joins.
 */
#include "core/cue_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ms::test {
namespace {

using namespace std::string_literals;

// Texts at the edges of the two forms (in the word up to six bytes, in a block from seven), with
// zero bytes inside, which a file's label can hold and must come back whole.
const std::vector<std::string> kTexts = {
    ""s, "a"s, "rgn"s, "trak"s, "sixsix"s, "seven77"s, "a\0b"s, "\0\0\0\0\0\0"s, "seven\0z"s,
    std::string(255, 'x'), "Label number 999999, \"quoted\""s,
};

TEST(CueTextTest, HoldsEveryTextWholeInEitherForm)
{
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const CueText held(text);
        EXPECT_EQ(held.view(), text);
        EXPECT_EQ(held.size(), text.size());
        EXPECT_EQ(held.empty(), text.empty());
        // Read at the known size, because a search for the terminator would stop inside "a\0b".
        EXPECT_EQ(held.c_str()[text.size()], '\0');
        EXPECT_EQ(held.HeapBytes() == 0, text.size() <= CueText::kInlineBytes);
        EXPECT_EQ(held, CueText(text));
        EXPECT_EQ(held.str(), text);
    }
    EXPECT_EQ(sizeof(CueText), 8u);
}

TEST(CueTextTest, CopiesShareTheirTextAndAnAssignmentNeverReachesAnotherCopy)
{
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        CueText first(text);
        CueText second = first;
        // Short texts lie inside each object, so only texts in a block can have the same address
        // in both copies.
        if (text.size() > CueText::kInlineBytes) {
            EXPECT_EQ(first.data(), second.data());
        }
        second = "changed";
        EXPECT_EQ(first.view(), text);
        EXPECT_EQ(second.view(), "changed");

        CueText moved = std::move(first);
        EXPECT_EQ(moved.view(), text);
        EXPECT_TRUE(first.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
        // A moved-from text must accept a new value; clearing the other holder afterwards must
        // leave this one whole.
        first = moved;
        moved.clear();
        EXPECT_EQ(first.view(), text);
        EXPECT_TRUE(moved.empty());
    }
}

TEST(CueTextTest, ATextTakesAPartOfItsOwnBytes)
{
    for (const std::string& text : kTexts) {
        if (text.empty()) continue;
        SCOPED_TRACE(testing::PrintToString(text));
        CueText held(text);
        // The source points into the target's own storage, so the bytes must outlive the old
        // value. "seven77" becomes "even77", which also crosses from block to word.
        held = held.view().substr(1);
        EXPECT_EQ(held.view(), text.substr(1));
        CueText shared(text);
        CueText alias = shared;
        shared = alias;
        const CueText& same = shared;
        shared = same;
        EXPECT_EQ(shared.view(), text);
    }
}

TEST(CueTextTest, ComparesAndJoinsLikeTheStringItHolds)
{
    const CueText b("b");
    const CueText longer("banana split");
    // Six bytes is the inline limit, so this compares a text in the word with one in a block.
    EXPECT_LT(CueText("a"), b);
    EXPECT_LT(b, longer);
    EXPECT_GT(longer, "b");
    EXPECT_TRUE("banana split" == longer);
    EXPECT_TRUE(std::string("b") == b);
    EXPECT_EQ("<" + longer, "<banana split");
    EXPECT_EQ(longer + "!", "banana split!");
    EXPECT_EQ(std::string("a ") + longer, "a banana split");
}

}  // namespace
}  // namespace ms::test
