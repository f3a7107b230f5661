/*
 * Compares the RTF and plain text writers' output with exact expected strings. EscapeRtfText is
 * tested by itself first, then RenderRtf, which puts escaped text and font name into a complete
 * document, and last RenderPlainText, which changes only line ends. One test writes a document to
 * a temporary folder and has unrtf read it, so that program must be installed for the test to
 * pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/rtf_writer.h"
#include "run_program.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::ProgramRun;
using test::RunProgram;
using test::TempFolder;
using test::WriteFileBytes;

// A line feed becomes one \par whether or not a CR stands before it, while a CR alone is written
// as a byte escape. The space after \tab and \par ends the control word; without it, "\tab"
// followed by "b" would read as a different word.
TEST(EscapeRtfText, EscapesWhatRtfWouldReadAsMarkup)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    for (const Case& c : {Case{"plain 12:34", "plain 12:34"}, Case{"a\\b", "a\\\\b"},
                          Case{"{group}", "\\{group\\}"}, Case{"\\par", "\\\\par"},
                          Case{"caf\xe9", "caf\\'e9"}, Case{"\xc3\xa9\xff", "\\u233\\'e9\\'ff"},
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
    // RTF counts font size in half points, so 10 points become \fs20. The empty first entry of the
    // colour table is number 0, which makes the text colour 1 and the background 2. Of the three
    // spaces after \fs20, the first ends the control word and two belong to the text.
    EXPECT_EQ(RenderRtf(document),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
              "{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green255\\blue240;}\r\n"
              "\\viewkind4\\uc1\\pard\\cf1\\cb2\\highlight2\\f0\\fs20   1  \\{x\\}\r\n\\par   2\r\n\\par }\r\n");
}

// RTF readers take \'hh in the declared code page and know nothing of
// UTF-8, so every character beyond ASCII goes out as its Unicode number,
// followed by the one character an older reader shows instead.
TEST(EscapeRtfText, WritesCharactersBeyondAsciiAsUnicodeNumbers)
{
    struct Case {
        const char* name;
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"Latin-1 letters fall back to themselves", "Gr\xc3\xbc\xc3\x9f" "e", "Gr\\u252\\'fc\\u223\\'dfe"},
        {"beyond Latin-1 falls back to a question mark", "\xe2\x82\xac 5", "\\u8364? 5"},
        {"numbers above 32767 are negative", "\xef\xbf\xbd", "\\u-3?"},
        {"beyond 16 bits: a surrogate pair", "\xf0\x9f\x8e\xb5", "\\u-10180?\\u-8267?"},
        {"a cut sequence stays bytes", "\xe2\x82", "\\'e2\\'82"},
        {"an overlong form stays bytes", "\xc0\xaf", "\\'c0\\'af"},
        {"a surrogate stays bytes", "\xed\xa0\x80", "\\'ed\\'a0\\'80"},
        {"a lone continuation byte stays a byte", "\x80x", "\\'80x"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeRtfText(c.text), c.escaped) << c.name;
}

// unrtf's HTML output names each character it read, so what it made of the
// bytes shows plainly (its text output passes bytes through undecoded).
TEST(RenderRtf, NonAsciiTextReadsBackInAnRtfReader)
{
    TempFolder folder;
    RtfDocument document;
    document.fontName = "DejaVu Sans";
    document.text = "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\nCaf\xc3\xa9 {1}";
    const std::string path = folder.File("text.rtf");
    WriteFileBytes(path, RenderRtf(document));
    const ProgramRun run = RunProgram({"unrtf", "--html", path});
    // Without a successful run there is no output worth searching, so the test stops here.
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Gr&uuml;&szlig;e &euro;<br>"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Caf&eacute; {1}"), std::string::npos) << run.output;
}

TEST(RenderRtf, FontNameCannotBreakTheHeader)
{
    // A semicolon ends a font name in the table and is dropped, while braces, the backslash and
    // the byte E4 are escaped as in text.
    RtfDocument document;
    document.fontName = "Odd;{Font}\\\xe4";
    document.fontSizePoints = 0;
    document.text = "x";
    const std::string rtf = RenderRtf(document);
    EXPECT_NE(rtf.find("\\ansicpg1252"), std::string::npos);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Odd\\{Font\\}\\\\\\'e4;}}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\fs"), std::string::npos) << "no size asked for, none written";
}

// Existing CRLF pairs are not doubled, and a last line without an end gets none added. Bytes such
// as E9 and RTF markup characters pass through unchanged.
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
