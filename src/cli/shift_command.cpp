// `shift --by TIME`: moves every cue of each WAV file, refused (the file untouched) when a cue
// would go before the start of the audio or beyond the positions a WAV file can hold.

#include <CLI/CLI.hpp>

#include <memory>

#include "app/cue_generation.h"
#include "cli/commands.h"
#include "cli/dry_run.h"
#include "cli/output_paths.h"
#include "cli/time_argument.h"
#include "cli/wav_session.h"

namespace ms::cli {
namespace {

struct ShiftOptions {
    std::string by;
    bool allowPastEnd = false;
    DryRunOptions dryRun;
    std::vector<std::string> files;
};

// Shifts the cues in memory and then writes them back; each early return leaves the file as it
// was. False means that this file failed, while a file with nothing to shift counts as done.
bool ShiftFile(CliContext& context, const TimeArgument& by, const ShiftOptions& options, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    // Set before the cues are read and shifted, so that the choice is in place for both steps.
    session.wav.SetPastEndCues(options.allowPastEnd ? PastEndCues::Note : PastEndCues::Refuse);
    if (!session.ReadCues(file)) return false;
    const OffsetValues offset = AsOffsetValues(by);
    // The offset is tested in frames at this file's own rate, since a time that is not zero can
    // still come to 0 frames.
    if (session.state().CueArray().empty() || OffsetInFrames(offset, session.state().ListSampleRate()) == 0) {
        context.ui.ReportOutcome("'" + file + "' is unchanged: nothing to shift");
        return true;
    }
    // AddOffset takes no argument: the offset has to be in the answers before the call, and a
    // failure shows only through ErrorShown afterwards.
    context.ui.answers().offset = offset;
    session.generation.AddOffset();
    if (context.ui.ErrorShown()) return false;
    // Copied before the write, and reported only once ReplaceCues has succeeded.
    const std::string shifted = context.ui.LastStatus();
    if (options.dryRun.enabled) return ShowPlannedWrite(context, session, file, FileCues::Drop, options.dryRun.json);
    if (!session.ReplaceCues(file)) return false;
    context.ui.ReportOutcome(shifted + " in '" + file + "'");
    return true;
}

}  // namespace

Command AddShiftCommand(CLI::App& app, CliContext& context)
{
    // Shared with the returned action, because the parser fills the options after this function
    // has returned.
    auto options = std::make_shared<ShiftOptions>();
    CLI::App* command = app.add_subcommand("shift", "Move every cue of each WAV file by a time");
    command->add_option("--by", options->by, "1.5s, -250ms, sample frames (4410f) or a clock time (-0:01.5)")
        ->required()
        ->allow_extra_args(false)
        ->check(TimeCheck(TimeSign::AnySign));
    AddAllowPastEndFlag(*command, options->allowPastEnd);
    AddDryRunOptions(*command, options->dryRun);
    command->add_option("FILE", options->files, "WAV files")->required();
    return {command, [&context, options] {
                // The check on --by has already accepted this text, so the optional is
                // dereferenced without a test.
                const TimeArgument by = *ParseTimeArgument(options->by);
                // A file named twice would be shifted twice: with --by 1s its cues would move by 2
                // s. A dry run writes nothing, so it skips this test.
                if (!options->dryRun.enabled && RefuseRepeatedOutput(context, InPlaceOutputs(options->files)))
                    return kExitUsage;
                return ForEachFile(context, options->files, [&](const std::string& file) {
                    return ShiftFile(context, by, *options, file);
                });
            }};
}

}  // namespace ms::cli
