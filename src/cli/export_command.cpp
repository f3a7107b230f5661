// `export --to FORMAT`: each WAV file's cues written beside it (or to -o) as a cue list file, a
// cue sheet, JSON, CSV, a label track or ffmpeg chapters.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/output_file.h"
#include "cli/output_paths.h"
#include "cli/time_argument.h"
#include "cli/wav_session.h"
#include "core/frame_count.h"
#include "core/text_util.h"
#include "files/cue_sheet_checks.h"
#include "files/list_export.h"
#include "files/path_text.h"

namespace ms::cli {
namespace {

// Cue sheet options given on the command line; the settings file's hold where none is given.
struct SheetOverrides {
    // Times stay as typed, because a time in frames has no length in seconds until a file's list
    // rate is known. Each file parses them anew.
    std::optional<std::string> title, performer, gapTime, offsetTime;
    // The parser's own options, owned by the command and null until AddSheetOptions sets them.
    // They are kept for their counts, which tell a flag that was not given from one that says no.
    CLI::Option *cdText = nullptr, *noCdText = nullptr, *index0 = nullptr, *noIndex0 = nullptr;
    CLI::Option *absolutePath = nullptr, *namePath = nullptr;

    // Times in frames need the list's rate to become the seconds the sheet options hold.
    void ApplyTo(Settings& settings, int32_t listRate) const
    {
        // The two flags of a pair exclude each other, so the count of the first gives the value:
        // with --no-cd-text alone it is 0 and CD-Text is turned off. With neither, the setting
        // stays as it was.
        if (cdText->count() || noCdText->count()) settings.CueSheet.IncludeCDText = cdText->count() > 0;
        if (index0->count() || noIndex0->count()) settings.CueSheet.Index0 = index0->count() > 0;
        if (absolutePath->count() || namePath->count()) settings.CueSheet.AbsolutePath = absolutePath->count() > 0;
        if (gapTime) {
            settings.CueSheet.InsertGaps = true;
            // The option's check has already accepted the text at parsing, so it is dereferenced
            // without a test. 88200f is 2 seconds at a list rate of 44100, but 1.8375 at 48000.
            settings.CueSheet.GapTime = ExactSecondsTextAt(*ParseTimeArgument(*gapTime), listRate);
        }
        if (offsetTime) {
            settings.CueSheet.AddOffset = true;
            settings.CueSheet.OffsetTime = ExactSecondsTextAt(*ParseTimeArgument(*offsetTime), listRate);
        }
    }
};

// One set of options for the whole run, filled by the parser and only read while the files are
// exported.
struct ExportOptions {
    ListFormat format = ListFormat::Json;
    std::string output;
    bool force = false;
    bool dryRun = false;
    SheetOverrides sheet;
    std::vector<std::string> files;
};

// With the error code passed in, a path that is missing or cannot be examined counts as no folder
// instead of throwing.
bool IsFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Beside the WAV file, or in the folder -o names, or the file (or standard output) -o names.
std::string Destination(const ExportOptions& options, const std::string& wavFile)
{
    // With -o naming the folder out, takes/a.wav goes into out under its own name with the
    // format's extension. WAV files of one name from two folders therefore meet at one path, which
    // is why the destinations are checked for repeats before the run.
    const std::string name = ReplaceExtension(wavFile, ListFormatExtension(options.format));
    if (options.output.empty()) return name;
    if (IsFolder(options.output)) return (std::filesystem::path(options.output) / FileNameOnly(name)).string();
    // Any name that is not an existing folder is used as it stands, with no extension added.
    return options.output;
}

// Pairs each destination with the WAV file it comes from, so that repeats can be found before the
// first file is written.
std::vector<PlannedOutput> Destinations(const ExportOptions& options)
{
    std::vector<PlannedOutput> outputs;
    for (const std::string& file : options.files) outputs.push_back({Destination(options, file), file});
    return outputs;
}

// A sheet a CD cannot hold is refused; one a burner may balk at is written with a warning.
bool CheckCdLimits(CliContext& context, const WorkingState& state, const CueSheetOptions& options)
{
    if (state.CueArray().empty()) {
        context.ui.ReportError("the file has no cues; a cue sheet needs at least one track");
        return false;
    }
    if (const int tracks = CountCueSheetTracks(state.CueArray()); tracks > kMaxCdTracks) {
        context.ui.ReportError(TooManyCdTracksText(tracks));
        return false;
    }
    const int32_t rate = state.ListSampleRate();
    // The cues count at the list's rate, so the audio's length is taken to that rate too: 480000
    // frames at 48000 become 441000 at 44100. It is 0 when the audio is not playable.
    const int64_t audioFrames = state.AudioPlayable ? ConvertFrameCount(state.AudioFrameCount, state.AudioFileRate, rate) : 0;
    for (const std::string& warning : CueSheetWarnings(state.CueArray(), rate, audioFrames, options))
        context.ui.ReportWarning(warning);
    return true;
}

// A name as one word of a shell command line.
std::string ShellWord(const std::string& text)
{
    // Text made only of characters the shell leaves alone stays bare. An empty text fails the
    // first test and comes out as two quotes, so it still counts as a word.
    if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._/-+,:=@%") ==
                             std::string::npos)
        return text;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so an apostrophe closes them, adds an escaped
    // one and opens them again: it's.wav becomes 'it'\''s.wav'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The audio's own tags (title, artist) come from the WAV file, the chapters from the list.
std::string ChaptersRecipe(const std::string& wavFile, const std::string& chapters)
{
    // ffmpeg numbers its inputs in the order given: the WAV file is 0, for the tags, and the
    // chapters file is 1. Swapping the two -i arguments would mean swapping the map numbers as
    // well.
    return "To make an M4A with these chapters and the WAV file's tags: ffmpeg -i " + ShellWord(wavFile) + " -i " +
           ShellWord(chapters) + " -map_metadata 0 -map_chapters 1 " + ShellWord(ReplaceExtension(wavFile, ".m4a"));
}

// A sheet splitter cuts on the frames the sheet names, not on the cues: the person is told.
void TellCdFrameRounding(CliContext& context, const WorkingState& state, const CueSheetOptions& options)
{
    // An empty note means there is nothing to tell.
    const std::string note = CdFrameRoundingNote(CdFrameRoundingOf(state.CueArray(), state.ListSampleRate(), options));
    if (!note.empty()) context.ui.ShowNote(note);
}

// Says why `destination` may not be written, and returns true then.
bool RefuseDestination(CliContext& context, const ExportOptions& options, const std::string& destination,
                       const std::string& wavFile)
{
    if (destination == kStandardStream) return false;
    std::error_code sameFileUnknown;
    // This compares the files themselves, not their spelling, so a link to the WAV file or another
    // path to it is caught as well. It comes before the question of --force, which therefore
    // cannot override it. For a destination that does not exist yet the answer is false.
    if (std::filesystem::equivalent(destination, wavFile, sameFileUnknown)) {
        context.ui.ReportError("'" + destination + "' is the WAV file itself; nothing was written");
        return true;
    }
    const std::string refusal = ExportReplacementRefusal(destination, options.force);
    if (!refusal.empty()) context.ui.ReportError(refusal);
    return !refusal.empty();
}

// Takes one WAV file from reading to the finished export. Every refusal comes before WriteOutput,
// so a refused file leaves its destination untouched; false means an error has been reported.
bool ExportFile(CliContext& context, const ExportOptions& options, const std::string& wavFile)
{
    // A copy for each file: ApplyTo writes times worked out at this file's rate into it, and the
    // next file has to start from the settings file's values again.
    Settings settings = context.settings;
    WavSession session(context.ui, settings);
    if (!session.ReadCues(wavFile)) return false;
    const WorkingState& state = session.state();
    // The list's rate is known only after ReadCues, and the limit checks, the rendering and the
    // rounding note below all use the changed settings.
    options.sheet.ApplyTo(settings, state.ListSampleRate());
    if (options.format == ListFormat::Cue && !CheckCdLimits(context, state, settings.CueSheet)) return false;
    // A title or performer from the command line goes before the one in the session's state.
    ExportSettings exportSettings{settings.Prefix, settings.CueSheet,
                                  {AbsolutePath(wavFile), "WAVE", options.sheet.performer.value_or(state.CdPerformer),
                                   options.sheet.title.value_or(state.CdTitle)}};
    const ListedFile file{wavFile, state.ListSampleRate(), state.AudioFrameCount, state.CueArray(),
                          state.ListCodePage()};
    const std::string destination = Destination(options, wavFile);
    if (RefuseDestination(context, options, destination, wavFile)) return false;
    // A dry run prints what the export would write, after every check the export makes.
    const std::string error = WriteOutput(options.dryRun ? kStandardStream : destination,
                                          RenderListExport(options.format, file, exportSettings));
    if (!error.empty()) {
        context.ui.ReportError(error);
        return false;
    }
    if (options.format == ListFormat::Cue) TellCdFrameRounding(context, state, settings.CueSheet);
    if (options.dryRun) {
        context.ui.ReportOutcome(StrPrintf("Would write %d Cues to '%s' (dry run: nothing is written)",
                                           state.CueCount(), destination.c_str()));
    } else if (destination != kStandardStream) {
        // With standard output as the destination no outcome is reported; the exported text is the
        // result.
        context.ui.ReportOutcome(StrPrintf("%d Cues have been written to '%s'", state.CueCount(), destination.c_str()));
        if (options.format == ListFormat::Chapters) context.ui.ReportOutcome(ChaptersRecipe(wavFile, destination));
    }
    return true;
}

// The parser writes into the sheet given here by reference, so it has to outlive the command's
// parsing.
void AddSheetOptions(CLI::App& command, SheetOverrides& sheet)
{
    const std::string group = "Cue sheet (defaults from the settings file)";
    const auto flag = [&](const std::string& name, const std::string& help) {
        return command.add_flag(name, help)->group(group);
    };
    command.add_option("--title", sheet.title, "CD title")->group(group);
    command.add_option("--performer", sheet.performer, "CD performer")->group(group);
    sheet.cdText = flag("--cd-text", "Write CD-Text");
    // ApplyTo relies on this exclusion: given both flags, it would see only the first.
    sheet.noCdText = flag("--no-cd-text", "Write no CD-Text")->excludes(sheet.cdText);
    sheet.index0 = flag("--index0", "INDEX 00 from an index cue shortly before a track");
    sheet.noIndex0 = flag("--no-index0", "No INDEX 00")->excludes(sheet.index0);
    sheet.absolutePath = flag("--absolute-path", "FILE names the WAV file with its folder");
    sheet.namePath = flag("--name-only", "FILE names the WAV file without its folder")->excludes(sheet.absolutePath);
    // A gap cannot be negative, while the offset below takes either sign, since it may move times
    // earlier.
    command.add_option("--gap", sheet.gapTime, "Insert gaps of this length (2s, 1500ms, 88200f; 0s for none)")
        ->check(TimeCheck(TimeSign::NotNegative))
        ->group(group);
    command.add_option("--offset", sheet.offsetTime, "Add this time to every time (2s, -500ms, 4410f)")
        ->check(TimeCheck(TimeSign::AnySign))
        ->group(group);
}

}  // namespace

Command AddExportCommand(CLI::App& app, CliContext& context)
{
    // Shared by the format callback and the returned action, so the options outlive this function
    // for as long as either is held.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand("export", "Write the cues of each WAV file to a list file beside it");
    AddListFormatOption(*command, "--to", [options](ListFormat format) { options->format = format; },
                        "clt, cue, json, csv, labels or chapters")
        ->required();
    auto* output =
        AddOutOption(*command, options->output, "Output file, folder, or - for standard output (default: beside each file)");
    command->add_flag("--force", options->force, "Replace an existing output file (never a WAV file)");
    command->add_flag("-n,--dry-run", options->dryRun, "Print what would be written to standard output; write nothing");
    command->add_option("FILE", options->files, "WAV files")->required();
    AddSheetOptions(*command, options->sheet);
    return {command, [&context, options, output] {
                // Several files sent to one plain file would replace one another. Standard output
                // takes them one after the other, and a folder gives each its own name.
                if (options->files.size() > 1 && output->count() && options->output != kStandardStream &&
                    !IsFolder(options->output)) {
                    context.ui.ReportError("-o must name a folder or - when several files are exported");
                    return kExitUsage;
                }
                // On standard output every destination is the same dash, which would look like a
                // repeat, so the check is skipped there.
                if (options->output != kStandardStream && RefuseRepeatedOutput(context, Destinations(*options)))
                    return kExitUsage;
                return ForEachFile(context, options->files,
                                   [&](const std::string& file) { return ExportFile(context, *options, file); });
            }};
}

}  // namespace ms::cli
