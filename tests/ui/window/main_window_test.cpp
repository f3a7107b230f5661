// The window as the person meets it: which commands it offers when, its
// title and status line, the question before closing, shortcuts and drops.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "main_window_fixture.h"

namespace ms::test {
namespace {

// Commands the rules switch, by menu item and button.
struct Switched {
    // Object names of the action and the button, as the fixture's Action() and Button() look them
    // up.
    const char* menuItem;
    const char* button;  // nullptr: no button
};
constexpr Switched kRead{"MenuRead", "ButtonRead"};
constexpr Switched kWrite{"MenuWrite", "ButtonWrite"};
constexpr Switched kSaveList{"MenuSave", "ButtonSave"};
constexpr Switched kSaveSheet{"MenuSaveCueSheet", "ButtonSaveCueSheet"};
constexpr Switched kRemove{"MenuDeleteCueList", nullptr};
constexpr Switched kOffset{"MenuOffset", nullptr};
constexpr Switched kCopySelection{"MenuCopySel", nullptr};

class CommandStateTest : public MainWindowTest {
protected:
    // The menu item and its button must agree, so both are checked against the same expectation.
    // The trace names the command, since the failing line is the same for each of them.
    void ExpectEnabled(const Switched& command, bool enabled)
    {
        SCOPED_TRACE(command.menuItem);
        EXPECT_EQ(Action(command.menuItem)->isEnabled(), enabled);
        if (command.button) {
            EXPECT_EQ(Button(command.button)->isEnabled(), enabled);
        }
    }
};

TEST_F(CommandStateTest, AtStartOnlyTheOpeningCommandsRun)
{
    Start();
    // With neither an audio file nor a list there is nothing these could work on.
    for (const Switched& c : {kRead, kWrite, kSaveList, kSaveSheet, kRemove, kOffset, kCopySelection})
        ExpectEnabled(c, false);
    for (const char* always : {"MenuOpen", "MenuLoad", "MenuLoadCueSheet", "MenuSaveTextFile", "MenuPrint",
                               "MenuExit", "MenuCopy", "MenuGenCues", "MenuShowTips", "MenuGotoWebsite"})
        EXPECT_TRUE(Action(always)->isEnabled()) << always;
    EXPECT_EQ(CueCountPanel(), "0 Cues loaded");
    // Before the first file the title is the program's name alone, without the separator that
    // follows a file name.
    EXPECT_EQ(window->windowTitle(), "MarkerSmith 1.7");
    EXPECT_TRUE(window->textView()->Text().startsWith("Welcome to MarkerSmith"));
    EXPECT_EQ(window->pages()->currentWidget(), window->textView());
}

TEST_F(CommandStateTest, AWavPackFileCanBeReadButNotPlayed)
{
    Start();
    // Set up before the file is opened, to catch the updates this causes. Each signal carries the
    // complete CommandStates as its first argument, so the last one tells the present state.
    QSignalSpy updates(window.get(), &MainWindow::commandsUpdated);
    // Four bytes without any audio will do, because the test only selects the file and does not
    // read it.
    WriteFileBytes(folder.File("take1.wv"), "wvpk");
    window->program().dispatch.OpenFileByExtension(folder.File("take1.wv"));
    ExpectEnabled(kRead, true);
    ExpectEnabled(kRemove, true);
    // The file is selected but the list is still empty, so Write stays off while Read is on.
    ExpectEnabled(kWrite, false);
    // Fatal, because last() on an empty spy has no element to return.
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_FALSE(updates.last().at(0).value<CommandStates>().play);
    EXPECT_EQ(MessagePanel(), "Audio file 'take1.wv' has been selected");
    EXPECT_EQ(window->windowTitle(), "take1.wv - MarkerSmith 1.7");
}

TEST_F(CommandStateTest, AListWithoutAudioFileCanBeSavedButNotWritten)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 3));
    ExpectEnabled(kSaveList, true);
    ExpectEnabled(kSaveSheet, true);
    ExpectEnabled(kOffset, true);
    ExpectEnabled(kRead, false);
    ExpectEnabled(kWrite, false);
    // With a list but no audio file the name before the separator is empty, unlike the bare title
    // at start.
    EXPECT_EQ(window->windowTitle(), " - MarkerSmith 1.7");
    EXPECT_EQ(CueCountPanel(), "3 Cues loaded");
    EXPECT_EQ(window->cueTable()->model()->rowCount(), 3);
    // The view numbers cues from 1, so this is the last of the three, two seconds in.
    EXPECT_TRUE(window->textView()->Text().contains("3) Basic: 0:02.000 Cue 3"));
}

TEST_F(CommandStateTest, CopySelectionFollowsTheTextSelection)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    // Created after the list is loaded, so that the recorded updates come from the selection and
    // not from the load.
    QSignalSpy updates(window.get(), &MainWindow::commandsUpdated);
    window->textView()->SelectAll();
    ExpectEnabled(kCopySelection, true);
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_TRUE(updates.last().at(0).value<CommandStates>().copySelection);
    // Placing the caret without extending drops the selection, and the command must go off with
    // it.
    window->textView()->SetCaret({1, 0});
    ExpectEnabled(kCopySelection, false);
    EXPECT_FALSE(updates.last().at(0).value<CommandStates>().copySelection);
}

TEST_F(MainWindowTest, EditsMarkTheTitleUntilTheListIsWritten)
{
    Start();
    const std::string wav = WavWithTwoCues("take1.wav");
    window->program().dispatch.OpenFileByExtension(wav);
    window->RunCommand(Command::Read);
    ASSERT_EQ(CueCountPanel(), "2 Cues loaded");
    CUEARRAY renamed = window->workspace().state().CueArray()[0];
    renamed.Label = "Renamed";
    // Changes the list through the workspace, past the edit panel. FinishStep then closes the
    // change into one named undo step.
    window->workspace().ChangeCue(0, renamed);
    window->workspace().FinishStep("Rename");
    EXPECT_EQ(window->windowTitle(), "take1.wav* - MarkerSmith 1.7");
    window->RunCommand(Command::Write);
    EXPECT_EQ(window->windowTitle(), "take1.wav - MarkerSmith 1.7");
}

TEST_F(MainWindowTest, ClosingAnEditedListAsksFirst)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    window->program().editing.StoreCueField(0, CueField::Label, "Renamed");

    // Replies for the fixture to give to the next message boxes; what the boxes said is collected
    // in `boxes`.
    answers = {QMessageBox::No};
    // close() returns false when the window refuses, and the list and window stay as they were.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].text, "You have edited the Cue List. Discard the changes?");

    answers = {QMessageBox::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ExitMenuClosesThroughTheSamePath)
{
    Start();
    // An inserted cue counts as an edit even with no file open, so Exit has something to ask
    // about.
    window->workspace().InsertCue(0, CUEARRAY{0, 0, 0, "New Cue", "", "rgn"});
    window->workspace().FinishStep("Add Cue 1");
    answers = {QMessageBox::No};
    Action("MenuExit")->trigger();
    // One box and a window still visible: Exit puts the same question as close() and respects the
    // No.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(boxes.size(), 1u);
}

// Closes the first modal dialog that opens and records its title.
class ModalCloser {
public:
    // A modal dialog runs its own event loop and holds up the test until it closes, so the closing
    // has to come from a timer that fires inside that loop. Create the closer before the dialog is
    // opened.
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Anything modal that is not a QDialog is left alone. The timer keeps running after
            // the first hit, so a second dialog would be recorded too and fail the tests'
            // comparison with a single title.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                titles_.push_back(dialog->windowTitle());
                dialog->reject();
            }
        });
        timer_.start(20);
    }
    const QStringList& titles() const { return titles_; }

private:
    QTimer timer_;
    QStringList titles_;
};

TEST_F(MainWindowTest, ShortcutsOpenTheirDialogs)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 1));
    Activate();
    struct Case {
        Qt::Key key;
        const char* dialogTitle;
    };
    const Case cases[] = {
        {Qt::Key_O, "Select WAV file..."},
        {Qt::Key_L, "Load Cue List file..."},
        {Qt::Key_S, "Save Cue List file..."},
        {Qt::Key_Q, "Load Cue Sheet..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogTitle);
        // Repeated for each case, because the dialog of the case before took the activation and
        // shortcuts reach the active window.
        Activate();
        ModalCloser closer;
        // Returns after the closer has rejected the dialog, so the titles are complete when they
        // are compared.
        QTest::keyClick(window.get(), c.key, Qt::ControlModifier);
        EXPECT_EQ(closer.titles(), QStringList{c.dialogTitle});
    }
}

TEST_F(MainWindowTest, MenuItemsOpenTheirDialogs)
{
    Start();
    // Some of these commands need a list: "MenuOffset", for one, is disabled while there is none,
    // and a disabled action would open nothing.
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    struct Case {
        const char* menuItem;
        const char* dialogTitle;
    };
    const Case cases[] = {
        {"MenuGenCues", "Generate Cues"},
        {"MenuOffset", "Add offset to Cue markers"},
        {"MenuAbout", "About MarkerSmith"},
        {"MenuSaveTextFile", "Save Text file..."},
        {"MenuLoadCueSheet", "Load Cue Sheet..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuItem);
        ModalCloser closer;
        Action(c.menuItem)->trigger();
        EXPECT_EQ(closer.titles(), QStringList{c.dialogTitle});
    }
    // Cancelled dialogs leave the list as it was.
    EXPECT_EQ(CueCountPanel(), "2 Cues loaded");
}

TEST_F(MainWindowTest, ShortcutsReadAndWriteTheSelectedFile)
{
    Start();
    window->program().dispatch.OpenFileByExtension(WavWithTwoCues("take1.wav"));
    Activate();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(CueCountPanel(), "2 Cues loaded");
    EXPECT_EQ(MessagePanel(), "2 Cues have been loaded from 'take1.wav'");
    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    // Writing the file's own two cues back counts both as new and none as existing: the list
    // replaces the file's cues rather than adding to them.
    EXPECT_TRUE(MessagePanel().endsWith("Cues (2 new + 0 existing) have been written to 'take1.wav'"))
        << MessagePanel().toStdString();
}

TEST_F(MainWindowTest, ClipboardShortcutsCopyFromTheFocusedTextView)
{
    Start();
    window->program().dispatch.OpenFileByExtension(CueListFile("set.clt", 2));
    Activate();
    window->textView()->setFocus();
    // Emptied first, so that text left from earlier cannot satisfy the comparison below.
    QApplication::clipboard()->clear();
    // Ctrl+A copies the whole view, rather than only selecting it.
    QTest::keyClick(window->textView(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(MessagePanel(), "Contents of text window have been copied to clipboard");
    EXPECT_EQ(QApplication::clipboard()->text(), window->textView()->Text());

    window->textView()->SetCaret({0, 0});
    // The second argument extends the selection from the caret set just before, here over the
    // first five characters of the first line.
    window->textView()->SetCaret({0, 5}, true);
    QTest::keyClick(window->textView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(MessagePanel(), "Selected text has been copied to clipboard");
    EXPECT_EQ(QApplication::clipboard()->text(), window->textView()->Text().left(5));
}

TEST_F(MainWindowTest, ShortcutOfADisabledCommandDoesNothing)
{
    Start();
    Activate();
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    // A command that ran would have left a message or opened a box; with no file selected, neither
    // may appear.
    EXPECT_EQ(MessagePanel(), "");
    EXPECT_TRUE(boxes.empty());
}

// The manual needs no viewer: F1 shows it in the program's own window, from
// the pages built into the program, and its links lead from page to page.
TEST_F(MainWindowTest, F1ShowsTheManualInTheProgramsOwnWindow)
{
    Start();
    Activate();
    QTest::keyClick(window.get(), Qt::Key_F1);
    // Found as a child of the main window, although it is shown as a window of its own.
    auto* help = window->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("TextBrowserManual"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(help->windowTitle(), "MarkerSmith Manual");
    EXPECT_TRUE(browser->toPlainText().contains("MarkerSmith edits the cue markers")) << "the first page is shown";

    // A click on a link of the contents opens that page; Back returns.
    const QTextCursor link = browser->document()->find(QStringLiteral("Menus and keyboard shortcuts"));
    ASSERT_FALSE(link.isNull());
    QTextCursor middle = link;
    // find() leaves the link's text selected. The middle of that selection gives a point well
    // inside the link, where a click at either end could miss it.
    middle.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
    // The click goes to the viewport, because cursorRect() is in its coordinates and it is the
    // widget that gets the mouse events.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(middle).center());
    EXPECT_EQ(help->windowTitle(), "Menus and keyboard shortcuts");
    help->findChild<QPushButton*>(QStringLiteral("ButtonBack"))->click();
    EXPECT_EQ(help->windowTitle(), "MarkerSmith Manual");
    EXPECT_TRUE(browser->toPlainText().contains("MarkerSmith edits the cue markers"));

    // A second F1 brings back the same window.
    help->hide();
    Activate();
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    // Counts the browsers to show that the second F1 reused the window and did not build another
    // beside it.
    EXPECT_EQ(window->findChildren<QTextBrowser*>().size(), 1);
    EXPECT_TRUE(boxes.empty());
}

// Every page the manual links to is built into the program.
TEST(Manual, EveryLinkOfEveryPageIsBuiltIn)
{
    const QStringList pages = QDir(QStringLiteral(":/manual")).entryList({QStringLiteral("*.html")});
    // Without pages the loop below would check nothing and the test would pass.
    ASSERT_GE(pages.size(), 10) << "the manual's pages are not built in";
    // Captures the target up to a fragment: "menus.html#keys" gives "menus.html". A link within
    // the page, such as "#top", has nothing before the # and doesn't match.
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)[^\"]*\""));
    for (const QString& page : pages) {
        QFile file(QStringLiteral(":/manual/") + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/manual/") + target))
                << page.toStdString() << " links to " << target.toStdString();
        }
    }
}

// Plays a drag as Qt delivers it: the enter event first, and the drop only if the target accepted
// the enter. `data` lives on the stack and must outlast both events, which hold a pointer to it;
// sendEvent() delivers them before it returns.
void Drop(QWidget& target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = target.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return;
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    // Gives the event loop a moment for work the drop may have left queued, so the caller can
    // check the result at once.
    QTest::qWait(20);
}

TEST_F(MainWindowTest, DroppedFilesAreOpenedInTheirOrder)
{
    Start();
    const QUrl list = QUrl::fromLocalFile(QString::fromStdString(CueListFile("set.clt", 3)));
    const QUrl wav = QUrl::fromLocalFile(QString::fromStdString(WavWithTwoCues("take1.wav")));
    // The web address in the middle names no local file. It must be passed over without stopping
    // the file after it from being opened.
    Drop(*window, {list, QUrl("https://example.org/take2.wav"), wav});
    // Three cues are the dropped list's; the WAV file's own two have not been read.
    EXPECT_EQ(CueCountPanel(), "3 Cues loaded");
    EXPECT_EQ(window->workspace().state().AudioFileName, folder.File("take1.wav"));
    // The dropped list stays over the new file, which says how to read its own.
    EXPECT_EQ(MessagePanel().toStdString(), std::string("Audio file 'take1.wav' has been selected") + kReadOwnCuesHint);
}

TEST_F(MainWindowTest, DropsIgnoreWhatTheProgramDoesNotOpen)
{
    Start();
    // The file really exists, so it is turned down for its kind and not because it is missing.
    WriteFileBytes(folder.File("notes.pdf"), "text");
    Drop(*window, {QUrl::fromLocalFile(QString::fromStdString(folder.File("notes.pdf")))});
    // Dropped on its own, so that no acceptable file beside it lets the drop through.
    Drop(*window, {QUrl("https://example.org/take2.wav")});
    EXPECT_EQ(window->workspace().state().AudioFileName, "");
    EXPECT_EQ(MessagePanel(), "");
    EXPECT_TRUE(window->textView()->Text().startsWith("Welcome"));
}

}  // namespace
}  // namespace ms::test
