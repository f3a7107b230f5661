/*
 * Checks how a cue list is written out as a CD cue sheet and read back, by running the commands
 * against a fake user interface and a temporary folder. A test typically fills the shared state
 * (list, audio file name, album texts, options), queues the answers for dialogs and message boxes,
 * runs a save or a load, and compares sheet bytes, state, status line and recorded dialogs.
 * Answers must be queued before the command runs, because it asks while it runs. The state's audio
 * file name links the steps: a quiet save derives both the sheet's path and its FILE line from it,
 * and a load without errors sets it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/cue_sheet_commands.h"
#include "core/album_texts.h"
#include "commands_fixture.h"
#include "fake_ui.h"
#include "temp_folder.h"
#include "wav_builder.h"

namespace ms {
namespace {

using test::FakeUi;
using test::ReadFileBytes;
using test::WriteFileBytes;

// The default type makes a track, the kind of cue that opens a new TRACK block in the sheet;
// "indx" cues only add an index.
CUEARRAY Cue(int32_t begin, std::string label, std::string type = "trak", std::string note = "")
{
    // The structure holds the note before the type, the reverse of the parameter order here. Both
    // are strings, so swapping them would still compile.
    return CUEARRAY{begin, 0, 0, std::move(label), std::move(note), std::move(type)};
}

using CueSheetCommandsTest = test::CommandsFixture<CueSheetCommands>;

TEST_F(CueSheetCommandsTest, QuietSaveWritesBesideTheListFileAndNamesTheWavFile)
{
    // The index cue at 118 s comes before the track at 120 s, so it becomes that track's INDEX 00
    // (01:58:00) and not a track of its own. Three cues therefore give two tracks. Intro has no
    // note and takes the album performer, while Song's note overrides it.
    SetList({Cue(0, "Intro"), Cue(118 * 44100, "Count", "indx"), Cue(120 * 44100, "Song", "trak", "Band")});
    state().CueSheetAudioFile = folder.File("set.clt");
    state().CdPerformer = "Various";
    state().CdTitle = "Live";
    const auto saved = commands.SaveCueSheet(true);

    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SheetPath, folder.File("set.cue"));
    EXPECT_FALSE(saved->BurnRequested);
    EXPECT_EQ(ReadFileBytes(folder.File("set.cue")),
              "REM Created by MarkerSmith\r\nPERFORMER \"Various\"\r\nTITLE \"Live\"\r\nFILE \"set.wav\" WAVE\r\n"
              "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    PERFORMER \"Various\"\r\n    INDEX 01 00:00:00\r\n"
              "  TRACK 02 AUDIO\r\n    TITLE \"Song\"\r\n    PERFORMER \"Band\"\r\n    INDEX 00 01:58:00\r\n"
              "    INDEX 01 02:00:00\r\n");
    // The name moves from the list file to the WAV file written in the sheet, so later saves start
    // from there.
    EXPECT_EQ(state().CueSheetAudioFile, folder.File("set.wav"));
    EXPECT_TRUE(ws.CueListEdited()) << "a sheet holds neither types, notes nor lengths";
    EXPECT_EQ(ui.LastStatus(), "3 Cues have been written to 'set.cue'");
    EXPECT_TRUE(ui.fileDialogs.empty());

    // Absolute paths name the WAV file with its folder; a WavPack file stays.
    state().settings.CueSheet.AbsolutePath = true;
    state().CueSheetAudioFile = folder.File("take.wv");
    commands.SaveCueSheet(true);
    EXPECT_NE(ReadFileBytes(folder.File("take.cue")).find("FILE \"" + folder.File("take.wv") + "\" WAVE\r\n"),
              std::string::npos);
}

TEST_F(CueSheetCommandsTest, QuietSaveTakesOptionTextsAndCountsNonNumbersAsZero)
{
    // With CD text switched off, the sheet has no TITLE or PERFORMER lines at all, neither for the
    // album nor for the tracks.
    SetList({Cue(0, ""), Cue(30 * 44100, "")});
    state().CueSheetAudioFile = folder.File("a.wav");
    Settings& s = state().settings;
    s.CueSheet.IncludeCDText = false;
    s.CueSheet.InsertGaps = true;
    // A decimal comma is accepted. A CD second has 75 frames, so 1.5 s is 1 s and 37.5 frames,
    // rounded up to 00:01:38. The first track gets the gap as well.
    s.CueSheet.GapTime = "1,5";
    s.CueSheet.AddOffset = true;
    // Text that is no number counts as 0, so the second track stays at 00:30:00 and the save goes
    // on without a message.
    s.CueSheet.OffsetTime = "not a number";
    commands.SaveCueSheet(true);
    EXPECT_EQ(ReadFileBytes(folder.File("a.cue")),
              "REM Created by MarkerSmith\r\nFILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    PREGAP 00:01:38\r\n"
              "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    PREGAP 00:01:38\r\n    INDEX 01 00:30:00\r\n");
}

TEST_F(CueSheetCommandsTest, DialogModeShowsTheOptionsAndKeepsWhatThePersonChose)
{
    SetList({Cue(0, "One")});
    // The dialog is expected to show this name with .wav in place of .mp3, unlike the .wv name
    // that an earlier test sees kept.
    state().CueSheetAudioFile = "/music/Band - Show.mp3";
    state().CdPerformer = "Band";
    state().CdTitle = "Show";
    // Blank times are filled in before the dialog appears: the gap becomes "0" and the index 0
    // time "10".
    state().settings.CueSheet.GapTime = "";
    state().settings.CueSheet.Index0Time = "";
    // The answer is a function of the values shown, so the test can change some fields and hand
    // the others back as the dialog offered them.
    ui.cueSheetDialogAnswers.push_back([&](const CueSheetDialogValues& shown) {
        CueSheetDialogValues taken = shown;
        taken.AudioFile = folder.File("Other - Name.wav");
        // The tag after the file name is taken from the dialog and not from the extension, so a
        // .wav name may carry MP3.
        taken.FileTag = "MP3";
        // Blanks and tabs around the album texts are trimmed before they reach the sheet: "  Other
        // " is written as "Other".
        taken.CdPerformer = "  Other ";
        taken.CdTitle = "\tName ";
        taken.Options.InsertGaps = true;
        taken.Options.GapTime = "2";
        taken.BurnRequested = true;
        return taken;
    });
    ui.saveFileAnswers = {folder.File("out.cue")};
    const auto saved = commands.SaveCueSheet(false);

    ASSERT_EQ(ui.cueSheetDialogs.size(), 1u);
    const CueSheetDialogValues& shown = ui.cueSheetDialogs[0];
    EXPECT_EQ(shown.AudioFile, "/music/Band - Show.wav");
    EXPECT_EQ(shown.FileTag, "WAVE");
    EXPECT_EQ(shown.CdPerformer, "Band");
    EXPECT_EQ(shown.Options.GapTime, "0");
    EXPECT_EQ(shown.Options.OffsetTime, "0");
    EXPECT_EQ(shown.Options.Index0Time, "10");
    EXPECT_TRUE(shown.Options.IncludeCDText);
    // The save dialog proposes the audio file chosen in the options dialog, with its folder but
    // without its extension. It therefore has to come second.
    EXPECT_EQ(ui.fileDialogs.at(0), (FileDialogRequest{"Save Cue Sheet...",
                                                       "Cue Sheets (*.cue)|*.cue|All files (*.*)|*.*", "cue",
                                                       folder.File("Other - Name"), true}));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->BurnRequested);
    EXPECT_EQ(ReadFileBytes(folder.File("out.cue")),
              "REM Created by MarkerSmith\r\nPERFORMER \"Other\"\r\nTITLE \"Name\"\r\nFILE \"Other - Name.wav\" MP3\r\n"
              "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    PERFORMER \"Other\"\r\n    PREGAP 00:02:00\r\n"
              "    INDEX 01 00:00:00\r\n");
    EXPECT_EQ(state().CueSheetAudioFile, folder.File("Other - Name.wav"));
    EXPECT_TRUE(state().settings.CueSheet.InsertGaps);
    EXPECT_EQ(state().settings.CueSheet.GapTime, "2");
    EXPECT_EQ(ui.LastStatus(), "1 Cues have been written to 'out.cue'");
}

TEST_F(CueSheetCommandsTest, CancellingEitherDialogWritesNothing)
{
    SetList({Cue(0, "One")});
    ui.cueSheetDialogAnswers.push_back([](const CueSheetDialogValues&) { return std::nullopt; });
    // Quiet mode needs an audio file name to derive the sheet's path from. Without one it falls
    // back to the dialogs, and cancelling the first keeps the second from opening.
    EXPECT_FALSE(commands.SaveCueSheet(true));  // no audio file known: the dialogs are shown
    EXPECT_EQ(ui.cueSheetDialogs.at(0).AudioFile, "");
    EXPECT_TRUE(ui.fileDialogs.empty());

    ui.cueSheetDialogAnswers.push_back([](const CueSheetDialogValues& shown) {
        CueSheetDialogValues taken = shown;
        taken.Options.AddOffset = true;
        return std::optional(taken);
    });
    // The options are confirmed this time and only the file dialog is cancelled, which separates
    // what each of the two steps leaves behind.
    ui.saveFileAnswers = {std::nullopt};
    EXPECT_FALSE(commands.SaveCueSheet(false));
    EXPECT_TRUE(state().settings.CueSheet.AddOffset);  // confirmed options stay in force
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(CueSheetCommandsTest, UnwritableSheetIsReportedAndChangesNothing)
{
    SetList({Cue(0, "One")});
    // The folder "gone" is never created, so opening the sheet for writing fails.
    state().CueSheetAudioFile = folder.File("gone/take.wav");
    EXPECT_FALSE(commands.SaveCueSheet(true));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.caption, "Error");
    // Only the start of the text is compared; whatever follows the file name is left open.
    EXPECT_TRUE(ui.messages[0].message.text.starts_with("Cannot create file \"" + folder.File("gone/take.cue") + "\"."))
        << ui.messages[0].message.text;
    EXPECT_TRUE(ws.CueListEdited());
    EXPECT_TRUE(ui.statuses.empty());
}

// Burners refuse a PREGAP of zero length ("Length of pregap is zero"): a gap below zero in the
// settings is read as none, and the status line says so.
TEST_F(CueSheetCommandsTest, ANegativeGapInTheSettingsWritesNoPregapAndSaysSo)
{
    // A gap of 2 s would give both tracks a PREGAP line; with -2 neither may have one.
    SetList({Cue(0, "One"), Cue(60 * 44100, "Two")});
    state().CueSheetAudioFile = folder.File("set.wav");
    state().settings.CueSheet.InsertGaps = true;
    state().settings.CueSheet.GapTime = "-2";
    ASSERT_TRUE(commands.SaveCueSheet(true));
    EXPECT_EQ(ui.LastStatus(), "2 Cues have been written to 'set.cue'. The gap time -2 is below 0 and is read as 0: no "
                               "gap is written");
    // Searching for "GAP" alone would catch a PREGAP as well as a POSTGAP line.
    EXPECT_EQ(ReadFileBytes(folder.File("set.cue")).find("GAP"), std::string::npos);
}

// A negative offset would write "INDEX 01 00:-5:00", which every reader
// refuses, ours included; such times are the start of the audio instead.
TEST_F(CueSheetCommandsTest, TimesBeforeTheStartAreSavedAsTheStartAndLoadBack)
{
    // With the offset of -5 s the cues at 0, 3 and 60 s fall at -5, -2 and 55 s. The first two are
    // moved to 00:00:00, which is the 2 in the status line, and the third is written at 55 s.
    SetList({Cue(0, "One"), Cue(3 * 44100, "Count", "indx"), Cue(60 * 44100, "Two")});
    state().CueSheetAudioFile = folder.File("set.wav");
    state().settings.CueSheet.AddOffset = true;
    state().settings.CueSheet.OffsetTime = "-5";
    ASSERT_TRUE(commands.SaveCueSheet(true));
    EXPECT_EQ(ui.LastStatus(), "3 Cues have been written to 'set.cue' (2 before the start moved to 00:00:00)");

    ui.statuses.clear();
    // A sheet keeps no types or notes: the list is still edited and may be discarded.
    ui.answers = {MessageAnswer::Yes};
    commands.LoadCueSheet(folder.File("set.cue"));
    ASSERT_EQ(ui.MessageTexts(), std::vector<std::string>{"You have edited the Cue List. Discard the changes?"});
    EXPECT_EQ(ui.LastStatus(), "3 Cues have been loaded from 'set.cue'");
    // All three cues come back although the first two now share position 0.
    ASSERT_EQ(state().CueCount(), 3);
    EXPECT_EQ(state().CueArray()[2].Begin, 55 * 44100);
}

// A CD holds 99 tracks; burners and readers refuse a sheet with more.
TEST_F(CueSheetCommandsTest, MoreTracksThanACdHoldsAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        int tracks;
        int indexes;
        bool written;
    };
    // Only tracks count towards the limit: 99 tracks with 30 indexes are 129 cues and still pass,
    // while 150 tracks with 20 indexes are reported as 150 and not 170.
    for (const Case& c : {Case{100, 0, false}, Case{150, 20, false}, Case{99, 30, true}}) {
        SCOPED_TRACE(c.tracks);
        std::vector<CUEARRAY> cues;
        for (int k = 0; k < c.tracks; ++k) cues.push_back(Cue(k * 44100 * 10, "T"));
        // Each index lies 0.1 s after the start of a track, so it falls inside that track and
        // cannot share its position. The indexes are appended after all tracks, so this vector is
        // not in order of position.
        for (int k = 0; k < c.indexes; ++k) cues.push_back(Cue(k * 44100 * 10 + 4410, "I", "indx"));
        SetList(cues);
        state().CueSheetAudioFile = folder.File("many.wav");
        // Whether the file exists is what tells a refusal from a save, so each case has to start
        // without a sheet.
        std::filesystem::remove(folder.File("many.cue"));
        ui.messages.clear();
        ui.statuses.clear();

        EXPECT_EQ(commands.SaveCueSheet(true).has_value(), c.written);
        EXPECT_EQ(std::filesystem::exists(folder.File("many.cue")), c.written);
        EXPECT_TRUE(ws.CueListEdited()) << "a sheet holds neither types, notes nor lengths";
        if (c.written) continue;
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<std::string>{"The Cue List makes " + std::to_string(c.tracks) +
                                           " tracks, but a CD holds at most 99.\nThe Cue Sheet has not been written; "
                                           "make some of the cues Index cues or remove them."});
        EXPECT_TRUE(ui.statuses.empty());
        // The dialogs are not shown for a sheet that cannot be written.
        EXPECT_FALSE(commands.SaveCueSheet(false));
        EXPECT_TRUE(ui.cueSheetDialogs.empty());
    }
}

// list -> sheet -> list: positions come back to the nearest CD frame, the
// labels from TITLE, the notes from PERFORMER, and the last track runs to the
// end of the WAV file the sheet names.
TEST_F(CueSheetCommandsTest, SavedSheetLoadsBackToTheNearestCdFrame)
{
    // At this rate a CD frame is 22050 / 75 = 294 samples, so rounding to the nearest frame moves
    // a position by at most 147.
    constexpr int32_t rate = 22050;
    // Twelve seconds of audio at four bytes for each sample frame; the length of the last track is
    // worked out from this.
    const std::string wav = test::WavBuilder().Fmt({.rate = rate}).Data(test::SampleBytes(12 * rate * 4)).WriteTo(
        folder.File("Duo - Night.wav"));
    // The offsets test the rounding: 9 * rate + 146 is one sample short of half a frame past frame
    // 675, so it must round down. The types "beat" and "rgn" are written as tracks, and only
    // "indx" is an index.
    std::vector<CUEARRAY> cues{Cue(0, "Opening", "trak", "Ann"), Cue(3 * rate + 1234, "Beat", "beat", "Bob"),
                               Cue(5 * rate + 77, "Part", "indx"), Cue(9 * rate + 146, "Last", "rgn")};
    SetList(cues, rate);
    state().CueSheetAudioFile = wav;
    DerivePerformerAndTitle(wav, state().CdPerformer, state().CdTitle);
    ASSERT_TRUE(commands.SaveCueSheet(true));

    // The list, its rate and the performer are cleared so that the values checked for them below
    // must come from the load.
    ws.ReplaceCueList({});
    ws.SetListSampleRate(0);
    state().CdPerformer.clear();
    ui.answers = {MessageAnswer::Yes};
    commands.LoadCueSheet(folder.File("Duo - Night.cue"));
    const auto& loaded = state().CueArray();
    ASSERT_EQ(loaded.size(), 4u);
    // A sheet has no title for an index, so "Part" is lost and a fixed label takes its place.
    const std::vector<std::string> labels{"Opening", "Beat", "Track index", "Last"};
    // The last cue had no note. It was saved with the album performer, and that comes back as its
    // note.
    const std::vector<std::string> notes{"Ann", "Bob", "", "Duo"};
    // A track runs to the next track and passes over indexes: Beat ends where Last begins, at 9 *
    // rate + 146, and not at Part. An index has length 0.
    const std::vector<int32_t> lengths{3 * rate + 1234, 6 * rate - 1234 + 146, 0, 3 * rate - 146};
    for (size_t k = 0; k < loaded.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LE(std::abs(loaded[k].Begin - cues[k].Begin), rate / 150 + 1);
        EXPECT_EQ(loaded[k].Label, labels[k]);
        EXPECT_EQ(loaded[k].Note, notes[k]);
        EXPECT_EQ(loaded[k].Type, k == 2 ? "indx" : "trak");
        // A length is the difference of two rounded positions, each up to half a frame off, so the
        // tolerance is a whole frame, 294 samples, plus 2.
        EXPECT_LE(std::abs(loaded[k].Length - lengths[k]), rate / 75 + 2);
    }
    EXPECT_EQ(loaded[3].Begin + loaded[3].Length, 12 * rate);
    EXPECT_EQ(state().ListSampleRate(), rate);
    EXPECT_EQ(state().CueSheetAudioFile, wav);
    EXPECT_EQ(state().CdPerformer, "Duo");
    EXPECT_EQ(state().CdTitle, "Night");
    EXPECT_EQ(ui.LastStatus(), "4 Cues have been loaded from 'Duo - Night.cue'");
}

TEST_F(CueSheetCommandsTest, AlbumTextsComeFromTheSheetOrElseFromItsName)
{
    const std::string plain = folder.File("Some One - First Album.cue");
    // The sheet has no album texts, so its own name is split at " - " into performer and title.
    // The audio file does not exist, yet its name is still resolved against the sheet's folder,
    // and the rate is 44100.
    WriteFileBytes(plain, "FILE \"gone.mp3\" MP3\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
    commands.LoadCueSheet(plain);
    EXPECT_EQ(state().CdPerformer, "Some One");
    EXPECT_EQ(state().CdTitle, "First Album");
    EXPECT_EQ(state().CueSheetAudioFile, folder.File("gone.mp3"));
    EXPECT_EQ(state().ListSampleRate(), 44100);

    const std::string texts = folder.File("x.cue");
    // Each text falls back separately: the performer comes from the sheet, the missing title from
    // its file name. With no FILE line, the sheet's own path stands in as the audio file.
    WriteFileBytes(texts, "PERFORMER \"Sheet Band\"\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
    commands.LoadCueSheet(texts);
    EXPECT_EQ(state().CdPerformer, "Sheet Band");
    EXPECT_EQ(state().CdTitle, "x");
    EXPECT_EQ(state().CueSheetAudioFile, texts);
}

TEST_F(CueSheetCommandsTest, SyntaxErrorEmptiesTheListAndKeepsTheRest)
{
    SetList({Cue(5, "old")}, 48000);
    // Clears the edited mark, so that no question about discarding changes comes before the syntax
    // error.
    ws.CueListSaved();
    state().CueSheetAudioFile = "/music/kept.wav";
    const std::string path = folder.File("bad.cue");
    // The first line is valid and the negative frame count is in the second, which shows that
    // lines are counted from 1.
    WriteFileBytes(path, "TRACK 01 AUDIO\nINDEX 01 00:00:-1\n");
    commands.LoadCueSheet(path);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Syntax error in line 2 of Cue Sheet\n'" + path + "'!"}));
    EXPECT_TRUE(state().CueArray().empty());
    EXPECT_EQ(state().ListSampleRate(), 48000);
    EXPECT_EQ(state().CueSheetAudioFile, "/music/kept.wav");
    EXPECT_EQ(ui.LastStatus(), "0 Cues have been loaded from 'bad.cue'");
}

TEST_F(CueSheetCommandsTest, OpenDialogRetryAndCapacity)
{
    ui.openFileAnswers = {std::nullopt};
    commands.LoadCueSheet("");
    const FileDialogRequest openDialog{"Load Cue Sheet...", "Cue Sheets (*.cue)|*.cue|All files (*.*)|*.*", "cue", "",
                                       false};
    EXPECT_EQ(ui.fileDialogs.at(0), openDialog);

    const std::string path = folder.File("later.cue");
    // Retry tries the file again and fails again, hence two identical messages; Cancel then ends
    // the load without a status line.
    ui.answers = {MessageAnswer::Retry, MessageAnswer::Cancel};
    commands.LoadCueSheet(path);
    const std::string cannotRead = "Can't open Cue Sheet '" + path + "' for reading.";
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{cannotRead, cannotRead}));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::RetryCancel);
    EXPECT_TRUE(ui.statuses.empty());

    ui.messages.clear();
    // The third track goes over the limit. The load reports it and keeps the first two cues
    // instead of dropping the whole sheet.
    state().MaxCues = 2;
    WriteFileBytes(path, "TRACK 01\nINDEX 01 00:00:00\nTRACK 02\nINDEX 01 00:01:00\nTRACK 03\nINDEX 01 00:02:00\n");
    ui.openFileAnswers = {path};
    commands.LoadCueSheet("");
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Maximum number of Cues (2) reached - can't proceed!"}));
    EXPECT_EQ(state().CueCount(), 2);
    // The dialog is recorded before it is answered, so this proposal comes from the path given to
    // the failed load above.
    EXPECT_EQ(ui.fileDialogs.back().proposedName, path);
}

// Tracks too short for a CD and cues past the end of the audio are said in
// the dialog and after saving; the sheet is written all the same.
TEST_F(CueSheetCommandsTest, ShortTracksAndCuesPastTheEndAreSaidBeforeAndAfterSaving)
{
    const std::vector<CUEARRAY> cues{Cue(0, "A"), Cue(2 * 44100, "B"), Cue(60 * 44100, "C"),
                                     Cue(70 * 44100, "late", "indx")};
    struct Case {
        const char* what;
        int64_t audioFrames;  // 0: the audio's length is not known
        std::vector<CUEARRAY> cues;
        std::string warning;
    };
    const Case cases[] = {
        {"audio of 61 s", 61 * 44100, cues,
         "Tracks 1, 3 are shorter than 4 s; cdrdao refuses them. 1 Cue lies past the end of the audio."},
        {"length unknown", 0, cues, "Track 1 is shorter than 4 s; cdrdao refuses it."},
        {"all long enough", 80 * 44100, {Cue(0, "A"), Cue(4 * 44100, "B")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetList(c.cues);
        // A playable file with a frame count is how the command learns the audio's length; 0
        // frames stands for no such file.
        state().AudioPlayable = c.audioFrames > 0;
        state().AudioFileRate = 44100;
        state().AudioFrameCount = c.audioFrames;
        state().CueSheetAudioFile = folder.File("take.wav");
        ui.cueSheetDialogs.clear();
        // Handing the values back unchanged is the same as confirming the dialog.
        ui.cueSheetDialogAnswers.push_back([](const CueSheetDialogValues& shown) { return shown; });
        ui.saveFileAnswers.push_back(folder.File("take.cue"));
        ASSERT_TRUE(commands.SaveCueSheet(false));
        ASSERT_EQ(ui.cueSheetDialogs.size(), 1u);
        EXPECT_EQ(ui.cueSheetDialogs[0].Warning, c.warning);
        const std::string written = std::to_string(c.cues.size()) + " Cues have been written to 'take.cue'";
        EXPECT_EQ(ui.LastStatus(), c.warning.empty() ? written : written + " - " + c.warning);
        EXPECT_TRUE(ui.messages.empty());
    }
}

}  // namespace
}  // namespace ms
