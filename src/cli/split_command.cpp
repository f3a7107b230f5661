// `split --out DIR`: each WAV file cut into one file per track (from each cue to the next) or per
// range, sample-exact, each piece carrying its own cues.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>

#include "cli/commands.h"
#include "cli/split_plan.h"
#include "cli/wav_piece_writer.h"
#include "cli/wav_session.h"
#include "core/text_util.h"
#include "files/path_text.h"

namespace ms::cli {
namespace {

struct SplitOptions {
    std::string out;
    bool ranges = false;
    std::vector<std::string> files;
};

bool SplitFile(CliContext& context, const SplitOptions& options, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    if (!session.ReadCues(file)) return false;
    const WavPieceSource source(file);
    if (!source.Problem().empty()) {
        context.ui.ReportError(source.Problem());
        return false;
    }
    const std::vector<CUEARRAY>& cues = session.state().CueArray();
    const std::vector<SplitPiece> pieces = options.ranges ? PlanRangePieces(cues, source.FrameCount())
                                                          : PlanTrackPieces(cues, source.FrameCount(), BaseNameOf(file));
    if (pieces.empty()) {
        context.ui.ReportError(options.ranges ? "the file has no cue ranges to cut" : "the file holds no audio to cut");
        return false;
    }
    for (const SplitPiece& piece : pieces) {
        const std::string path = (std::filesystem::path(options.out) / piece.FileName).string();
        std::error_code sameFileUnknown;
        if (std::filesystem::equivalent(path, file, sameFileUnknown)) {
            context.ui.ReportError("piece '" + path + "' would replace the file being cut; nothing more was written");
            return false;
        }
        const std::string error = source.WritePiece(piece, path);
        if (!error.empty()) {
            context.ui.ReportError(error);
            return false;
        }
    }
    context.ui.ReportOutcome(StrPrintf("'%s' has been cut into %zu pieces in '%s'", file.c_str(), pieces.size(),
                                       options.out.c_str()));
    return true;
}

}  // namespace

Command AddSplitCommand(CLI::App& app, CliContext& context)
{
    auto options = std::make_shared<SplitOptions>();
    CLI::App* command = app.add_subcommand("split", "Cut each WAV file into one file per track or per range");
    command->add_option("--out", options->out, "Folder for the pieces (\"NN label.wav\")")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_flag("--ranges", options->ranges, "One piece per cue range instead of one per track");
    command->add_option("FILE", options->files, "WAV files")->required();
    return {command, [&context, options] {
                return ForEachFile(context, options->files,
                                   [&](const std::string& file) { return SplitFile(context, *options, file); });
            }};
}

}  // namespace ms::cli
