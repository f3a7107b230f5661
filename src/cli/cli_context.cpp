/*
 * Runs a command's action over the files in order and folds the results into one exit status.
 * BeginFile clears the error mark before each action, so one file's error cannot fail the next.
 */
#include "cli/cli_context.h"

#include <unistd.h>

#include <chrono>

#include "core/text_util.h"

namespace ms::cli {

int ForEachFile(CliContext& context, const std::vector<std::string>& files, const FileAction& action)
{
    // A single file, --quiet or redirected errors get no progress line.
    const bool mayShowProgress = !context.quiet && files.size() > 1 && ::isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    bool allDone = true;
    for (size_t i = 0; i < files.size(); ++i) {
        if (mayShowProgress && std::chrono::steady_clock::now() - start >= std::chrono::seconds(1))
            context.ui.ShowProgress(StrPrintf("[%zu/%zu] %s", i + 1, files.size(), files[i].c_str()));
        context.ui.BeginFile(files[i]);
        const bool done = action(files[i]);
        if (done && !context.ui.ErrorShown()) continue;
        allDone = false;
        // Every failure is named; a command that failed without a message of its own still says so.
        if (!context.ui.ErrorShown()) context.ui.ReportError("failed");
    }
    context.ui.ClearProgress();
    // The empty name keeps later messages from being put under the last file.
    context.ui.BeginFile("");
    return allDone ? kExitSuccess : kExitFailure;
}

}  // namespace ms::cli
