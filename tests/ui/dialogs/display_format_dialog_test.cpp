// The display format dialog on its own: the preset box shown on activation,
// selecting, adding (with the replace question, the letter-case quirk and the
// limit of 100), Escape, Delete, the Default buttons and the digit ranges.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>

#include "modal_dialogs.h"
#include "ui/dialogs/display_format_dialog.h"

namespace ms {
namespace {

using namespace ms::test;

// Without `points` the preset carries the default points text and so matches a default
// DISPLAYFORMAT.
DISPLAYFORMAT Preset(const std::string& name, const char* points = kDefaultFormatPoints)
{
    DISPLAYFORMAT preset;
    preset.FormatName = name;
    preset.FormatPoints = points;
    return preset;
}

// Names in stored order, which differs from the sorted order of the box that Listed returns.
std::vector<std::string> Names(const std::vector<DISPLAYFORMAT>& presets)
{
    std::vector<std::string> names;
    for (const auto& preset : presets) names.push_back(preset.FormatName);
    return names;
}

// Holds one dialog whose questions go to a script instead of the screen. A test queues replies in
// `answers` before the step that asks, and then reads from `asked` what the user would have seen.
// Messages pile up in `asked` over a whole test.
class DisplayFormatDialogTest : public ::testing::Test {
protected:
    ScriptedAsker script;
    std::deque<MessageAnswer>& answers = script.answers;
    std::vector<UserMessage>& asked = script.asked;
    // Must stay declared after `script`: members are built in this order and destroyed in reverse,
    // so the asker is there for the dialog's whole life.
    TFormDisplayFormat dialog{script.Asker()};

    QComboBox* Box() { return Child<QComboBox>(dialog, "ComboBoxPresets"); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(dialog, name); }
    QStringList Listed()
    {
        QStringList items;
        for (int i = 0; i < Box()->count(); ++i) items << Box()->itemText(i);
        return items;
    }

    void Open(std::vector<DISPLAYFORMAT> presets, DISPLAYFORMAT format = {})
    {
        dialog.SetValues({format, std::move(presets), false});
        dialog.show();
        dialog.activateWindow();
        // The box is filled on activation, so tests have to wait for it before they look. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Add, type the name over what the box shows, then leave the box for
    // the points field.
    void AddPreset(const QString& name)
    {
        Press(dialog, "ButtonAdd");
        // The whole text has to be selected, or the typed name would be mixed with the old one.
        EXPECT_EQ(Box()->lineEdit()->selectedText(), Box()->currentText());
        QTest::keyClicks(Box()->lineEdit(), name);
        // Leaving the box is what stores the preset under the typed name.
        Edit("EditFormatPoints")->setFocus();
    }
};

TEST_F(DisplayFormatDialogTest, ActivationListsSortedNamesAndShowsTheMatchingPreset)
{
    Open({Preset("zeta", "%cue"), Preset("Alpha", "%label"), Preset("beta")});
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "beta", "zeta"}));
    // Open passed a default format, and "beta" is the one preset with the default points.
    EXPECT_EQ(Box()->currentText(), QStringLiteral("beta"));
    EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(dialog, "ButtonOK"));

    dialog.hide();
    Open({Preset("zeta", "%cue")});
    // No preset matches the default format this time, so the box must not keep "beta" from the
    // first showing.
    EXPECT_EQ(Box()->currentText(), QString());
}

TEST_F(DisplayFormatDialogTest, SelectingFillsTheControlsAndCancelReportsNoFormat)
{
    DISPLAYFORMAT wide = Preset("Wide", "%label");
    wide.FormatTimeLeadingDigitsMin = 3;
    wide.FormatHeaderEnabled = false;
    Open({Preset("Plain"), wide});
    Box()->setCurrentIndex(Box()->findText(QStringLiteral("Wide")));
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test sends
    // the signal itself.
    emit Box()->activated(Box()->currentIndex());
    EXPECT_EQ(Edit("EditFormatPoints")->text(), QStringLiteral("%label"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "CSpinEditLeadingDigitsMin")->value(), 3);
    EXPECT_FALSE(Child<QCheckBox>(dialog, "CheckBoxHeader")->isChecked());

    Press(dialog, "ButtonCancel");
    const DisplayFormatDialogValues back = dialog.Values();
    EXPECT_FALSE(back.Accepted);
    // Cancel does not roll the fields back; Accepted is what tells the caller to leave the format
    // alone.
    EXPECT_EQ(back.Format.FormatPoints, "%label");  // the command ignores it without OK
}

TEST_F(DisplayFormatDialogTest, AddStoresTheControlsUnderANewNameInSortedPlace)
{
    Open({Preset("b")});
    // A value unlike the default shows that Add stores what the controls hold now.
    Edit("EditFormatTime")->setText(QStringLiteral("%s"));
    AddPreset(QStringLiteral("a new one"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Listed(), (QStringList{"a new one", "b"}));
    EXPECT_EQ(Box()->currentText(), QStringLiteral("a new one"));
    const auto presets = dialog.Values().Presets;
    // Only the box is sorted; the stored list keeps its order and gets the new preset at the end.
    ASSERT_EQ(Names(presets), (std::vector<std::string>{"b", "a new one"}));
    EXPECT_EQ(presets[1].FormatTime, "%s");

    // Enter stores too; Escape gives the name up and brings the text back.
    Press(dialog, "ButtonAdd");
    QTest::keyClicks(Box()->lineEdit(), QStringLiteral("c"));
    QTest::keyClick(Box()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.Values().Presets.size(), 3u);
    Press(dialog, "ButtonAdd");
    QTest::keyClicks(Box()->lineEdit(), QStringLiteral("never"));
    QTest::keyClick(Box()->lineEdit(), Qt::Key_Escape);
    // Escape brings back the name shown before Add and goes no further, so the dialog itself stays
    // open.
    EXPECT_EQ(Box()->currentText(), QStringLiteral("c"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Values().Presets.size(), 3u);
}

TEST_F(DisplayFormatDialogTest, ExistingNamesAskBeforeReplacingAndLetterCaseMakesANewPreset)
{
    Open({Preset("Rock", "%cue"), Preset("Jazz", "%cue")});
    Edit("EditFormatPoints")->setText(QStringLiteral("%note"));

    answers = {MessageAnswer::No};
    AddPreset(QStringLiteral("Jazz"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (UserMessage{"Preset 'Jazz' already exists. Replace?", "Warning", MessageIcon::Warning}));
    // After No the stored preset keeps its old points, although the field says %note.
    EXPECT_EQ(dialog.Values().Presets[1].FormatPoints, "%cue");

    answers = {MessageAnswer::Yes};
    AddPreset(QStringLiteral("Jazz"));
    // Yes overwrites the preset in its place, so the count stays at 2.
    EXPECT_EQ(dialog.Values().Presets.size(), 2u);
    EXPECT_EQ(dialog.Values().Presets[1].FormatPoints, "%note");

    answers = {MessageAnswer::Yes};
    AddPreset(QStringLiteral("ROCK"));
    EXPECT_EQ(asked.back().text, "Preset 'ROCK' already exists. Replace?");
    // The question ignores letter case but the replacing does not: Yes to "ROCK" leaves "Rock"
    // stored and appends a third preset.
    EXPECT_EQ(Names(dialog.Values().Presets), (std::vector<std::string>{"Rock", "Jazz", "ROCK"}));
    // The box treats both spellings as one entry, so three stored presets show as two names.
    EXPECT_EQ(Listed(), (QStringList{"Jazz", "ROCK"}));
}

TEST_F(DisplayFormatDialogTest, TheHundredthPresetIsTheLast)
{
    std::vector<DISPLAYFORMAT> presets;
    // One short of the limit, so that the next Add still succeeds.
    for (int i = 0; i < 99; ++i) presets.push_back(Preset("p" + std::to_string(i)));
    Open(presets);
    AddPreset(QStringLiteral("hundredth"));
    EXPECT_EQ(dialog.Values().Presets.size(), 100u);
    EXPECT_TRUE(asked.empty());

    AddPreset(QStringLiteral("one too many"));
    ASSERT_EQ(asked.size(), 1u);
    // The 101st preset is refused with an error, and nothing is stored.
    EXPECT_EQ(asked[0], ErrorMessage("Maximum number of presets (100) reached."));
    EXPECT_EQ(dialog.Values().Presets.size(), 100u);
    // The box goes back to the last name that was stored, so it does not show a preset that does
    // not exist.
    EXPECT_EQ(Box()->currentText(), QStringLiteral("hundredth"));
    EXPECT_EQ(Box()->findText(QStringLiteral("one too many")), -1);
}

TEST_F(DisplayFormatDialogTest, DeleteRemovesThePresetOfTheShownName)
{
    Open({Preset("One", "%cue"), Preset("Two", "%label"), Preset("Three", "%note")});
    // setEditText changes the text but not the selected entry, so this proves that Delete goes by
    // the shown name.
    Box()->setEditText(QStringLiteral("Two"));
    Press(dialog, "ButtonDelete");
    EXPECT_EQ(Names(dialog.Values().Presets), (std::vector<std::string>{"One", "Three"}));
    EXPECT_EQ(Listed(), (QStringList{"One", "Three"}));
    Box()->setEditText(QStringLiteral("Nothing"));
    Press(dialog, "ButtonDelete");
    // A name that matches no preset deletes nothing.
    EXPECT_EQ(dialog.Values().Presets.size(), 2u);
}

// A name typed before Add is the name stored; after Delete the box names no
// preset the fields do not show; Escape in the box leaves the dialog open.
TEST_F(DisplayFormatDialogTest, AddKeepsTheTypedNameDeleteAndEscapeLoseNothing)
{
    Open({Preset("One", "%cue"), Preset("Two", "%label"), Preset("Three", "%note")});
    Edit("EditFormatPoints")->setText(QStringLiteral("%begin"));
    Box()->lineEdit()->setFocus();
    // No preset matches the default format, so the box starts empty and the typed text is the
    // whole name.
    QTest::keyClicks(Box()->lineEdit(), QStringLiteral("Mine"));
    Press(dialog, "ButtonAdd");
    // Add takes the typed name at once, with no question and without leaving the box.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Box()->currentText(), QStringLiteral("Mine"));
    ASSERT_EQ(dialog.Values().Presets.size(), 4u);
    EXPECT_EQ(dialog.Values().Presets[3].FormatName, "Mine");
    EXPECT_EQ(dialog.Values().Presets[3].FormatPoints, "%begin");

    Box()->setCurrentIndex(Box()->findText(QStringLiteral("Two")));
    emit Box()->activated(Box()->currentIndex());
    Press(dialog, "ButtonDelete");
    EXPECT_EQ(Names(dialog.Values().Presets), (std::vector<std::string>{"One", "Three", "Mine"}));
    // After Delete the box may show any name, as long as it is not that of a preset whose points
    // differ from the field.
    const QString named = Box()->currentText();
    for (const DISPLAYFORMAT& preset : dialog.Values().Presets)
        if (QString::fromStdString(preset.FormatName) == named)
            EXPECT_EQ(preset.FormatPoints, Edit("EditFormatPoints")->text().toStdString()) << named.toStdString();
    // The fields keep the deleted preset's values, so they can still be stored again under a name.
    EXPECT_EQ(Edit("EditFormatPoints")->text(), QStringLiteral("%label"));

    Box()->lineEdit()->setFocus();
    // Escape is pressed here while no Add is under way, when a dialog would normally take it as
    // Cancel.
    QTest::keyClick(Box()->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DisplayFormatDialogTest, DefaultButtonsAndDigitRanges)
{
    DISPLAYFORMAT odd;
    odd.FormatPoints = odd.FormatRanges = odd.FormatHeader = odd.FormatSummary = odd.FormatTime = "x";
    odd.FormatSeparator = "|";
    // Both counts lie outside their spin boxes' ranges: 0 is raised to 1 and 12 is lowered to 10
    // when the values are shown.
    odd.FormatTimeLeadingDigitsSec = 0;
    odd.FormatTimeFractionalDigitsSmp = 12;
    Open({}, odd);
    EXPECT_EQ(Child<QSpinBox>(dialog, "CSpinEditLeadingDigitsSec")->value(), 1);
    EXPECT_EQ(Child<QSpinBox>(dialog, "CSpinEditFractionalDigitsSmp")->value(), 10);
    for (const char* button : {"ButtonDefaultPoints", "ButtonDefaultRanges", "ButtonDefaultHeader",
                               "ButtonDefaultSummary", "ButtonDefaultTime"})
        Press(dialog, button);
    Press(dialog, "ButtonOK");
    DISPLAYFORMAT expected;
    expected.FormatTimeLeadingDigitsSec = 1;  // the time default leaves the counts alone
    expected.FormatTimeFractionalDigitsSmp = 10;
    // Compares the whole format, so the separator, which none of the five pressed buttons is named
    // for, must also equal that of a fresh DISPLAYFORMAT.
    EXPECT_EQ(dialog.Values().Format, expected);
    EXPECT_TRUE(dialog.Values().Accepted);
}

}  // namespace
}  // namespace ms
