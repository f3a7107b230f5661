// The presets a first start offers: only then, and each renders the text the
// program it is named after reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cue_render.h"
#include "settings/settings_store.h"

namespace ms {
namespace {

constexpr int32_t kRate = 44100;

// A length of 0 makes a point, anything longer a range. Positions are counted in samples.
CUEARRAY Cue(int32_t begin, int32_t length, std::string label)
{
    CUEARRAY cue;
    cue.Begin = begin;
    cue.Length = length;
    cue.Label = std::move(label);
    cue.Type = "rgn";
    return cue;
}

std::vector<std::string> Names(const std::vector<DISPLAYFORMAT>& presets)
{
    std::vector<std::string> names;
    for (const DISPLAYFORMAT& preset : presets) names.push_back(preset.FormatName);
    return names;
}

TEST(ShippedPresets, OfferedOnlyWhenNoSettingsWereWritten)
{
    // The order counts too, because the names are compared as a vector.
    const std::vector<std::string> shipped{"Audacity labels", "Chapters for a video description", "Timecode list",
                                           "CSV"};
    struct Case {
        const char* file;
        std::vector<std::string> expected;
    };
    // Either kind of section is enough to suppress the offer: the last case has a preset but no
    // settings section. A comment alone does not count as written settings.
    const Case cases[] = {
        {"", shipped},
        {"; a comment, no settings yet\r\n", shipped},
        {"[SETTINGS]\r\nMaxCues=1000\r\n", {}},  // the person deleted them all
        {"[DISPLAYFORMAT0]\r\nFormatName=\"Mine\"\r\n", {"Mine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Settings settings;
        LoadSettings(IniFile::Parse(c.file), settings);
        EXPECT_EQ(Names(settings.DisplayFormatPresets), c.expected);
    }

    // Written once, they are read back as the person's own.
    Settings first;
    // The first load has no sections and gets the shipped presets; after the save, the second load
    // finds them as ordinary sections, so they must not be added twice.
    LoadSettings(IniFile::Parse(""), first);
    IniFile written;
    SaveSettings(written, first);
    Settings next;
    LoadSettings(IniFile::Parse(written.Serialize()), next);
    EXPECT_EQ(next.DisplayFormatPresets, first.DisplayFormatPresets);
}

TEST(ShippedPresets, RenderWhatTheirNamesPromise)
{
    // A point at 1.5 s and a range from 61.25 s to 3725.52 s.
    const std::vector<CUEARRAY> cues{Cue(66150, 0, "Intro"), Cue(2701125, 161594307, "Verse")};
    struct Case {
        const char* name;
        const char* text;
    };
    // At 44100 samples a second, 66150 is 1.5 s, 2701125 is 61.25 s, and the length 161594307 is
    // 3664.27 s, ending at 3725.52 s. Whole seconds are rounded, so 1.5 becomes 0:02 and 61.25
    // becomes 1:01. Timecode counts 75 frames a second: half a second is 37.5 frames, shown as 38,
    // and a quarter is 18.75, shown as 19. For the point, the label format repeats the begin as
    // the end, while CSV leaves End and Length empty.
    const Case cases[] = {
        {"Audacity labels", "1.500000\t1.500000\tIntro\n61.250000\t3725.520000\tVerse\n"},
        {"Chapters for a video description", "0:02 Intro\n1:01 Verse\n"},
        {"Timecode list", "00:00:01:38\tIntro\n00:01:01:19\t01:02:05:39\tVerse\n"},
        {"CSV", "Cue,Type,Begin,End,Length,Label,Note\n1,Basic,1.500,,,\"Intro\",\"\"\n"
                "2,Basic,61.250,3725.520,3664.270,\"Verse\",\"\"\n"},
    };
    Settings settings;
    LoadSettings(IniFile::Parse(""), settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderContext context;
        context.ListSampleRate = context.SampleRateR = kRate;
        for (const DISPLAYFORMAT& preset : settings.DisplayFormatPresets)
            if (preset.FormatName == c.name) context.Format = preset;
        // Stops the test if no shipped preset has this name, before a default format could be
        // rendered instead.
        ASSERT_EQ(context.Format.FormatName, c.name);
        EXPECT_EQ(RenderCueList(cues, context).Text, c.text);
    }
}

}  // namespace
}  // namespace ms
