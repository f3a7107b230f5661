// Times typed into the edit panel's Begin, End and Length fields in the
// display format: stored on Enter or when the field is left, one undo step
// each; text that is no time shows red and changes nothing.

#include <QComboBox>
#include <functional>

#include "cue_editing_fixture.h"

namespace ms::test {
namespace {

TEST_F(CueEditingWindowTest, ATypedTimeIsStoredOnEnterOrLeavingAsOneUndoStep)
{
    // begin and length are what cue 1 must hold afterwards, in samples. A typed begin moves only
    // the start: 0:01.5 against an end of 2.5 s makes the length grow from half a second to one. A
    // typed end or length leaves the begin at 2 s.
    struct Case {
        const char* name;
        const char* field;
        const char* text;
        bool byEnter;
        int32_t begin, length;
    };
    // "Verse" runs from 2 s to 2.5 s.
    const Case cases[] = {
        {"a begin keeps the end, by Enter", "EditCueBegin", "0:01.5", true, 3 * kRate / 2, kRate},
        {"an end, by leaving the field", "EditCueEnd", "0:03.000", false, 2 * kRate, kRate},
        {"a length", "EditCueLength", "0:00.25", true, 2 * kRate, kRate / 4},
    };
    StartWithWavList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before typing, so that a text stored twice, or not at all, shows up as a
        // difference other than one.
        const size_t steps = window->workspace().history().Place();
        Focus(Field(c.field));
        Field(c.field)->selectAll();
        QTest::keyClicks(Field(c.field), c.text);
        if (c.byEnter)
            QTest::keyClick(Field(c.field), Qt::Key_Return);
        else
            Focus(Field("EditCueLabel"));
        EXPECT_EQ(CueAt(1).Begin, c.begin);
        EXPECT_EQ(CueAt(1).Length, c.length);
        EXPECT_EQ(window->workspace().history().Place(), steps + 1);
        EXPECT_NE(window->textView()->Text().indexOf(Field("EditCueBegin")->text()), -1) << "the views show it";
        Action("MenuUndo")->trigger();
        EXPECT_EQ(CueAt(1).Begin, 2 * kRate);
        EXPECT_EQ(CueAt(1).Length, kRate / 2);
        // The fields show the selected cue, so "Verse" is selected again before the next case
        // types into them.
        window->cueTable()->selectRow(1);
    }
}

TEST_F(CueEditingWindowTest, TextThatIsNoTimeTurnsTheFieldRedAndTheStepButtonsStillWork)
{
    StartWithWavList();
    QLineEdit* begin = Field("EditCueBegin");
    const QColor normal = begin->palette().color(QPalette::Base);
    Focus(begin);
    begin->selectAll();
    QTest::keyClicks(begin, "1:2x");
    QTest::keyClick(begin, Qt::Key_Return);
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate);
    EXPECT_EQ(begin->text(), "1:2x") << "the text stays to be corrected";
    EXPECT_EQ(MessagePanel(), "\"1:2x\" is not a time: type the begin as m:ss.sss.");
    const QColor shown = begin->palette().color(QPalette::Base);
    EXPECT_NE(shown, normal);
    // The exact shade is left open; the margin of 40 only demands that red clearly outweighs
    // green.
    EXPECT_GT(shown.red(), shown.green() + 40) << "red";
    // No asterisk after the file name: a refused text does not mark the list as edited.
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");

    QTest::mouseClick(Find<QToolButton>("UpDownCueBegin_Up"), Qt::LeftButton);
    // The step counts from the stored 2 s, not from the refused text: 88200 + 441 = 88641 samples,
    // which the field shows as 0:02.010.
    EXPECT_EQ(CueAt(1).Begin, 2 * kRate + 441);
    EXPECT_EQ(begin->text(), "0:02.010");
    EXPECT_EQ(begin->palette().color(QPalette::Base), normal);
}

// What was typed into the type, label or note field and not stored yet
// survives the refill that storing a typed time makes, and Enter stores both
// as typed. The keys go to the time field while the other field still holds
// the focus, so that leaving it does not store it first (as when an
// accessibility client or a second input device types into the panel).
TEST_F(CueEditingWindowTest, EnterInATimeFieldStoresTextTypedIntoAnotherFieldToo)
{
    struct Case {
        const char* field;
        const char* typed;
        std::function<std::string(const CUEARRAY&)> stored;
        std::string expected;
    };
    const Case cases[] = {
        {"EditCueLabel", " two", [](const CUEARRAY& cue) { return cue.Label.str(); }, "Verse two"},
        {"EditCueDescription", "loud", [](const CUEARRAY& cue) { return cue.Note.str(); }, "loud"},
        {"ComboBoxCueType", "Track", [](const CUEARRAY& cue) { return cue.Type.str(); }, "trak"},
    };
    StartWithWavList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QLineEdit* text = std::string(c.field) == "ComboBoxCueType"
                              ? Find<QComboBox>(c.field)->lineEdit()
                              : Field(c.field);
        Focus(text);
        text->selectAll();
        if (std::string(c.field) == "EditCueLabel") text->end(false);
        QTest::keyClicks(text, c.typed);
        const QString typed = text->text();
        const size_t steps = window->workspace().history().Place();
        QLineEdit* begin = Field("EditCueBegin");
        begin->selectAll();
        QTest::keyClicks(begin, "0:01.5");
        QTest::keyClick(begin, Qt::Key_Return);
        EXPECT_EQ(c.stored(CueAt(1)), c.expected);
        EXPECT_EQ(CueAt(1).Begin, 3 * kRate / 2);
        EXPECT_EQ(text->text(), typed);
        EXPECT_EQ(begin->text(), "0:01.500") << "the time as stored";
        EXPECT_EQ(window->workspace().history().Place(), steps + 2) << "one step each";
        Action("MenuUndo")->trigger();
        Action("MenuUndo")->trigger();
        EXPECT_EQ(CueAt(1).Begin, 2 * kRate);
    }
    EXPECT_EQ(CueAt(1).Label, "Verse");
}

// A step starts from the time typed into its field: the typed time is
// stored, then stepped, and Escape after a step puts back only that field.
TEST_F(CueEditingWindowTest, AStepStartsFromTheTimeTypedIntoItsField)
{
    StartWithWavList();
    QLineEdit* begin = Field("EditCueBegin");
    Focus(begin);
    begin->selectAll();
    QTest::keyClicks(begin, "0:01.5");
    QTest::keyClick(begin, Qt::Key_Up);
    EXPECT_EQ(CueAt(1).Begin, 3 * kRate / 2 + 441);
    EXPECT_EQ(begin->text(), "0:01.510");

    QLineEdit* length = Field("EditCueLength");
    Focus(length);
    length->selectAll();
    QTest::keyClicks(length, "0:00.25");
    QTest::mouseClick(Find<QToolButton>("UpDownCueLength_Down"), Qt::LeftButton);
    EXPECT_EQ(CueAt(1).Length, kRate / 4 - 441);
    EXPECT_EQ(length->text(), "0:00.240");
    EXPECT_EQ(CueAt(1).Begin, 3 * kRate / 2 + 441) << "the begin stays";
}

}  // namespace
}  // namespace ms::test
