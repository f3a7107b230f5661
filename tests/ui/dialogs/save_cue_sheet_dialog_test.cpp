// The save-cue-sheet dialog on its own: the filling order and the change
// handlers that derive CD-Text and tag from the file name, the close check
// with its messages and focus moves, and "Save && Burn" surviving a refusal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>

#include "modal_dialogs.h"
#include "temp_folder.h"
#include "ui/dialogs/save_cue_sheet_dialog.h"

namespace ms {
namespace {

using namespace ms::test;

// Each test works on one dialog built fresh for it. Messages go to a scripted asker: a test queues
// replies in `answers` before it presses a button and reads what came up, in order, from `asked`,
// which grows over the whole test unless it is cleared.
class SaveCueSheetDialogTest : public ::testing::Test {
protected:
    // The order of these members matters. The references below bind to the script's own lists, and
    // the dialog takes its asker and the owner, so it is declared last and destroyed first.
    ScriptedAsker script;
    std::deque<MessageAnswer>& answers = script.answers;
    std::vector<UserMessage>& asked = script.asked;
    QWidget owner;
    TFormSaveCueSheet dialog{script.Asker(), &owner};

    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(dialog, name); }
    QCheckBox* Check(const char* name) { return Child<QCheckBox>(dialog, name); }
    QString Tag() { return Child<QComboBox>(dialog, "ComboBoxFileTag")->currentText(); }

    // The album texts differ from what the file names passed in would yield, so a check can tell a
    // given text from a derived one. Options not set here keep the defaults of the struct.
    CueSheetDialogValues Shown(const std::string& audioFile)
    {
        CueSheetDialogValues values;
        values.AudioFile = audioFile;
        values.CdPerformer = "Various";
        values.CdTitle = "Live";
        values.Options.GapTime = "2";
        values.Options.OffsetTime = "0";
        values.Options.Index0Time = "10";
        return values;
    }
};

TEST_F(SaveCueSheetDialogTest, FillingOrderLetsTheGivenAlbumTextsWin)
{
    // From this name alone the texts would become "Band" and "Song". That "Various" and "Live"
    // remain shows that the given texts go in after the name's change handler has run. No tag is
    // given, so "MP3" can only come from the name.
    dialog.SetValues(Shown("/music/Band - Song.mp3"));
    EXPECT_EQ(Edit("EditAudioFileName")->text(), QStringLiteral("Band - Song.mp3"));
    EXPECT_EQ(Edit("EditPerformer")->text(), QStringLiteral("Various"));
    EXPECT_EQ(Edit("EditTitle")->text(), QStringLiteral("Live"));
    EXPECT_EQ(Tag(), QStringLiteral("MP3"));

    CueSheetDialogValues back = dialog.Values();
    EXPECT_EQ(back.AudioFile, "/music/Band - Song.mp3");  // completed with the remembered folder
    EXPECT_EQ(back.FileTag, "MP3");
    EXPECT_FALSE(back.BurnRequested);

    // Empty time fields show their defaults; the options come back as shown.
    CueSheetDialogValues empties = Shown("/music/a.wav");
    // Of the three defaults only the gap's differs from the first filling, which showed "2"; its
    // "0" below therefore proves a default and not a leftover.
    empties.Options.GapTime = empties.Options.OffsetTime = empties.Options.Index0Time = "";
    empties.Options.InsertGaps = true;
    empties.Options.GapIsPreGap = false;
    empties.Options.GapFirst = false;
    dialog.SetValues(empties);
    back = dialog.Values();
    EXPECT_EQ(back.Options.GapTime, "0");
    EXPECT_EQ(back.Options.OffsetTime, "0");
    EXPECT_EQ(back.Options.Index0Time, "10");
    EXPECT_TRUE(back.Options.InsertGaps);
    EXPECT_FALSE(back.Options.GapIsPreGap);
    EXPECT_FALSE(back.Options.GapFirst);
    // Nothing above sets this one; it must come back on although the options beside it were
    // switched off.
    EXPECT_TRUE(back.Options.GapOnly);
}

TEST_F(SaveCueSheetDialogTest, AbsolutePathToggleRewritesTheNameAndRederivesCdText)
{
    dialog.SetValues(Shown("/music/Band - Song.wav"));
    Edit("EditPerformer")->setText(QStringLiteral("Typed"));
    // The click puts the remembered folder before the name, and that rewrite runs the change
    // handler, so the typed performer is lost. The folder takes no part in the split: the
    // performer is "Band", not "/music/Band".
    Check("CheckBoxAbsolutePath")->click();
    EXPECT_EQ(Edit("EditAudioFileName")->text(), QStringLiteral("/music/Band - Song.wav"));
    EXPECT_EQ(Edit("EditPerformer")->text(), QStringLiteral("Band"));
    EXPECT_EQ(Edit("EditTitle")->text(), QStringLiteral("Song"));

    // Without this the title would already read "Song", and the check after the second click would
    // pass even if nothing were derived again.
    Edit("EditTitle")->setText(QStringLiteral("Typed"));
    Check("CheckBoxAbsolutePath")->click();
    EXPECT_EQ(Edit("EditAudioFileName")->text(), QStringLiteral("Band - Song.wav"));
    EXPECT_EQ(Edit("EditTitle")->text(), QStringLiteral("Song"));
}

TEST_F(SaveCueSheetDialogTest, FileNamesDecideTagAndCdText)
{
    struct Case {
        const char* typed;
        const char* tag;
        const char* performer;
        const char* title;
    };
    // The extension is matched in any case and sets the tag; names not ending in .mp3 give "WAVE".
    // "Band -  Song.Mp3" loses its extension, splits at the minus and has both parts trimmed,
    // which leaves "Band" and "Song". "mp3" has no dot, so it is all title and no extension.
    const Case cases[] = {
        {"live.MP3", "MP3", "", "live"},
        {"Band -  Song.Mp3", "MP3", "Band", "Song"},
        {"a - b - c.mp3.wav", "WAVE", "a", "b - c.mp3"},  // splits at the first minus, last dot ends the name
        {" spaced .wav", "WAVE", "", " spaced "},          // no minus: the whole name, untrimmed
        {"mp3", "WAVE", "", "mp3"},
    };
    dialog.SetValues(Shown("/music/x.wav"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Edit("EditAudioFileName")->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(Tag(), QString::fromLatin1(c.tag));
        // A name without a minus empties the performer instead of keeping the old one: the first
        // row replaces "Various", the fourth the "a" of the row before it.
        EXPECT_EQ(Edit("EditPerformer")->text(), QString::fromLatin1(c.performer));
        EXPECT_EQ(Edit("EditTitle")->text(), QString::fromLatin1(c.title));
    }
    // A name that is empty without its extension leaves the texts alone.
    Edit("EditAudioFileName")->setText(QStringLiteral(".wav"));
    // This is the title left by the last row of the table, so a row added after it changes the
    // text expected here.
    EXPECT_EQ(Edit("EditTitle")->text(), QStringLiteral("mp3"));
}

TEST_F(SaveCueSheetDialogTest, ResolvedFileTakesTheRememberedFolderOnlyWhenTheFieldHasNone)
{
    dialog.SetValues(Shown("/music/album/take.wav"));
    Edit("EditAudioFileName")->setText(QStringLiteral("other.wav"));
    // The folder comes from the file given to SetValues, not from the field:
    // "/music/album/take.wav" leaves "/music/album/", which is put before the bare name.
    EXPECT_EQ(dialog.ResolveDialogAudioFile(), QStringLiteral("/music/album/other.wav"));
    Edit("EditAudioFileName")->setText(QStringLiteral("/elsewhere/b.wav"));
    EXPECT_EQ(dialog.ResolveDialogAudioFile(), QStringLiteral("/elsewhere/b.wav"));
    Edit("EditAudioFileName")->clear();
    // Typing a path with its own folder did not replace the remembered one. An empty field gives
    // that folder alone, with its slash, and not an empty path, so a caller can't test the result
    // for emptiness to find a missing name.
    EXPECT_EQ(dialog.ResolveDialogAudioFile(), QStringLiteral("/music/album/"));
}

TEST_F(SaveCueSheetDialogTest, IncludeCdTextSwitchesTheCdTextControls)
{
    dialog.SetValues(Shown("/m/a.wav"));
    EXPECT_TRUE(Edit("EditTitle")->isEnabled());
    Check("CheckBoxIncludeCDText")->click();
    for (const char* name : {"EditTitle", "EditPerformer"}) EXPECT_FALSE(Edit(name)->isEnabled()) << name;
    for (const char* name : {"CheckBoxUseCueNotesAsTrackPerformer", "CheckBoxIfCueNoteEmptyUseAlbumPerformer"})
        EXPECT_FALSE(Check(name)->isEnabled()) << name;
    // The box that switches the others must stay enabled itself, or CD-Text could not be turned on
    // again.
    EXPECT_TRUE(Check("CheckBoxIncludeCDText")->isEnabled());
    // Filled from values with CD-Text on, the controls follow at once.
    dialog.SetValues(Shown("/m/a.wav"));
    EXPECT_TRUE(Edit("EditPerformer")->isEnabled());
}

TEST_F(SaveCueSheetDialogTest, TextEncodingIsShownAndHandedBack)
{
    auto* encoding = Child<QComboBox>(dialog, "ComboBoxTextEncoding");
    // UTF-8 comes last on purpose: the dialog then stands on it, and choosing Latin-1 by hand
    // below is a real change.
    for (const char* chosen : {kCueSheetEncodingLatin1, kCueSheetEncodingUtf8}) {
        CueSheetDialogValues shown = Shown("/m/a.wav");
        shown.Options.TextEncoding = chosen;
        dialog.SetValues(shown);
        EXPECT_EQ(dialog.Values().Options.TextEncoding, chosen);
    }
    // Looked up by the item's data, which holds the encoding's constant, so the wording shown in
    // the list may change freely.
    encoding->setCurrentIndex(encoding->findData(QString::fromLatin1(kCueSheetEncodingLatin1)));
    EXPECT_EQ(dialog.Values().Options.TextEncoding, kCueSheetEncodingLatin1);
    Check("CheckBoxIncludeCDText")->click();  // the encoding is CD-Text's, so it goes with it
    EXPECT_FALSE(encoding->isEnabled());
}

// A warning stands under the buttons, wrapped to the dialog's width; none,
// no line.
TEST_F(SaveCueSheetDialogTest, WarningIsShownUnderTheButtons)
{
    CueSheetDialogValues shown = Shown("/m/a.wav");
    shown.Warning = "Track 1 is shorter than 4 s; cdrdao refuses it.";
    dialog.SetValues(shown);
    // isVisible() is true only while the window is shown too, and the layout has to be done before
    // positions can be compared.
    dialog.show();
    auto* warning = Child<QLabel>(dialog, "LabelCueSheetWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text().toStdString(), shown.Warning);
    EXPECT_GT(warning->y(), Child<QWidget>(dialog, "ButtonSave")->geometry().bottom());
    EXPECT_TRUE(dialog.rect().contains(warning->geometry()));
    // Refilled while the dialog is still open, so the label must hide by itself; no warning is set
    // in these values.
    dialog.SetValues(Shown("/m/a.wav"));
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(SaveCueSheetDialogTest, CloseCheckAsksAndMovesTheFocusToTheField)
{
    dialog.SetValues(Shown("/m/a.wav"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // focusWidget() is the dialog's own focus child, which does not depend on the window being the
    // active one.
    EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>(dialog, "ButtonSave"));
    Edit("EditAudioFileName")->clear();

    answers = {MessageAnswer::No};
    Press(dialog, "ButtonSave");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (UserMessage{"You didn't enter a name for an audio file!\nDo you really want to save the "
                                     "Cue Sheet without a filename?",
                                     "Warning", MessageIcon::Warning}));
    EXPECT_EQ(dialog.focusWidget(), Edit("EditAudioFileName"));

    // A gap that is no number counts only while gaps are on.
    Edit("EditGapTime")->setText(QStringLiteral("two"));
    Check("CheckBoxInsertGaps")->setChecked(true);
    answers = {MessageAnswer::Yes};
    Press(dialog, "ButtonSave");
    EXPECT_TRUE(dialog.isVisible());
    // One message from the first press, then the question about the name again, answered with Yes,
    // and the gap's error make three. The name is checked before the gap.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2], (UserMessage{"Please enter a valid number!\n", "Error", MessageIcon::Warning}));
    EXPECT_EQ(dialog.focusWidget(), Edit("EditGapTime"));

    Check("CheckBoxInsertGaps")->setChecked(false);
    // The gap still reads "two", which no longer counts. The offset's decimal comma is taken as a
    // number, so once the name question is answered with Yes nothing is left to refuse.
    Edit("EditOffsetTime")->setText(QStringLiteral("1,5"));
    Check("CheckBoxAddOffset")->setChecked(true);
    answers = {MessageAnswer::Yes};
    Press(dialog, "ButtonSave");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The empty name comes back as the remembered folder alone, as ResolveDialogAudioFile gives
    // it.
    EXPECT_EQ(dialog.Values().AudioFile, "/m/");
}

TEST_F(SaveCueSheetDialogTest, AGapBelowZeroTurnsTheFieldRedAndIsRefusedWhileGapsAreOn)
{
    dialog.SetValues(Shown("/m/a.wav"));
    dialog.show();
    struct Case {
        const char* gap;
        bool red;
    };
    // The bad gaps come first and the good ones after, so the mark is seen to go away again: "two"
    // turns the field red and "0", the lowest gap allowed, clears it.
    for (const Case c : {Case{"-2", true}, Case{"-0.01", true}, Case{"two", true}, Case{"0", false}, Case{"2.5", false}}) {
        Edit("EditGapTime")->setText(QString::fromLatin1(c.gap));
        EXPECT_EQ(Edit("EditGapTime")->property("invalidValue").toBool(), c.red) << c.gap;
        // Compared with the application's base colour, so the test does not depend on the exact
        // shade of red.
        EXPECT_EQ(Edit("EditGapTime")->palette().color(QPalette::Base) != QApplication::palette().color(QPalette::Base),
                  c.red)
            << c.gap;
    }

    Edit("EditGapTime")->setText(QStringLiteral("-2"));
    Check("CheckBoxInsertGaps")->setChecked(true);
    Press(dialog, "ButtonSave");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(asked.size(), 1u);
    // "-2" is a number, so it gets its own message and not the one for "two". The file name is
    // filled in, so no question comes before it and one message is all there is.
    EXPECT_EQ(asked[0], (UserMessage{"Please enter a gap of 0 seconds or more!\n", "Error", MessageIcon::Warning}));
    EXPECT_EQ(dialog.focusWidget(), Edit("EditGapTime"));

    // With gaps off the field is not used, so it does not keep the sheet from being saved.
    Check("CheckBoxInsertGaps")->setChecked(false);
    Press(dialog, "ButtonSave");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SaveCueSheetDialogTest, BurnRequestSurvivesARefusedCloseAndCancelNeverChecks)
{
    dialog.SetValues(Shown("/m/a.wav"));
    dialog.show();
    Edit("EditOffsetTime")->setText(QStringLiteral("soon"));
    Check("CheckBoxAddOffset")->setChecked(true);
    // The burn request is noted before the close check and is kept when that check refuses, so the
    // plain Save below still hands it back.
    Press(dialog, "ButtonSaveAndBurn");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), Edit("EditOffsetTime"));

    // An offset may be negative, unlike a gap.
    Edit("EditOffsetTime")->setText(QStringLiteral("-2"));
    Press(dialog, "ButtonSave");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Values().BurnRequested);

    // Shown again: the request is forgotten; Cancel closes with bad input.
    dialog.show();
    EXPECT_FALSE(dialog.Values().BurnRequested);
    Edit("EditOffsetTime")->setText(QStringLiteral("soon"));
    // Emptied so that the last check speaks of Cancel alone. The offset is on and unreadable at
    // this point, which would make Save refuse.
    asked.clear();
    Press(dialog, "ButtonCancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(asked.empty());
}

TEST_F(SaveCueSheetDialogTest, BrowsedFileFillsNameCdTextAndTag)
{
    TempFolder folder;
    const QString picked = QString::fromStdString(folder.File("Artist - Side A - Take 2.mp3"));
    WriteFileBytes(picked.toStdString(), "x");
    dialog.SetValues(Shown(folder.File("start.wav")));
    QString proposed;
    // Set up before the press, because the chooser runs modally inside it and Press returns only
    // once the chooser has closed.
    WhenModal<QFileDialog>(dialog, [&](QFileDialog& chooser) {
        proposed = chooser.selectedFiles().value(0);
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select an audio file:"));
        ChooseFile(chooser, picked);
    });
    Press(dialog, "ButtonBrowse");
    // start.wav is never created in the folder, so the proposal comes from the dialog's values and
    // not from what is on disk.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("start.wav")));
    EXPECT_EQ(Edit("EditAudioFileName")->text(), QStringLiteral("Artist - Side A - Take 2.mp3"));
    EXPECT_EQ(Edit("EditPerformer")->text(), QStringLiteral("Artist"));
    // Only the first minus splits "Artist - Side A - Take 2", so the second stays in the title.
    EXPECT_EQ(Edit("EditTitle")->text(), QStringLiteral("Side A - Take 2"));
    EXPECT_EQ(Tag(), QStringLiteral("MP3"));
    EXPECT_EQ(dialog.Values().AudioFile, picked.toStdString());
}

}  // namespace
}  // namespace ms
