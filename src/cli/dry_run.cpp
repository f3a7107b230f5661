/*
 * Plans the write of a session's cue list into a WAV file and prints the cues the file would then
 * hold, or makes the write itself. The plan goes back into the session's own list to be sorted and
 * rendered, so after a dry run the session holds the planned cues, not the ones it came with. A
 * missing value or false means the UI has already shown the error.
 */
#include "cli/dry_run.h"

#include <CLI/CLI.hpp>

#include "cli/cue_table.h"
#include "cli/output_file.h"
#include "core/text_util.h"
#include "files/cue_json.h"
#include "riff/wav_header.h"

namespace ms::cli {

void AddDryRunOptions(CLI::App& command, DryRunOptions& dryRun, bool withJson)
{
    CLI::Option* flag = command.add_flag("-n,--dry-run", dryRun.enabled, "Show what would be written; change nothing");
    // The parser refuses --json without the dry-run flag, so json is set only together with
    // enabled.
    if (withJson) command.add_flag("--json", dryRun.json, "With --dry-run: show it as JSON")->needs(flag);
}

std::optional<size_t> PrintPlannedWrite(CliContext& context, WavSession& session, const std::string& file,
                                        FileCues fileCues, bool json)
{
    // An empty list in place of the file's cues removes them as `clear` does: there is no write to plan.
    const bool removesAll = fileCues == FileCues::Drop && session.state().CueArray().empty();
    // An empty plan is still a value: it passes the check below and prints a table of no cues.
    // Only a missing one stands for failure.
    auto planned = removesAll ? std::optional<std::vector<CUEARRAY>>(std::vector<CUEARRAY>{})
                              : session.wav.PlanWavWrite(file, fileCues);
    if (!planned || context.ui.ErrorShown()) return std::nullopt;
    const size_t count = planned->size();
    // Shown in the order `list` gives them once written, so the two can be compared line by line.
    const WorkingState& state = session.state();
    // The planned cues are taken to count at the WAV file's own rate, so the list's rate is set to
    // it without converting them.
    const auto rate = static_cast<int32_t>(state.WavFormat.SamplesPerSec);
    session.ws.ReplaceCueList(std::move(*planned), state.ListCodePage());
    session.ws.SetListSampleRate(rate);
    session.ws.SortCueList();
    const ListedFile listed{file, rate, ReadAudioFileInfo(file).FrameCount, state.CueArray(), state.ListCodePage()};
    session.ws.RenderCueList();
    const std::string text = json ? RenderCueJson(listed) + "\n" : RenderCueTable(listed, session.ws.textLines().Context());
    const std::string error = WriteOutput(kStandardStream, text);
    if (!error.empty()) {
        context.ui.ReportError(error);
        return std::nullopt;
    }
    return count;
}

bool ShowPlannedWrite(CliContext& context, WavSession& session, const std::string& file, FileCues fileCues, bool json)
{
    const auto shown = PrintPlannedWrite(context, session, file, fileCues, json);
    if (!shown) return false;
    context.ui.ReportOutcome(
        StrPrintf("Would write %zu Cues to '%s' (dry run: the file is unchanged)", *shown, file.c_str()));
    return true;
}

bool WriteList(CliContext& context, WavSession& session, const std::string& file, FileCues fileCues)
{
    // WriteCueList returns nothing here, so its result is read from the UI's error flag.
    if (fileCues == FileCues::Drop) return session.ReplaceCues(file);
    session.wav.WriteCueList(file);
    return !context.ui.ErrorShown();
}

}  // namespace ms::cli
