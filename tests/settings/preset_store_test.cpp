/*
 * Checks how display presets travel between a vector of DISPLAYFORMAT and the numbered
 * DISPLAYFORMAT sections of an IniFile. LoadPresets is fed hand-written text, while SavePresets is
 * judged by its serialized bytes, by which sections remain, and by parsing that text again.
 * Together the tests pin down section numbers 0 to 99, saving as consecutive numbers from zero,
 * and a vector that is replaced on load. The last test goes through SaveSettings to fix where the
 * preset sections land in a new file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace ms {
namespace {

std::vector<std::string> Names(const std::vector<DISPLAYFORMAT>& presets)
{
    std::vector<std::string> names;
    for (const auto& p : presets) names.push_back(p.FormatName);
    return names;
}

// Leaves every member but the name at its default, so comparing with a loaded preset also proves
// that missing keys were filled with defaults.
DISPLAYFORMAT Named(const std::string& name)
{
    DISPLAYFORMAT f;
    f.FormatName = name;
    return f;
}

TEST(Presets, LoadClosesGapsSkipsNamelessSectionsAndFillsDefaults)
{
    // Sections are out of numeric order on purpose: 99 comes first in the text but must load last.
    // Number 3 lacks a name and 4 has an empty one, so both are dropped; 100 is out of range and
    // 07 is not accepted as 7. The lower-case displayformat5 still counts.
    const IniFile ini = IniFile::Parse(
        "[DISPLAYFORMAT99]\nFormatName=Last\n"
        "[DISPLAYFORMAT0]\nFormatName=\"First\"\nFormatSeparator=\" \"\nFormatHeader=\nFormatTimeLeadingDigitsSec=4\n"
        "[DISPLAYFORMAT3]\nFormatPoints=no name, skipped\n"
        "[DISPLAYFORMAT4]\nFormatName=\n"
        "[displayformat5]\nFormatName=Middle\nFormatSummaryEnabled=0\n"
        "[DISPLAYFORMAT100]\nFormatName=Beyond the range\n"
        "[DISPLAYFORMAT07]\nFormatName=Not a section number\n");
    // The stale entry must vanish, which shows that loading replaces the vector instead of
    // appending to it.
    std::vector<DISPLAYFORMAT> presets = {Named("stale")};
    LoadPresets(ini, presets);
    ASSERT_EQ(Names(presets), (std::vector<std::string>{"First", "Middle", "Last"}));

    DISPLAYFORMAT first = Named("First");
    first.FormatSeparator = " ";
    // An empty FormatHeader in the file stays empty; only an absent key gets the default.
    first.FormatHeader = "";
    first.FormatTimeLeadingDigitsSec = 4;
    EXPECT_EQ(presets[0], first);
    DISPLAYFORMAT middle = Named("Middle");
    middle.FormatSummaryEnabled = false;
    EXPECT_EQ(presets[1], middle);
    EXPECT_EQ(presets[2], Named("Last"));
}

TEST(Presets, SaveWritesQuotedTextsAndNumbersSectionsFromZero)
{
    // The blanks around x would be lost without the quotes that saving puts around texts.
    DISPLAYFORMAT spaced = Named(" x ");
    spaced.FormatSeparator = " ";
    IniFile ini;
    SavePresets(ini, {spaced});
    EXPECT_EQ(ini.Serialize(),
              "[DISPLAYFORMAT0]\r\n"
              "FormatName=\" x \"\r\n"
              "FormatPoints=\"%cue) %type: %begin %note%sep%label\"\r\n"
              "FormatRanges=\"%cue) %type: %begin - %end %note%sep%label (%length)\"\r\n"
              "FormatTime=\"%m:%s\"\r\n"
              "FormatSeparator=\" \"\r\n"
              "FormatHeader=\"File: %file%nl\"\r\n"
              "FormatSummary=\"" + std::string(kDefaultFormatSummary) + "\"\r\n"
              "FormatHeaderEnabled=1\r\n"
              "FormatSummaryEnabled=1\r\n"
              "FormatTimeLeadingDigitsHrs=1\r\n"
              "FormatTimeFractionalDigitsHrs=10\r\n"
              "FormatTimeLeadingDigitsMin=1\r\n"
              "FormatTimeFractionalDigitsMin=4\r\n"
              "FormatTimeLeadingDigitsSec=2\r\n"
              "FormatTimeFractionalDigitsSec=3\r\n"
              "FormatTimeLeadingDigitsFrm=2\r\n"
              "FormatTimeFractionalDigitsFrm=0\r\n"
              "FormatTimeLeadingDigitsSmp=1\r\n"
              "FormatTimeFractionalDigitsSmp=0\r\n");
    std::vector<DISPLAYFORMAT> loaded;
    LoadPresets(IniFile::Parse(ini.Serialize()), loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], spaced);
}

TEST(Presets, SaveAfterDeletingLeavesNoStaleSection)
{
    IniFile ini = IniFile::Parse(
        "[DISPLAYFORMAT0]\nFormatName=A\n[DISPLAYFORMAT1]\nFormatName=B\n[DISPLAYFORMAT2]\nFormatName=C\n"
        "[DISPLAYFORMAT7]\nFormatPoints=nameless leftover\n[DISPLAYFORMAT99]\nFormatName=Z\n"
        "[DISPLAYFORMAT100]\nFormatName=not ours\n[Other]\nKey=kept\n");
    SavePresets(ini, {Named("B")});

    EXPECT_EQ(ini.ReadString("DISPLAYFORMAT0", "FormatName", ""), "B");
    // Old sections 1, 2, 7 and 99 must all go, even the nameless one, or a later load could bring
    // deleted presets back. DISPLAYFORMAT100 lies outside the range and is left alone.
    for (int n = 1; n < 100; ++n) EXPECT_FALSE(ini.SectionExists("DISPLAYFORMAT" + std::to_string(n))) << n;
    EXPECT_TRUE(ini.SectionExists("DISPLAYFORMAT100"));
    EXPECT_EQ(ini.ReadString("Other", "Key", ""), "kept");

    std::vector<DISPLAYFORMAT> loaded;
    LoadPresets(IniFile::Parse(ini.Serialize()), loaded);
    EXPECT_EQ(Names(loaded), std::vector<std::string>{"B"});
}

TEST(Presets, AtMostAHundredAreStoredAndLoaded)
{
    std::vector<DISPLAYFORMAT> many;
    // Makes P0 to P100, one more than fits; P100 is dropped and P99 becomes the last one loaded.
    for (int i = 0; i < 101; ++i) many.push_back(Named("P" + std::to_string(i)));
    IniFile ini;
    SavePresets(ini, many);
    EXPECT_FALSE(ini.SectionExists("DISPLAYFORMAT100"));
    std::vector<DISPLAYFORMAT> loaded;
    LoadPresets(IniFile::Parse(ini.Serialize()), loaded);
    ASSERT_EQ(loaded.size(), 100u);
    EXPECT_EQ(loaded.back().FormatName, "P99");
}

TEST(Presets, SectionsFollowTheSettingsSectionInAFreshFile)
{
    Settings s;
    s.DisplayFormatPresets = {Named("One"), Named("Two")};
    IniFile ini;
    SaveSettings(ini, s);
    const std::string text = ini.Serialize();
    const size_t settings = text.find("[SETTINGS]");
    const size_t lastSettingsKey = text.find("ExternalApplicationDefault=");
    const size_t first = text.find("[DISPLAYFORMAT0]");
    const size_t second = text.find("[DISPLAYFORMAT1]");
    EXPECT_EQ(settings, 0u);
    // ExternalApplicationDefault stands near the end of the settings keys, so finding it before
    // the first preset shows that the sections do not interleave.
    EXPECT_LT(lastSettingsKey, first);
    EXPECT_LT(first, second);
    EXPECT_NE(second, std::string::npos);
}

}  // namespace
}  // namespace ms
