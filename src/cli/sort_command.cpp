// `sort`: rewrites the cues of each WAV file in the list's order (begin, length, then the texts
// in the locale's order), as reading and writing them in the window does.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/output_paths.h"
#include "cli/wav_session.h"
#include "core/text_util.h"

namespace ms::cli {

Command AddSortCommand(CLI::App& app, CliContext& context)
{
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("sort", "Put the cues of each WAV file in order");
    command->add_option("FILE", *files, "WAV files")->required();
    return {command, [&context, files] {
                if (RefuseRepeatedOutput(context, InPlaceOutputs(*files))) return kExitUsage;
                return ForEachFile(context, *files, [&](const std::string& file) {
                    WavSession session(context.ui, context.settings);
                    if (!session.ReadCues(file)) return false;
                    if (session.state().CueArray().empty()) {
                        context.ui.ReportOutcome("'" + file + "' has no cues");
                        return true;
                    }
                    if (!session.ReplaceCues(file)) return false;
                    context.ui.ReportOutcome(StrPrintf("%d Cues have been sorted in '%s'", session.state().CueCount(),
                                                       file.c_str()));
                    return true;
                });
            }};
}

}  // namespace ms::cli
