#include <gtest/gtest.h>

#include "core/template_text.h"

namespace ms {
namespace {

TEST(ReplaceAllIgnoreCase, ReplacesEveryOccurrenceLeftToRight)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* value;
        const char* expected;
    };
    for (const Case& c : {
             Case{"%nl a %NL b %Nl", "%nl", "\n", "\n a \n b \n"},
             // The search resumes behind the inserted value, so a value that
             // holds the pattern is not expanded again in the same step.
             Case{"%x", "%x", "%x%x", "%x%x"},
             Case{"aaa", "aa", "b", "ba"},
             Case{"none here", "%cue", "1", "none here"},
             Case{"tail %cu", "%cue", "1", "tail %cu"},
             Case{"", "%cue", "1", ""},
             Case{"%cue", "", "1", "%cue"},
             // Bytes of other code pages are not folded.
             Case{"\xc4%tab\xe4", "%TAB", "\t", "\xc4\t\xe4"},
         }) {
        std::string text = c.text;
        ReplaceAllIgnoreCase(text, c.pattern, c.value);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.pattern;
    }
}

TEST(ReplacePlaceholder, ComputesTheValueOnlyWhenThePlaceholderIsThere)
{
    std::string text = "%begin";
    bool computed = false;
    ReplacePlaceholder(text, "%end", [&] {
        computed = true;
        return std::string("x");
    });
    EXPECT_FALSE(computed);
    ReplacePlaceholder(text, "%BEGIN", [] { return std::string("0:10.000"); });
    EXPECT_EQ(text, "0:10.000");
}

TEST(CountOccurrences, CountsExactOverlappingMatches)
{
    struct Case {
        const char* pattern;
        const char* text;
        int expected;
    };
    for (const Case& c : {
             Case{"%nl", "%cue%nl%label%nl", 2},
             Case{"%nl", "%NL", 0},
             Case{"aa", "aaaa", 3},
             Case{"%nl", "", 0},
             Case{"a", "a", 0},  // a text shorter than two characters has none
             Case{"a", "ab", 1},
             Case{"", "abc", 0},
         })
        EXPECT_EQ(CountOccurrences(c.pattern, c.text), c.expected) << c.pattern << " in " << c.text;
}

}  // namespace
}  // namespace ms
