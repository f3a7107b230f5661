// The window's own doors to the generate and offset dialogs, end to end:
// the real dialog is shown modally, filled in as the person would, and the
// command acts on what it hands back.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "modal_dialogs.h"
#include "ui/dialogs/gen_cues_dialog.h"
#include "ui/window/main_window.h"
#include "ui/dialogs/offset_dialog.h"

namespace ms {
namespace {

using namespace ms::test;

// Runs the generate and offset commands with their real modal dialogs and checks the cue list
// afterwards. A test first queues an answer with WhenModal, which fills in fields and presses a
// button by object name, and then calls the command, which blocks until the dialog is closed. The
// answer must therefore be queued before the call, and values it captures can be read as soon as
// the call returns. The cases cover accepted entries, cancelled entries that are kept for the next
// opening, and an entry that is refused.
TEST(GenerationWindow, GeneratesAndShiftsThroughTheRealDialogs)
{
    MainWindow window;
    WorkingState& state = window.workspace().state();
    WhenModal<TFormGenCues>(window, [](QWidget& dialog) {
        Type(dialog, "EditHowManyCues", QStringLiteral("3"));
        Type(dialog, "EditDistance", QStringLiteral("10"));
        Press(dialog, "RadioButtonRanges");
        Press(dialog, "ButtonOK");
    });
    window.program().generation.GenerateCues();
    ASSERT_EQ(state.CueCount(), 3);
    // Cues start at 0, 10 and 20 seconds, so the third begins at sample 882000. With ranges
    // chosen, each also lasts the full distance of 10 seconds, or 441000 samples.
    EXPECT_EQ(state.CueArray()[2].Begin, 20 * 44100);
    EXPECT_EQ(state.CueArray()[2].Length, 10 * 44100);
    EXPECT_EQ(state.CueArray()[2].Label, "Autocue 3");

    WhenModal<TFormOffset>(window, [](QWidget& dialog) {
        Type(dialog, "EditOffset", QStringLiteral("5"));
        Press(dialog, "ButtonOK");
    });
    window.program().generation.AddOffset();
    // Five seconds are added to every cue: the first moves from 0 to 220500 and the third from 20
    // to 25 seconds.
    EXPECT_EQ(state.CueArray()[0].Begin, 5 * 44100);
    EXPECT_EQ(state.CueArray()[2].Begin, 25 * 44100);
}

QString FieldText(QWidget& dialog, const char* field)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
    // A missing field gives a text that names it, so the comparison that follows fails with a
    // clear reason instead of a crash.
    return edit ? edit->text() : QStringLiteral("no field %1").arg(QString::fromLatin1(field));
}

// The dialogs keep their last entries, also those the person cancelled.
TEST(GenerationWindow, CancelledEntriesAreThereAtTheNextOpening)
{
    MainWindow window;
    WorkingState& state = window.workspace().state();
    // One known cue is in the list from the start, so a cancelled command that still generated or
    // moved something would show in the final checks.
    window.workspace().ReplaceCueList({CUEARRAY{44100, 0, 0, "one", "", "rgn"}});
    window.workspace().SetListSampleRate(44100);

    WhenModal<TFormGenCues>(window, [](QWidget& dialog) {
        Type(dialog, "EditDistance", QStringLiteral("120"));
        Type(dialog, "EditCueLabels", QStringLiteral("Song %02d"));
        Press(dialog, "RadioButtonRanges");
        Press(dialog, "ButtonCancel");
    });
    window.program().generation.GenerateCues();
    QString distance, labels;
    bool ranges = false;
    // The fields are read before anything is typed, so they show what this opening was given and
    // not what the test entered.
    WhenModal<TFormGenCues>(window, [&](QWidget& dialog) {
        distance = FieldText(dialog, "EditDistance");
        labels = FieldText(dialog, "EditCueLabels");
        ranges = dialog.findChild<QRadioButton*>(QStringLiteral("RadioButtonRanges"))->isChecked();
        Press(dialog, "ButtonCancel");
    });
    window.program().generation.GenerateCues();
    EXPECT_EQ(distance, "120");
    EXPECT_EQ(labels, "Song %02d");
    EXPECT_TRUE(ranges);

    WhenModal<TFormOffset>(window, [](QWidget& dialog) {
        Type(dialog, "EditOffset", QStringLiteral("2.5"));
        Press(dialog, "ButtonCancel");
    });
    window.program().generation.AddOffset();
    QString offset;
    WhenModal<TFormOffset>(window, [&](QWidget& dialog) {
        offset = FieldText(dialog, "EditOffset");
        Press(dialog, "ButtonCancel");
    });
    window.program().generation.AddOffset();
    EXPECT_EQ(offset, "2.5");
    // Cancelled: nothing was generated or moved.
    ASSERT_EQ(state.CueCount(), 1);
    EXPECT_EQ(state.CueArray()[0].Begin, 44100);
}

TEST(GenerationWindow, OffsetThatIsNoNumberIsNamedInTheMessage)
{
    MainWindow window;
    WorkingState& state = window.workspace().state();
    window.workspace().SetListSampleRate(44100);
    CUEARRAY cue;
    cue.Begin = 1000;
    window.workspace().ReplaceCueList({cue});
    WhenModal<TFormOffset>(window, [](QWidget& dialog) {
        Type(dialog, "EditOffset", QStringLiteral("1.5"));
        // Picks the second radio button in child order, which switches the unit to samples, as the
        // expected message shows. The choice depends on the dialog's layout: a radio button
        // created ahead of it would shift the index.
        dialog.findChildren<QRadioButton*>().at(1)->click();
        Press(dialog, "ButtonOK");
    });
    QString shown;
    // The message appears while AddOffset is still running, after OK is pressed, so its answer has
    // to be queued before the command starts, just like the dialog's.
    WhenModal<QMessageBox>(window, [&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    window.program().generation.AddOffset();
    EXPECT_EQ(shown, QStringLiteral("\"1.5\" is not a valid offset in samples."));
    // A refused entry leaves the cue where it was; 1.5 is neither rounded nor cut to a whole
    // sample.
    EXPECT_EQ(state.CueArray()[0].Begin, 1000);
}

}  // namespace
}  // namespace ms
