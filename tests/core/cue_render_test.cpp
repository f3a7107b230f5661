/*
 * Checks how cues become text: the whole list with header and footer, single entries, table rows,
 * and the album texts taken from a file name. Rendering tests start from Context(), change the
 * format settings they are about and go through RenderCueList, CueFormatter or FormatTableRow.
 * Placeholders are replaced in a fixed order on a growing text, so a value inserted early can
 * bring in a placeholder for a later step. StepByStepEntry spells that order out and serves as the
 * reference for randomly built templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/album_texts.h"
#include "core/cue_render.h"
#include "core/template_text.h"

namespace ms {
namespace {

constexpr int32_t kRate = 44100;

// Takes seconds and stores frames at kRate, dropping any fraction of a frame: 1.5 s becomes 66150.
// A negative length is passed on as it is, which one case below uses to get a point.
CUEARRAY Cue(double beginSeconds, double lengthSeconds, std::string label, std::string note, std::string type)
{
    CUEARRAY cue;
    cue.Begin = static_cast<int32_t>(beginSeconds * kRate);
    cue.Length = static_cast<int32_t>(lengthSeconds * kRate);
    cue.Label = std::move(label);
    cue.Note = std::move(note);
    cue.Type = std::move(type);
    return cue;
}

// The two rates start out equal, so a test that needs them to differ changes one. Format keeps its
// defaults, which the tests of the default text rely on.
RenderContext Context()
{
    RenderContext context;
    context.ListSampleRate = kRate;
    context.SampleRateR = kRate;
    context.CueSheetAudioFile = "/music/Artist - Album Name.wav";
    context.CdPerformer = "Artist";
    context.CdTitle = "Album Name";
    return context;
}

// The lines a text view shows: the final line feed opens no new line.
std::vector<std::string> ViewLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Each line feed closes one line, so two in a row give an empty line between them. Text after
    // the last line feed is added below only if there is some.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// One point and one range, so both cue templates and both counters show in the results.
const std::vector<CUEARRAY> kExampleCues{Cue(10, 0, "Intro", "", "rgn"), Cue(20, 60, "Song", "Artist", "trak")};

TEST(RenderCueList, DefaultFormatShowsTheListLineForLine)
{
    const CueListRendering rendering = RenderCueList(kExampleCues, Context());
    // The range ends at 20 s + 60 s = 1:20.000, and the total time is its length alone because the
    // point has none. The types rgn and trak appear as Basic and Track. The two blank lines belong
    // to the eight that LineCount reports.
    const std::vector<std::string> expected{
        "File: Artist - Album Name.wav",
        "",
        "1) Basic: 0:10.000 Intro",
        "2) Track: 0:20.000 - 1:20.000 Artist - Song (1:00.000)",
        "",
        "Cue ranges:\t1\t|  CD title:\tAlbum Name",
        "Cue points:\t1\t|  Performer:\tArtist",
        "Cues total:\t2\t|  Total time:\t1:00.000",
    };
    EXPECT_EQ(ViewLines(rendering.Text), expected);
    EXPECT_EQ(rendering.LineCount, 8);
    EXPECT_EQ(rendering.CueCountText, "2 Cues loaded");
}

TEST(RenderCueList, EmptyListHasNoHeaderNoFooterAndOneEmptyTableRow)
{
    const CueListRendering rendering = RenderCueList({}, Context());
    EXPECT_EQ(rendering.Text, "");
    EXPECT_EQ(rendering.LineCount, 0);
    EXPECT_EQ(rendering.CueCountText, "0 Cues loaded");
    // Row 0 is already past the end of an empty list.
    EXPECT_EQ(FormatTableRow({}, 0, Context()), CueTableRow{});
}

TEST(RenderCueList, HeaderAndFooterFollowTheirSwitches)
{
    RenderContext context = Context();
    context.Format.FormatHeaderEnabled = false;
    context.Format.FormatSummaryEnabled = false;
    // Each entry keeps its line feed, the last one included.
    EXPECT_EQ(RenderCueList(kExampleCues, context).Text,
              "1) Basic: 0:10.000 Intro\n2) Track: 0:20.000 - 1:20.000 Artist - Song (1:00.000)\n");
}

struct EntryCase {
    const char* name;
    const char* pointTemplate;
    CUEARRAY cue;
    const char* expected;
    // Used by the cases that give no separator of their own.
    const char* separator = " - ";
};

TEST(CueEntry, ReplacementsRunInOrderOnTheGrowingText)
{
    // %label is replaced before %note, so %note inside a label is filled in, while %label inside a
    // note comes too late and stays. %cues contains %cue, which becomes 1 and leaves the s. A
    // length of -1 makes a point, so its end equals its begin. The percent sign has no escape:
    // %%cue keeps its first % and gives %1.
    for (const EntryCase& c : {
             EntryCase{"label holding %note", "%label", Cue(1, 0, "see %note", "N", "rgn"), "see N"},
             EntryCase{"label holding %nl", "%label", Cue(1, 0, "a%nlb", "", "rgn"), "a\nb"},
             EntryCase{"note holding %label stays", "%note", Cue(1, 0, "L", "%label", "rgn"), "%label"},
             EntryCase{"%cues in a cue template", "%cues", Cue(1, 0, "", "", "rgn"), "1s"},
             EntryCase{"letter case ignored", "%CUE|%Begin|%TYPE", Cue(1, 0, "", "", "beat"), "1|0:01.000|Beat"},
             EntryCase{"point end and length", "%end|%length", Cue(1.5, 0, "", "", "rgn"), "0:01.500|0:00.000"},
             EntryCase{"negative length is a point", "%end|%length", Cue(1.5, -1, "", "", "rgn"), "0:01.500|0:00.000"},
             EntryCase{"unknown type", "%type", Cue(1, 0, "", "", "mark"), "unknown: mark"},
             EntryCase{"empty type", "%type", Cue(1, 0, "", "", ""), "unknown: "},
             EntryCase{"%sep with empty note", "[%sep]", Cue(1, 0, "", "", "rgn"), "[]"},
             EntryCase{"%sep with note", "[%sep]", Cue(1, 0, "", "n", "rgn"), "[ - ]"},
             EntryCase{"separator expanded", "%note%sep%label", Cue(1, 0, "L", "N", "rgn"), "N\n\tL", "%nl%tab"},
             EntryCase{"no escape", "%%cue %x 100%", Cue(1, 0, "", "", "rgn"), "%1 %x 100%"},
             EntryCase{"Windows-1252 label shown decoded", "%label", Cue(1, 0, "\xff\xfe\x80", "", "rgn"), "ÿþ€"},
         }) {
        RenderContext context = Context();
        context.Format.FormatPoints = c.pointTemplate;
        context.Format.FormatSeparator = c.separator;
        EXPECT_EQ(CueFormatter(context).CueEntry(c.cue, 1), c.expected) << c.name;
    }
}

// The step-by-step replacement written out plainly: each placeholder in
// turn, everywhere, on the text the steps before left.
std::string StepByStepEntry(const CueFormatter& formatter, const CUEARRAY& cue, int32_t number)
{
    const DISPLAYFORMAT& format = formatter.context().Format;
    // A negative length makes no range, so it counts as 0 and the end falls on the begin.
    const int64_t length = cue.IsRange() ? cue.Length : 0;
    std::string text = cue.IsRange() ? format.FormatRanges : format.FormatPoints;
    ReplaceAllIgnoreCase(text, "%cue", std::to_string(number));
    ReplaceAllIgnoreCase(text, "%begin", formatter.Time(cue.Begin));
    // Widened to 64 bits before the addition, since begin plus length can pass the 32-bit limit.
    ReplaceAllIgnoreCase(text, "%end", formatter.Time(int64_t{cue.Begin} + length));
    ReplaceAllIgnoreCase(text, "%length", formatter.Time(length));
    // Inserts the stored bytes undecoded. That agrees with CueEntry for the ASCII texts of the
    // random test, but would not for a Windows-1252 label.
    ReplaceAllIgnoreCase(text, "%label", cue.Label.str());
    ReplaceAllIgnoreCase(text, "%note", cue.Note.str());
    ReplaceAllIgnoreCase(text, "%type", CueTypeText(cue.Type));
    // Runs after the label and note steps, so a %sep inside either text is replaced too. What
    // counts is whether the cue has a note, not whether the template shows it.
    ReplaceAllIgnoreCase(text, "%sep", cue.Note.empty() ? "" : format.FormatSeparator);
    // The last two steps follow all inserted values, so %nl and %tab also work inside labels,
    // notes, type texts and the separator.
    ReplaceAllIgnoreCase(text, "%nl", "\n");
    ReplaceAllIgnoreCase(text, "%tab", "\t");
    return text;
}

// Templates and texts made of pieces of placeholders, stray "%" and letters
// that can join with them, so that inserted values complete placeholders.
TEST(CueEntry, PreparedTemplatesGiveTheTextOfTheSteps)
{
    // Take %%label with the label "note": the label step leaves %note, which the next step
    // replaces with the cue's note. The pieces %la and bel can also join into a placeholder before
    // any step has run.
    const std::vector<std::string> templatePieces{"%cue", "%CUE", "%begin", "%end", "%Length", "%label", "%note",
                                                  "%type", "%sep",  "%nl",    "%TAB", "%",       "%%",     "%n",
                                                  "%la",   "bel",  "ote",   "e",    " ",  ") ",     "%cues"};
    const std::vector<std::string> valuePieces{"", "note", "%", "%note", "l", "abc", "NOTE", "%la", "%nl"};
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    std::mt19937 random(1215);
    // Joins between 0 and `most` pieces, so empty templates and empty texts can come up as well.
    auto pick = [&](const std::vector<std::string>& from, int most) {
        std::string text;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
            text += from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        RenderContext context = Context();
        context.Format.FormatPoints = pick(templatePieces, 6);
        context.Format.FormatRanges = pick(templatePieces, 6);
        context.Format.FormatSeparator = pick(valuePieces, 2);
        // Built only after the three formats are filled in, because it is made from the context as
        // it stands here.
        const CueFormatter formatter(context);
        // Even rounds make points and odd rounds make ranges of one second, so both templates are
        // used. Every third round has an unknown type containing %nl, which the line feed step
        // must still expand after the type is inserted.
        const CUEARRAY cue = Cue(round % 90, round % 2, pick(valuePieces, 3), pick(valuePieces, 3),
                                 round % 3 == 0 ? "m%nl" : "rgn");
        ASSERT_EQ(formatter.CueEntry(cue, round), StepByStepEntry(formatter, cue, round))
            << "points '" << context.Format.FormatPoints << "' ranges '" << context.Format.FormatRanges << "' label '"
            << cue.Label << "' note '" << cue.Note << "' separator '" << context.Format.FormatSeparator << "'";
    }
}

// A long list is rendered in slices side by side; the text must read as if
// rendered in one go, numbered without a gap or a repeat where slices meet.
TEST(RenderCueList, LongListReadsAsOneText)
{
    std::vector<CUEARRAY> cues;
    // An odd number of cues cannot fall into two, four or eight equal slices. Each label carries
    // its index, so a lost, repeated or moved cue changes the text.
    for (int i = 0; i < 150'001; ++i) cues.push_back(Cue(i, i % 2, "L" + std::to_string(i), "", "rgn"));
    const RenderContext context = Context();
    const CueFormatter formatter(context);
    const CueListRendering rendering = RenderCueList(cues, context);
    // The totals come from the rendering under test, so this test checks how the text is put
    // together, not the sums.
    std::string expected = formatter.SummaryEntry(context.Format.FormatHeader, rendering.Totals) + "\n";
    for (size_t i = 0; i < cues.size(); ++i)
        expected += formatter.CueEntry(cues[i], static_cast<int32_t>(i + 1)) + "\n";
    expected += formatter.SummaryEntry(context.Format.FormatSummary, rendering.Totals) + "\n";
    ASSERT_EQ(rendering.Text.size(), expected.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 150001 entries each.
    EXPECT_TRUE(rendering.Text == expected);
    EXPECT_EQ(rendering.LineCount, static_cast<int64_t>(std::count(expected.begin(), expected.end(), '\n')));
}

TEST(SummaryEntry, ShowsTotalsFileNameAndAlbumTexts)
{
    RenderContext context = Context();
    // Letter case is ignored here as in cue templates, and %file shows the name without its
    // folder. The counts 2 1 1 are both cues, then the one range and the one point.
    context.Format.FormatHeader = "%FILE|%Perf|%title|%cues %ranges %points|%time%tab";
    const CueListRendering rendering = RenderCueList(kExampleCues, context);
    EXPECT_EQ(ViewLines(rendering.Text)[0], "Artist - Album Name.wav|Artist|Album Name|2 1 1|1:00.000\t");
}

TEST(SummaryEntry, TotalTimeDoesNotWrapPastTwoToThe31Frames)
{
    RenderContext context = Context();
    // At a rate of 1 a frame lasts a second. Each length fits into 32 bits, whose signed limit is
    // 2147483647, but the sum of 4000000000 does not, so the total has to be kept in a wider type.
    context.ListSampleRate = 1;
    context.Format.FormatTime = "%s";
    context.Format.FormatSummary = "%time";
    CUEARRAY range;
    range.Length = 2'000'000'000;
    const std::vector<CUEARRAY> cues{range, range};
    EXPECT_EQ(ViewLines(RenderCueList(cues, context).Text).back(), "4000000000.000");
}

TEST(FormatTableRow, SevenCellsWithEmptyEndAndLengthForPoints)
{
    const RenderContext context = Context();
    // A point leaves the end and length cells empty, whereas %end in a cue template repeats the
    // begin.
    EXPECT_EQ(FormatTableRow(kExampleCues, 0, context),
              (CueTableRow{"1", "Basic", "0:10.000", "", "", "Intro", ""}));
    EXPECT_EQ(FormatTableRow(kExampleCues, 1, context),
              (CueTableRow{"2", "Track", "0:20.000", "1:20.000", "1:00.000", "Song", "Artist"}));
    // Index 2 is one past the last cue; it and -1 both give the default row instead of reading
    // outside the list.
    EXPECT_EQ(FormatTableRow(kExampleCues, 2, context), CueTableRow{});
    EXPECT_EQ(FormatTableRow(kExampleCues, -1, context), CueTableRow{});
}

TEST(RenderCueList, SamplesCountAtTheGivenRateNotTheListRate)
{
    RenderContext context = Context();
    // The cue lies at 2 s, which is frame 88200 of the list but sample 96000 at this rate, so a
    // mix-up of the two rates shows in the result.
    context.SampleRateR = 48000;
    context.Format.FormatTime = "%p";
    context.Format.FormatPoints = "%begin";
    context.Format.FormatHeaderEnabled = false;
    context.Format.FormatSummaryEnabled = false;
    EXPECT_EQ(RenderCueList(std::vector<CUEARRAY>{Cue(2, 0, "", "", "rgn")}, context).Text, "96000\n");
}

TEST(DerivePerformerAndTitle, SplitsTheFileNameAtTheFirstDash)
{
    struct Case {
        const char* file;
        const char* performer;
        const char* title;
    };
    // Only the first dash splits, so Live-Set-2 keeps its second dash in the title, and only the
    // last extension goes, so .flac stays. Both halves lose blanks and control characters at their
    // ends, while a name without a dash keeps its blanks. A lone dash gives two empty texts,
    // unlike a name of which nothing is left, where the old texts remain.
    for (const Case& c : {
             Case{"/music/Artist - Album Name.wav", "Artist", "Album Name"},
             Case{"Live-Set-2.wav", "Live", "Set-2"},
             Case{"Recording.wav", "", "Recording"},
             Case{"-.wav", "", ""},
             Case{"/a/\t Band \x01-  Title .flac.wav", "Band", "Title .flac"},
             Case{"/a.b/ Untrimmed ", "", " Untrimmed "},
             // Nothing left of the name: the texts stay as they were.
             Case{"/music/.wav", "old performer", "old title"},
             Case{"", "old performer", "old title"},
         }) {
        // The call may leave both arguments untouched, so they start from values that none of
        // these file names yields.
        std::string performer = "old performer", title = "old title";
        DerivePerformerAndTitle(c.file, performer, title);
        EXPECT_EQ(performer, c.performer) << c.file;
        EXPECT_EQ(title, c.title) << c.file;
    }
}

}  // namespace
}  // namespace ms
