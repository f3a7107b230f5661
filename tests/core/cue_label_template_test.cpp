/*
 * Checks, through a table of templates, numbers and expected texts, how a number is put into a
 * printf-like label template, and that huge field widths are capped.
 */
#include <gtest/gtest.h>

#include "core/cue_label_template.h"

namespace ms {
namespace {

struct LabelCase {
    const char* labelTemplate;
    int64_t number;
    const char* expected;
};

TEST(LabelTemplate, ReplacesIntegerConversionsAndKeepsEverythingElse)
{
    // Only plain %d conversions take the number; a star, an l or another letter leaves the text as
    // it is. 2147483648 is one past the 32-bit maximum.
    const LabelCase cases[] = {
        {"Autocue %d", 1, "Autocue 1"},
        {"Take %03d", 7, "Take 007"},
        {"%-4d|", 5, "5   |"},
        {"%+d % d", 5, "+5  5"},
        {"%.3d", 5, "005"},
        {"%#d", 12, "12"},
        {"%d-%d", -2, "-2--2"},
        {"100%% done %d", 2, "100% done 2"},
        {"%s %5s %x %d", 3, "%s %5s %x 3"},
        {"%ld %*d %i", 4, "%ld %*d %i"},
        {"%-", 1, "%-"},
        {"ends with %", 1, "ends with %"},
        {"no number", 9, "no number"},
        {"%d", 2147483648LL, "2147483648"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(ExpandLabelTemplate(c.labelTemplate, c.number), c.expected) << c.labelTemplate;
}

TEST(LabelTemplate, AbsurdFieldWidthsStaySmall)
{
    // Both the width and the precision are far beyond 32 bits.
    EXPECT_EQ(ExpandLabelTemplate("%99999999999999d", 1).size(), size_t(kMaxLabelFieldWidth));
    EXPECT_EQ(ExpandLabelTemplate("%.99999999999999d", 1).size(), size_t(kMaxLabelFieldWidth));
}

}  // namespace
}  // namespace ms
