// `split --out DIR`: each WAV file cut into one file per track (from each cue to the next) or per
// range, sample-exact, each piece carrying its own cues.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/output_paths.h"
#include "cli/split_plan.h"
#include "cli/wav_session.h"
#include "core/text_util.h"
#include "files/path_text.h"
#include "riff/wav_piece_writer.h"

namespace ms::cli {
namespace {

struct SplitOptions {
    std::string out;
    bool ranges = false;
    std::vector<std::string> files;
};

// One file's pieces, planned before any file of the run is written.
struct SplitJob {
    std::string File;
    int64_t FrameCount = 0;
    std::vector<SplitPiece> Pieces;
};

std::string PiecePath(const SplitOptions& options, const SplitPiece& piece)
{
    return (std::filesystem::path(options.out) / piece.FileName).string();
}

std::optional<SplitJob> PlanSplit(CliContext& context, const SplitOptions& options, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    if (!session.ReadCues(file)) return std::nullopt;
    const WavPieceSource source(file);
    if (!source.Problem().empty()) {
        context.ui.ReportError(source.Problem());
        return std::nullopt;
    }
    const std::vector<CUEARRAY>& cues = session.state().CueArray();
    SplitJob job{file, source.FrameCount(),
                 options.ranges ? PlanRangePieces(cues, source.FrameCount())
                                : PlanTrackPieces(cues, source.FrameCount(), BaseNameOf(file))};
    if (job.Pieces.empty()) {
        context.ui.ReportError(options.ranges ? "the file has no cue ranges to cut" : "the file holds no audio to cut");
        return std::nullopt;
    }
    for (const SplitPiece& piece : job.Pieces) {
        std::error_code sameFileUnknown;
        if (std::filesystem::equivalent(PiecePath(options, piece), file, sameFileUnknown)) {
            context.ui.ReportError("piece '" + PiecePath(options, piece) +
                                   "' would replace the file being cut; nothing was written");
            return std::nullopt;
        }
    }
    return job;
}

bool WriteSplit(CliContext& context, const SplitOptions& options, const SplitJob& job)
{
    const WavPieceSource source(job.File);
    if (!source.Problem().empty() || source.FrameCount() != job.FrameCount) {
        context.ui.ReportError(source.Problem().empty() ? "the file changed while the run planned its pieces; nothing "
                                                          "was written"
                                                        : source.Problem());
        return false;
    }
    for (const SplitPiece& piece : job.Pieces) {
        const std::string error = source.WritePiece(piece.FirstFrame, piece.FrameCount, piece.Cues, PiecePath(options, piece));
        if (!error.empty()) {
            context.ui.ReportError(error);
            return false;
        }
    }
    context.ui.ReportOutcome(StrPrintf("'%s' has been cut into %zu pieces in '%s'", job.File.c_str(),
                                       job.Pieces.size(), options.out.c_str()));
    return true;
}

// Every file is planned first, so no piece of one file replaces a piece of another: a run that
// would write one path twice writes nothing.
int SplitFiles(CliContext& context, const SplitOptions& options)
{
    std::vector<SplitJob> jobs;
    const int planned = ForEachFile(context, options.files, [&](const std::string& file) {
        std::optional<SplitJob> job = PlanSplit(context, options, file);
        if (job) jobs.push_back(std::move(*job));
        return job.has_value();
    });
    std::vector<PlannedOutput> outputs;
    std::vector<std::string> files;
    for (const SplitJob& job : jobs) {
        files.push_back(job.File);
        for (const SplitPiece& piece : job.Pieces) outputs.push_back({PiecePath(options, piece), job.File});
    }
    if (RefuseRepeatedOutput(context, outputs)) return kExitUsage;
    size_t next = 0;
    const int written =
        ForEachFile(context, files, [&](const std::string&) { return WriteSplit(context, options, jobs[next++]); });
    return planned == kExitSuccess ? written : kExitFailure;
}

}  // namespace

Command AddSplitCommand(CLI::App& app, CliContext& context)
{
    auto options = std::make_shared<SplitOptions>();
    CLI::App* command = app.add_subcommand("split", "Cut each WAV file into one file per track or per range");
    AddOutOption(*command, options->out, "Folder for the pieces (\"NN label.wav\")")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_flag("--ranges", options->ranges, "One piece per cue range instead of one per track");
    command->add_option("FILE", options->files, "WAV files")->required();
    return {command, [&context, options] { return SplitFiles(context, *options); }};
}

}  // namespace ms::cli
