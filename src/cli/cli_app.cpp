#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/settings_commands.h"
#include "app/workspace.h"
#include "core/cue.h"
#include "cli/commands.h"
#include "settings/settings_location.h"

#ifndef MARKSMITH_VERSION
#define MARKSMITH_VERSION "1.7"
#endif

namespace ms::cli {
namespace {

std::string ExecutableFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// The window's settings file unless --settings names another. Only read: the tool never saves it.
bool LoadSettings(CliContext& context)
{
    if (context.settingsPath.empty()) context.settingsPath = SettingsFilePath(ExecutableFolder());
    Workspace workspace(context.ui);
    const bool loaded = SettingsCommands(workspace).LoadSettings(context.settingsPath);
    context.settings = workspace.state().settings;
    return loaded;
}

int UsageError(const CLI::App& app, const CLI::ParseError& error)
{
    // The command the error is about, so its usage line is the one shown.
    const CLI::App* about = &app;
    for (const CLI::App* sub : app.get_subcommands()) about = sub;
    std::cerr << "marksmith-cli: " << error.what() << "\n"
              << CLI::Formatter().make_usage(about, about == &app ? "marksmith-cli" : "marksmith-cli " + about->get_name())
              << "Run with --help for more information.\n";
    return kExitUsage;
}

}  // namespace

std::function<std::string(const std::string&)> TimeCheck(TimeSign sign)
{
    return [sign](const std::string& text) { return TimeArgumentProblem(text, sign); };
}

std::string CueTypeProblem(const std::string& text)
{
    return TypeCodeOfWord(text) ? std::string() : "not a cue type: give Basic, Beat, Track or Index";
}

void AddAllowPastEndFlag(CLI::App& command, bool& allowPastEnd)
{
    command.add_flag("--allow-past-end", allowPastEnd,
                     "Write cues that begin after the end of the audio (refused otherwise, the file unchanged)");
}

int RunCli(int argc, char** argv)
{
    CliContext context;
    CLI::App app("Cue markers of WAV files, for scripts and batches", "marksmith-cli");
    app.set_version_flag("--version", "marksmith-cli " MARKSMITH_VERSION);
    app.require_subcommand(1);
    app.fallthrough();
    app.add_flag("-q,--quiet", context.quiet, "Print only errors");
    app.add_option("--settings", context.settingsPath, "Settings file (default: the window's marksmith.ini)");
    app.add_flag("-y,--yes", context.ui.answers().yes, "Answer Yes to the questions a command asks (default No)");

    std::vector<Command> commands{AddListCommand(app, context),   AddExportCommand(app, context),
                                  AddImportCommand(app, context), AddClearCommand(app, context),
                                  AddShiftCommand(app, context),  AddGenerateCommand(app, context),
                                  AddSortCommand(app, context),   AddSplitCommand(app, context)};
    for (Command& edit : AddCueEditCommands(app, context)) commands.push_back(std::move(edit));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(app, e);
    }
    context.ui.SetQuiet(context.quiet);
    LoadSettings(context);
    for (const Command& command : commands)
        if (command.parser->parsed()) return command.run();
    return kExitUsage;
}

}  // namespace ms::cli
