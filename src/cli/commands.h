#pragma once
// The subcommands. Each adds itself, with its options, to the command line parser and hands back
// how it runs once the command line has been parsed.

#include <functional>
#include <vector>
#include <string>

#include "cli/cli_context.h"
#include "cli/time_argument.h"
#include "files/list_format.h"

namespace CLI {
class App;
class Option;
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

// A list format option (--to, --as): one of the format names, in any case, and nothing else.
CLI::Option* AddListFormatOption(CLI::App& command, const std::string& name, std::function<void(ListFormat)> take,
                                 const std::string& help);

// -o/--out: where a command puts what it makes, under one name in every command.
CLI::Option* AddOutOption(CLI::App& command, std::string& out, const std::string& help);

// --allow-past-end: a command that writes cues after the end of the audio does so only when asked.
void AddAllowPastEndFlag(CLI::App& command, bool& allowPastEnd);

}  // namespace ms::cli
