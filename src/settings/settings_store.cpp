/*
 * Moves the preferences between a Settings object and the SETTINGS section of an IniFile. Each
 * Bind template names a group of keys once and is run with a KeyReader to load or a KeyWriter to
 * save, so both directions share the same key names, value kinds and fallbacks. On saving, the
 * order of the calls and of the lines inside each template is also the order in which the keys are
 * written. Presets and recent files go through load and save functions of their own, because their
 * number varies.
 */
#include "settings/settings_store.h"

#include <string>

#include "settings/key_binders.h"
#include "settings/shipped_presets.h"

namespace ms {
namespace {

// The reader is given a Settings it can change and the writer a const one; S is deduced as either,
// which lets one list serve both.
template <class B, class S>
void BindStartAndProgramKeys(const B& b, S& s)
{
    b.Integer("MaxCues", s.MaxCues);
    b.Integer("WaveBuffers", s.WaveBuffers);
    b.Integer("WaveBufferSize", s.WaveBufferSize);
    b.Integer("WaveMapper", s.WaveMapper);
    // Quoted like the recent file names below, so a blank at the end of the prefix is kept.
    b.QuotedText("Prefix", s.Prefix);
    b.Boolean("UsePrefix", s.UsePrefix);
    b.Boolean("DeleteDuplicateCues", s.DeleteDuplicateCues);
    // LoadSettings tests this field right after this group to decide about the window's bounds.
    // Moved to a later group, the key would be read too late and the test would see the value held
    // before the load.
    b.Boolean("RestWinPos", s.RestWinPos);
    b.Boolean("SaveOnExit", s.SaveOnExit);
}

// A group of its own because loading may skip it while saving runs it unconditionally.
template <class B, class S>
void BindWindowBounds(const B& b, S& s)
{
    b.Integer("WindowPosLeft", s.WindowPosLeft);
    b.Integer("WindowPosTop", s.WindowPosTop);
    b.Integer("WindowWidth", s.WindowWidth);
    b.Integer("WindowHeight", s.WindowHeight);
    b.Integer("WindowState", s.WindowState);
}

template <class B, class S>
void BindColumnAndPlayerKeys(const B& b, S& s)
{
    // Numbered from 0 (ColWidth0, ColWidth1, ...), unlike the recent files, which start at 1. The
    // size of the array alone decides how many keys there are.
    for (size_t column = 0; column < s.ColWidth.size(); ++column)
        b.Integer("ColWidth" + std::to_string(column), s.ColWidth[column]);
    b.Boolean("WaveformVisible", s.WaveformVisible);
    b.Integer("WaveformShare", s.WaveformShare);
    b.Boolean("CuePlayerAutoContinue", s.CuePlayerAutoContinue);
    // The last argument, 0, is not one of the listed values, whereas the increment and the unit
    // below name a listed one.
    b.Choice("CuePlayerPlayCuePoints", s.CuePlayerPlayCuePoints, {1, 2, 3}, 0);
    b.Boolean("CuePlayerPrePostAudition", s.CuePlayerPrePostAudition);
    // The three times pass through as text; nothing here parses them or checks their range.
    b.Text("CuePlayerPreAuditionTime", s.CuePlayerPreAuditionTime);
    b.Text("CuePlayerPostAuditionTime", s.CuePlayerPostAuditionTime);
    b.Text("CuePlayerRollBackTime", s.CuePlayerRollBackTime);
    b.Boolean("CuePlayerDisplayTotalTime", s.CuePlayerDisplayTotalTime);
    b.Boolean("CuePlayerDisplayRemainingTime", s.CuePlayerDisplayRemainingTime);
    b.Boolean("CuePlayerRollBackOnReleasePause", s.CuePlayerRollBackOnReleasePause);
    b.Choice("CueTimesIncrement", s.CueTimesIncrement, {1, 10, 100, 1000}, 10);
    b.Choice("CueTimesUnit", s.CueTimesUnit, {"Samples", "Milliseconds", "Frames"}, "Milliseconds");
}

template <class B, class S>
void BindCueSheetAndBurnKeys(const B& b, S& s)
{
    b.Boolean("CueSheetAbsolutePath", s.CueSheet.AbsolutePath);
    b.Boolean("CueSheetIncludeCDText", s.CueSheet.IncludeCDText);
    b.Boolean("CueSheetUseCueNotesAsTrackPerformer", s.CueSheet.UseCueNotesAsTrackPerformer);
    b.Boolean("CueSheetIfCueNoteEmptyUseAlbumPerformer", s.CueSheet.IfCueNoteEmptyUseAlbumPerformer);
    b.Boolean("CueSheetInsertGaps", s.CueSheet.InsertGaps);
    b.Boolean("CueSheetGapIsPreGap", s.CueSheet.GapIsPreGap);
    b.Text("CueSheetGapTime", s.CueSheet.GapTime);
    b.Boolean("CueSheetGapOnlyExceptForFirstLastTrack", s.CueSheet.GapOnlyExceptForFirstLastTrack);
    b.Boolean("CueSheetGapOnly", s.CueSheet.GapOnly);
    b.Boolean("CueSheetGapFirst", s.CueSheet.GapFirst);
    b.Boolean("CueSheetAddOffset", s.CueSheet.AddOffset);
    b.Text("CueSheetOffsetTime", s.CueSheet.OffsetTime);
    b.Text("CueSheetIndex0Time", s.CueSheet.Index0Time);
    b.Boolean("CueSheetIndex0", s.CueSheet.Index0);
    b.Choice("CueSheetTextEncoding", s.CueSheet.TextEncoding, {kCueSheetEncodingUtf8, kCueSheetEncodingLatin1},
             kCueSheetEncodingUtf8);
    b.QuotedText("BurnApplPath", s.BurnApplPath);
    b.QuotedText("BurnApplArguments", s.BurnApplArguments);
}

// `prefix` is "" for the text view's font and "CuePlayer" for the panel's.
template <class B, class F>
void BindFontKeys(const B& b, const std::string& prefix, F& f)
{
    // The prefix goes in front of each key name: "CuePlayer" turns FontSize into
    // CuePlayerFontSize. Two fonts can therefore share the section as long as their prefixes
    // differ.
    b.Text(prefix + "FontName", f.Name);
    b.Boolean(prefix + "FontStyleBold", f.Bold);
    b.Boolean(prefix + "FontStyleItalic", f.Italic);
    b.Boolean(prefix + "FontStyleUnderline", f.Underline);
    b.Boolean(prefix + "FontStyleStrikeOut", f.StrikeOut);
    b.Integer(prefix + "FontSize", f.Size);
    b.Integer(prefix + "FontColor", f.Color);
    b.Integer(prefix + "FontCharset", f.Charset);
    b.Integer(prefix + "BackgroundColor", f.BackgroundColor);
}

// Slots are stored at indices 0..9 and named 1..9, 0 in the file.
template <class B, class S>
void BindExternalApplicationKeys(const B& b, S& s)
{
    // Index 0 gives the digit 1, index 8 gives 9, and index 9 gives (9 + 1) % 10 = 0.
    auto slotKey = [](const char* kind, size_t index) { return kind + std::to_string((index + 1) % 10); };
    // Three passes rather than one, so the file lists all paths, then all arguments, then all
    // names. Merging the loops would change the order in which the keys are written.
    for (size_t i = 0; i < s.ExternalApplications.size(); ++i)
        b.Text(slotKey("ExternalApplicationPath", i), s.ExternalApplications[i].Path);
    for (size_t i = 0; i < s.ExternalApplications.size(); ++i)
        b.QuotedText(slotKey("ExternalApplicationArgs", i), s.ExternalApplications[i].Args);
    for (size_t i = 0; i < s.ExternalApplications.size(); ++i)
        b.Text(slotKey("ExternalApplicationName", i), s.ExternalApplications[i].Name);
    b.Integer("ExternalApplicationDefault", s.ExternalApplicationDefault);
}

// The recent files are kept as RecentFile1..8; an empty key ends the list.
void LoadRecentFiles(const IniFile& ini, std::vector<std::string>& files)
{
    // The list is replaced, not merged: unlike the plain keys, a missing entry does not keep what
    // the settings held.
    files.clear();
    for (size_t i = 1; i <= kRecentFilesMax; ++i) {
        // A missing key and an empty one look the same here, and both stop the loop. With
        // RecentFile1 and RecentFile3 present but no RecentFile2, just the first is loaded.
        std::string name = ini.ReadString(kSettingsSection, "RecentFile" + std::to_string(i), "");
        if (name.empty()) break;
        files.push_back(std::move(name));
    }
}

// In quotes, so blanks at either end of a name survive.
void SaveRecentFiles(const KeyWriter& writer, const std::vector<std::string>& files)
{
    // Runs through all the keys even when the list is shorter, so that names left from a longer
    // list are overwritten with empty text. Names past kRecentFilesMax are not written.
    for (size_t i = 0; i < kRecentFilesMax; ++i)
        writer.QuotedText("RecentFile" + std::to_string(i + 1), i < files.size() ? files[i] : std::string());
}

template <class B, class S>
void BindOpeningKeys(const B& b, S& s)
{
    b.Boolean("ReadCuesOnOpen", s.ReadCuesOnOpen);
    b.Text("WebSite", s.WebSite);
}

// A font's style is built up from nothing by its own four keys.
void ClearStyle(FontSetting& font)
{
    font.Bold = font.Italic = font.Underline = font.StrikeOut = false;
}

}  // namespace

void LoadSettings(const IniFile& ini, Settings& settings)
{
    const KeyReader reader(ini, kSettingsSection);
    BindStartAndProgramKeys(reader, settings);
    // When skipped, the bounds in `settings` keep the values they had before the call.
    if (settings.RestWinPos) BindWindowBounds(reader, settings);
    BindColumnAndPlayerKeys(reader, settings);
    BindDisplayFormatKeys(reader, settings.ActiveDisplayFormat);
    // Has to run before the first-start test, which looks at the list as the file gave it. The
    // presets take `ini` itself because the reader is tied to the SETTINGS section.
    LoadPresets(ini, settings.DisplayFormatPresets);
    // A file we never wrote: the first start, which offers the shipped
    // presets (written with the rest, so deleting them lasts).
    if (settings.DisplayFormatPresets.empty() && !ini.SectionExists(kSettingsSection))
        settings.DisplayFormatPresets = ShippedPresets();
    BindCueSheetAndBurnKeys(reader, settings);
    // A missing key keeps the field's present value, so without this a style that was already on
    // would survive a file that does not mention it. Each font is cleared just before its own keys
    // are read.
    ClearStyle(settings.TextFont);
    BindFontKeys(reader, "", settings.TextFont);
    ClearStyle(settings.CuePlayerFont);
    BindFontKeys(reader, "CuePlayer", settings.CuePlayerFont);
    BindExternalApplicationKeys(reader, settings);
    BindOpeningKeys(reader, settings);
    LoadRecentFiles(ini, settings.RecentFiles);
}

void SaveSettings(IniFile& ini, const Settings& settings)
{
    const KeyWriter writer(ini, kSettingsSection);
    BindStartAndProgramKeys(writer, settings);
    // Always written, whether or not they are restored at the next start.
    BindWindowBounds(writer, settings);
    BindColumnAndPlayerKeys(writer, settings);
    // Written a second time by tradition; it lands on the first in place.
    writer.QuotedText("Prefix", settings.Prefix);
    BindDisplayFormatKeys(writer, settings.ActiveDisplayFormat);
    // Goes to sections of its own; the writer stays tied to SETTINGS, so the groups after this
    // call still land there.
    SavePresets(ini, settings.DisplayFormatPresets);
    BindCueSheetAndBurnKeys(writer, settings);
    BindFontKeys(writer, "", settings.TextFont);
    BindFontKeys(writer, "CuePlayer", settings.CuePlayerFont);
    BindExternalApplicationKeys(writer, settings);
    BindOpeningKeys(writer, settings);
    SaveRecentFiles(writer, settings.RecentFiles);
}

}  // namespace ms
