// The menu bar's menus get their entries when first opened: the keys of the
// entries work before that, and an opened menu shows every entry in its
// place, with the submenus and the undo entries the window adds to them.
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "main_window_fixture.h"

namespace ms::test {
namespace {

// What a person sees in `menu` once it opens: entries with their keys, "-"
// for a separator, "> " before a submenu; one line each.
std::string OpenedEntries(QMenu* menu)
{
    // Emitting the signal by hand stands in for opening the menu: the entries made on it are there
    // when the loop runs, and no popup has to be shown or closed.
    emit menu->aboutToShow();
    QStringList shown;
    for (QAction* action : menu->actions()) {
        // A submenu's line leaves out any key, and an entry without a key gets no tab, so "Whole
        // &file" stands bare while "Zoom &in" is followed by a tab and "+".
        if (action->isSeparator())
            shown << QStringLiteral("-");
        else if (action->menu())
            shown << "> " + action->text();
        else
            shown << action->text() + (action->shortcut().isEmpty() ? QString() : "\t" + action->shortcut().toString());
    }
    return shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, KeysOfMenuEntriesWorkBeforeTheirMenuWasEverOpened)
{
    Start();
    window->program().dispatch.OpenFileByExtension(WavWithTwoCues("take1.wav"));
    Activate();
    ASSERT_EQ(CueCountPanel().toStdString(), "2 Cues loaded") << "opening the file read its cues";
    // The keys go to the window, and the test opens the Edit menu only after the last of them, so
    // each has to work without that menu having been shown.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CueCountPanel().toStdString(), "0 Cues loaded") << "Ctrl+Z of the Edit menu's Undo undoes the read";
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CueCountPanel().toStdString(), "2 Cues loaded") << "Ctrl+Y of its Redo reads again";
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(MessagePanel().toStdString(), "2 Cues have been loaded from 'take1.wav'") << "Ctrl+R of its Read";
    auto* edit = window->findChild<QMenu*>(QStringLiteral("MenuEdit"));
    // The first 27 characters are the first line with its line break: 19 for the caption, one for
    // the tab, six for the key and one for the break. The step left by the last read has to show
    // in a menu opened only now.
    EXPECT_EQ(OpenedEntries(edit).substr(0, 27), "&Undo Read Cue List\tCtrl+Z\n");
}

TEST_F(MainWindowTest, AMenuOpenedForTheFirstTimeShowsEveryEntryInItsPlace)
{
    Start();
    // Undo and Redo stand without a step's name here, as nothing has been read or changed in a
    // window just started.
    const struct {
        const char* menu;
        QStringList entries;
    } cases[] = {
        {"MenuFile",
         {"&Open WAV file...\tCtrl+O", "-", "&Load Cue List file...\tCtrl+L", "&Save Cue List file...\tCtrl+S", "-",
          "Loa&d Cue Sheet...\tCtrl+Q", "Save Cue S&heet...\tCtrl+H", "-", "&Import cues from...",
          "E&xport cues as...", "-", "Save &Text file...\tCtrl+T", "&Print\tCtrl+P", "-", "> Recent &Files", "-",
          "&Exit"}},
        {"MenuEdit",
         {"&Undo\tCtrl+Z", "R&edo\tCtrl+Y", "-", "&Read Cue List from WAV file\tCtrl+R", "&Write Cue List to WAV file\tCtrl+W", "-",
          "&Copy selected text to clipboard\tCtrl+C", "Copy text window to clipbo&ard\tCtrl+A", "-",
          "> &Start external application", "-", "Add &offset to Cue markers...", "&Generate Cues...", "-",
          "&Delete Cue List from WAV file..."}},
        {"MenuView", {"&Waveform", "-", "Zoom &in\t+", "Zoom &out\t-", "Zoom to &cue", "Whole &file"}},
        {"MenuPreferences", {"&Display format...", "&Settings..."}},
        {"MenuHelp", {"&Manual\tF1", "Go to &Web site / Download", "-", "&About MarkerSmith..."}},
    };
    QStringList bar;
    for (QAction* top : window->menuBar()->actions()) bar << top->menu()->objectName();
    // Comparing whole lists checks the order of the menus as well as their names.
    EXPECT_EQ(bar, (QStringList{"MenuFile", "MenuEdit", "MenuView", "MenuPreferences", "MenuHelp"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr);
        const std::string expected = c.entries.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(OpenedEntries(menu), expected);
        // The signal comes again on every opening, so a menu that filled itself each time would
        // show its entries twice here.
        EXPECT_EQ(OpenedEntries(menu), expected) << "a second opening adds nothing";
    }
}

}  // namespace
}  // namespace ms::test
