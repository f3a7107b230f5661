// `generate --every TIME | --count N`: replaces the cues of each WAV file with evenly spaced
// ones, as the window's Generate Cues dialog does; the count that fills the file, or the spacing
// that spreads N cues over it, is taken from the file. `generate --at-silence` places a cue at
// each track of a recording instead (at_silence_run.h).

#include <CLI/CLI.hpp>

#include <limits>
#include <memory>
#include <optional>

#include "app/cue_generation.h"
#include "cli/at_silence_run.h"
#include "cli/commands.h"
#include "cli/generate_options.h"
#include "cli/level_argument.h"
#include "cli/output_paths.h"
#include "cli/time_argument.h"
#include "cli/wav_session.h"
#include "riff/byte_source.h"

namespace ms::cli {
namespace {

// The generate dialog's values for this file; nothing when the file's length is needed but
// unknown, or the options describe no cue in it.
std::optional<GenerateCuesValues> ValuesFor(const GenerateOptions& options, int64_t frames, int32_t rate)
{
    GenerateCuesValues values;
    const TimeArgument first = *ParseTimeArgument(options.first);
    // The dialog's values are texts, so times given in frames are turned into seconds here at the
    // file's rate.
    values.FirstCue = SecondsTextAt(first, rate);
    values.Ranges = options.ranges;
    values.CueLabels = options.label.value_or("Autocue %d");
    values.StartNumber = options.startNumber;
    values.CueTypeName = options.type;
    // Every path below ends in a stated number of cues: the one from --count, or the one that
    // fills the file.
    values.CountMode = CueCountMode::HowManyCues;
    // With both --every and --count the spacing and the number are used as given, and the file's
    // length plays no part in choosing them.
    if (options.every) {
        values.Distance = SecondsTextAt(*ParseTimeArgument(*options.every), rate);
    } else {
        const int64_t firstFrame = FramesAt(first, rate);
        // Nothing can be spread when the first cue lies at or behind the end of the audio. The
        // test of the count also keeps the division below from dividing by zero.
        if (frames <= firstFrame || *options.count <= 0) return std::nullopt;
        // 441000 frames from a first cue at 0 with a count of 4 give 110250 frames, or 2.5 seconds
        // at 44100. The division rounds down, so the spacing never carries the last cue past the
        // end: 3 cues over 10 frames stand at 0, 3 and 6.
        values.Distance = SecondsTextOfFrames((frames - firstFrame) / *options.count, rate);
    }
    if (options.count) {
        values.HowManyCues = std::to_string(*options.count);
    } else {
        // A point on the audio's last frame is the latest cue that still marks audio: one at the
        // end would be an empty chapter. A range may end with the audio.
        values.AudioLengthFrames = values.Ranges ? frames : frames - 1;
        values.AudioSampleRate = rate;
        // The suggestion is made from the values filled in so far, so the spacing, first cue and
        // length must be set before this call.
        const auto filling = SuggestCueCount(values);
        if (!filling) return std::nullopt;
        values.HowManyCues = filling->HowManyCues;
    }
    // Planned only to learn whether these values describe any cues; the plan itself is dropped and
    // the values are returned.
    if (!PlanCueGeneration(values, rate)) return std::nullopt;
    return values;
}

// Works in a fresh session for each file: the values are laid out as the dialog's answers, the
// cues are generated into the session's list, and that list is then shown or written. Nothing is
// written to the file before WriteList. False means an error has been reported.
bool GenerateInFile(CliContext& context, const GenerateOptions& options, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    // Set before any cues are made, so that the dry run and the real write follow the same rule
    // for cues past the end.
    session.wav.SetPastEndCues(options.allowPastEnd ? PastEndCues::Note : PastEndCues::Refuse);
    session.Select(file);
    const WorkingState& state = session.state();
    if (!state.AudioPlayable) {
        // Opened only to choose the message: a file that cannot be opened is told apart from one
        // that opens but has no readable length and rate.
        const FileByteSource source(file);
        context.ui.ReportError(source.IsOpen() ? "not a WAV file whose length and rate can be read"
                                               : CannotOpenWavText(file, source.OpenError()));
        return false;
    }
    const auto values = ValuesFor(options, state.AudioFrameCount, state.AudioFileRate);
    if (!values) {
        context.ui.ReportError("the options describe no cue within the file's " +
                               std::to_string(state.AudioFrameCount) + " frames");
        return false;
    }
    // GenerateCues takes no arguments, so its answers have to be in place before the call, and the
    // list has to count at the same rate the values were worked out for.
    context.ui.answers().generate = values;
    session.ws.SetListSampleRate(state.AudioFileRate);
    session.generation.GenerateCues();
    if (context.ui.ErrorShown()) return false;
    // Kept now because the write that follows may set a status of its own, and the outcome should
    // name what was generated.
    const std::string generated = context.ui.LastStatus();
    const FileCues fileCues = options.append ? FileCues::Keep : FileCues::Drop;
    if (options.dryRun.enabled) return ShowPlannedWrite(context, session, file, fileCues, options.dryRun.json);
    if (!WriteList(context, session, file, fileCues)) return false;
    context.ui.ReportOutcome(generated + " in '" + file + "'");
    return true;
}

}  // namespace

const char* const kGenerateExample = R"(Examples:
  marksmith-cli generate --every 300s --ranges --type Track album.wav
  marksmith-cli generate --at-silence --dry-run lp-side-a.wav
  marksmith-cli generate --at-silence --threshold -45dB --min-silence 1.5s --ranges --label "Side A %02d" lp-side-a.wav
)";

// Adds the options for finding tracks by their silences. The defaults named in the help texts are
// the initial values in AtSilenceOptions, so the two have to change together.
void AddAtSilenceOptions(CLI::App& command, AtSilenceOptions& silence)
{
    const auto time = TimeCheck(TimeSign::NotNegative);
    // A check hands back an empty string to accept the text, or the message to show when it
    // refuses it.
    const auto level = [](const std::string& text) {
        return ParseLevelArgument(text) ? std::string() : "not a level: give dBFS at or below 0 (-50dB)";
    };
    CLI::Option* atSilence = command.add_flag("--at-silence", silence.enabled,
                                              "A cue at each track of a recording, found at its silences");
    const std::vector<CLI::Option*> needing{
        command.add_option("--threshold", silence.threshold, "Silent below this level (default -50dB)")->check(level),
        command.add_option("--min-silence", silence.minSilence, "Shortest silence between tracks (default 2s)")
            ->check(time),
        command.add_option("--min-track", silence.minTrack, "Shorter sounds are noise in a gap (default 10s)")->check(time),
        command.add_option("--pre-roll", silence.preRoll, "Kept before each track's start (default 0.5s)")->check(time),
        command.add_option("--cue-at", silence.cueAt, "start (of the sound, default) or middle (of the gap)")
            ->check(CLI::IsMember({"start", "middle"}, CLI::ignore_case)),
    };
    // Each of these is refused without --at-silence instead of being quietly ignored.
    for (CLI::Option* option : needing) option->needs(atSilence);
}

Command AddGenerateCommand(CLI::App& app, CliContext& context)
{
    // The parser's callback and the returned action both hold this pointer, which keeps the
    // options alive after this function returns.
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* command = app.add_subcommand(
        "generate", "Replace the cues of each WAV file with evenly spaced ones, or with one at each track");
    // Zero is refused, since a distance of 0 would put every cue on top of the first.
    auto* every = command->add_option("--every", options->every, "Distance between cues (300s, 250ms, 4410f, 0:05:00)")
                      ->check(TimeCheck(TimeSign::Positive));
    auto* count = command->add_option("--count", options->count, "Number of cues (without --every: spread over the file)")
                      ->check(CLI::PositiveNumber);
    auto* first = command->add_option("--first", options->first, "Time of the first cue (default 0s)")
                      ->check(TimeCheck(TimeSign::NotNegative));
    command->add_flag("--ranges", options->ranges,
                      "Make ranges that reach the next cue (at silences: the end of the track's sound)");
    // No default is bound here, because it depends on the mode: the option stays empty and each
    // way of generating fills in its own.
    command->add_option("--label", options->label,
                        "Label template; %d is the cue's number (default \"Autocue %d\", at silences \"Track %d\")");
    // The number is held as text, like the dialog's values, but the check limits it to what an
    // int32_t can hold.
    command->add_option("--start", options->startNumber, "Number of the first cue (default 1)")
        ->check(CLI::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    command->add_option("--type", options->type, "Basic, Beat, Track or Index (default Basic)")
        ->check(CueTypeProblem);
    command->add_flag("--append", options->append, "Keep the file's own cues behind the new ones");
    AddAllowPastEndFlag(*command, options->allowPastEnd);
    AddAtSilenceOptions(*command, options->silence);
    // AddDryRunOptions is not used here because it would tie --json to --dry-run, while at
    // silences --json also works alone. The callback below checks the combination instead.
    command->add_flag("-n,--dry-run", options->dryRun.enabled, "Show the cues that would be written; change nothing");
    command->add_flag("--json", options->dryRun.json,
                      "With --dry-run: show them as JSON (at silences: the silences found and the cues)");
    // The option is looked up by its name, so --at-silence has to be added before this loop runs.
    for (CLI::Option* evenlySpaced : {every, count, first}) evenlySpaced->excludes("--at-silence");
    command->add_option("FILE", options->files, "WAV files")->required();
    command->footer(kGenerateExample);
    // Runs once the command line is parsed and checks what no single option can: that at least one
    // way of placing cues was chosen. Throwing the parser's own errors makes these end like any
    // other bad command line.
    command->callback([every, count, options] {
        if (!every->count() && !count->count() && !options->silence.enabled)
            throw CLI::RequiredError("--every, --count or --at-silence");
        if (options->dryRun.json && !options->dryRun.enabled && !options->silence.enabled)
            throw CLI::ValidationError("--json", "shows a dry run or the silences found: give --dry-run or --at-silence");
    });
    return {command, [&context, options] {
                // The files are changed in place, so one named twice would be rewritten twice. A
                // dry run writes nothing and lets repeats through.
                if (!options->dryRun.enabled && RefuseRepeatedOutput(context, InPlaceOutputs(options->files)))
                    return kExitUsage;
                // The silence run takes the whole set of options, file names included, and so
                // replaces the loop over the files below.
                if (options->silence.enabled) return RunGenerateAtSilences(context, *options);
                return ForEachFile(context, options->files,
                                   [&](const std::string& file) { return GenerateInFile(context, *options, file); });
            }};
}

}  // namespace ms::cli
