// The help window's keys and search, and the web site command with its
// address from the settings.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include "main_window_fixture.h"
#include "ui/help/help_window.h"

namespace ms::test {
namespace {

class HelpWindowTest : public MainWindowTest {
protected:
    // Opens the window by its key and returns null if none appears, so callers assert the result
    // first. The help window is activated before it is returned because the key presses that
    // follow go to its widgets.
    HelpWindow* OpenHelp()
    {
        Activate();
        QTest::keyClick(window.get(), Qt::Key_F1);
        auto* help = window->findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
        if (help == nullptr) return nullptr;
        help->activateWindow();
        // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        return help;
    }
};

TEST_F(HelpWindowTest, CtrlFSearchesEveryPageAndEscapeCloses)
{
    Start();
    HelpWindow* help = OpenHelp();
    ASSERT_NE(help, nullptr);
    auto* field = help->findChild<QLineEdit*>(QStringLiteral("EditFindManual"));
    auto* browser = help->browser();
    ASSERT_NE(field, nullptr);

    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(help->focusWidget(), field);
    // Words the first page does not hold: found on the page that does.
    for (const QString& words : {QStringLiteral("Recent Files"), QStringLiteral("Audacity labels"),
                                 QStringLiteral("Redo")}) {
        SCOPED_TRACE(words.toStdString());
        // Selecting the old words makes the typed ones replace them; otherwise the second search
        // would look for both run together.
        field->selectAll();
        QTest::keyClicks(field, words);
        QTest::keyClick(field, Qt::Key_Return);
        // The hit is read from the browser's selection. Both sides are lowered, so the page may
        // write the words with other capitals.
        EXPECT_EQ(browser->textCursor().selectedText().toLower(), words.toLower());
        EXPECT_NE(browser->source().fileName(), QStringLiteral("index.html"));
    }
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("zqxjv"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("LabelFindResult"))->text(),
              QStringLiteral("\"zqxjv\" is not in the manual"));

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(HelpWindowTest, WebSiteComesFromTheSettingsAndAFailureIsSaid)
{
    // The address lacks the closing bracket after ::1, so it is no valid URL and opening it has to
    // fail.
    Start("[SETTINGS]\r\nWebSite=http://[::1\r\n");
    EXPECT_EQ(window->workspace().state().settings.WebSite, "http://[::1");
    Action("MenuGotoWebsite")->trigger();
    EXPECT_EQ(MessagePanel(), "The web site could not be opened; its address is http://[::1");
    // The failure is told in the status bar only, without a message box.
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace ms::test
