#pragma once
// The program's door to a person who is not there: messages go to standard error, every question
// is answered from the command line's options, and nothing ever waits for input. It also keeps
// what a command's run on one file needs for its exit status: whether an error was shown.

#include <cstdio>
#include <optional>
#include <string>

#include "app/ui_port.h"

namespace ms::cli {

// Answers to the questions the commands may ask, taken from options.
struct ConsoleAnswers {
    // Yes/No questions: true answers Yes, false No (the safe choice: nothing is discarded).
    bool yes = false;
    std::optional<OffsetValues> offset;
    std::optional<GenerateCuesValues> generate;
};

class ConsoleUi : public UiPort {
public:
    explicit ConsoleUi(std::FILE* errors = stderr) : errors_(errors) {}

    ConsoleAnswers& answers() { return answers_; }
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }

    // The file the messages that follow are about; every message names it. Also forgets
    // earlier errors and status lines.
    void BeginFile(const std::string& fileName);
    bool ErrorShown() const { return errorShown_; }
    // The last status line a command wrote for the current file.
    const std::string& LastStatus() const { return lastStatus_; }

    // An error of the program's own about the current file.
    void ReportError(const std::string& text);
    // A warning about the current file: the command still succeeds. Shown unless --quiet.
    void ReportWarning(const std::string& text);
    // A line that tells how a file went, shown unless --quiet.
    void ReportOutcome(const std::string& text);
    // A progress line on a terminal, rewritten in place and wiped before anything else is printed.
    void ShowProgress(const std::string& text);
    void ClearProgress();

    MessageAnswer ShowMessage(const UserMessage& message, MessageButtons buttons) override;
    std::optional<std::string> AskOpenFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> AskSaveFileName(const FileDialogRequest&) override { return std::nullopt; }
    bool AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues& preview) override;
    bool AskOffset(OffsetValues& values) override;

    void ShowStatus(const std::string& text) override { lastStatus_ = text; }
    // Printed on a line of its own (unless --quiet), so status lines stay the command's own.
    bool ShowNote(const std::string& text) override;
    void SetTitle(const std::string&) override {}
    void SetBusy(bool) override {}
    void ProcessPendingEvents() override {}
    void RefreshViews() override {}

private:
    void Print(const char* kind, const std::string& text);

    std::FILE* errors_;
    ConsoleAnswers answers_;
    bool quiet_ = false;
    std::string fileName_;
    bool errorShown_ = false;
    bool progressShown_ = false;
    std::string lastStatus_;
};

}  // namespace ms::cli
