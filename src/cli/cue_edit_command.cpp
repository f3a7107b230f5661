// `set-label`, `set-note` and `delete`: one cue of each WAV file, picked by its number in `list`
// or by the time it begins at, changed or removed with the window's in-place, journalled write.

#include <CLI/CLI.hpp>

#include <cmath>
#include <memory>

#include "app/cue_edit_commands.h"
#include "cli/commands.h"
#include "cli/dry_run.h"
#include "cli/output_paths.h"
#include "cli/wav_session.h"
#include "core/frame_count.h"
#include "core/text_util.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms::cli {
namespace {

enum class CueEdit { Label, Note, Delete };

struct CueEditOptions {
    std::optional<std::string> at;
    DryRunOptions dryRun;
    // N (without --at), TEXT (but for delete), then the files.
    std::vector<std::string> arguments;
};

// Which cue: its number from 1 as `list` shows it, or the time it begins at.
struct CuePick {
    int64_t number = 0;
    std::optional<TimeArgument> at;
    std::string atText;
};

struct CueEditRun {
    CueEdit edit;
    CuePick pick;
    std::string text;
    DryRunOptions dryRun;
    std::vector<std::string> files;
};

// The arguments in their places, or why they cannot be.
std::string TakeArguments(CueEdit edit, const CueEditOptions& options, CueEditRun& run)
{
    std::vector<std::string> rest = options.arguments;
    run.edit = edit;
    run.dryRun = options.dryRun;
    if (options.at) {
        run.pick.at = ParseTimeArgument(*options.at);
        run.pick.atText = *options.at;
    } else {
        const auto number = rest.empty() ? std::nullopt : ParseWholeNumber(rest.front());
        if (!number || *number < 1) return "give the cue's number as `list` shows it (1, 2, ...) or --at TIME";
        run.pick.number = *number;
        rest.erase(rest.begin());
    }
    if (edit != CueEdit::Delete) {
        if (rest.empty()) return "give the text to store";
        run.text = rest.front();
        rest.erase(rest.begin());
    }
    if (rest.empty()) return "give the WAV files";
    run.files = std::move(rest);
    return {};
}

// A time typed in seconds picks the cue that begins within half a millisecond of it, as `list`
// shows times to the millisecond; a frame count picks the cue that begins on that frame.
bool BeginsAt(const CUEARRAY& cue, const TimeArgument& at, int32_t rate)
{
    if (at.InFrames) return cue.Begin == FramesAt(at, rate);
    const long double seconds = ParseSecondsText(at.Text).value_or(-1);
    return rate > 0 && std::fabs(FramesToSeconds(cue.Begin, rate) - seconds) <= 0.0005L;
}

// The list index of the picked cue; nothing after the error has been shown.
std::optional<int32_t> PickedIndex(ConsoleUi& ui, const WorkingState& state, const CuePick& pick)
{
    CueSequence cues = state.CueArray();
    if (!pick.at) {
        if (pick.number <= static_cast<int64_t>(cues.size())) return static_cast<int32_t>(pick.number - 1);
        ui.ReportError(StrPrintf("there is no cue %lld: the file has %zu", static_cast<long long>(pick.number),
                                 cues.size()));
        return std::nullopt;
    }
    std::vector<int32_t> found;
    for (size_t i = 0; i < cues.size(); ++i)
        if (BeginsAt(cues[i], *pick.at, state.ListSampleRate())) found.push_back(static_cast<int32_t>(i));
    if (found.size() == 1) return found.front();
    if (found.empty()) ui.ReportError("no cue begins at " + pick.atText);
    else ui.ReportError(StrPrintf("%zu cues begin at %s; give the number of one", found.size(), pick.atText.c_str()));
    return std::nullopt;
}

// Stores the edit in the list and says what it did; nothing when there is nothing to write (an
// error has then been shown, or the cue holds the text already).
std::optional<std::string> EditList(WavSession& session, const CueEditRun& run, int32_t index, const std::string& file)
{
    CueEditCommands edits(session.ws);
    const std::string where = StrPrintf("Cue %d of '%s'", index + 1, file.c_str());
    if (run.edit == CueEdit::Delete) {
        edits.DeleteCue(index);
        return where + " has been deleted";
    }
    const CueField field = run.edit == CueEdit::Label ? CueField::Label : CueField::Note;
    if (!edits.StoreCueField(index, field, run.text)) {
        if (!session.ui.ErrorShown()) session.ui.ReportOutcome(where + " holds that text already; unchanged");
        return std::nullopt;
    }
    return where + (field == CueField::Label ? " has a new label" : " has a new note");
}

bool EditFile(CliContext& context, const CueEditRun& run, const std::string& file)
{
    WavSession session(context.ui, context.settings);
    if (!session.ReadCues(file)) return false;
    const auto index = PickedIndex(context.ui, session.state(), run.pick);
    if (!index) return false;
    const auto outcome = EditList(session, run, *index, file);
    if (!outcome) return !context.ui.ErrorShown();
    if (run.dryRun.enabled) return ShowPlannedWrite(context, session, file, FileCues::Drop, run.dryRun.json);
    // The last cue gone, the file's cue data goes as `clear` removes it.
    const bool written = session.state().CueArray().empty() ? session.wav.WriteWavCues(file, true) >= 0
                                                            : session.ReplaceCues(file);
    if (!written || context.ui.ErrorShown()) return false;
    context.ui.ReportOutcome(*outcome);
    return true;
}

Command AddCueEditCommand(CLI::App& app, CliContext& context, CueEdit edit, const std::string& name,
                          const std::string& about, const std::string& example)
{
    auto options = std::make_shared<CueEditOptions>();
    CLI::App* command = app.add_subcommand(name, about);
    command->add_option("--at", options->at, "The cue that begins at this time (1.5s, 0:01:02.500, 4410f) instead of N")
        ->check(TimeCheck(TimeSign::NotNegative));
    const std::string shape = edit == CueEdit::Delete ? "N FILE..." : "N TEXT FILE...";
    command->add_option("ARGUMENTS", options->arguments, shape + " (N as `list` numbers the cues; none with --at)")
        ->type_name("")
        ->required();
    AddDryRunOptions(*command, options->dryRun);
    command->footer("Example:\n  " + example);
    return {command, [&context, options, edit] {
                CueEditRun run;
                if (const std::string problem = TakeArguments(edit, *options, run); !problem.empty()) {
                    context.ui.ReportError(problem);
                    return kExitUsage;
                }
                if (!run.dryRun.enabled && RefuseRepeatedOutput(context, InPlaceOutputs(run.files))) return kExitUsage;
                return ForEachFile(context, run.files, [&](const std::string& file) { return EditFile(context, run, file); });
            }};
}

}  // namespace

std::vector<Command> AddCueEditCommands(CLI::App& app, CliContext& context)
{
    return {AddCueEditCommand(app, context, CueEdit::Label, "set-label", "Change the label of one cue of each WAV file",
                              "marksmith-cli set-label 3 \"Chorus\" take1.wav"),
            AddCueEditCommand(app, context, CueEdit::Note, "set-note", "Change the note of one cue of each WAV file",
                              "marksmith-cli set-note --at 1:02.500 \"breath noise\" take1.wav"),
            AddCueEditCommand(app, context, CueEdit::Delete, "delete", "Delete one cue of each WAV file",
                              "marksmith-cli delete 2 take1.wav take2.wav")};
}

}  // namespace ms::cli
