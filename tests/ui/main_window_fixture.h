#pragma once
// A started main window with its own settings file in a temporary folder,
// whose message boxes are answered by the test and recorded.

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QToolButton>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "ui/window/main_window.h"
#include "ui/text_view/text_lines_view.h"

namespace ms::test {

// Works the first modal file dialog that opens as a person would, once the
// command that opens it runs.
void WhenFileDialogOpens(std::function<void(QFileDialog&)> work);
// The person picks the type `typeEntry` in the dialog's type list with the
// arrow keys, types `name` and presses Enter.
void ChooseTypeAndName(QFileDialog& dialog, int typeEntry, const QString& name);

// The first line of the text view that holds `text`, or -1.
int64_t LineHolding(const TextLinesView& view, const QString& text);

class MainWindowTest : public ::testing::Test {
protected:
    struct Box {
        std::string caption;
        std::string text;
    };

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<Box> boxes;

    void TearDown() override;

    // Creates and shows the window and waits until it has started.
    // `settings` is written as the settings file first, when not empty.
    void Start(const std::string& settings = {}, std::vector<std::string> arguments = {});

    // Activates the window, so its shortcuts reach it.
    void Activate();

    QAction* Action(const char* objectName) const;
    QToolButton* Button(const char* objectName) const;
    QString CueCountPanel() const;
    QString MessagePanel() const;

    // A WAV file in the temporary folder with one cue point and one range.
    std::string WavWithTwoCues(const std::string& name) const;
    // A cue list file with `count` cue points a second apart.
    std::string CueListFile(const std::string& name, int count) const;
};

}  // namespace ms::test
