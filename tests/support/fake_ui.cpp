/*
 * Stands in for the person at the screen. Each question is first recorded, then answered from the
 * front of its own queue of answers or scripts. Plain questions return a stored value, while the
 * larger dialogs run a function on the values they were shown. An empty queue fails the test but
 * still returns a usable answer, so the code under test runs on; a message with only an OK button
 * and a program start need no script.
 */
#include "fake_ui.h"

#include <gtest/gtest.h>

namespace ms::test {

MessageAnswer FakeUi::ShowMessage(const UserMessage& message, MessageButtons buttons)
{
    messages.push_back({message, buttons});
    // Returns before `answers` is looked at, so a plain notice never uses up an answer meant for a
    // later question.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << message.text;
        // The fallback has to be a button the message offers: No for a yes/no question, Cancel for
        // the other kinds.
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
    // The stored answer may itself be empty, which plays a cancelled dialog. That differs from an
    // empty queue, which returns the same value but also fails the test.
    auto answer = openFileAnswers.front();
    openFileAnswers.pop_front();
    return answer;
}

std::optional<FileChoice> FakeUi::AskFileChoice(const FileDialogRequest& request, FileDialogMode)
{
    fileDialogs.push_back(request);
    if (fileChoiceAnswers.empty()) {
        ADD_FAILURE() << "unscripted file dialog: " << request.title;
        return std::nullopt;
    }
    auto answer = fileChoiceAnswers.front();
    fileChoiceAnswers.pop_front();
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

namespace {

// Pops the next script; an unscripted dialog fails the test.
template <class Script>
std::optional<Script> NextScript(std::deque<Script>& scripts, const char* dialogName)
{
    if (scripts.empty()) {
        ADD_FAILURE() << "unscripted " << dialogName << " dialog";
        return std::nullopt;
    }
    Script script = std::move(scripts.front());
    // The script leaves the queue before its caller runs it, so a script that leads to another
    // dialog of the same kind gets the next entry and not itself again.
    scripts.pop_front();
    return script;
}

// Records what the dialog was shown and answers by the next script, as if
// cancelled when there is none.
template <class Values, class Script>
std::optional<Values> RunDialogScript(std::deque<Script>& scripts, std::vector<Values>& shown, const Values& values,
                                      const char* dialogName)
{
    shown.push_back(values);
    const auto script = NextScript(scripts, dialogName);
    // An empty result means either a script that cancelled or no script at all; only the recorded
    // test failure tells them apart.
    return script ? (*script)(values) : std::nullopt;
}

// The same for a dialog that leaves the fields in `values` and says whether OK closed it.
template <class Values, class Script>
bool RunInOutDialogScript(std::deque<Script>& scripts, std::vector<Values>& shown, Values& values,
                          const char* dialogName)
{
    // The copy must be made before the script runs, because the script edits `values` in place and
    // the record has to keep what the dialog was opened with.
    shown.push_back(values);
    const auto script = NextScript(scripts, dialogName);
    // Without a script the answer is false, as for Cancel, and `values` stays untouched.
    return script && (*script)(values);
}

}  // namespace

std::optional<CueSheetDialogValues> FakeUi::AskCueSheetOptions(const CueSheetDialogValues& values)
{
    return RunDialogScript(cueSheetDialogAnswers, cueSheetDialogs, values, "save-cue-sheet");
}

bool FakeUi::AskGenerateCues(GenerateCuesValues& values, const PreviewSilenceCues& preview)
{
    // Set before the script starts and cleared after it, so the preview is there for the script to
    // call only while the dialog counts as open.
    silencePreview = preview;
    const bool confirmed = RunInOutDialogScript(generateCuesAnswers, generateCuesDialogs, values, "generate-cues");
    silencePreview = nullptr;
    return confirmed;
}

bool FakeUi::AskOffset(OffsetValues& values)
{
    return RunInOutDialogScript(offsetAnswers, offsetDialogs, values, "add-offset");
}

std::optional<BurnValues> FakeUi::AskBurner(const BurnValues& values)
{
    return RunDialogScript(burnAnswers, burnDialogs, values, "burn");
}

DisplayFormatDialogValues FakeUi::AskDisplayFormat(const DisplayFormatDialogValues& values)
{
    displayFormatDialogs.push_back(values);
    const auto script = NextScript(displayFormatAnswers, "display format");
    // The return type has no way to say "cancelled", so an unscripted dialog hands back the values
    // it was shown.
    return script ? (*script)(values) : values;
}

std::optional<SettingsDialogValues> FakeUi::AskSettings(const SettingsDialogValues& values,
                                                        const SaveSettingsNow& saveNow)
{
    settingsDialogs.push_back(values);
    const auto script = NextScript(settingsAnswers, "settings");
    // Unlike the cue sheet and burn dialogs, an unscripted settings dialog answers as if OK closed
    // it with nothing changed. Cancel must be scripted by returning nothing.
    return script ? (*script)(values, saveNow) : std::optional<SettingsDialogValues>(values);
}

std::optional<std::string> FakeUi::StartProgram(const std::string& program, const std::string& argumentTemplate,
                                                const std::string& file)
{
    programStarts.push_back({program, argumentTemplate, file});
    // An empty queue means success here and does not fail the test. To let the first start succeed
    // and the second fail, queue an empty entry and then the failure text.
    if (programStartFailures.empty()) return std::nullopt;
    auto failure = programStartFailures.front();
    programStartFailures.pop_front();
    return failure;
}

// Leaves out the buttons, so a test can compare the wording of the whole run with one list.
std::vector<std::string> FakeUi::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.message.text);
    return texts;
}

}  // namespace ms::test
