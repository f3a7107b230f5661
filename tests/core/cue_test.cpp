/*
 * Checks the mapping between cue type codes and display names, and the owner prefix put in front
 * of labels. The prefix comes in two forms: one takes and returns plain strings, the other edits a
 * cue in place and also settles how its label bytes are encoded.
 */
#include <gtest/gtest.h>

#include "core/cue.h"
#include "core/text_decoding.h"

namespace ms {
namespace {

TEST(CueTypes, CodesAndNamesMapExactly)
{
    struct Case {
        const char* code;
        const char* name;
    };
    for (const Case& c : {Case{"rgn", "Basic"}, Case{"beat", "Beat"}, Case{"trak", "Track"}, Case{"indx", "Index"}}) {
        EXPECT_EQ(TypeCodeToName(c.code), c.name);
        EXPECT_EQ(TypeNameToCode(c.name), c.code);
    }
    EXPECT_EQ(TypeCodeToName("mark"), "");
    EXPECT_EQ(TypeCodeToName(""), "");
    EXPECT_EQ(TypeCodeToName("RGN"), "");
    // A name that is not known falls back to rgn, whereas a code that is not known gives an empty
    // name.
    EXPECT_EQ(TypeNameToCode("basic"), "rgn");
    EXPECT_EQ(TypeNameToCode("Whatever"), "rgn");
}

TEST(OwnerPrefix, MarksOnlyUnmarkedLabels)
{
    EXPECT_EQ(ApplyOwnerPrefix("Intro", "AB"), "<AB> Intro");
    EXPECT_EQ(ApplyOwnerPrefix("<CD> Intro", "AB"), "<CD> Intro");
    EXPECT_EQ(ApplyOwnerPrefix("", "AB"), "<AB> ");
    EXPECT_EQ(ApplyOwnerPrefix("Intro", ""), "Intro");
}

TEST(OwnerPrefix, TypedPrefixGoesInTheCodePageThatReadsTheLabel)
{
    // When the prefix does not fit the label's code page, the whole label turns to UTF-8;
    // LabelInUtf8 is raised for that only if the list has a code page of its own. The literals
    // break off after \xdf because a hex escape would take the following e as another digit.
    const struct {
        const char* what;
        std::string label;
        bool labelInUtf8;
        uint16_t listCodePage;
        std::string prefix;
        std::string marked;
        bool markedInUtf8;
    } cases[] = {
        {"UTF-8 label, no code page", "Größe", false, kNoCodePage, "Jürgen", "<Jürgen> Größe", false},
        {"Windows-1252 label, no code page", "Gr\xf6\xdf" "e", false, kNoCodePage, "Jürgen",
         "<J\xfcrgen> Gr\xf6\xdf" "e", false},
        {"Windows-1252 label, prefix outside it", "Gr\xf6\xdf" "e", false, kNoCodePage, "Łukasz", "<Łukasz> Größe",
         false},
        {"Windows-1250 list", "\x9a", false, 1250, "Łukasz", "<\xa3ukasz> \x9a", false},
        {"Windows-1252 list, prefix outside it", "Gr\xf6\xdf" "e", false, kCodePageWindows1252, "Łukasz",
         "<Łukasz> Größe", true},
        {"label typed in UTF-8 into a Windows-1252 list", "Łódź", true, kCodePageWindows1252, "Jürgen",
         "<Jürgen> Łódź", true},
        {"marked already", "<CD> Gr\xf6\xdf" "e", false, kCodePageWindows1252, "Łukasz", "<CD> Gr\xf6\xdf" "e", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CUEARRAY cue;
        cue.Label = c.label;
        cue.LabelInUtf8 = c.labelInUtf8;
        ApplyOwnerPrefix(cue, c.prefix, c.listCodePage);
        EXPECT_EQ(cue.Label, c.marked);
        EXPECT_EQ(cue.LabelInUtf8, c.markedInUtf8);
    }
}

}  // namespace
}  // namespace ms
