/*
 * Starts the burning program and the external applications with a file to work on, and builds the
 * captions of the application slots. Both ways take program and argument template from the
 * settings and end in Start, which reports a failure on the status line. The burner's values are
 * confirmed in a dialog each time, while an external application is asked about only when its slot
 * has no program.
 */
#include "app/external_program_commands.h"

#include "app/program_arguments.h"
#include "core/text_util.h"
#include "files/path_text.h"

namespace ms {

char SlotDigit(int slot)
{
    // Slot 0 gives '1' and slot 8 gives '9'; for slot 9 the remainder of 10 / 10 gives '0'.
    return static_cast<char>('0' + (slot + 1) % 10);
}

std::string ExternalApplicationDisplayName(const ExternalApplication& application)
{
    if (!application.Name.empty()) return application.Name;
    return BaseNameOf(UnquotedProgramPath(application.Path));
}

std::string ExternalApplicationCaption(int slot, const ExternalApplication& application)
{
    return std::string("&") + SlotDigit(slot) + " " + ExternalApplicationDisplayName(application);
}

void ExternalProgramCommands::LaunchBurner(const std::string& sheetPath)
{
    Settings& settings = ws_.state().settings;
    const auto taken = ws_.ui().AskBurner({settings.BurnApplPath, settings.BurnApplArguments});
    if (!taken) return;
    // Stored before the start, so the values are kept even if the program cannot be started.
    settings.BurnApplPath = taken->ApplPath;
    settings.BurnApplArguments = taken->ApplArguments;
    Start(settings.BurnApplPath, settings.BurnApplArguments, sheetPath);
}

void ExternalProgramCommands::SelectExternalApplication(int slot)
{
    if (slot >= 0 && slot < kExternalApplicationSlots) ws_.state().settings.ExternalApplicationDefault = slot;
}

void ExternalProgramCommands::StartExternalApplication()
{
    const WorkingState& state = ws_.state();
    if (state.AudioFileName.empty()) return;
    // Looks the slot up anew at each call, because the settings dialog shown in the loop may
    // change the selection or the path. A slot number out of range falls back to slot 0, which
    // keeps the array access within bounds.
    const auto selected = [&state]() -> const ExternalApplication& {
        const int slot = state.settings.ExternalApplicationDefault;
        return state.settings.ExternalApplications[static_cast<size_t>(
            slot >= 0 && slot < kExternalApplicationSlots ? slot : 0)];
    };
    // Closing the settings dialog without naming a program brings the question back; only an
    // answer other than Yes leaves without a start.
    while (selected().Path.empty()) {
        const std::string question =
            StrPrintf("External application no. %c is not yet configured.\nWould you like to select an "
                      "application now?",
                      SlotDigit(state.settings.ExternalApplicationDefault));
        const UserMessage ask{question, "Start external application...", MessageIcon::Question};
        if (ws_.Show(ask, MessageButtons::YesNo) != MessageAnswer::Yes) return;
        settingsDialog_.ShowSettingsDialog(SettingsPage::ExternalApplications);
    }
    Start(selected().Path, selected().Args, state.AudioFileName);
}

void ExternalProgramCommands::Start(const std::string& program, const std::string& argumentTemplate,
                                    const std::string& file)
{
    if (const auto failure = ws_.ui().StartProgram(program, argumentTemplate, file))
        ws_.ShowStatus(ProgramNotStartedStatus(UnquotedProgramPath(program), *failure));
}

}  // namespace ms
