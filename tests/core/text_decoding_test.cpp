/*
 * Checks the way cue text passes between stored bytes in some code page and the UTF-8 shown to the
 * user. Decoding follows the code page the file names, or guesses when it names none; encoding
 * goes back to the list's code page, or to UTF-8 when a character does not fit. The helpers for
 * validating, cutting and folding text are tested on their own.
 */
#include <gtest/gtest.h>

#include "core/text_decoding.h"

namespace ms {
namespace {

// A named code page wins even over bytes that form valid UTF-8: C3 A9 under Windows-1252 gives two
// characters, not é. Without a name, valid UTF-8 is taken as such and anything else as
// Windows-1252.
TEST(TextDecodingTest, EachTextIsDecodedByTheFirstRuleThatApplies)
{
    const struct {
        const char* what;
        // Some literals are split after a hex escape, because a following e is itself a hex digit
        // and would be read as part of the escape.
        std::string bytes;
        uint16_t codePage;
        std::string shown;
    } cases[] = {
        {"Windows-1252 from a Windows tool", "Gr\xf6\xdf" "e \x80", kNoCodePage, "Größe €"},
        {"UTF-8 without a CSET chunk", "Größe €", kNoCodePage, "Größe €"},
        {"UTF-8 named by CSET", "Größe", kCodePageUtf8, "Größe"},
        {"ISO 8859-1 named by CSET", "Gr\xf6\xdf" "e \x80", kCodePageLatin1, "Größe \u0080"},
        {"Windows-1250 named by CSET", "\x9a\xe8", 1250, "šč"},
        {"valid UTF-8 bytes under a single-byte CSET", "\xc3\xa9", kCodePageWindows1252, "Ã©"},
        {"invalid UTF-8 falls back to Windows-1252", "caf\xc3", kNoCodePage, "cafÃ"},
        {"overlong form is not UTF-8", "\xc0\xaf", kNoCodePage, "À¯"},
        {"undefined Windows-1252 bytes", "\x81", kNoCodePage, "\ufffd"},
        {"plain ASCII", "Intro", kNoCodePage, "Intro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeCueText(c.bytes, c.codePage), c.shown);
        // DisplayText gets a buffer to work in, which stays alive until the comparison is done.
        std::string scratch;
        EXPECT_EQ(DisplayText(c.bytes, c.codePage, scratch), c.shown);
    }
}

TEST(TextDecodingTest, Utf8ValidationCatchesEveryKindOfBadSequence)
{
    const std::string longAscii(1000, 'a');
    EXPECT_TRUE(IsValidUtf8(longAscii + "ü" + longAscii));
    EXPECT_TRUE(IsValidUtf8("\xf0\x9f\x8e\xb5"));                 // U+1F3B5
    EXPECT_FALSE(IsValidUtf8(longAscii + "\xff" + longAscii));  // past the eight-byte fast path
    // These three bytes would encode U+D800, and the four in the next check U+110000. Both have
    // the right bit pattern, so only a check of the value's range rejects them.
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));                  // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));              // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xe2\x82"));                      // cut short
    EXPECT_FALSE(IsValidUtf8("\xe2\x28\xa1"));                  // not a continuation byte
}

TEST(TextDecodingTest, CutNeverSplitsAUtf8Character)
{
    const std::string label = std::string(254, 'a') + "é" + "b";  // é takes bytes 254 and 255
    // The limit counts bytes. At 255 it falls inside é, so the whole character goes and 254 bytes
    // remain; at 256 é fits and only b is dropped.
    EXPECT_EQ(CutWithoutSplitting(label, 255), std::string(254, 'a'));
    EXPECT_EQ(CutWithoutSplitting(label, 256), std::string(254, 'a') + "é");
    EXPECT_EQ(CutWithoutSplitting("short", 255), "short");
    // Bytes that are not UTF-8 are cut where the limit falls.
    const std::string windows = std::string(254, 'a') + "\xe9\xe9";
    EXPECT_EQ(CutWithoutSplitting(windows, 255), std::string(254, 'a') + "\xe9");
}

TEST(TextDecodingTest, TypedTextIsEncodedInASingleByteCodePageOnlyWhenEveryCharacterFits)
{
    EXPECT_EQ(EncodeInCodePage("Größe €", kCodePageWindows1252), "Gr\xf6\xdf" "e \x80");
    EXPECT_EQ(EncodeInCodePage("Größe", kCodePageLatin1), "Gr\xf6\xdf" "e");
    EXPECT_EQ(EncodeInCodePage("€", kCodePageLatin1), std::nullopt);
    EXPECT_EQ(EncodeInCodePage("日本", kCodePageWindows1252), std::nullopt);
    // Even plain ASCII is refused for UTF-8, which is not a single-byte code page.
    EXPECT_EQ(EncodeInCodePage("x", kCodePageUtf8), std::nullopt);
}

TEST(TextDecodingTest, TypedTextIsStoredInTheListsCodePageWhenItFitsAndOtherwiseMarkedAsUtf8)
{
    const struct {
        std::string typed;
        uint16_t codePage;
        std::string bytes;
        // Set only when the text had to leave the list's code page. With kNoCodePage the bytes are
        // UTF-8 too, but the flag stays false because decoding recognises them without a mark.
        bool inUtf8;
    } cases[] = {
        {"Größe €", kCodePageWindows1252, "Gr\xf6\xdf" "e \x80", false},
        {"Größe €", kCodePageLatin1, "Größe €", true},
        {"šč", 1250, "\x9a\xe8", false},
        {"日本", kCodePageWindows1252, "日本", true},
        {"Größe", kNoCodePage, "Größe", false},
        {"Größe", kCodePageUtf8, "Größe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " in " + CodePageName(c.codePage));
        const TypedText stored = StoreTypedText(c.typed, c.codePage);
        EXPECT_EQ(stored.Bytes, c.bytes);
        EXPECT_EQ(stored.InUtf8, c.inUtf8);
        // What is stored reads back as what was typed.
        EXPECT_EQ(DecodeCueText(stored.Bytes, stored.InUtf8 ? kCodePageUtf8 : c.codePage), c.typed);
    }
}

TEST(TextDecodingTest, FoldingToLatin1KeepsWhatFitsAndFindsTheClosestLetters)
{
    EXPECT_EQ(FoldToLatin1("Größe"), "Gr\xf6\xdf" "e");
    // Latin-1 has ó, which is kept as F3, but not Ł or ź, which become L and z. One character can
    // also turn into two, as œ does in the next check.
    EXPECT_EQ(FoldToLatin1("Łódź"), "L\xf3" "dz");
    EXPECT_EQ(FoldToLatin1("\xc5\x93uvre"), "oeuvre");
    EXPECT_EQ(FoldToLatin1("\xe2\x99\xab"), "?");  // a note sign has no letters
}

}  // namespace
}  // namespace ms
