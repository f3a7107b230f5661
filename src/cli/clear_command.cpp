// `clear`: removes the cue data of each WAV file, as the window's Delete does.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/dry_run.h"
#include "cli/output_paths.h"
#include "cli/wav_session.h"
#include "core/text_util.h"

namespace ms::cli {

namespace {

// Filled by the parser and read later by the run function; files holds at least one name, since
// FILE is required.
struct ClearOptions {
    DryRunOptions dryRun;
    std::vector<std::string> files;
};

// A negative count from the read or the write fails this file, while a count of zero is still
// reported as success.
bool ClearFile(CliContext& context, const ClearOptions& options, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    // The dry run only counts the cues and returns before the write below is reached.
    if (options.dryRun.enabled) {
        const int32_t points = session.wav.ReadWavCues(file, 0, true);
        if (points < 0) return false;
        context.ui.ReportOutcome(
            StrPrintf("Would delete %d Cues from '%s' (dry run: the file is unchanged)", points, file.c_str()));
        return true;
    }
    const int32_t removed = session.wav.WriteWavCues(file, true);
    if (removed < 0) return false;
    context.ui.ReportOutcome(StrPrintf("%d Cues have been deleted from '%s'", removed, file.c_str()));
    return true;
}

}  // namespace

Command AddClearCommand(CLI::App& app, CliContext& context)
{
    // Shared with the run function, because the parser fills these options, and the run reads
    // them, after this function has returned.
    auto options = std::make_shared<ClearOptions>();
    CLI::App* command = app.add_subcommand("clear", "Remove every cue from each WAV file");
    AddDryRunOptions(*command, options->dryRun, false);
    command->add_option("FILE", options->files, "WAV files")->required();
    return {command, [&context, options] {
                // Checked before the first file is touched; a dry run writes nothing, so it skips
                // this check.
                if (!options->dryRun.enabled && RefuseRepeatedOutput(context, InPlaceOutputs(options->files)))
                    return kExitUsage;
                return ForEachFile(context, options->files,
                                   [&](const std::string& file) { return ClearFile(context, *options, file); });
            }};
}

}  // namespace ms::cli
