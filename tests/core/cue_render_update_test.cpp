/*
 * Checks that updating a rendering after a few edits gives the same result as rendering the whole
 * list again. The list is edited first and each edit is then recorded in a RenderedCueEdits;
 * CanUpdateRendering decides whether the old rendering can be built on, and UpdateRendering
 * returns the new rendering with the line replacements that turn the old text into the new one.
 * The tests replay those replacements on the old lines, compare them with exact expectations for
 * small edits, and go through the changes that call for a full rendering.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/cue_render.h"
#include "core/cue_render_update.h"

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
// the cues and counts them in header and footer; one numbers nothing; one
// brings in line feeds and counts in the header; one shows only labels
// with header and footer off.
std::vector<DISPLAYFORMAT> Formats()
{
    // The first format keeps the defaults. "[%CUE]" in the third checks that a number is noticed
    // in capitals too, and the second's footer shows only the time, so it can stay the same when
    // the number of cues changes.
    std::vector<DISPLAYFORMAT> formats(4);
    formats[1].FormatPoints = "%type %begin %label";
    formats[1].FormatRanges = "%type %begin-%end %label%sep%note";
    formats[1].FormatSummary = "%nlTotal: %time";
    formats[2].FormatPoints = "[%CUE]%nl%label";
    formats[2].FormatRanges = "[Cue %cue of a range]%nl%note%nl%length";
    formats[2].FormatHeader = "%cues cues, %ranges ranges%nl";
    formats[3].FormatPoints = formats[3].FormatRanges = "%label";
    formats[3].FormatHeaderEnabled = formats[3].FormatSummaryEnabled = false;
    return formats;
}

// Labels and notes with line feeds and placeholders make entries of
// different line counts and take the slow replacement path.
CUEARRAY RandomCue(std::mt19937& random)
{
    // A "%cue" inside a label stays as text, because the number is put in before the label; such
    // an entry does not change when the cue moves to another position.
    static const std::vector<std::string> texts{"", "Intro", "two\nlines", "%note in a label", "Ünïcode", "%cue"};
    CUEARRAY cue;
    cue.Begin = static_cast<int32_t>(random() % 5'000'000);
    // About a third of the cues are points, so both templates of a format are used.
    cue.Length = random() % 3 == 0 ? 0 : static_cast<int32_t>(random() % 200'000);
    cue.Label = texts[random() % texts.size()];
    cue.Note = texts[random() % texts.size()];
    cue.Type = random() % 2 == 0 ? "rgn" : "trak";
    return cue;
}

// Lines as a text view holds them; the line feed that ends the text opens
// one more, empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Added even when nothing is left: "a\n" gives "a" and an empty line, and an empty text gives
    // one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

// Plays one replacement the way a text view would: takes out RemovedLines lines at FirstLine and
// puts the inserted ones in their place. Either part may be empty, which makes it a pure insertion
// or a pure deletion.
void Apply(std::vector<std::string>& lines, const TextReplacement& replacement)
{
    std::vector<std::string> inserted = Lines(replacement.Inserted);
    // The last element is empty only if the inserted text is empty or ends in a line feed. It
    // stands for no line of its own and is dropped.
    ASSERT_EQ(inserted.back(), "") << "a replacement holds whole lines";
    inserted.pop_back();
    // Must hold before the iterators are formed, or they would run past the end of the vector.
    ASSERT_LE(replacement.FirstLine + replacement.RemovedLines, static_cast<int64_t>(lines.size()));
    const auto first = lines.begin() + replacement.FirstLine;
    lines.erase(first, first + replacement.RemovedLines);
    // The position is worked out anew, because erase has made the iterator `first` invalid.
    lines.insert(lines.begin() + replacement.FirstLine, inserted.begin(), inserted.end());
}

void ExpectSameRendering(const CueListRendering& updated, const CueListRendering& full)
{
    ASSERT_EQ(updated.Text, full.Text);
    // The figures kept beside the text must match as well, since the updated rendering is what the
    // next update starts from.
    EXPECT_EQ(updated.EntryStarts, full.EntryStarts);
    EXPECT_EQ(updated.EntryLines, full.EntryLines);
    EXPECT_EQ(updated.LineCount, full.LineCount);
    EXPECT_EQ(updated.CueCountText, full.CueCountText);
    EXPECT_EQ(updated.Totals.RangeFrames, full.Totals.RangeFrames);
}

// One to three edits of any kind at random places, as happen between two
// renderings (an add that also moves the cue, steps before a field is left).
void EditAtRandom(std::vector<CUEARRAY>& cues, RenderedCueEdits& edits, std::mt19937& random)
{
    const int count = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < count; ++i) {
        // Read again for each edit, because the edit before may have changed the size; recorded
        // positions refer to the list as it is at that moment.
        const auto size = static_cast<int32_t>(cues.size());
        const int kind = static_cast<int>(random() % 3);
        // A list of one cue only grows, so it never becomes empty, a case that cannot be updated
        // and has its own test below.
        if (kind == 0 || size <= 1) {
            // The size itself is a valid position here and appends the cue.
            const auto at = static_cast<int32_t>(random() % static_cast<uint32_t>(size + 1));
            cues.insert(cues.begin() + at, RandomCue(random));
            edits.Inserted(at);
        } else if (kind == 1) {
            const auto at = static_cast<int32_t>(random() % static_cast<uint32_t>(size));
            cues.erase(cues.begin() + at);
            edits.Removed(at);
        } else {
            const auto at = static_cast<int32_t>(random() % static_cast<uint32_t>(size));
            cues[static_cast<size_t>(at)] = RandomCue(random);
            edits.Changed(at);
        }
    }
}

TEST(UpdateRendering, RandomEditsGiveTheTextOfAFullRenderingAndTheLinesToReplace)
{
    // The cues and edits draw straight from the generator without a library distribution, so the
    // fixed seed gives the same rounds everywhere.
    std::mt19937 random(20261215);
    for (const DISPLAYFORMAT& format : Formats()) {
        const RenderContext context = ContextWith(format);
        std::vector<CUEARRAY> cues;
        for (int i = 0; i < 40; ++i) cues.push_back(RandomCue(random));
        CueListRendering rendering = RenderCueList(cues, context);
        for (int round = 0; round < 300; ++round) {
            // Starts empty in each round, as it describes only the changes since the last
            // rendering.
            RenderedCueEdits edits;
            EditAtRandom(cues, edits, random);
            ASSERT_TRUE(CanUpdateRendering(rendering, cues, context, edits));
            // Takes the old rendering together with the list as it is after the edits.
            UpdatedRendering updated = UpdateRendering(rendering, cues, edits);
            const CueListRendering full = RenderCueList(cues, context);
            SCOPED_TRACE("format " + format.FormatPoints + ", round " + std::to_string(round));
            ExpectSameRendering(updated.Rendering, full);

            std::vector<std::string> lines = Lines(rendering.Text);
            // The first replacement has none before it to stay above, so the limit starts at the
            // highest value.
            int64_t above = std::numeric_limits<int64_t>::max();
            for (const TextReplacement& replacement : updated.Replacements) {
                // Replacements run from the bottom up without overlapping. Line numbers refer to
                // the old text, so one made further up first would shift the lines of those still
                // to come.
                EXPECT_LE(replacement.FirstLine + replacement.RemovedLines, above) << "from the end to the start";
                above = replacement.FirstLine;
                Apply(lines, replacement);
            }
            EXPECT_EQ(lines, Lines(full.Text));
            // The next round builds on this updated rendering, not on the full one, so a small
            // error in its figures would surface in a later round.
            rendering = std::move(updated.Rendering);
        }
    }
}

// A label edit leaves every other entry alone; an insertion renders the
// cues behind it again only when the entries show numbers.
TEST(UpdateRendering, ReplacesOnlyWhatTheEditChanged)
{
    DISPLAYFORMAT unnumbered;
    unnumbered.FormatPoints = unnumbered.FormatRanges = "%label";
    unnumbered.FormatHeaderEnabled = false;
    unnumbered.FormatSummary = "%cues cues";
    struct Case {
        const char* name;
        DISPLAYFORMAT format;
        bool insert;
        std::vector<TextReplacement> expected;
    };
    const std::vector<Case> cases{
        {"label edit, numbered", DISPLAYFORMAT{}, false, {{4, 1, "3) Basic: 0:00.000 Renamed\n"}}},
        {"insert, numbered",
         DISPLAYFORMAT{},
         true,
         {{7, 4, "\nCue ranges:\t0\t|  CD title:\tAlbum\nCue points:\t6\t|  Performer:\tArtist\nCues total:\t6\t|  "
                 "Total time:\t0:00.000\n"},
          {4, 3, "3) Basic: 0:00.000 Renamed\n4) Basic: 0:00.000 C\n5) Basic: 0:00.000 D\n6) Basic: 0:00.000 E\n"}}},
        {"insert, unnumbered", unnumbered, true, {{5, 1, "6 cues\n"}, {2, 0, "Renamed\n"}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const RenderContext context = ContextWith(each.format);
        std::vector<CUEARRAY> cues;
        // All cues are points at 0, so the total time stays 0:00.000 and only the counts change
        // the footer.
        for (const char* label : {"A", "B", "C", "D", "E"}) cues.push_back(CUEARRAY{0, 0, 0, label, "", "rgn"});
        const CueListRendering before = RenderCueList(cues, context);
        RenderedCueEdits edits;
        if (each.insert) {
            cues.insert(cues.begin() + 2, CUEARRAY{0, 0, 0, "Renamed", "", "rgn"});
            edits.Inserted(2);
        } else {
            cues[2].Label = "Renamed";
            edits.Changed(2);
        }
        const UpdatedRendering updated = UpdateRendering(before, cues, edits);
        EXPECT_EQ(updated.Replacements, each.expected);
    }
}

TEST(CanUpdateRendering, StartsAfreshWhereNoStretchDescribesTheChange)
{
    const RenderContext context = ContextWith({});
    std::vector<CUEARRAY> cues{CUEARRAY{0, 0, 0, "A", "", "rgn"}, CUEARRAY{10, 0, 0, "B", "", "rgn"}};
    const CueListRendering rendering = RenderCueList(cues, context);
    RenderedCueEdits changed;
    changed.Changed(1);
    RenderedCueEdits whole;
    whole.Changed(1);
    // Outweighs the single change recorded before it.
    whole.WholeList();
    RenderContext otherRate = context;
    // Another rate changes the times shown for cues that were not edited.
    otherRate.ListSampleRate = 48000;
    RenderedCueEdits removedBoth;
    // The last cue goes first, so position 0 is still right for the second removal.
    removedBoth.Removed(1);
    removedBoth.Removed(0);
    RenderedCueEdits miscounted;
    // One insertion into two cues would make three, but the list passed below still holds two.
    miscounted.Inserted(0);

    EXPECT_TRUE(CanUpdateRendering(rendering, cues, context, changed));
    EXPECT_FALSE(CanUpdateRendering(rendering, cues, context, whole));
    EXPECT_FALSE(CanUpdateRendering(rendering, cues, otherRate, changed));
    EXPECT_FALSE(CanUpdateRendering(rendering, {}, context, removedBoth)) << "an empty list shows no footer";
    // A rendering of an empty list has no header or footer to build on.
    EXPECT_FALSE(CanUpdateRendering(RenderCueList({}, context), cues, context, changed));
    EXPECT_FALSE(CanUpdateRendering(rendering, cues, context, miscounted)) << "the edits do not add up to the list";
}

}  // namespace
}  // namespace ms
