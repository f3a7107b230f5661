/*
 * Drives the about box, the prefix prompt and the offset dialog one at a time, each over a plain
 * owner window. A test shows its dialog, sends mouse and key events to widgets found by object
 * name, then reads the dialog's result and getters. Centring is checked against the owner's
 * geometry, which the fixture sets before a dialog is made. The about box and the prompt are also
 * shown a second time, since one object serves several showings.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/dialogs/about_dialog.h"
#include "ui/common/font_scale.h"
#include "ui/dialogs/offset_dialog.h"
#include "ui/dialogs/prefix_dialog.h"

namespace ms {
namespace {

// A missing widget fails the test but does not stop it, as a fatal assertion can't be used in a
// function that returns a value. Tests that keep the pointer therefore assert it before using it.
template <class Widget>
Widget* Child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no widget named " << name;
    return widget;
}

// A stand-in for the main window, away from the screen's corner so that
// centring is visible.
class SmallDialogsTest : public ::testing::Test {
protected:
    SmallDialogsTest() { owner.setGeometry(200, 150, 700, 500); }

    void ExpectCentredOverOwner(const QWidget& dialog)
    {
        const QRect outer = owner.frameGeometry();
        const QRect own = dialog.frameGeometry();
        // Halves are cut to whole pixels: without a frame, a dialog 209 wide over the owner's 700
        // starts at 200 + 245 = 445.
        EXPECT_EQ(own.left(), outer.left() + (outer.width() - own.width()) / 2);
        EXPECT_EQ(own.top(), outer.top() + (outer.height() - own.height()) / 2);
    }

    // Never shown; its geometry alone is what the dialogs centre on.
    QWidget owner;
};

TEST_F(SmallDialogsTest, AboutButtonDodgesEveryPressAndTheBoxResetsOnShow)
{
    TFormAbout about(&owner);
    about.show();
    auto* button = Child<QPushButton>(about, "Button1");
    auto* smiley = Child<QLabel>(about, "LabelSmiley");
    ASSERT_TRUE(button && smiley);
    EXPECT_EQ(button->pos(), QPoint(96, 120));
    EXPECT_EQ(smiley->text(), QString());
    ExpectCentredOverOwner(about);

    // The right button is among them because it has to make the button dodge as well.
    const Qt::MouseButton presses[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton};
    for (Qt::MouseButton mouseButton : presses) {
        QTest::mouseClick(button, mouseButton);
        EXPECT_TRUE(about.rect().contains(button->geometry())) << "button left the box";
        EXPECT_GE(button->x(), 8);
        EXPECT_GE(button->y(), 8);
    }
    EXPECT_EQ(smiley->text(), QStringLiteral(":-)))"));
    EXPECT_TRUE(about.isVisible()) << "a mouse click must not close the box";

    about.hide();
    about.show();
    EXPECT_EQ(smiley->text(), QString());
    EXPECT_EQ(button->pos(), QPoint(96, 120));
    EXPECT_EQ(about.focusWidget(), button);

    // The keyboard does reach the button: Space closes the box as accepted, where the mouse clicks
    // above left it open.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(SmallDialogsTest, PrefixPromptHandsBackWhatWasTyped)
{
    TFormPrefix prompt(&owner);
    prompt.SetPrefix(QStringLiteral("JD"));
    prompt.show();
    auto* edit = Child<QLineEdit>(prompt, "EditPrefix");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("JD"));
    EXPECT_EQ(prompt.focusWidget(), edit);
    EXPECT_EQ(prompt.size(), ScaledSize({209, 153}, prompt.font()));
    ExpectCentredOverOwner(prompt);

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("mk"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Prefix(), QStringLiteral("mk"));

    // The result still says Accepted from the first showing, so Rejected can only come from
    // Cancel.
    prompt.show();
    QTest::mouseClick(Child<QPushButton>(prompt, "ButtonCancel"), Qt::LeftButton);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

TEST_F(SmallDialogsTest, OffsetDialogShowsAndReturnsTextAndUnit)
{
    TFormOffset dialog(&owner);
    EXPECT_EQ(dialog.Values(), OffsetValues{});
    // Starting on samples makes the later click on "seconds" a real change of unit.
    dialog.SetValues({"12", OffsetUnit::Samples});
    dialog.show();
    auto* edit = Child<QLineEdit>(dialog, "EditOffset");
    auto* units = Child<QWidget>(dialog, "RadioGroupOffset");
    ASSERT_TRUE(edit && units);
    EXPECT_EQ(dialog.focusWidget(), edit);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    ExpectCentredOverOwner(dialog);

    const QList<QRadioButton*> items = units->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("seconds"));
    EXPECT_TRUE(items[1]->isChecked());
    // On the indicator: a radio button takes clicks only on its mark and text.
    QTest::mouseClick(items[0], Qt::LeftButton, {}, QPoint(6, items[0]->height() / 2));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("-0,5"));
    QTest::mouseClick(Child<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The text comes back as typed, comma and sign included; the dialog does not turn it into a
    // number.
    EXPECT_EQ(dialog.Values(), (OffsetValues{"-0,5", OffsetUnit::Seconds}));
}

}  // namespace
}  // namespace ms
