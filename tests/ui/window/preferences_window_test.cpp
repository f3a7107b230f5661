// The window's entries for the remaining dialogs: the Preferences menu, the
// player menu's settings entry, the external application submenu with its
// captions and Alt+digit keys, the Start button and its context menu.
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "main_window_fixture.h"
#include "modal_dialogs.h"
#include "ui/dialogs/display_format_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/player/player_controls.h"
#include "ui/window/external_app_menus.h"

namespace ms {
namespace {

using namespace ms::test;

// The page the next settings dialog opens on; it is closed with OK.
int SettingsPageShown(MainWindow& window, const std::function<void()>& act)
{
    // No tab has the index -1, so a dialog that never appears gives a result that matches none of
    // the expected pages.
    int page = -1;
    // This has to be set up before act() runs: triggering the entry opens a modal dialog, and the
    // answer given here closes it, so that act() can return with the page filled in.
    WhenModal<TFormSettings>(window, [&page](QWidget& dialog) {
        page = Child<QTabWidget>(dialog, "PageControlSettings")->currentIndex();
        Press(dialog, "ButtonOK");
    });
    act();
    return page;
}

TEST_F(MainWindowTest, EveryEntryOpensTheSettingsDialogOnItsPage)
{
    Start();
    // The same dialog opens from each entry and only the page it starts on differs: 0 from the
    // Preferences menu, 1 from the player's menu, 3 from both external application menus.
    EXPECT_EQ(SettingsPageShown(*window, [this] { Action("MenuSettings")->trigger(); }), 0);
    window->findChild<PlayerControls*>()->contextMenu();  // as a right-click on the player makes it
    EXPECT_EQ(SettingsPageShown(*window, [this] { Action("PopupMenuCuePlayer_Settings")->trigger(); }), 1);
    // The external application menus get their entries when first shown.
    emit window->findChild<QMenu*>(QStringLiteral("MenuEditor"))->aboutToShow();
    window->findChild<ExternalAppMenus*>()->PopupMenu();  // as a right-click on the Start button makes it
    EXPECT_EQ(SettingsPageShown(*window, [this] { Action("MenuExtApp_Configure")->trigger(); }), 3);
    EXPECT_EQ(SettingsPageShown(*window, [this] { Action("PopupMenuExtApp_Configure")->trigger(); }), 3);
}

TEST_F(MainWindowTest, SettingsDialogFontsReachTheTextViewAndNumbersNeedARestart)
{
    Start();
    WhenModal<TFormSettings>(*window, [](QWidget& dialog) {
        auto& settings = static_cast<TFormSettings&>(dialog);
        // Starting from the dialog's own values keeps the other fields as they were, since
        // SetValues takes the whole set.
        SettingsDialogValues values = settings.Values();
        values.TextFont.Name = "DejaVu Serif";
        values.TextFont.Size = 17;
        values.MaxCues = "5000";
        settings.SetValues(values);
        Press(dialog, "ButtonOK");
    });
    answers = {QMessageBox::Ok};
    Action("MenuSettings")->trigger();
    EXPECT_EQ(window->textView()->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(window->textView()->font().pointSize(), 17);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kRestartNote);
    // Two numbers are compared: the setting takes the new 5000 at once, while the limit the
    // running program works with stays at 1000 until the next start.
    EXPECT_EQ(window->workspace().state().settings.MaxCues, 5000);
    EXPECT_EQ(window->workspace().state().MaxCues, 1000);
}

// Cancel, Escape and the window's close box all leave the settings, the
// fonts of the views and the numbers for the next start as they were.
TEST_F(MainWindowTest, SettingsDialogClosedWithoutOkChangesNothing)
{
    Start();
    // A copy, not a reference: the state's settings are read again after each closing, and a
    // reference would compare them with themselves.
    const Settings before = window->workspace().state().settings;
    const QFont viewFont = window->textView()->font();
    const std::vector<std::function<void(QDialog&)>> closers = {
        [](QDialog& dialog) { Press(dialog, "ButtonCancel"); },
        [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](QDialog& dialog) { dialog.close(); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        WhenModal<TFormSettings>(*window, [&closer = closers[i]](QWidget& widget) {
            auto& dialog = static_cast<TFormSettings&>(widget);
            // The fields are changed before each closing, so that a value taken over without OK
            // would show up afterwards.
            SettingsDialogValues values = dialog.Values();
            values.TextFont.Name = "DejaVu Serif";
            values.TextFont.Size = 23;
            values.MaxCues = "5000";
            values.Prefix = "XY";
            dialog.SetValues(values);
            closer(dialog);
            if (dialog.isVisible()) dialog.reject();  // keeps the test going when a closer fails
        });
        Action("MenuSettings")->trigger();
        EXPECT_EQ(window->textView()->font(), viewFont);
        const Settings& after = window->workspace().state().settings;
        EXPECT_EQ(after.TextFont, before.TextFont);
        EXPECT_EQ(after.MaxCues, before.MaxCues);
        EXPECT_EQ(after.Prefix, before.Prefix);
        // An accepted change of MaxCues brings up the restart note, so the absence of a message
        // also shows that 5000 was not taken over.
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(MainWindowTest, DisplayFormatEntryRendersTheListWithTheNewFormat)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    WhenModal<TFormDisplayFormat>(*window, [](QWidget& dialog) {
        Type(dialog, "EditFormatPoints", QStringLiteral("[%label]"));
        // Pressing the header box matters for the check below: the text can start with the first
        // cue's "[Cue 1]" only when no header comes before it.
        Press(dialog, "CheckBoxHeader");
        Press(dialog, "CheckBoxSummary");
        Press(dialog, "ButtonOK");
    });
    Action("MenuDefineDisplayFormat")->trigger();
    // The view may take on the new format after the dialog has closed, so its text is polled
    // rather than read once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->textView()->Text().startsWith("[Cue 1]"); }))
        << window->textView()->Text().toStdString();
    EXPECT_EQ(window->workspace().state().settings.ActiveDisplayFormat.FormatPoints, "[%label]");
}

TEST_F(MainWindowTest, ExternalApplicationMenusShowTheSlotsAndFollowTheAudioFile)
{
    Start();
    Settings& settings = window->workspace().state().settings;
    // The array counts from 0 and the captions from 1, with 0 for the tenth: index 2 is "&3", and
    // index 9 is "&0" with Alt+0. A slot without a caption of its own goes by its file name less
    // the last extension, so "Wave.Edit.exe" becomes "Wave.Edit", while "SoX" is used as given.
    settings.ExternalApplications[2] = {"/opt/Tools/Wave.Edit.exe", "", ""};
    settings.ExternalApplications[9] = {"/usr/bin/sox", "\"%s\"", "SoX"};
    settings.ExternalApplicationDefault = 9;
    auto* submenu = window->findChild<QMenu*>(QStringLiteral("MenuEditor"));
    ASSERT_TRUE(submenu);
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("PopupMenuExtApp")), nullptr) << "made when first asked for";
    QMenu* popup = window->findChild<ExternalAppMenus*>()->PopupMenu();
    ASSERT_EQ(popup, window->findChild<QMenu*>(QStringLiteral("PopupMenuExtApp")));
    emit submenu->aboutToShow();
    ASSERT_EQ(submenu->actions().size(), 12) << "ten slots, a separator and Configure";
    EXPECT_EQ(Action("MenuExtApp3")->text(), QStringLiteral("&3 Wave.Edit"));
    EXPECT_EQ(Action("PopupMenuExtApp3")->text(), QStringLiteral("&3 Wave.Edit"));
    EXPECT_EQ(Action("MenuExtApp0")->text(), QStringLiteral("&0 SoX"));
    EXPECT_EQ(Action("MenuExtApp0")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_0));
    EXPECT_EQ(Action("MenuExtApp1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_1));
    EXPECT_TRUE(Action("MenuExtApp0")->isChecked());
    EXPECT_TRUE(Action("PopupMenuExtApp0")->isChecked());
    EXPECT_EQ(Button("ButtonEditor")->toolTip(),
              QStringLiteral("Start external application (Alt+1...0) - right-click to configure"));

    // No audio file is selected yet, so there is nothing to hand to an application; selecting one
    // has to turn on the button and the submenu together.
    EXPECT_FALSE(Button("ButtonEditor")->isEnabled());
    EXPECT_FALSE(submenu->menuAction()->isEnabled());
    window->program().audioFile.SelectAudioFile(WavWithTwoCues("take.wav"));
    EXPECT_TRUE(Button("ButtonEditor")->isEnabled());
    EXPECT_TRUE(submenu->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, AltDigitSelectsTheSlotAndAsksAboutAnUnconfiguredOne)
{
    Start();
    window->program().audioFile.SelectAudioFile(WavWithTwoCues("take.wav"));
    Activate();
    // Before either menu was ever opened, the key works.
    ASSERT_TRUE(window->findChild<QMenu*>(QStringLiteral("MenuEditor"))->actions().isEmpty());
    answers = {QMessageBox::No};
    QTest::keyClick(window.get(), Qt::Key_2, Qt::AltModifier);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Start external application...");
    EXPECT_EQ(boxes[0].text,
              "External application no. 2 is not yet configured.\nWould you like to select an application now?");
    // Alt+2 stands for index 1, and the slot stays selected although the question was answered
    // with No.
    EXPECT_EQ(window->workspace().state().settings.ExternalApplicationDefault, 1);
    EXPECT_TRUE(Action("MenuExtApp2")->isChecked());
    window->findChild<ExternalAppMenus*>()->PopupMenu();
    EXPECT_TRUE(Action("PopupMenuExtApp2")->isChecked());

    // The Start button starts the selected slot, which asks again.
    answers = {QMessageBox::No};
    Button("ButtonEditor")->click();
    // The list of boxes keeps the earlier messages, so the counts run on: one for Alt+2, a second
    // for this click, a third for Alt+3 below.
    EXPECT_EQ(boxes.size(), 2u);

    // Once the submenu was shown, its entries answer the keys alone.
    emit window->findChild<QMenu*>(QStringLiteral("MenuEditor"))->aboutToShow();
    answers = {QMessageBox::No};
    // If both the window's own key and the submenu's entry answered to Alt+3, Qt would find the
    // shortcut ambiguous and run neither, and the third question would not come.
    QTest::keyClick(window.get(), Qt::Key_3, Qt::AltModifier);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(window->workspace().state().settings.ExternalApplicationDefault, 2);
}

}  // namespace
}  // namespace ms
