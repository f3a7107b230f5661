/*
 * Carries messages to the error stream and answers questions from what was stored beforehand in
 * ConsoleAnswers. BeginFile sets the file name that Print puts in front and clears the error mark;
 * ReportError sets that mark, and the command loop reads it through ErrorShown. Other lines wipe a
 * progress line before they are printed, so the two do not mix.
 */
#include "cli/console_ui.h"

namespace ms::cli {
namespace {

MessageAnswer AnswerWithoutPerson(MessageButtons buttons, bool yes)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return yes ? MessageAnswer::Yes : MessageAnswer::No;
    // Cancel even with --yes: nobody is there to change anything between two tries, and agreeing
    // each time could loop without end.
    case MessageButtons::RetryCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

const char* AnswerName(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
    case MessageAnswer::Retry: return "Retry";
    case MessageAnswer::Cancel: return "Cancel";
    }
    return "";
}

}  // namespace

void ConsoleUi::BeginFile(const std::string& fileName)
{
    fileName_ = fileName;
    errorShown_ = false;
    lastStatus_.clear();
}

void ConsoleUi::ShowProgress(const std::string& text)
{
    // Returns to the start of the line and wipes it; as no newline is sent, the flush makes the
    // text appear on a buffered stream.
    std::fprintf(errors_, "\r\033[K%s", text.c_str());
    std::fflush(errors_);
    progressShown_ = true;
}

void ConsoleUi::ClearProgress()
{
    if (!progressShown_) return;
    std::fputs("\r\033[K", errors_);
    progressShown_ = false;
}

void ConsoleUi::Print(const char* kind, const std::string& text)
{
    ClearProgress();
    if (fileName_.empty())
        std::fprintf(errors_, "marksmith-cli: %s: %s\n", kind, text.c_str());
    else
        std::fprintf(errors_, "marksmith-cli: %s: %s: %s\n", fileName_.c_str(), kind, text.c_str());
}

void ConsoleUi::ReportError(const std::string& text)
{
    // Set whatever --quiet says, since ForEachFile fails the file on this mark even if the action
    // returned true.
    errorShown_ = true;
    Print("error", text);
}

void ConsoleUi::ReportWarning(const std::string& text)
{
    if (!quiet_) Print("warning", text);
}

void ConsoleUi::ReportOutcome(const std::string& text)
{
    if (quiet_ || text.empty()) return;
    ClearProgress();
    std::fprintf(errors_, "%s\n", text.c_str());
}

MessageAnswer ConsoleUi::ShowMessage(const UserMessage& message, MessageButtons buttons)
{
    const MessageAnswer answer = AnswerWithoutPerson(buttons, answers_.yes);
    // The icon is tested before the buttons, so an error that also asks something fails the file,
    // and its answer is not printed.
    if (message.icon == MessageIcon::Error) {
        ReportError(message.text);
    } else if (buttons != MessageButtons::Ok) {
        // A question is always shown with the answer taken, so a log explains what happened.
        Print("question", message.text + " -> " + AnswerName(answer));
    } else if (!quiet_) {
        Print(message.icon == MessageIcon::Warning ? "warning" : "note", message.text);
    }
    return answer;
}

bool ConsoleUi::ShowNote(const std::string& text)
{
    if (!quiet_) Print("note", text);
    return true;
}

bool ConsoleUi::AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues& /*preview*/)
{
    if (!answers_.generate) return false;
    // The stored answer replaces every field, so the length and rate the caller filled in are
    // saved here and put back.
    const int64_t frames = values.AudioLengthFrames;
    const int32_t rate = values.AudioSampleRate;
    values = *answers_.generate;
    values.AudioLengthFrames = frames;
    values.AudioSampleRate = rate;
    return true;
}

bool ConsoleUi::AskOffset(OffsetValues& values)
{
    if (!answers_.offset) return false;
    values = *answers_.offset;
    return true;
}

}  // namespace ms::cli
