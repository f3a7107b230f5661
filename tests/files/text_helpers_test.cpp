/*
 * Runs small text functions over tables of inputs and expected results: cutting a line end,
 * splitting text into lines, reading numbers and taking paths apart. The tests share no state, so
 * a new case is mostly a new row. Most rows print their text or name when they fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/path_text.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

// Cuts in place, taking one LF and at most one CR right before it. "text\r\r\n" therefore keeps
// its first CR, and a CR with no LF after it stays.
TEST(StripLineEnd, RemovesOneLineEndOnly)
{
    struct Case {
        std::string line;
        std::string stripped;
    };
    for (const Case& c : {Case{"text\n", "text"}, Case{"text\r\n", "text"}, Case{"text", "text"},
                          Case{"text\r", "text\r"}, Case{"text\r\r\n", "text\r"}, Case{"text\n\n", "text\n"},
                          Case{"\n", ""}, Case{"", ""}}) {
        std::string line = c.line;
        StripLineEnd(line);
        EXPECT_EQ(line, c.stripped);
    }
}

// A CR directly followed by LF is one end, while LF followed by CR is two, hence the empty line in
// "a\n\rb".
TEST(LineReader, EndsLinesAtCrLfLfOrALoneCr)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR (old Mac)", "a\rb\r", {"a", "b"}},
        {"mixed, empty lines kept", "a\r\rb\n\nc\r\n\r\nd", {"a", "", "b", "", "c", "", "d"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"a last CR ends the last line", "a\r", {"a"}},
    };
    for (const Case& c : cases) {
        LineReader reader(c.text);
        std::vector<std::string> lines;
        // Next() returns false once the text is used up. A line end at the very end opens no
        // further empty line, but a last line without one is still handed out.
        for (std::string_view line; reader.Next(line);) {
            lines.emplace_back(line);
            // Checked after the line is stored, so numbering starts at 1 for the first line.
            EXPECT_EQ(reader.LineNumber(), static_cast<int>(lines.size())) << c.name;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(LineReader, HandsOutWholeLinesOfAnyLength)
{
    const std::string longLine(100000, 'x');
    const std::string text = "a\r\n" + longLine + "\n\nlast";
    LineReader reader(text);
    std::vector<std::string> lines;
    for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", longLine, "", "last"}));
    LineReader endsWithFeed("one\n");
    std::string_view line;
    EXPECT_TRUE(endsWithFeed.Next(line));
    EXPECT_FALSE(endsWithFeed.Next(line));
}

// Leading spaces and a sign are accepted and text after the digits is ignored, but one digit is
// required. A number too large for 32 bits still succeeds and is held at the nearest limit.
TEST(ParseLeadingInt, ReadsTheNumberAtTheStart)
{
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    for (const Case& c : {Case{"42", true, 42}, Case{"  -7 rest", true, -7}, Case{"+3", true, 3},
                          Case{"x1", false, 0}, Case{"", false, 0}, Case{"-", false, 0},
                          Case{"99999999999", true, 2147483647}, Case{"-99999999999", true, -2147483647 - 1}}) {
        int32_t value = 0;
        EXPECT_EQ(ParseLeadingInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Unlike ParseLeadingInt, the whole text must be a number apart from spaces around it, so "2 s"
// fails.
TEST(ParseSecondsText, AcceptsEitherDecimalSeparatorAndNothingElse)
{
    struct Case {
        const char* text;
        std::optional<long double> seconds;
    };
    // The expected values are exact in binary, which allows the plain equality check below.
    for (const Case& c : {Case{"2", 2.0L}, Case{" 1.5 ", 1.5L}, Case{"0,25", 0.25L}, Case{"-3", -3.0L},
                          Case{"+4", 4.0L}, Case{".5", 0.5L}, Case{"5.", 5.0L}, Case{"1e2", 100.0L},
                          Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"1.2.3", std::nullopt},
                          Case{"2 s", std::nullopt}, Case{"inf", std::nullopt}, Case{"nan", std::nullopt},
                          Case{"1e999", std::nullopt}, Case{"0x10", std::nullopt}}) {
        const auto parsed = ParseSecondsText(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(*parsed, *c.seconds) << c.text;
        }
    }
}

// Only the last dot after the last slash starts an extension, and the extension keeps its dot and
// its case.
TEST(PathText, ExtensionsBelongToTheFileNameOnly)
{
    EXPECT_EQ(ExtensionOf("/a.b/take"), "");
    EXPECT_EQ(ExtensionOf("/music/take.1.WAV"), ".WAV");
    EXPECT_EQ(ReplaceExtension("/music/take.wav", ".clt"), "/music/take.clt");
    EXPECT_EQ(ReplaceExtension("/a.b/take", ".cue"), "/a.b/take.cue");
    EXPECT_EQ(ReplaceExtension("/music/take.wav", ""), "/music/take");
    EXPECT_EQ(BaseNameOf("/music/Artist - Album.wav"), "Artist - Album");
    // The folder keeps its closing slash and is empty for a bare name, so a relative path can
    // simply be appended: "/discs/" and "sub/b.wav" give "/discs/sub/b.wav".
    EXPECT_EQ(FolderOf("/music/take.wav"), "/music/");
    EXPECT_EQ(FolderOf("take.wav"), "");
    EXPECT_EQ(ResolveAgainstFolderOf("/discs/a.cue", "sub/b.wav"), "/discs/sub/b.wav");
    EXPECT_EQ(ResolveAgainstFolderOf("/discs/a.cue", "/abs/b.wav"), "/abs/b.wav");
    EXPECT_EQ(ResolveAgainstFolderOf("a.cue", "b.wav"), "b.wav");
}

}  // namespace
}  // namespace ms
