#pragma once
// The subcommands. Each adds itself, with its options, to the command line parser and hands back
// how it runs once the command line has been parsed.

#include <functional>
#include <vector>

#include "cli/cli_context.h"
#include "cli/time_argument.h"

namespace CLI {
class App;
}

namespace ms::cli {

struct Command {
    CLI::App* parser = nullptr;
    // Runs the command on every file; returns the exit status.
    std::function<int()> run;
};

Command AddListCommand(CLI::App& app, CliContext& context);
Command AddExportCommand(CLI::App& app, CliContext& context);
Command AddImportCommand(CLI::App& app, CliContext& context);
Command AddClearCommand(CLI::App& app, CliContext& context);
Command AddShiftCommand(CLI::App& app, CliContext& context);
Command AddGenerateCommand(CLI::App& app, CliContext& context);
Command AddSortCommand(CLI::App& app, CliContext& context);
Command AddSplitCommand(CLI::App& app, CliContext& context);
// set-label, set-note and delete: one cue each.
std::vector<Command> AddCueEditCommands(CLI::App& app, CliContext& context);

// The check of an option that takes a time: its problem in words, or empty.
std::function<std::string(const std::string&)> TimeCheck(TimeSign sign);
// The check of an option that takes a cue type: a type name or code, in any case.
std::string CueTypeProblem(const std::string& text);

// --allow-past-end: a command that writes cues after the end of the audio does so only when asked.
void AddAllowPastEndFlag(CLI::App& command, bool& allowPastEnd);

}  // namespace ms::cli
