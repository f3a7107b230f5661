/*
 * Starts a real main window for each test and lets the test stand in for the person at it. Answers
 * are queued before the action that raises a message box; the responder installed by Start takes
 * them in order and records each box, and TearDown fails the test if one is left over. Widgets are
 * looked up by object name, and the sample files are written into the fixture's temporary folder.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "files/cue_list_file.h"
#include "wav_builder.h"

namespace ms::test {

int64_t LineHolding(const TextLinesView& view, const QString& text)
{
    for (int64_t line = 0; line < view.LineCount(); ++line)
        if (view.Line(line).contains(text)) return line;
    return -1;
}

// Call this before the command that opens the dialog: a modal dialog blocks its caller, and the
// zero timer fires from the event loop running meanwhile. If no file dialog comes up in time, the
// failure is recorded and `work` is not run.
void WhenFileDialogOpens(std::function<void(QFileDialog&)> work)
{
    QTimer::singleShot(0, [work = std::move(work)] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }));
        work(*qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
    });
}

void ChooseTypeAndName(QFileDialog& dialog, int typeEntry, const QString& name)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    // Moves only downwards: from entry 0 to entry 2 takes two presses, while an entry at or above
    // the current one leaves the choice as it is.
    for (int i = types->currentIndex(); i < typeEntry; ++i) QTest::keyClick(types, Qt::Key_Down);
    auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    nameField->setText(name);
    QTest::keyClick(nameField, Qt::Key_Return);
}

void MainWindowTest::TearDown()
{
    if (window) {
        // Nothing may keep the window open at the end of a test.
        window->workspace().history().EditsDiscarded();
        window->close();
    }
    // Checked after closing, so an answer meant for a question asked on close still counts as
    // used.
    EXPECT_TRUE(answers.empty()) << "questions the window never asked";
}

void MainWindowTest::Start(const std::string& settings, std::vector<std::string> arguments)
{
    const std::string iniPath = folder.File("marksmith.ini");
    // Written before the window gets the path, so the settings are there when it starts.
    if (!settings.empty()) WriteFileBytes(iniPath, settings);
    window = std::make_unique<MainWindow>(std::move(arguments));
    window->SetSettingsPath(iniPath);
    window->SetMessageBoxResponder([this](QMessageBox& box) {
        boxes.push_back({box.windowTitle().toStdString(), box.text().toStdString()});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message: " << box.text().toStdString();
            // Cancel is returned after the failure so that the test goes on instead of waiting at
            // a box nobody answers.
            return static_cast<int>(QMessageBox::Cancel);
        }
        const auto answer = answers.front();
        answers.pop_front();
        EXPECT_TRUE(box.standardButtons() & answer) << "the box offers no such button";
        return static_cast<int>(answer);
    });
    window->show();
    // Accepting drops serves as the sign that starting has finished. A failed assertion leaves
    // only this method, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptDrops(); })) << "the window did not start";
}

void MainWindowTest::Activate()
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

QAction* MainWindowTest::Action(const char* objectName) const
{
    auto* action = window->findChild<QAction*>(QString::fromLatin1(objectName));
    // A missing name is recorded as a failure, but the null still goes back to the caller.
    EXPECT_NE(action, nullptr) << objectName;
    return action;
}

QToolButton* MainWindowTest::Button(const char* objectName) const
{
    auto* button = window->findChild<QToolButton*>(QString::fromLatin1(objectName));
    EXPECT_NE(button, nullptr) << objectName;
    return button;
}

QString MainWindowTest::CueCountPanel() const
{
    return window->findChild<QLabel*>(QStringLiteral("StatusBarCueCount"))->text();
}

QString MainWindowTest::MessagePanel() const
{
    return window->findChild<QLabel*>(QStringLiteral("StatusBarMessage"))->text();
}

// The points are stored out of time order: "Verse" at 1 s with a range of 22050 frames comes
// first, "Intro" at frame 100 second. Tests can thus see that the list is sorted by position, with
// "Intro" at index 0.
std::string MainWindowTest::WavWithTwoCues(const std::string& name) const
{
    return WavBuilder()
        .Fmt()
        .Data(SampleBytes(4 * 88200))
        .Add(CueChunk({{1, 44100, 44100}, {2, 100, 100}}))
        .Add(ListChunk("adtl", LablChunk(1, "Verse") + LablChunk(2, "Intro") + LtxtChunk(1, 22050, "rgn ")))
        .WriteTo(folder.File(name));
}

std::string MainWindowTest::CueListFile(const std::string& name, int count) const
{
    std::vector<CUEARRAY> cues(static_cast<size_t>(count));
    // A second apart, or a tenth of one where a second apart would pass the largest position.
    const int32_t step = int64_t{count} * 44100 <= INT32_MAX ? 44100 : 4410;
    // With 100000 cues a one-second step would reach about 4.4 billion, so the step is 4410 and
    // the last cue begins at 440995590.
    for (int k = 0; k < count; ++k) {
        cues[static_cast<size_t>(k)].Begin = k * step;
        cues[static_cast<size_t>(k)].Label = "Cue " + std::to_string(k + 1);
        cues[static_cast<size_t>(k)].Type = "rgn";
    }
    const std::string path = folder.File(name);
    WriteFileBytes(path, RenderCueListFile("", 44100, cues));
    return path;
}

}  // namespace ms::test
