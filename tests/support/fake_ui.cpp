#include "fake_ui.h"

#include <gtest/gtest.h>

namespace ms::test {

MessageAnswer FakeUi::ShowMessage(const UserMessage& message, MessageButtons buttons)
{
    messages.push_back({message, buttons});
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << message.text;
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> FakeUi::AskOpenFileName(const FileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (openFileAnswers.empty()) {
        ADD_FAILURE() << "unscripted open dialog: " << request.title;
        return std::nullopt;
    }
    auto answer = openFileAnswers.front();
    openFileAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeUi::AskSaveFileName(const FileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (saveFileAnswers.empty()) {
        ADD_FAILURE() << "unscripted save dialog: " << request.title;
        return std::nullopt;
    }
    auto answer = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeUi::AskPrefix(const std::string& proposed)
{
    prefixPrompts.push_back(proposed);
    if (prefixAnswers.empty()) {
        ADD_FAILURE() << "unscripted prefix prompt";
        return std::nullopt;
    }
    auto answer = prefixAnswers.front();
    prefixAnswers.pop_front();
    return answer;
}

std::optional<CueSheetDialogValues> FakeUi::AskCueSheetOptions(const CueSheetDialogValues& values)
{
    cueSheetDialogs.push_back(values);
    if (cueSheetDialogAnswers.empty()) {
        ADD_FAILURE() << "unscripted save-cue-sheet dialog";
        return std::nullopt;
    }
    auto script = std::move(cueSheetDialogAnswers.front());
    cueSheetDialogAnswers.pop_front();
    return script(values);
}

namespace {

// Pops the next script, records what the dialog was shown and answers.
template <class Values, class Script>
bool RunDialogScript(std::deque<Script>& scripts, std::vector<Values>& shown, Values& values, const char* dialogName)
{
    shown.push_back(values);
    if (scripts.empty()) {
        ADD_FAILURE() << "unscripted " << dialogName << " dialog";
        return false;
    }
    Script script = std::move(scripts.front());
    scripts.pop_front();
    return script(values);
}

}  // namespace

bool FakeUi::AskGenerateCues(GenerateCuesValues& values)
{
    return RunDialogScript(generateCuesAnswers, generateCuesDialogs, values, "generate-cues");
}

bool FakeUi::AskOffset(OffsetValues& values)
{
    return RunDialogScript(offsetAnswers, offsetDialogs, values, "add-offset");
}

std::vector<std::string> FakeUi::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.message.text);
    return texts;
}

}  // namespace ms::test
