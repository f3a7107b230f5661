// The player's time panel and context menu are made late (the panel's font
// when it first shows, the menu when first asked for); both still show what
// the settings file holds.
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/player/player_controls.h"

namespace ms::test {
namespace {

TEST_F(MainWindowTest, PlayerPanelAndMenuFollowTheSettingsRead)
{
    Start("[SETTINGS]\r\nCuePlayerFontName=DejaVu Serif\r\nCuePlayerFontSize=14\r\n"
          "CuePlayerAutoContinue=1\r\nCuePlayerDisplayRemainingTime=1\r\n");
    auto* panel = window->findChild<QLabel*>(QStringLiteral("PanelPlay"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }));
    EXPECT_EQ(panel->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(panel->font().pointSize(), 14);

    QMenu* menu = window->findChild<PlayerControls*>()->contextMenu();
    const auto ticked = [menu](const char* name) {
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(name));
        return entry && entry->isChecked();
    };
    EXPECT_TRUE(ticked("PopupMenuCuePlayer_AutoContinue"));
    EXPECT_TRUE(ticked("PopupMenuCuePlayer_DisplayRemainingTime"));
    EXPECT_FALSE(ticked("PopupMenuCuePlayer_PrePostAudition"));
    EXPECT_FALSE(ticked("PopupMenuCuePlayer_DisplayTotalTime"));
}

}  // namespace
}  // namespace ms::test
