/*
 * Checks the whole route of a Settings object into INI text and back through SaveSettings and
 * LoadSettings. Helpers supply the expected key order and an object full of unusual values; the
 * tests then compare loaded objects, serialized text or single keys. Most loads parse fresh text,
 * so values must survive as characters and not merely in memory. The cases also separate values
 * that are taken as they stand from those restricted to a fixed set of choices, and missing keys
 * from empty ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "settings/shipped_presets.h"

namespace ms {
namespace {

// The key of every line of one section, in file order.
std::vector<std::string> KeysOfSection(const std::string& text, const std::string& section)
{
    std::vector<std::string> keys;
    bool inside = false;
    size_t start = 0;
    while (start < text.size()) {
        // Lines are expected to end in CRLF, the form Serialize writes, and the step of 2 below
        // skips that pair.
        const size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        // Each header line switches collecting on or off, by an exact, case-sensitive match. The
        // key ends at the first equals sign, so a value may contain more of them.
        if (!line.empty() && line[0] == '[') inside = line == "[" + section + "]";
        else if (inside && line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

// The order is part of the expectation, since the result is compared as a vector with the keys
// found in the file. A new setting must be added here at the position where it is saved.
std::vector<std::string> ExpectedSettingsKeys()
{
    std::vector<std::string> keys = {"MaxCues", "WaveBuffers", "WaveBufferSize", "WaveMapper", "Prefix",
                                     "UsePrefix", "DeleteDuplicateCues", "RestWinPos", "SaveOnExit",
                                     "WindowPosLeft", "WindowPosTop", "WindowWidth", "WindowHeight", "WindowState"};
    for (int i = 0; i < 7; ++i) keys.push_back("ColWidth" + std::to_string(i));
    keys.push_back("WaveformVisible");
    keys.push_back("WaveformShare");
    for (const char* key :
         {"CuePlayerAutoContinue", "CuePlayerPlayCuePoints", "CuePlayerPrePostAudition", "CuePlayerPreAuditionTime",
          "CuePlayerPostAuditionTime", "CuePlayerRollBackTime", "CuePlayerDisplayTotalTime",
          "CuePlayerDisplayRemainingTime", "CuePlayerRollBackOnReleasePause", "CueTimesIncrement", "CueTimesUnit",
          "FormatPoints", "FormatRanges", "FormatTime", "FormatSeparator", "FormatHeader", "FormatSummary",
          "FormatHeaderEnabled", "FormatSummaryEnabled", "FormatTimeLeadingDigitsHrs", "FormatTimeFractionalDigitsHrs",
          "FormatTimeLeadingDigitsMin", "FormatTimeFractionalDigitsMin", "FormatTimeLeadingDigitsSec",
          "FormatTimeFractionalDigitsSec", "FormatTimeLeadingDigitsFrm", "FormatTimeFractionalDigitsFrm",
          "FormatTimeLeadingDigitsSmp", "FormatTimeFractionalDigitsSmp", "CueSheetAbsolutePath",
          "CueSheetIncludeCDText", "CueSheetUseCueNotesAsTrackPerformer", "CueSheetIfCueNoteEmptyUseAlbumPerformer",
          "CueSheetInsertGaps", "CueSheetGapIsPreGap", "CueSheetGapTime", "CueSheetGapOnlyExceptForFirstLastTrack",
          "CueSheetGapOnly", "CueSheetGapFirst", "CueSheetAddOffset", "CueSheetOffsetTime", "CueSheetIndex0Time",
          "CueSheetIndex0", "CueSheetTextEncoding", "BurnApplPath", "BurnApplArguments"})
        keys.push_back(key);
    // Gives nine plain keys for the text font, then the same nine with the CuePlayer prefix.
    for (const std::string prefix : {"", "CuePlayer"})
        for (const char* key : {"FontName", "FontStyleBold", "FontStyleItalic", "FontStyleUnderline",
                                "FontStyleStrikeOut", "FontSize", "FontColor", "FontCharset", "BackgroundColor"})
            keys.push_back(prefix + key);
    // Slots run 1 to 9 and then 0, and the list is grouped by kind: all ten paths come before the
    // first argument key.
    for (const char* kind : {"Path", "Args", "Name"})
        for (const char* slot : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            keys.push_back(std::string("ExternalApplication") + kind + slot);
    keys.push_back("ExternalApplicationDefault");
    keys.push_back("ReadCuesOnOpen");
    keys.push_back("WebSite");
    for (int i = 1; i <= 8; ++i) keys.push_back("RecentFile" + std::to_string(i));
    return keys;
}

// Mixes changed members with defaults, among them a lone blank as separator, which would be lost
// if it were stored unquoted.
DISPLAYFORMAT Preset(const std::string& name)
{
    DISPLAYFORMAT f;
    f.FormatName = name;
    f.FormatPoints = name + " %cue";
    f.FormatSeparator = " ";
    f.FormatHeaderEnabled = false;
    f.FormatTimeFractionalDigitsSmp = 7;
    return f;
}

// Every member differs from its default; texts carry blanks, quotes and
// bytes that are not UTF-8 where the file must keep them.
Settings NonDefaultSettings()
{
    // RestWinPos is left as it is: it must stay on, because LoadSettings ignores the window bounds
    // otherwise and the round trip would fail.
    Settings s;
    s.MaxCues = 5000, s.WaveBuffers = 8, s.WaveBufferSize = 4096, s.WaveMapper = 2;
    s.Prefix = " \"JD\" ";
    s.UsePrefix = true, s.DeleteDuplicateCues = false, s.SaveOnExit = false;
    s.WindowPosLeft = 10, s.WindowPosTop = 20, s.WindowWidth = 800, s.WindowHeight = 600, s.WindowState = 2;
    s.ColWidth = {1, 2, 3, 4, 5, 6, 7};
    s.WaveformVisible = false, s.WaveformShare = 55;
    s.CuePlayerAutoContinue = true, s.CuePlayerPlayCuePoints = 3, s.CuePlayerPrePostAudition = true;
    // These times are plain texts, so a comma or a letter must come back unchanged.
    s.CuePlayerPreAuditionTime = "1.5", s.CuePlayerPostAuditionTime = "2,5", s.CuePlayerRollBackTime = "x";
    s.CuePlayerDisplayTotalTime = true, s.CuePlayerDisplayRemainingTime = true;
    s.CuePlayerRollBackOnReleasePause = true;
    s.CueTimesIncrement = 1000, s.CueTimesUnit = "Frames";
    DISPLAYFORMAT& f = s.ActiveDisplayFormat;
    // Blanks at both ends, a text that already has quotes, an empty header and raw bytes each test
    // a different way for a template to be damaged in the file.
    f.FormatPoints = "  %cue %label  ", f.FormatRanges = "\"%begin\"", f.FormatTime = "%h:%m:%s.%f";
    f.FormatSeparator = " ", f.FormatHeader = "", f.FormatSummary = "caf\xe9 %cues\xff";
    f.FormatHeaderEnabled = false, f.FormatSummaryEnabled = false;
    f.FormatTimeLeadingDigitsHrs = 3, f.FormatTimeFractionalDigitsHrs = 0, f.FormatTimeLeadingDigitsMin = 4;
    f.FormatTimeFractionalDigitsMin = 1, f.FormatTimeLeadingDigitsSec = 5, f.FormatTimeFractionalDigitsSec = 2;
    f.FormatTimeLeadingDigitsFrm = 6, f.FormatTimeFractionalDigitsFrm = 3, f.FormatTimeLeadingDigitsSmp = 7;
    f.FormatTimeFractionalDigitsSmp = 4;
    // The third name carries its own quotes, which must not be mistaken for those added on saving.
    s.DisplayFormatPresets = {Preset(" spaced name "), Preset("Second"), Preset("\"quoted\"")};
    s.CueSheet.AbsolutePath = true, s.CueSheet.IncludeCDText = false, s.CueSheet.UseCueNotesAsTrackPerformer = false;
    s.CueSheet.IfCueNoteEmptyUseAlbumPerformer = false, s.CueSheet.InsertGaps = true, s.CueSheet.GapIsPreGap = false;
    s.CueSheet.GapTime = "3", s.CueSheet.GapOnlyExceptForFirstLastTrack = true, s.CueSheet.GapOnly = false;
    s.CueSheet.GapFirst = false, s.CueSheet.AddOffset = true, s.CueSheet.OffsetTime = "-1";
    s.CueSheet.Index0Time = "5", s.CueSheet.Index0 = false;
    s.BurnApplPath = " /opt/burn it ", s.BurnApplArguments = "-v \"%s\" ";
    s.TextFont = {"DejaVu Sans", true, true, true, true, 12, 255, 0, 0x00FFFFFF};
    s.CuePlayerFont = {"Mono", true, false, true, false, 9, -2147483633, 2, 128};
    // Gives every slot different texts, so a swap between slots or between path, arguments and
    // name would show.
    for (size_t i = 0; i < s.ExternalApplications.size(); ++i)
        s.ExternalApplications[i] = {"/usr/bin/app" + std::to_string(i), "\"%s\" -" + std::to_string(i),
                                     "App &" + std::to_string(i)};
    s.ExternalApplicationDefault = 9;
    s.ReadCuesOnOpen = false;
    s.WebSite = "https://example.net/download?v=2";
    // Fewer entries than the eight RecentFile keys; the unused keys must not come back as empty
    // entries.
    s.RecentFiles = {" /music/a take.wav ", "/music/\"quoted\".clt", "/music/side b.cue"};
    return s;
}

TEST(SettingsStore, FreshStartGivesTheDefaultsAndWritesEveryKeyInOrder)
{
    Settings loaded;
    LoadSettings(IniFile(), loaded);
    Settings defaults;
    defaults.DisplayFormatPresets = ShippedPresets();  // the first start offers them
    EXPECT_EQ(loaded, defaults);

    IniFile ini;
    // Default-constructed Settings hold no presets, so this text is about the settings section
    // alone.
    SaveSettings(ini, Settings());
    const std::string text = ini.Serialize();
    EXPECT_EQ(KeysOfSection(text, "SETTINGS"), ExpectedSettingsKeys());
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(text.rfind("[SETTINGS]\r\nMaxCues=1000\r\nWaveBuffers=2\r\nWaveBufferSize=65536\r\n", 0), 0u);
    // The line breaks on both sides force whole-line matches; without them FontName=Arial would
    // also be found inside CuePlayerFontName=Arial. Empty arguments are written as a quoted pair
    // while an empty path is left bare, and the burn arguments, which contain quotes themselves,
    // get a second pair around them.
    for (const char* line : {"\r\nPrefix=\"\"\r\n", "\r\nFormatSeparator=\" - \"\r\n", "\r\nUsePrefix=0\r\n",
                             "\r\nBurnApplArguments=\"\"%s\"\"\r\n", "\r\nBackgroundColor=-2147483643\r\n",
                             "\r\nFontName=Arial\r\n", "\r\nExternalApplicationArgs0=\"\"\r\n",
                             "\r\nExternalApplicationPath0=\r\n", "\r\nCueTimesUnit=Milliseconds\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(SettingsStore, EveryNonDefaultValueSurvivesSaveAndLoad)
{
    const Settings original = NonDefaultSettings();
    IniFile ini;
    SaveSettings(ini, original);
    Settings loaded;
    // Parsing the serialized text makes quoting and number formatting part of the test, which
    // loading from the same IniFile would bypass.
    LoadSettings(IniFile::Parse(ini.Serialize()), loaded);
    EXPECT_EQ(loaded, original);

    // Saving what was loaded changes no byte.
    IniFile again = IniFile::Parse(ini.Serialize());
    SaveSettings(again, loaded);
    EXPECT_EQ(again.Serialize(), ini.Serialize());
}

TEST(SettingsStore, TemplatesTellMissingFromEmpty)
{
    // INIT stands for the default text, with or without quotes. An empty value is a real choice
    // and stays empty, and FormatPoints is absent on purpose.
    const IniFile ini = IniFile::Parse(
        "[SETTINGS]\nFormatHeader=\nFormatSummary=INIT\nFormatTime=\"INIT\"\nFormatRanges=\"\"\n"
        "FormatSeparator=\" \"\n");
    Settings s;
    // A missing key must give the built-in default, not the value the object held before loading.
    s.ActiveDisplayFormat.FormatPoints = "changed before loading";
    LoadSettings(ini, s);
    const DISPLAYFORMAT& f = s.ActiveDisplayFormat;
    EXPECT_EQ(f.FormatHeader, "");
    EXPECT_EQ(f.FormatRanges, "");
    EXPECT_EQ(f.FormatSeparator, " ");
    EXPECT_EQ(f.FormatSummary, kDefaultFormatSummary);
    EXPECT_EQ(f.FormatTime, kDefaultFormatTime);
    EXPECT_EQ(f.FormatPoints, kDefaultFormatPoints);
}

TEST(SettingsStore, ValuesFromTheFileAreTakenUnchecked)
{
    // Numbers may be out of any sensible range and still load, and 0x10 is read as hexadecimal 16.
    // 0x80000005 does not fit a positive int32_t and wraps to -2147483643, the same number a fresh
    // file gets for BackgroundColor. Only FontSize=abc, which is no number, falls back to the
    // default 10.
    const IniFile ini = IniFile::Parse(
        "[settings]\nWaveBuffers=0\nMaxCues=-3\nWaveBufferSize=0x10\nWaveMapper=-1\nBackgroundColor=0x80000005\n"
        "CuePlayerBackgroundColor=-2147483633\nFontSize=abc\n");
    Settings s;
    LoadSettings(ini, s);
    EXPECT_EQ(s.WaveBuffers, 0);
    EXPECT_EQ(s.MaxCues, -3);
    EXPECT_EQ(s.WaveBufferSize, 16);
    EXPECT_EQ(s.WaveMapper, -1);
    EXPECT_EQ(s.TextFont.BackgroundColor, kSystemColorWindow);
    EXPECT_EQ(s.CuePlayerFont.BackgroundColor, -2147483633);
    EXPECT_EQ(s.TextFont.Size, 10);
}

TEST(SettingsStore, WindowBoundsAreRestoredOnlyWhenAskedButAlwaysSaved)
{
    const std::string stored = "WindowPosLeft=100\nWindowPosTop=50\nWindowWidth=900\nWindowHeight=700\nWindowState=2\n";
    Settings off;
    LoadSettings(IniFile::Parse("[SETTINGS]\nRestWinPos=0\n" + stored), off);
    EXPECT_FALSE(off.RestWinPos);
    // Position -1, -1 and size 569 by 446 are the defaults; none of the stored bounds may leak in
    // while RestWinPos is 0.
    EXPECT_EQ(std::tie(off.WindowPosLeft, off.WindowPosTop, off.WindowWidth, off.WindowHeight, off.WindowState),
              std::make_tuple(-1, -1, 569, 446, 0));

    Settings on;
    // RestWinPos is missing here, which counts as on.
    LoadSettings(IniFile::Parse("[SETTINGS]\n" + stored), on);
    EXPECT_EQ(std::tie(on.WindowPosLeft, on.WindowPosTop, on.WindowWidth, on.WindowHeight, on.WindowState),
              std::make_tuple(100, 50, 900, 700, 2));

    // Saving ignores RestWinPos: the new width 640 replaces 900, and the default -1 replaces the
    // stored left position 100.
    off.WindowWidth = 640;
    IniFile ini = IniFile::Parse("[SETTINGS]\nRestWinPos=0\n" + stored);
    SaveSettings(ini, off);
    EXPECT_EQ(ini.ReadInteger("SETTINGS", "WindowWidth", 0), 640);
    EXPECT_EQ(ini.ReadInteger("SETTINGS", "WindowPosLeft", 0), -1);
}

TEST(SettingsStore, ChoicesAcceptOnlyTheirValues)
{
    struct Case {
        const char* line;
        int32_t playCuePoints;
        int32_t increment;
        const char* unit;
    };
    // Each row sets one key, and the other two columns must show their defaults. Hexadecimal 0x64
    // is accepted because it equals 100, and quotes around Frames are removed first. Lower-case
    // frames fails, since units are compared with case.
    const Case cases[] = {
        {"CuePlayerPlayCuePoints=2", 2, 10, "Milliseconds"},
        {"CuePlayerPlayCuePoints=3", 3, 10, "Milliseconds"},
        {"CuePlayerPlayCuePoints=0", 1, 10, "Milliseconds"},
        {"CuePlayerPlayCuePoints=4", 1, 10, "Milliseconds"},
        {"CueTimesIncrement=1000", 1, 1000, "Milliseconds"},
        {"CueTimesIncrement=0x64", 1, 100, "Milliseconds"},
        {"CueTimesIncrement=5", 1, 10, "Milliseconds"},
        {"CueTimesUnit=Samples", 1, 10, "Samples"},
        {"CueTimesUnit=\"Frames\"", 1, 10, "Frames"},
        {"CueTimesUnit=frames", 1, 10, "Milliseconds"},
        {"CueTimesUnit=Seconds", 1, 10, "Milliseconds"},
    };
    for (const auto& c : cases) {
        Settings s;
        LoadSettings(IniFile::Parse(std::string("[SETTINGS]\n") + c.line + "\n"), s);
        EXPECT_EQ(s.CuePlayerPlayCuePoints, c.playCuePoints) << c.line;
        EXPECT_EQ(s.CueTimesIncrement, c.increment) << c.line;
        EXPECT_EQ(s.CueTimesUnit, c.unit) << c.line;
    }

    // No valid choice on: the "none" value is written.
    Settings none;
    // The three fallbacks differ from those on loading in one place: an invalid
    // CuePlayerPlayCuePoints of 7 is written as 0, though reading 0 gives 1. Increment 3 becomes
    // 10 and the empty unit becomes Milliseconds.
    none.CuePlayerPlayCuePoints = 7, none.CueTimesIncrement = 3, none.CueTimesUnit = "";
    IniFile ini;
    SaveSettings(ini, none);
    EXPECT_EQ(ini.ReadString("SETTINGS", "CuePlayerPlayCuePoints", ""), "0");
    EXPECT_EQ(ini.ReadString("SETTINGS", "CueTimesIncrement", ""), "10");
    EXPECT_EQ(ini.ReadString("SETTINGS", "CueTimesUnit", ""), "Milliseconds");
}

TEST(SettingsStore, FontStyleComesOnlyFromItsOwnKeys)
{
    Settings s;
    // Flags set before the load must be cleared when their keys are absent, so Bold ends false
    // while Italic stays true through its own key. Underline and StrikeOut test the same for the
    // second font.
    s.TextFont.Bold = s.TextFont.Italic = true;
    s.CuePlayerFont.Underline = true;
    LoadSettings(IniFile::Parse("[SETTINGS]\nFontStyleItalic=1\nCuePlayerFontStyleStrikeOut=1\n"), s);
    EXPECT_FALSE(s.TextFont.Bold);
    EXPECT_TRUE(s.TextFont.Italic);
    EXPECT_FALSE(s.CuePlayerFont.Underline);
    EXPECT_TRUE(s.CuePlayerFont.StrikeOut);
}

TEST(SettingsStore, OtherSectionsAndKeysOfTheFileSurviveASave)
{
    IniFile ini = IniFile::Parse("[Mine]\nA=1\n[SETTINGS]\nCustom=keep\nMaxCues=7\n");
    SaveSettings(ini, Settings());
    const std::string text = ini.Serialize();
    // Known keys are updated where they stand, so MaxCues changes from 7 to 1000 behind the
    // foreign key, and the [Mine] section stays in front. Keys not yet present follow.
    EXPECT_EQ(text.rfind("[Mine]\r\nA=1\r\n[SETTINGS]\r\nCustom=keep\r\nMaxCues=1000\r\n", 0), 0u);
    // The one extra key is Custom.
    EXPECT_EQ(KeysOfSection(text, "SETTINGS").size(), ExpectedSettingsKeys().size() + 1);
}

}  // namespace
}  // namespace ms
