#pragma once
// What every command of one run shares: the console, the settings, the options that hold for all
// commands, and the loop that runs a command on each named file.

#include <functional>
#include <string>
#include <vector>

#include "cli/console_ui.h"
#include "settings/settings.h"

namespace ms::cli {

// Exit statuses: every file done, some file failed, the command line itself was wrong.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct CliContext {
    ConsoleUi ui;
    Settings settings;
    std::string settingsPath;
    bool quiet = false;
};

// Runs `action` on each file in turn; a file fails when the action says so or an error was shown
// for it, and the others are still processed. On a terminal, a run that lasts over a second shows
// which file it is at. Returns kExitSuccess or kExitFailure.
int ForEachFile(CliContext& context, const std::vector<std::string>& files,
                const std::function<bool(const std::string&)>& action);

// A command's run on one file of a `CliContext` — its result is the file's success.
using FileAction = std::function<bool(const std::string&)>;

}  // namespace ms::cli
