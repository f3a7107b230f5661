#pragma once
// The program's window. It owns the program (working state and commands)
// and is its door to the person (UiPort).

#include <QLabel>
#include <QMainWindow>

#include "app/ui_port.h"
#include <string>
#include <vector>

#include "app/program.h"

namespace ms {

class MainWindow : public QMainWindow, public UiPort {
    Q_OBJECT
public:
    // `arguments` are the command line's files and switches (without the
    // program name), handled once the window is first shown.
    explicit MainWindow(std::vector<std::string> arguments = {}, QWidget* parent = nullptr);

    Program& program() { return program_; }
    Workspace& workspace() { return program_.workspace; }

    MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) override;
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override;
    std::optional<std::string> AskPrefix(const std::string& proposed) override;
    std::optional<CueSheetDialogValues> AskCueSheetOptions(const CueSheetDialogValues& values) override;
    void ShowStatus(const std::string& text) override;
    void SetTitle(const std::string& title) override;
    void SetBusy(bool busy) override;
    void ProcessPendingEvents() override;
    void RefreshViews() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartUp();

    Program program_;
    std::vector<std::string> arguments_;
    bool started_ = false;
    QLabel* cueCountPanel_ = nullptr;
    QLabel* messagePanel_ = nullptr;
};

}  // namespace ms
