// `sort`: rewrites the cues of each WAV file in the list's order (begin, length, then the texts
// in the locale's order), as reading and writing them in the window does.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/dry_run.h"
#include "cli/output_paths.h"
#include "cli/wav_session.h"
#include "core/text_util.h"

namespace ms::cli {
namespace {

struct SortOptions {
    DryRunOptions dryRun;
    std::vector<std::string> files;
};

}  // namespace

// No step here sorts explicitly: the cues are read into the session and written straight back, and
// the order comes from that round trip. The file is rewritten even when its cues were in order
// already, because nothing compares the two.
Command AddSortCommand(CLI::App& app, CliContext& context)
{
    // The returned action holds a share of the options, which keeps them alive until the command
    // runs.
    auto options = std::make_shared<SortOptions>();
    CLI::App* command = app.add_subcommand("sort", "Put the cues of each WAV file in order");
    AddDryRunOptions(*command, options->dryRun);
    command->add_option("FILE", options->files, "WAV files")->required();
    return {command, [&context, options] {
                const DryRunOptions& dryRun = options->dryRun;
                // Checked over the whole list before the first file is read, so a repeated name
                // stops the run with every file untouched.
                if (!dryRun.enabled && RefuseRepeatedOutput(context, InPlaceOutputs(options->files))) return kExitUsage;
                return ForEachFile(context, options->files, [&](const std::string& file) {
                    WavSession session(context.ui, context.settings);
                    if (!session.ReadCues(file)) return false;
                    // Without cues there is nothing to order; the file is not rewritten and counts
                    // as done.
                    if (session.state().CueArray().empty()) {
                        context.ui.ReportOutcome("'" + file + "' has no cues");
                        return true;
                    }
                    if (dryRun.enabled) return ShowPlannedWrite(context, session, file, FileCues::Drop, dryRun.json);
                    if (!session.ReplaceCues(file)) return false;
                    // Reached only after a successful write; the count is that of all cues in the
                    // session, not of those that changed place.
                    context.ui.ReportOutcome(StrPrintf("%d Cues have been sorted in '%s'", session.state().CueCount(),
                                                       file.c_str()));
                    return true;
                });
            }};
}

}  // namespace ms::cli
