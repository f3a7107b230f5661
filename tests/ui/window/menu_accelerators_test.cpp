// Within one menu, each entry's underlined letter is its own: with the menu
// open, that letter runs exactly one entry.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <map>

#include "main_window_fixture.h"

namespace ms::test {
namespace {

// The letter after the first single "&" of a caption, lower case; none for "&&".
QChar Accelerator(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every menu reachable from `menu`, `menu` included.
// Each menu as it is when opened: some make their entries only then.
void CollectMenus(QMenu* menu, std::vector<QMenu*>& menus)
{
    emit menu->aboutToShow();
    menus.push_back(menu);
    for (QAction* action : menu->actions())
        if (action->menu()) CollectMenus(action->menu(), menus);
}

TEST_F(MainWindowTest, EveryMenusAcceleratorsAreUnique)
{
    Start();
    std::vector<QMenu*> menus;
    for (QAction* top : window->menuBar()->actions())
        if (top->menu() && top->isVisible()) CollectMenus(top->menu(), menus);
    ASSERT_GE(menus.size(), 5u);
    std::map<QChar, QString> barLetters;
    for (QAction* top : window->menuBar()->actions()) {
        if (!top->isVisible() || Accelerator(top->text()).isNull()) continue;
        const auto [at, fresh] = barLetters.emplace(Accelerator(top->text()), top->text());
        EXPECT_TRUE(fresh) << "menu bar: " << top->text().toStdString() << " and " << at->second.toStdString();
    }
    for (QMenu* menu : menus) {
        std::map<QChar, QString> letters;
        for (QAction* action : menu->actions()) {
            const QChar letter = Accelerator(action->text());
            if (action->isSeparator() || !action->isVisible() || letter.isNull()) continue;
            const auto [at, fresh] = letters.emplace(letter, action->text());
            EXPECT_TRUE(fresh) << menu->title().toStdString() << ": " << action->text().toStdString() << " and "
                               << at->second.toStdString();
        }
    }
}

}  // namespace
}  // namespace ms::test
