/*
 * Turns the argument words into one command's run and its exit status. RunCli registers the
 * subcommands, then looks at the raw words itself to answer `help` and unknown commands before
 * CLI11 parses anything. After a good parse it loads the settings, whose path may come from an
 * option, and calls the run function of the command that was parsed. The parser writes its global
 * options straight into the CliContext that the commands were registered with, so that object
 * lives through the whole run. The public helpers are option builders and value checks for the
 * commands to share.
 */
#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/settings_commands.h"
#include "app/workspace.h"
#include "core/cue.h"
#include "cli/command_examples.h"
#include "cli/commands.h"
#include "cli/nearest_name.h"
#include "fileio/whole_file.h"
#include "settings/settings_location.h"

#ifndef MARKSMITH_VERSION
// Used when the build defines no version. The value must be a string literal, as RunCli joins it
// to the literal before it.
#define MARKSMITH_VERSION "1.7"
#endif

namespace ms::cli {
namespace {

// Follows Linux's link to the running program; the result is empty when the link cannot be read.
std::string ExecutableFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// The window's settings file unless --settings names another, which must then be readable (false
// when it is not): a run with other settings than the ones named would quietly do something else.
// Only read: the tool never saves it.
bool LoadSettings(CliContext& context)
{
    if (!context.settingsPath.empty()) {
        int error = 0;
        // The content is thrown away: this read only tests that the named file can be opened, and
        // gives the reason if not.
        if (!ReadWholeFile(context.settingsPath, &error)) {
            context.ui.ReportError("cannot read the settings file '" + context.settingsPath +
                                   "': " + std::strerror(error));
            return false;
        }
    } else {
        context.settingsPath = SettingsFilePath(ExecutableFolder());
    }
    // A temporary workspace to load into; the settings are taken out of it before it goes away.
    Workspace workspace(context.ui);
    SettingsCommands(workspace).LoadSettings(context.settingsPath);
    context.settings = workspace.state().settings;
    return true;
}

const CLI::App* FindCommand(const CLI::App& app, std::string_view name)
{
    // With an empty filter CLI11 returns the registered subcommands, parsed or not, so this works
    // before parsing. The name must match exactly, case included.
    for (const CLI::App* command : app.get_subcommands({}))
        if (command->get_name() == name) return command;
    return nullptr;
}

std::vector<std::string> CommandNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    return names;
}

// The first word that is neither an option nor the value of --settings: the command.
std::optional<int> CommandWordAt(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // After `--` the next word is the command even if it begins with a dash.
        if (word == "--") return i + 1 < argc ? std::optional<int>(i + 1) : std::nullopt;
        // Steps over the option's value: in `marksmith-cli --settings my.ini list` the path at 2
        // is skipped and 3 is returned. The form `--settings=my.ini` is one word and falls under
        // the dash test. An empty word counts as a command, and is then reported as unknown.
        if (word == "--settings") ++i;
        else if (word.empty() || word[0] != '-') return i;
    }
    return std::nullopt;
}

int UnknownCommand(const CLI::App& app, const std::string& word)
{
    const std::string nearest = NearestName(word, CommandNames(app));
    std::cerr << "marksmith-cli: '" << word << "' is not a command"
              << (nearest.empty() ? "" : "; did you mean '" + nearest + "'?") << "\n"
              << CLI::Formatter().make_usage(&app, "marksmith-cli")
              << "Run 'marksmith-cli help' for the list of commands.\n";
    return kExitUsage;
}

// `help` and `help COMMAND`: the help --help prints, on standard output.
int PrintHelp(const CLI::App& app, int argc, char** argv, int helpAt)
{
    // "help --help" asks for the same as "help".
    if (helpAt + 1 >= argc || argv[helpAt + 1][0] == '-') {
        std::cout << app.help();
        return kExitSuccess;
    }
    // `help` is itself registered, so `help help` finds a topic too; words after the topic are
    // ignored.
    const std::string topic = argv[helpAt + 1];
    const CLI::App* command = FindCommand(app, topic);
    if (!command) return UnknownCommand(app, topic);
    std::cout << command->help("marksmith-cli");
    return kExitSuccess;
}

int UsageError(const CLI::App& app, const CLI::ParseError& error)
{
    // The command the error is about, so its usage line is the one shown.
    const CLI::App* about = &app;
    // Without a filter CLI11 returns only the subcommands the parse reached; if it reached none,
    // the usage shown is that of the whole program.
    for (const CLI::App* sub : app.get_subcommands()) about = sub;
    std::cerr << "marksmith-cli: " << error.what() << "\n"
              << CLI::Formatter().make_usage(about, about == &app ? "marksmith-cli" : "marksmith-cli " + about->get_name())
              << "Run with --help for more information.\n";
    return kExitUsage;
}

}  // namespace

std::function<std::string(const std::string&)> TimeCheck(TimeSign sign)
{
    // The sign is captured by value because the check runs during parsing, long after this call.
    // CLI11 takes an empty string as valid and other text as the error.
    return [sign](const std::string& text) { return TimeArgumentProblem(text, sign); };
}

std::string CueTypeProblem(const std::string& text)
{
    return TypeCodeOfWord(text) ? std::string() : "not a cue type: give Basic, Beat, Track or Index";
}

CLI::Option* AddListFormatOption(CLI::App& command, const std::string& name, std::function<void(ListFormat)> take,
                                 const std::string& help)
{
    std::vector<std::string> names;
    for (const auto& [formatName, format] : ListFormatNames()) names.push_back(formatName);
    // The transform replaces the typed word with the listed spelling, so `CUE` becomes `cue`
    // before the callback runs and at() finds its key. The callback is moved into the option, as
    // it is called only at parse time.
    return command
        .add_option_function<std::string>(
            name, [take = std::move(take)](const std::string& value) { take(ListFormatNames().at(value)); }, help)
        ->type_name("FORMAT")
        ->transform(CLI::IsMember(names, CLI::ignore_case));
}

// The parser keeps a reference to out, so the caller's string must outlive the parse.
CLI::Option* AddOutOption(CLI::App& command, std::string& out, const std::string& help)
{
    return command.add_option("-o,--out", out, help);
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
    app.set_version_flag("-V,--version", "marksmith-cli " MARKSMITH_VERSION);
    app.require_subcommand(1);
    // Lets global options follow the command, as in `list -q take1.wav`. Subcommands copy this
    // setting when they are created, so it must come before they are added.
    app.fallthrough();
    app.add_flag("-q,--quiet", context.quiet, "Print only errors");
    app.add_option("--settings", context.settingsPath, "Settings file (default: the window's marksmith.ini)");
    app.add_flag("-y,--yes", context.ui.answers().yes, "Answer Yes to the questions a command asks (default No)");

    std::vector<Command> commands{AddListCommand(app, context),   AddExportCommand(app, context),
                                  AddImportCommand(app, context), AddClearCommand(app, context),
                                  AddShiftCommand(app, context),  AddGenerateCommand(app, context),
                                  AddSortCommand(app, context),   AddSplitCommand(app, context)};
    for (Command& edit : AddCueEditCommands(app, context)) commands.push_back(std::move(edit));
    // Registered so that it appears in the command list and can be looked up; it has no entry in
    // commands because it is answered before the parse.
    app.add_subcommand("help", "Print this help, or with a command's name that command's help");
    // Must follow the last registration, since it visits the subcommands present at that moment.
    AddCommandExamples(app);
    // Done ahead of the parse so that a mistyped command gets a suggestion. With no command word,
    // as in a bare `--help`, the parser decides.
    if (const auto at = CommandWordAt(argc, argv)) {
        if (std::string_view(argv[*at]) == "help") return PrintHelp(app, argc, argv, *at);
        if (!FindCommand(app, argv[*at])) return UnknownCommand(app, argv[*at]);
    }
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
    // Set before the settings load, so that messages shown while loading already obey --quiet.
    context.ui.SetQuiet(context.quiet);
    if (!LoadSettings(context)) return kExitUsage;
    for (const Command& command : commands)
        if (command.parser->parsed()) return command.run();
    return kExitUsage;
}

}  // namespace ms::cli
