// The File menu's recent files: read from the settings, offered newest first,
// each entry opening its file, and what is opened joining them.
#include <QMenu>

#include "main_window_fixture.h"

namespace ms::test {
namespace {

TEST_F(MainWindowTest, RecentFilesMenuOpensWhatWasOpenedBefore)
{
    // The "&" in the name is there for the caption check: unless doubled, a menu would take it as
    // an accelerator mark.
    const std::string list = CueListFile("set & more.clt", 3);
    const std::string wav = WavWithTwoCues("take1.wav");
    Start("[SETTINGS]\r\nRecentFile1=\"" + list + "\"\r\nRecentFile2=\"" + wav + "\"\r\n");
    auto* fileMenu = window->findChild<QMenu*>(QStringLiteral("MenuFile"));
    auto* recent = window->findChild<QMenu*>(QStringLiteral("MenuRecentFiles"));
    ASSERT_TRUE(fileMenu && recent);
    // Opening is imitated in the user's order: the File menu first, then the submenu, whose
    // entries are checked only after its own signal.
    emit fileMenu->aboutToShow();
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    EXPECT_EQ(recent->menuAction()->text(), QStringLiteral("Recent &Files"));
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 2);
    // "set & more.clt" must read "set && more.clt" here, behind the digit that serves as
    // accelerator.
    EXPECT_EQ(recent->actions()[0]->text(), "&1 " + QString::fromStdString(list).replace("&", "&&"));

    recent->actions()[0]->trigger();
    EXPECT_EQ(CueCountPanel(), "3 Cues loaded");
    window->program().dispatch.OpenFileByExtension(wav);
    emit recent->aboutToShow();
    // The audio file was opened last and moves to the front, pushing the cue list to second place.
    // Tooltips carry the plain path, with no doubled "&".
    EXPECT_EQ(recent->actions()[0]->objectName(), QStringLiteral("MenuRecentFile1"));
    EXPECT_EQ(recent->actions()[0]->toolTip().toStdString(), wav);
    EXPECT_EQ(recent->actions()[1]->toolTip().toStdString(), list);
}

}  // namespace
}  // namespace ms::test
