#include <gtest/gtest.h>

#include <string>

#include "files/rtf_writer.h"

namespace ms {
namespace {

TEST(EscapeRtfText, EscapesWhatRtfWouldReadAsMarkup)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    for (const Case& c : {Case{"plain 12:34", "plain 12:34"}, Case{"a\\b", "a\\\\b"},
                          Case{"{group}", "\\{group\\}"}, Case{"\\par", "\\\\par"},
                          Case{"caf\xe9", "caf\\'e9"}, Case{"\xc3\xa9\xff", "\\'c3\\'a9\\'ff"},
                          Case{"a\tb", "a\\tab b"}, Case{"\x01\x1f\x7f", "\\'01\\'1f\\'7f"},
                          Case{"one\ntwo", "one\r\n\\par two"}, Case{"one\r\ntwo", "one\r\n\\par two"},
                          Case{"\n\n", "\r\n\\par \r\n\\par "}, Case{"lone\rcr", "lone\\'0dcr"},
                          Case{"", ""}}) {
        EXPECT_EQ(EscapeRtfText(c.text), c.escaped) << c.text;
    }
}

TEST(RenderRtf, WritesFontAndColourTablesBeforeTheText)
{
    RtfDocument document;
    document.fontName = "Arial";
    document.fontSizePoints = 10;
    document.textColour = {0, 0, 128};
    document.backgroundColour = {255, 255, 240};
    document.text = "  1  {x}\n  2\n";
    EXPECT_EQ(RenderRtf(document),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
              "{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green255\\blue240;}\r\n"
              "\\viewkind4\\uc1\\pard\\cf1\\cb2\\highlight2\\f0\\fs20   1  \\{x\\}\r\n\\par   2\r\n\\par }\r\n");
}

TEST(RenderRtf, FontNameAndCodePageCannotBreakTheHeader)
{
    RtfDocument document;
    document.fontName = "Odd;{Font}\\\xe4";
    document.fontSizePoints = 0;
    document.codePage = kRtfUtf8;
    document.text = "x";
    const std::string rtf = RenderRtf(document);
    EXPECT_NE(rtf.find("\\ansicpg65001"), std::string::npos);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Odd\\{Font\\}\\\\\\'e4;}}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\fs"), std::string::npos) << "no size asked for, none written";
}

TEST(RenderPlainText, EndsEveryLineWithCrLf)
{
    struct Case {
        std::string text;
        std::string written;
    };
    for (const Case& c : {Case{"a\nb", "a\r\nb"}, Case{"a\r\nb\r\n", "a\r\nb\r\n"}, Case{"a\n\nb\n", "a\r\n\r\nb\r\n"},
                          Case{"caf\xe9 {\\}", "caf\xe9 {\\}"}, Case{"", ""}, Case{"\n", "\r\n"}}) {
        EXPECT_EQ(RenderPlainText(c.text), c.written) << c.text;
    }
}

}  // namespace
}  // namespace ms
