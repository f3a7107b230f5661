#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/cue_render.h"
#include "core/cue_sequence.h"
#include "core/cue_text_lines.h"
#include "core/template_text.h"
#include "core/text_util.h"

namespace ms {
namespace {

constexpr int32_t kRate = 44100;

RenderContext ContextWith(DISPLAYFORMAT format)
{
    RenderContext context;
    context.ListSampleRate = kRate;
    context.SampleRateR = kRate;
    context.CueSheetAudioFile = "/music/Artist - Album.wav";
    context.CdPerformer = "Artist";
    context.CdTitle = "Album";
    context.Format = std::move(format);
    return context;
}

// Templates whose entries depend on different things: the default numbers
// the cues and counts them in header and footer; one numbers nothing and
// breaks the footer; one breaks entries and the header and numbers in
// capitals; one shows only labels, with header and footer off; one breaks
// lines in the separator and shows the type; one breaks the times.
std::vector<DISPLAYFORMAT> Formats()
{
    std::vector<DISPLAYFORMAT> formats(6);
    formats[1].FormatPoints = "%type %begin %label";
    formats[1].FormatRanges = "%type %begin-%end %label%sep%note";
    formats[1].FormatSummary = "%nlTotal: %time";
    formats[2].FormatPoints = "[%CUE]%nl%label";
    formats[2].FormatRanges = "[Cue %cue of a range]%nl%note%nl%length";
    formats[2].FormatHeader = "%cues cues, %ranges ranges%nl";
    formats[3].FormatPoints = formats[3].FormatRanges = "%label";
    formats[3].FormatHeaderEnabled = formats[3].FormatSummaryEnabled = false;
    formats[4].FormatPoints = "%type: %label";
    formats[4].FormatRanges = "%label%sep%note (%type)";
    formats[4].FormatSeparator = "\n~%nl";
    formats[5].FormatTime = "%s\nseconds";
    return formats;
}

// Labels and notes with line feeds and placeholders give entries of
// different line counts ("%nl" in a label is a line feed by the time it is
// shown).
CUEARRAY RandomCue(std::mt19937& random)
{
    static const std::vector<std::string> texts{"", "Intro", "two\nlines", "%note in a label", "Ünïcode", "%cue",
                                                "a%nlbreak"};
    CUEARRAY cue;
    cue.Begin = static_cast<int32_t>(random() % 5'000'000);
    cue.Length = random() % 3 == 0 ? 0 : static_cast<int32_t>(random() % 200'000);
    cue.Label = texts[random() % texts.size()];
    cue.Note = texts[random() % texts.size()];
    // Unknown codes are shown as they are, line feeds and placeholders too.
    static const std::vector<std::string> types{"rgn", "trak", "rgn", "trak", "a\nb", "%nl"};
    cue.Type = types[random() % types.size()];
    return cue;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The cue each line of a full rendering shows, -1 for header and footer.
std::vector<int32_t> CueOfEachLine(CueSequence cues, const RenderContext& context)
{
    const CueFormatter formatter(context);
    std::vector<int32_t> owners;
    if (cues.empty()) return {-1};
    const CueTotals totals = CountCues(cues);
    owners.assign(static_cast<size_t>(CountLineFeeds(RenderedHeader(formatter, totals))), -1);
    for (size_t i = 0; i < cues.size(); ++i)
        owners.insert(owners.end(), static_cast<size_t>(CountLineFeeds(formatter.CueEntry(cues[i], 1)) + 1),
                      static_cast<int32_t>(i));
    owners.insert(owners.end(), static_cast<size_t>(CountLineFeeds(RenderedFooter(formatter, totals))) + 1, -1);
    return owners;
}

void ExpectLinesOfAFullRendering(const CueTextLines& lines, CueSequence cues,
                                 const RenderContext& context)
{
    const CueListRendering full = RenderCueList(cues, context);
    const std::vector<std::string> expected = Lines(full.Text);
    ASSERT_EQ(lines.LineCount(), static_cast<int64_t>(expected.size()));
    const std::vector<int32_t> owners = CueOfEachLine(cues, context);
    ASSERT_EQ(owners.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(lines.Line(static_cast<int64_t>(i)), expected[i]) << "line " << i;
        ASSERT_EQ(lines.CueAtLine(static_cast<int64_t>(i)), owners[i]) << "line " << i;
    }
    EXPECT_EQ(lines.WholeText(), full.Text);
    EXPECT_EQ(lines.CueCountText(), full.CueCountText);
    EXPECT_EQ(lines.Totals().RangeFrames, full.Totals.RangeFrames);
    EXPECT_EQ(lines.Line(lines.LineCount()), "");
}

// One edit of any kind at a random place, told to `lines` as the
// workspace tells it.
void EditAtRandom(std::vector<CUEARRAY>& cues, CueTextLines& lines, std::mt19937& random)
{
    const auto size = static_cast<uint32_t>(cues.size());
    const uint32_t kind = size == 0 ? 0 : random() % 3;
    if (kind == 0) {
        const auto at = static_cast<int32_t>(random() % (size + 1));
        cues.insert(cues.begin() + at, RandomCue(random));
        lines.Inserted(at);
    } else if (kind == 1) {
        const auto at = static_cast<int32_t>(random() % size);
        const CUEARRAY removed = cues[static_cast<size_t>(at)];
        cues.erase(cues.begin() + at);
        lines.Removed(at, removed);
    } else {
        const auto at = static_cast<int32_t>(random() % size);
        const CUEARRAY before = cues[static_cast<size_t>(at)];
        cues[static_cast<size_t>(at)] = RandomCue(random);
        lines.Changed(at, before);
    }
}

// Lines the splices say stayed are the same lines, unless their entries
// show numbers; in any case the counts add up.
void ExpectSplicesLeadFromOldToNew(const std::vector<std::string>& before, const std::vector<TextLineSplice>& splices,
                                   const std::vector<std::string>& after, bool numbered)
{
    std::vector<const std::string*> kept;
    for (const std::string& line : before) kept.push_back(&line);
    for (const TextLineSplice& splice : splices) {
        ASSERT_LE(splice.First + splice.Removed, static_cast<int64_t>(kept.size()));
        const auto first = kept.begin() + splice.First;
        kept.erase(first, first + splice.Removed);
        kept.insert(kept.begin() + splice.First, static_cast<size_t>(splice.Added), nullptr);
    }
    ASSERT_EQ(kept.size(), after.size());
    if (numbered) return;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == nullptr) continue;
        EXPECT_EQ(*kept[i], after[i]) << "line " << i << " said to stay";
    }
}

TEST(CueTextLines, RandomEditsShowTheLinesOfAFullRendering)
{
    std::mt19937 random(20261215);
    for (const DISPLAYFORMAT& format : Formats()) {
        for (const int startCount : {0, 2, 40}) {
            const RenderContext context = ContextWith(format);
            const bool numbered = CueFormatter(context).NumbersCues();
            std::vector<CUEARRAY> cues;
            for (int i = 0; i < startCount; ++i) cues.push_back(RandomCue(random));
            CueTextLines lines;
            lines.Reset(cues, context);
            // A view showing the lines asks where they are at once.
            ASSERT_GE(lines.LineCount(), 1);
            EXPECT_TRUE(lines.TakeChanges().whole);
            for (int round = 0; round < 150; ++round) {
                SCOPED_TRACE("format " + format.FormatPoints + ", from " + std::to_string(startCount) +
                             " cues, round " + std::to_string(round));
                const std::vector<std::string> before = Lines(RenderCueList(cues, context).Text);
                const int edits = 1 + static_cast<int>(random() % 3);
                for (int i = 0; i < edits; ++i) EditAtRandom(cues, lines, random);
                ExpectLinesOfAFullRendering(lines, cues, context);
                const CueTextLines::Changes changes = lines.TakeChanges();
                EXPECT_FALSE(changes.whole);
                ExpectSplicesLeadFromOldToNew(before, changes.splices, Lines(RenderCueList(cues, context).Text),
                                              numbered);
            }
        }
    }
}

// The caret's line, mapped back to the cue shown there: every line of an
// entry, whatever brought in its line feeds.
TEST(CueTextLines, MapsEveryLineOfACueToThatCue)
{
    struct Case {
        const char* name;
        const char* points;
        const char* ranges;
        bool header;
        std::vector<int32_t> cueOfLine;
    };
    std::vector<CUEARRAY> cues{CUEARRAY{441000, 0, 0, "Intro", "", "rgn"},
                               CUEARRAY{882000, 2646000, 0, "Song", "Artist", "trak"}};
    for (const Case& c : {
             // header (2 lines), point, range, footer (4 lines), the empty line after it
             Case{"defaults", kDefaultFormatPoints, kDefaultFormatRanges, true, {-1, -1, 0, 1, -1, -1, -1, -1, -1}},
             Case{"no header", kDefaultFormatPoints, kDefaultFormatRanges, false, {0, 1, -1, -1}},
             Case{"three-line ranges", "%cue", "%cue%nl%label%nl%note", false, {0, 1, 1, 1, -1}},
             Case{"placeholder in capitals", "%cue%NL%label", "%cue", false, {0, 0, 1, -1}},
             Case{"line feed in a label", "%cue %label", "%cue", false, {0, 0, 1, -1}},
         }) {
        SCOPED_TRACE(c.name);
        RenderContext context = ContextWith({});
        context.Format.FormatPoints = c.points;
        context.Format.FormatRanges = c.ranges;
        context.Format.FormatHeaderEnabled = c.header;
        cues[0].Label = std::string(c.name) == "line feed in a label" ? "In\ntro" : "Intro";
        CueTextLines lines;
        lines.Reset(cues, context);
        for (size_t line = 0; line < c.cueOfLine.size(); ++line)
            EXPECT_EQ(lines.CueAtLine(static_cast<int64_t>(line)), c.cueOfLine[line]) << "line " << line;
        EXPECT_EQ(lines.CueAtLine(lines.LineCount()), -1) << "beyond the text";
        EXPECT_EQ(lines.CueAtLine(-1), -1);
    }
}

TEST(CueTextLines, AnEmptyListIsOneEmptyLineWithoutHeaderOrFooter)
{
    const std::vector<CUEARRAY> cues;
    CueTextLines lines;
    lines.Reset(cues, ContextWith({}));
    EXPECT_EQ(lines.LineCount(), 1);
    EXPECT_EQ(lines.Line(0), "");
    EXPECT_EQ(lines.CueAtLine(0), -1);
    EXPECT_EQ(lines.WholeText(), "");
    EXPECT_EQ(lines.CueCountText(), "0 Cues loaded");
}

// Renumbering the entries behind an insertion renders nothing until their
// lines are asked for; the splice says only where the new lines went.
TEST(CueTextLines, AnInsertionNumbersTheLinesBehindItWithoutTellingThem)
{
    DISPLAYFORMAT format;
    format.FormatPoints = format.FormatRanges = "%cue) %label";
    format.FormatHeaderEnabled = format.FormatSummaryEnabled = false;
    std::vector<CUEARRAY> cues;
    for (const char* label : {"A", "B", "C"}) cues.push_back(CUEARRAY{0, 0, 0, label, "", "rgn"});
    CueTextLines lines;
    lines.Reset(cues, ContextWith(format));
    ASSERT_EQ(lines.Line(2), "3) C");
    lines.TakeChanges();
    cues.insert(cues.begin(), CUEARRAY{0, 0, 0, "New\nlabel", "", "rgn"});
    lines.Inserted(0);
    const CueTextLines::Changes changes = lines.TakeChanges();
    EXPECT_EQ(changes.splices, (std::vector<TextLineSplice>{{0, 0, 2}}));
    EXPECT_EQ(lines.Line(4), "4) C") << "a line seen before the insertion is not shown from memory";
    EXPECT_EQ(lines.FirstLineOfCue(3), 4);
}

// A list edited before anybody asked for a line is counted with the edit:
// no splice can say where lines went that were never placed.
TEST(CueTextLines, EditsBeforeTheFirstLookAreCountedWithTheList)
{
    std::vector<CUEARRAY> cues{CUEARRAY{0, 0, 0, "A", "", "rgn"}};
    CueTextLines lines;
    lines.Reset(cues, ContextWith({}));
    lines.TakeChanges();
    cues.push_back(CUEARRAY{10, 0, 0, "B\nC", "", "rgn"});
    lines.Inserted(1);
    const CueTextLines::Changes changes = lines.TakeChanges();
    EXPECT_TRUE(changes.whole);
    EXPECT_TRUE(changes.splices.empty());
    ExpectLinesOfAFullRendering(lines, cues, ContextWith({}));
}

}  // namespace
}  // namespace ms
