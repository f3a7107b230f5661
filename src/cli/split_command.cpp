// `split --out DIR`: each WAV file cut into one file per track of its cue sheet (or per range),
// sample-exact, each piece carrying its own cues and the source's descriptive chunks.

#include <CLI/CLI.hpp>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>

#include "cli/commands.h"
#include "cli/output_paths.h"
#include "cli/split_plan.h"
#include "cli/track_selection.h"
#include "cli/wav_session.h"
#include "core/text_util.h"
#include "files/path_text.h"
#include "riff/wav_piece_writer.h"

namespace ms::cli {
namespace {

struct SplitOptions {
    std::string out;
    bool ranges = false;
    bool dryRun = false;
    bool onCdFrames = false;
    bool force = false;
    // Holds the word as the user typed it, in any case; RulesFor turns it into a PregapPlacement.
    std::string pregap = "append";
    std::string nameTemplate = kDefaultPieceName;
    // Unset means that every planned piece is kept.
    std::optional<std::string> tracks;
    std::vector<std::string> files;
};

// One file's pieces, planned before any file of the run is written.
struct SplitJob {
    std::string File;
    // The length the pieces were planned against; WriteSplit compares it with the file again
    // before cutting.
    int64_t FrameCount = 0;
    std::vector<SplitPiece> Pieces;
};

// The checks, the dry run and the writer all build their paths here, so what is checked or shown
// is what gets written. With --out pieces, "01 Intro.wav" becomes "pieces/01 Intro.wav".
std::string PiecePath(const SplitOptions& options, const SplitPiece& piece)
{
    return (std::filesystem::path(options.out) / piece.FileName).string();
}

SplitRules RulesFor(const CliContext& context, const SplitOptions& options, const WorkingState& state)
{
    // The option's check took the word in any case.
    const PregapPlacement pregap =
        ::strcasecmp(options.pregap.c_str(), "prepend") == 0 ? PregapPlacement::Prepend : PregapPlacement::Append;
    // The values are matched to the members of SplitRules by position, so their order has to
    // follow that struct. Rate and performer come from the file just read, the cue sheet settings
    // from the run.
    SplitRules rules{state.ListSampleRate(), pregap, options.onCdFrames, context.settings.CueSheet,
                     state.CdPerformer, options.nameTemplate};
    return rules;
}

// The pieces --tracks picks; every track it names must be one of them.
bool SelectTracks(CliContext& context, const std::string& text, std::vector<SplitPiece>& pieces)
{
    // The check on --tracks has already accepted this text, so Parse is expected to give a value
    // here.
    const TrackSelection selection = *TrackSelection::Parse(text);
    std::unordered_set<int> numbers;
    for (const SplitPiece& piece : pieces) numbers.insert(piece.Number);
    // One missing number fails the whole file instead of being skipped: 2-5 on a file with pieces
    // 1 to 4 stops at 5.
    for (const int number : selection.Numbers()) {
        if (!numbers.contains(number)) {
            context.ui.ReportError(StrPrintf("--tracks names track %d, but the file has no piece numbered %d", number,
                                             number));
            return false;
        }
    }
    // Runs only after every number was found, so a refused selection leaves `pieces` as it was.
    std::erase_if(pieces, [&](const SplitPiece& piece) { return !selection.Contains(piece.Number); });
    return true;
}

// A piece never replaces the file being cut, and replaces another existing file (a take of the
// same name, the pieces of an earlier run) only when asked to.
bool RefuseReplacedFiles(CliContext& context, const SplitOptions& options, const SplitJob& job)
{
    for (const SplitPiece& piece : job.Pieces) {
        const std::string path = PiecePath(options, piece);
        std::error_code unknown;
        // equivalent compares the files themselves, so a link to the source or another spelling of
        // its path is caught too. For a piece that does not exist yet it gives false, and the
        // error code keeps it from throwing. This test holds with --force and in a dry run as
        // well.
        if (std::filesystem::equivalent(path, job.File, unknown)) {
            context.ui.ReportError("piece '" + path + "' would replace the file being cut; nothing was written");
            return false;
        }
        // A dry run replaces nothing, so existing pieces do not stop it from showing the plan.
        if (!options.force && !options.dryRun && std::filesystem::exists(path, unknown)) {
            context.ui.ReportError("piece '" + path + "' already exists; nothing was written (--force replaces it)");
            return false;
        }
    }
    return true;
}

// Reads one file and works out its pieces without writing anything. The cues come from the session
// and the frame count from a WavPieceSource opened on the same file. An empty result means that
// the file is left out of the run, with the reason reported.
std::optional<SplitJob> PlanSplit(CliContext& context, const SplitOptions& options, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    if (!session.ReadCues(file)) return std::nullopt;
    const WavPieceSource source(file);
    if (!source.Problem().empty()) {
        context.ui.ReportError(source.Problem());
        return std::nullopt;
    }
    const WorkingState& state = session.state();
    const SplitRules rules = RulesFor(context, options, state);
    CueSequence cues = state.CueArray();
    SplitJob job{file, source.FrameCount(),
                 options.ranges ? PlanRangePieces(cues, source.FrameCount(), rules)
                                : PlanTrackPieces(cues, source.FrameCount(), BaseNameOf(file), rules)};
    if (job.Pieces.empty()) {
        context.ui.ReportError(options.ranges ? "the file has no cue ranges to cut" : "the file holds no audio to cut");
        return std::nullopt;
    }
    // The selection comes before the check for existing files, so a piece that --tracks leaves out
    // cannot block the run by being there already.
    if (options.tracks && !SelectTracks(context, *options.tracks, job.Pieces)) return std::nullopt;
    if (!RefuseReplacedFiles(context, options, job)) return std::nullopt;
    return job;
}

// What the write would do, one piece a line: its path, first frame and frame count.
bool ShowSplit(const SplitOptions& options, const SplitJob& job)
{
    // Goes to standard output with tabs between the fields, as in "pieces/01 Intro.wav", 0, 441000
    // for a piece of ten seconds at 44100 Hz. The casts match %lld whatever type int64_t is on the
    // platform.
    for (const SplitPiece& piece : job.Pieces)
        std::printf("%s\t%lld\t%lld\n", PiecePath(options, piece).c_str(), static_cast<long long>(piece.FirstFrame),
                    static_cast<long long>(piece.FrameCount));
    return true;
}

// Cuts the pieces of one planned file in order. The first piece that fails ends this file's cut,
// and the pieces written before it stay in the folder.
bool WriteSplit(CliContext& context, const SplitOptions& options, const SplitJob& job)
{
    const WavPieceSource source(job.File);
    // The source is opened anew, since all files were planned before the first cut. A plan made
    // for 441000 frames could reach past the end of a file that now has 400000, so a different
    // count refuses the whole file.
    if (!source.Problem().empty() || source.FrameCount() != job.FrameCount) {
        context.ui.ReportError(source.Problem().empty() ? "the file changed while the run planned its pieces; nothing "
                                                          "was written"
                                                        : source.Problem());
        return false;
    }
    // A long cut shows where it is; a log or a pipe gets only the outcome.
    const bool showProgress = !context.quiet && ::isatty(STDERR_FILENO) == 1;
    for (size_t i = 0; i < job.Pieces.size(); ++i) {
        const SplitPiece& piece = job.Pieces[i];
        if (showProgress)
            context.ui.ShowProgress(StrPrintf("cutting piece %zu of %zu: %s", i + 1, job.Pieces.size(), piece.FileName.c_str()));
        // Each piece brings the cues the plan gave it; the error text is empty on success.
        const std::string error = source.WritePiece(piece.FirstFrame, piece.FrameCount, piece.Cues, PiecePath(options, piece));
        if (!error.empty()) {
            context.ui.ReportError(error);
            return false;
        }
    }
    context.ui.ClearProgress();
    context.ui.ReportOutcome(StrPrintf("'%s' has been cut into %zu pieces in '%s'", job.File.c_str(),
                                       job.Pieces.size(), options.out.c_str()));
    return true;
}

// Every file is planned first, so no piece of one file replaces a piece of another: a run that
// would write one path twice writes nothing.
int SplitFiles(CliContext& context, const SplitOptions& options)
{
    std::vector<SplitJob> jobs;
    // A file that cannot be planned adds no job, but the jobs of the other planned files are still
    // carried out below.
    const int planned = ForEachFile(context, options.files, [&](const std::string& file) {
        std::optional<SplitJob> job = PlanSplit(context, options, file);
        if (job) jobs.push_back(std::move(*job));
        return job.has_value();
    });
    std::vector<PlannedOutput> outputs;
    std::vector<std::string> files;
    for (const SplitJob& job : jobs) {
        files.push_back(job.File);
        // The pieces of all files land in one folder, so they are gathered into a single list: two
        // albums that each give "01 Intro.wav" collide here.
        for (const SplitPiece& piece : job.Pieces) outputs.push_back({PiecePath(options, piece), job.File});
    }
    // Applies to a dry run too, since the plan it would show could not be carried out.
    if (RefuseRepeatedOutput(context, outputs)) return kExitUsage;
    size_t next = 0;
    // `files` and `jobs` were filled side by side, so the nth call belongs to the nth job. This
    // relies on ForEachFile calling back once per name, in order.
    const int written = ForEachFile(context, files, [&](const std::string&) {
        const SplitJob& job = jobs[next++];
        return options.dryRun ? ShowSplit(options, job) : WriteSplit(context, options, job);
    });
    // A file lost in planning still makes the run fail: with one of three files unreadable and the
    // other two cut, the result is kExitFailure.
    return planned == kExitSuccess ? written : kExitFailure;
}

const char* const kSplitExample = R"(Examples:
  marksmith-cli split --out pieces album.wav
  marksmith-cli split --out pieces --cd-frames --pregap prepend --name "%n - %p - %t" --tracks 2-5 album.wav
  marksmith-cli split --out pieces --ranges --dry-run interview.wav
)";

// The parser keeps references to the members of `options` and writes to them while parsing, so the
// object must outlive this call. The checks run at that time as well, which lets the later code
// use the values without testing them again.
void AddPieceOptions(CLI::App& command, SplitOptions& options)
{
    // A check only accepts or rejects and does not rewrite the text, so "PREPEND" is stored as
    // typed.
    command.add_option("--pregap", options.pregap,
                       "Where a track's INDEX 00 pregap goes: append (end of the piece before, as shnsplit "
                       "does; default) or prepend (start of its own piece)")
        ->check(CLI::IsMember({"append", "prepend"}, CLI::ignore_case));
    command.add_flag("--cd-frames", options.onCdFrames,
                     "Cut on the CD frames (1/75 s) the cue sheet writes, as a cue sheet splitter does");
    // The check returns the problem as text, and an empty text accepts the template; a bad one is
    // refused before any file is opened.
    command.add_option("--name", options.nameTemplate,
                       "Piece names: %n number, %t title (label), %p performer, %% a % (default \"%n %t\")")
        ->check([](const std::string& text) { return NameTemplateProblem(text); });
    command.add_option("--tracks", options.tracks, "Only these tracks: 3, 2-5 or 1,4-6 (0: the audio before track 1)")
        ->check([](const std::string& text) { return TrackSelectionProblem(text); });
    command.add_flag("-n,--dry-run", options.dryRun,
                     "Print each piece (path, first frame, frame count) and write nothing");
    command.add_flag("--force", options.force, "Replace pieces that already exist (never the file being cut)");
}

}  // namespace

Command AddSplitCommand(CLI::App& app, CliContext& context)
{
    // Captured by value in the action below, so the members bound to the parser stay alive until
    // the command has run.
    auto options = std::make_shared<SplitOptions>();
    CLI::App* command = app.add_subcommand("split", "Cut each WAV file into one file per track or per range");
    // The folder has to exist already; a missing one is a usage error at parsing, and nothing here
    // creates it.
    AddOutOption(*command, options->out, "Folder for the pieces (\"NN label.wav\")")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_flag("--ranges", options->ranges, "One piece per cue range instead of one per track");
    AddPieceOptions(*command, *options);
    command->add_option("FILE", options->files, "WAV files")->required();
    command->footer(kSplitExample);
    return {command, [&context, options] { return SplitFiles(context, *options); }};
}

}  // namespace ms::cli
