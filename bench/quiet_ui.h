#pragma once
// A UiPort for benchmarks: answers every question with Yes, cancels every
// file dialog and shows nothing, so a command runs at full speed.

#include "app/ui_port.h"

namespace ms::bench {

class QuietUi : public UiPort {
public:
    MessageAnswer ShowMessage(const UserMessage&, MessageButtons) override { return MessageAnswer::Yes; }
    std::optional<std::string> AskOpenFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> AskSaveFileName(const FileDialogRequest&) override { return std::nullopt; }
    void ShowStatus(const std::string&) override {}
    void SetTitle(const std::string&) override {}
    void SetBusy(bool) override {}
    void ProcessPendingEvents() override {}
    void RefreshViews() override {}
};

}  // namespace ms::bench
