// What the window's commands do, and which of them may run.

#include <QAction>
#include <QToolButton>

#include "ui/dialogs/about_dialog.h"
#include "ui/window/external_app_menus.h"
#include "ui/help/help_commands.h"
#include "ui/window/main_window.h"
#include "ui/window/print_library.h"
#include "ui/window/text_output.h"
#include "ui/text_view/text_lines_view.h"

namespace ms {

void MainWindow::RunCommand(Command command)
{
    // A field still being typed in the edit panel has to reach the cue list first, or a save or
    // write would miss it. Does nothing while the panel is not yet built.
    CommitPendingEdits();
    // Refers to the live state, not to a copy, so it changes with the selected file.
    const std::string& audioFile = program_.workspace.state().AudioFileName;
    switch (command) {
    case Command::Open: program_.dispatch.OpenAudioFile(std::string()); break;
    case Command::Load: program_.cueListFile.LoadCueListFile(std::string()); break;
    case Command::Save: program_.cueListFile.SaveCueListFile(false); break;
    case Command::LoadCueSheet: program_.cueSheet.LoadCueSheet(std::string()); break;
    case Command::SaveCueSheet: program_.cueSheet.SaveCueSheet(false); break;
    case Command::ImportCues: program_.exchange.ImportCues(); break;
    case Command::ExportCues: program_.exchange.ExportCues(); break;
    case Command::SaveTextFile:
        SaveTextAs(textView_, ShownText(), program_.workspace.state(), *this);
        break;
    case Command::Print: PrintTextView(); break;
    // Goes through closeEvent, so the program can still refuse to end.
    case Command::Exit: close(); break;
    // A copy of the name: the command may select another file on its way.
    case Command::Read: program_.wavCues.ReadCueList(std::string(audioFile)); break;
    case Command::Write: program_.wavCues.WriteCueList(std::string(audioFile)); break;
    case Command::CopySelection:
        CopySelectedText(textView_);
        ShowStatus(kSelectionCopiedStatus);
        break;
    case Command::CopyAll:
        CopyAllText(textView_, ShownText());
        ShowStatus(kAllTextCopiedStatus);
        break;
    case Command::AddOffset: program_.generation.AddOffset(); break;
    case Command::GenerateCues: program_.generation.GenerateCues(); break;
    case Command::DeleteCueList: program_.wavCues.DeleteCueList(std::string(audioFile)); break;
    case Command::StartExternalApplication: program_.externalPrograms.StartExternalApplication(); break;
    case Command::DisplayFormat: program_.displayFormat.EditDisplayFormat(); break;
    case Command::Settings: program_.settingsDialog.ShowSettingsDialog(SettingsPage::Options); break;
    case Command::Manual: ShowManual(*this); break;
    // The braces give the reason text a scope of its own; C++ does not let later case labels jump
    // past its initialisation.
    case Command::Website: {
        std::string why;
        // Only a failure is reported, with the reason that GotoWebsite filled in.
        if (!GotoWebsite(program_.workspace.state().settings.WebSite, why)) program_.workspace.ShowStatus(why);
        break;
    }
    case Command::About: ShowAboutBox(this); break;
    }
}

// PrintText hands back a message only when printing failed; an empty result means success and
// leads to the status line instead of a box.
void MainWindow::PrintTextView()
{
    // The print job is named after the window, as its title reads now.
    if (const auto failure = PrintText(SharedPrintLibrary(), textView_, ShownText(), windowTitle()))
        ShowMessage(*failure, MessageButtons::Ok);
    else
        ShowStatus(kTextPrintedStatus);
}

// A command may have a menu entry, a button, both or neither, and what is absent is skipped.
// find() is used because operator[] would add a null pointer for a missing command.
void MainWindow::SetCommandEnabled(Command command, bool enabled)
{
    if (auto action = actions_.find(command); action != actions_.end()) action->second->setEnabled(enabled);
    if (auto button = buttons_.find(command); button != buttons_.end()) button->second->setEnabled(enabled);
}

// Gathers the text selection and the player's state, lets ComputeCommandStates apply the rules,
// and hands the result to the menus, buttons and listeners. Call it after a change to any of these
// inputs.
void MainWindow::UpdateCommands()
{
    CommandInputs inputs;
    inputs.textSelected = textView_->HasSelection();
    if (playerState_) playerState_(inputs);
    const CommandStates states = ComputeCommandStates(program_.workspace.state(), inputs);
    SetCommandEnabled(Command::Read, states.read);
    SetCommandEnabled(Command::Write, states.write);
    SetCommandEnabled(Command::Save, states.saveCueList);
    SetCommandEnabled(Command::SaveCueSheet, states.saveCueSheet);
    // Exporting follows the same rule as saving the cue list, so both are enabled and disabled
    // together.
    SetCommandEnabled(Command::ExportCues, states.saveCueList);
    SetCommandEnabled(Command::AddOffset, states.addOffset);
    SetCommandEnabled(Command::CopySelection, states.copySelection);
    SetCommandEnabled(Command::DeleteCueList, states.deleteCueList);
    SetCommandEnabled(Command::StartExternalApplication, states.externalApplication);
    // Null until the constructor has made the menus.
    if (externalAppMenus_) externalAppMenus_->SetEnabled(states.externalApplication);
    // Has to be set before UpdateCueMenus, which reads it for the play entries of both context
    // menus.
    playEnabled_ = states.play;
    UpdateCueMenus();
    // Sent last, so listeners find the window's own commands already up to date.
    emit commandsUpdated(states);
}

}  // namespace ms
