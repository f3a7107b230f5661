#pragma once
// The program's window. It owns the workspace and is the workspace's door to
// the person (UiPort).

#include <QLabel>
#include <QMainWindow>

#include "app/ui_port.h"
#include "app/workspace.h"

namespace ms {

class MainWindow : public QMainWindow, public UiPort {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    Workspace& workspace() { return workspace_; }

    MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) override;
    std::optional<std::string> AskOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> AskSaveFileName(const FileDialogRequest& request) override;
    void ShowStatus(const std::string& text) override;
    void SetTitle(const std::string& title) override;
    void SetBusy(bool busy) override;
    void ProcessPendingEvents() override;
    void RefreshViews() override;

private:
    Workspace workspace_;
    QLabel* cueCountPanel_ = nullptr;
    QLabel* messagePanel_ = nullptr;
};

}  // namespace ms
