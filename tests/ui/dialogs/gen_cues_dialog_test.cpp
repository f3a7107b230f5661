/*
 * Drives a real TFormGenCues through its widgets and checks how the fields, the mode buttons, the
 * focus and OK respond. Each test fills the fixture's dialog through ShowFor, then types or clicks
 * and reads the widgets or dialog.Values(). Much of it concerns the two count fields: the dialog
 * proposes a count and a last cue time from the audio length, the distance, the first cue and the
 * points or ranges choice, and typed entries take precedence. Tests that show the dialog
 * repeatedly hide it in between, so that each showing is a new opening.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/cue_generation.h"
#include "ui/dialogs/gen_cues_dialog.h"

namespace ms {
namespace {

// 52,920,000 frames, well within int32_t. The default distance of 300 s divides 1200 s evenly, so
// a cue exactly at the end of the file is covered too.
constexpr int32_t kTwentyMinutes = 1200 * 44100;

class GenCuesDialogTest : public ::testing::Test {
protected:
    template <class Widget>
    Widget* Child(const char* name)
    {
        // findChild() matches both type and object name. ADD_FAILURE records a missing name
        // without leaving the function, so null is still returned and callers that dereference it
        // must pass a name the dialog has.
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) ADD_FAILURE() << "no widget named " << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    QRadioButton* Radio(const char* name) { return Child<QRadioButton>(name); }
    QPushButton* Ok() { return Child<QPushButton>("ButtonOK"); }

    // Shows the dialog for an audio file of `frames` frames at 44.1 kHz.
    void ShowFor(int32_t frames, GenerateCuesValues values = {})
    {
        values.AudioLengthFrames = frames;
        values.AudioSampleRate = frames > 0 ? 44100 : 0;
        dialog.SetValues(values);
        dialog.show();
    }
    // Replaces a field's text as the person would: select all, type.
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        // Key events make QLineEdit emit textEdited, which setText() does not. The dialog also
        // sees the states in between: retyping 30 passes through an empty field and 3. An empty
        // text leaves the field blank.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    TFormGenCues dialog;
};

TEST_F(GenCuesDialogTest, StartsWithTheDefaultsAndNoCountWithoutAFile)
{
    ShowFor(0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Generate Cues"));
    EXPECT_EQ(Edit("EditDistance")->text(), QStringLiteral("300"));
    EXPECT_EQ(Edit("EditFirstCue")->text(), QStringLiteral("0"));
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QString());
    EXPECT_EQ(Edit("EditCueLabels")->text(), QStringLiteral("Autocue %d"));
    EXPECT_EQ(Edit("EditStartNumber")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QComboBox>("ComboBoxCueType")->currentText(), QStringLiteral("Basic"));
    EXPECT_TRUE(Radio("RadioButtonHowManyCues")->isChecked());
    EXPECT_TRUE(Radio("RadioButtonPoints")->isChecked());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>("ButtonCancel"));
}

// The focus is chosen from the fields as they are given, before the count
// is proposed: the first opening (no count yet) waits on Cancel even when
// the proposal then enables OK; an opening with a count waits on OK.
TEST_F(GenCuesDialogTest, FocusFollowsTheGivenFieldsNotTheProposal)
{
    struct Case {
        const char* what;
        int32_t frames;
        const char* count;
        const char* focused;
    };
    const Case cases[] = {
        {"first opening with a playable file", kTwentyMinutes, "", "ButtonCancel"},
        {"first opening without a file", 0, "", "ButtonCancel"},
        {"count from the last opening", kTwentyMinutes, "5", "ButtonOK"},
        {"count, no file", 0, "3", "ButtonOK"},
    };
    for (const Case& c : cases) {
        GenerateCuesValues values;
        values.HowManyCues = c.count;
        ShowFor(c.frames, values);
        EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>(c.focused)) << c.what;
        // A file lets the proposal fill the count, so OK is on even in the first row, where the
        // focus is on Cancel. Without a file the given count decides: empty keeps OK off, 3 turns
        // it on.
        EXPECT_EQ(Ok()->isEnabled(), c.frames > 0 || *c.count != '\0') << c.what;
        dialog.hide();
    }
}

TEST_F(GenCuesDialogTest, OkNeedsTextInEveryFieldTheModeReads)
{
    struct Case {
        const char* what;
        std::function<void(GenerateCuesValues&)> edit;
        bool enabled;
    };
    const Case cases[] = {
        {"all filled", [](auto&) {}, true},
        {"no distance", [](auto& v) { v.Distance.clear(); }, false},
        {"no first cue", [](auto& v) { v.FirstCue.clear(); }, false},
        {"no label template", [](auto& v) { v.CueLabels.clear(); }, false},
        {"no start number", [](auto& v) { v.StartNumber.clear(); }, false},
        {"no count", [](auto& v) { v.HowManyCues.clear(); }, false},
        {"no last cue, not read", [](auto& v) { v.LastCueAt.clear(); }, true},
        {"no last cue, read",
         [](auto& v) {
             v.CountMode = CueCountMode::LastCueAt;
             v.LastCueAt.clear();
         },
         false},
        {"no count, not read",
         [](auto& v) {
             v.CountMode = CueCountMode::LastCueAt;
             v.HowManyCues.clear();
         },
         true},
        {"text that is no number", [](auto& v) { v.Distance = "five"; }, true},
    };
    for (const Case& c : cases) {
        GenerateCuesValues values;
        values.HowManyCues = "3";
        values.LastCueAt = "600";
        c.edit(values);
        // Zero frames keep the proposal out: with a file, the emptied count would be filled again
        // and OK would be on.
        ShowFor(0, values);
        EXPECT_EQ(Ok()->isEnabled(), c.enabled) << c.what;
        dialog.hide();
    }
    GenerateCuesValues values;
    values.HowManyCues = "3";
    ShowFor(0, values);
    Retype(Edit("EditStartNumber"), QString());
    EXPECT_FALSE(Ok()->isEnabled());
    QTest::keyClicks(Edit("EditStartNumber"), QStringLiteral("7"));
    EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(GenCuesDialogTest, ProposesTheCountThatFillsTheFileWithoutChangingTheMode)
{
    ShowFor(kTwentyMinutes);
    // Distance 300 s from 0 s gives points at 0, 300, 600, 900 and 1200 s: five, with the one
    // exactly at the end of the file included.
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("5"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("1200"));
    // The proposal writes both count fields, yet the mode stays; typing in one of them would
    // select that field's mode.
    EXPECT_TRUE(Radio("RadioButtonHowManyCues")->isChecked());
    EXPECT_TRUE(Ok()->isEnabled());

    // With ranges "Last cue at" is where the last range ends.
    QTest::mouseClick(Radio("RadioButtonRanges"), Qt::LeftButton);
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("4"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("1200"));

    Retype(Edit("EditFirstCue"), QStringLiteral("30"));
    // Ranges from 30 s end at 330, 630 and 930 s; a fourth would end at 1230 s, past the 1200 s of
    // the file.
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("3"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("930"));
    QTest::mouseClick(Radio("RadioButtonPoints"), Qt::LeftButton);
    // As points, the times 30, 330, 630 and 930 s are four cues, so the count goes up by one while
    // the last time stays.
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("4"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("930"));
    EXPECT_TRUE(Radio("RadioButtonHowManyCues")->isChecked());
}

// Distance 15 s, first cue at 5 s, a file of 180 s: eleven ranges fill it,
// the last from 155 s to 170 s. "Last cue at" reads the end of the last
// range, so 170 (not 155, which makes ten) describes the same eleven.
TEST_F(GenCuesDialogTest, BothProposalsDescribeTheSameCues)
{
    GenerateCuesValues values;
    values.Distance = "15";
    values.FirstCue = "5";
    ShowFor(180 * 44100, values);
    QTest::mouseClick(Radio("RadioButtonRanges"), Qt::LeftButton);
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("11"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("170"));
    for (const bool ranges : {true, false}) {
        QTest::mouseClick(Radio(ranges ? "RadioButtonRanges" : "RadioButtonPoints"), Qt::LeftButton);
        GenerateCuesValues byTime = dialog.Values();
        // Changing the mode in the copy makes the planner work from the time instead of the count
        // and leaves the dialog as it is. For ranges it must find 11 cues, for points 12, from 5
        // to 170 s in steps of 15 s.
        byTime.CountMode = CueCountMode::LastCueAt;
        const auto plan = PlanCueGeneration(byTime, 44100);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(std::to_string(plan->Count), Edit("EditHowManyCues")->text().toStdString())
            << (ranges ? "ranges" : "points");
    }
}

// A count or time the person typed stays; the other field follows it.
TEST_F(GenCuesDialogTest, ATypedCountFieldIsNeverReplacedByAProposal)
{
    GenerateCuesValues values;
    values.Distance = "15";
    values.FirstCue = "5";
    ShowFor(180 * 44100, values);
    Retype(Edit("EditLastCueAt"), QStringLiteral("180"));
    QTest::mouseClick(Radio("RadioButtonRanges"), Qt::LeftButton);
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("180"));
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("11")) << "ranges ending by 180 s";
    // (180 - 5) / 30 is 5.8, so five whole ranges fit, the last ending at 155 s. The typed 180
    // stays although no range ends there.
    Retype(Edit("EditDistance"), QStringLiteral("30"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("180"));
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("5"));

    Retype(Edit("EditHowManyCues"), QStringLiteral("4"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("180")) << "both typed: neither changes";
    // Emptying the typed time frees the field for proposals again; after the click it reads 5 + 3
    // * 30 = 95.
    Retype(Edit("EditLastCueAt"), QString());
    QTest::mouseClick(Radio("RadioButtonPoints"), Qt::LeftButton);
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("4"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("95")) << "four points from 5 s, 30 s apart";

    // The typed count survives the next opening of the dialog.
    const GenerateCuesValues left = dialog.Values();
    dialog.hide();
    ShowFor(180 * 44100, left);
    // A new proposal would be six points here, from 5 to 155 s, so 4 has to come from the values
    // handed back.
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("4"));
}

TEST_F(GenCuesDialogTest, ProposalUsesTheLocaleDecimalSeparator)
{
    // Default-constructed, so it holds the current default locale for restoring; setDefault() is
    // process-wide and would otherwise affect later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    GenerateCuesValues values;
    values.Distance = "0,5";
    values.FirstCue = "0,25";
    // One second of audio: points at 0.25 and 0.75 s fit, 1.25 s does not. Reading the commas and
    // writing 0,75 both depend on the locale.
    ShowFor(44100, values);
    QLocale::setDefault(before);
    EXPECT_EQ(Edit("EditHowManyCues")->text(), QStringLiteral("2"));
    EXPECT_EQ(Edit("EditLastCueAt")->text(), QStringLiteral("0,75"));
}

TEST_F(GenCuesDialogTest, TypingInACountFieldSelectsItsMode)
{
    ShowFor(kTwentyMinutes);
    Retype(Edit("EditLastCueAt"), QStringLiteral("600"));
    EXPECT_TRUE(Radio("RadioButtonLastCueAt")->isChecked());
    // clear() sends no key events, yet the change still selects the mode. The emptied count is not
    // filled from the 600 s at once, which leaves OK off.
    Edit("EditHowManyCues")->clear();
    EXPECT_TRUE(Radio("RadioButtonHowManyCues")->isChecked());
    EXPECT_FALSE(Ok()->isEnabled()) << "the mode just selected has an empty count";
    QTest::keyClicks(Edit("EditHowManyCues"), QStringLiteral("2"));
    EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(GenCuesDialogTest, OkHandsBackTheFieldsAsLeft)
{
    GenerateCuesValues values;
    values.HowManyCues = "3";
    ShowFor(0, values);
    Retype(Edit("EditDistance"), QStringLiteral("60,5"));
    Retype(Edit("EditCueLabels"), QStringLiteral("Song %02d"));
    Retype(Edit("EditStartNumber"), QStringLiteral("0"));
    // Typing here selects the last-cue mode and marks the time as typed, which accounts for
    // CountMode and LastCueAtTyped below.
    Retype(Edit("EditLastCueAt"), QStringLiteral("3600"));
    Child<QComboBox>("ComboBoxCueType")->setCurrentText(QStringLiteral("Index"));
    QTest::mouseClick(Radio("RadioButtonRanges"), Qt::LeftButton);
    QTest::mouseClick(Ok(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Starts from the defaults, so fields not set here, such as FirstCue, must come back
    // unchanged. Texts are compared as typed: 60,5 is not converted and %02d is not filled in.
    GenerateCuesValues expected;
    expected.Distance = "60,5";
    expected.CountMode = CueCountMode::LastCueAt;
    expected.HowManyCues = "3";
    expected.LastCueAt = "3600";
    expected.LastCueAtTyped = true;
    expected.CueTypeName = "Index";
    expected.CueLabels = "Song %02d";
    expected.StartNumber = "0";
    expected.Ranges = true;
    EXPECT_EQ(dialog.Values(), expected);
}

}  // namespace
}  // namespace ms
