// `clear`: removes the cue data of each WAV file, as the window's Delete does.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/output_paths.h"
#include "cli/wav_session.h"
#include "core/text_util.h"

namespace ms::cli {

Command AddClearCommand(CLI::App& app, CliContext& context)
{
    // The parser fills this list after the function has returned, so the run function shares
    // ownership and keeps it alive.
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("clear", "Remove every cue from each WAV file");
    command->add_option("FILE", *files, "WAV files")->required();
    return {command, [&context, files] {
                // The refusal comes before the loop, so no cue has been removed by then.
                if (RefuseRepeatedOutput(context, InPlaceOutputs(*files))) return kExitUsage;
                return ForEachFile(context, *files, [&](const std::string& file) {
                    WavSession session(context.ui, context.settings);
                    const int32_t removed = session.wav.WriteWavCues(file, true);
                    // Only a negative count is a failure: 0 still succeeds and is reported like
                    // other counts.
                    if (removed < 0) return false;
                    context.ui.ReportOutcome(StrPrintf("%d Cues have been deleted from '%s'", removed, file.c_str()));
                    return true;
                });
            }};
}

}  // namespace ms::cli
