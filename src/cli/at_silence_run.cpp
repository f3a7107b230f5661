/*
 * Searches each given audio file for silences and turns the tracks found between them into cues,
 * which are written into the file or, in a dry run, only shown. Each file gets its own session: it
 * is selected for its sample rate, the time options become frames at that rate, and the search's
 * proposal becomes a cue list that goes to the plan or the write. A file that fails reports why
 * and yields false to the loop over the files. With JSON output and several files, the objects
 * form one array, whose brackets are printed around that loop.
 */
#include "cli/at_silence_run.h"

#include <algorithm>

#include "analysis/silence_tracks.h"
#include "app/cue_generation.h"
#include "cli/dry_run.h"
#include "cli/level_argument.h"
#include "cli/output_file.h"
#include "cli/silence_json.h"
#include "cli/time_argument.h"
#include "cli/wav_session.h"
#include "core/cue.h"
#include "core/text_util.h"
#include "files/text_lines.h"

namespace ms::cli {
namespace {

// `time` must already be known to parse, as the result is dereferenced unchecked. A negative frame
// count becomes 0 before the cast, which would otherwise wrap it to a huge unsigned number.
uint64_t FramesOf(const std::string& time, int32_t rate)
{
    return static_cast<uint64_t>(std::max<int64_t>(0, FramesAt(*ParseTimeArgument(time), rate)));
}

// Divides as floating point to keep the fraction: 66150 frames at 44100 give "1.500".
std::string Seconds(uint64_t frames, int32_t rate)
{
    return StrPrintf("%.3f", static_cast<double>(frames) / rate);
}

// Holds references to the context and the options, so both must outlive the run.
class AtSilenceRun {
public:
    AtSilenceRun(CliContext& context, const GenerateOptions& options)
        : context_(context), options_(options), silence_(options.silence), typeCode_(TypeNameToCode(options.type))
    {
    }

    int Run()
    {
        const bool jsonArray = options_.dryRun.json && options_.files.size() > 1;
        if (jsonArray && !Print("[")) return kExitFailure;
        const int status = ForEachFile(context_, options_.files, [&](const std::string& file) { return PlaceIn(file); });
        // Printed whatever the files' status was, so that the array is closed even after a file
        // failed.
        if (jsonArray && !Print("\n]\n")) return kExitFailure;
        return status;
    }

private:
    bool PlaceIn(const std::string& file)
    {
        WavSession session(context_.ui, context_.settings);
        session.Select(file);
        const int32_t rate = session.state().AudioFileRate;
        if (!session.state().AudioPlayable || rate <= 0) {
            const std::string problem = SilenceSearchProblem(file);
            context_.ui.ReportError(problem.empty() ? "not a WAV file whose length and rate can be read" : problem);
            return false;
        }
        // Worked out anew for each file, because the same time is a different number of frames at
        // another rate.
        const auto options = OptionsAt(rate);
        if (!options) return false;
        const SilenceSearch search = FindTracksAtSilences(file, *options);
        if (!search.Error.empty()) {
            context_.ui.ReportError(search.Error);
            return false;
        }
        // Comes before the outcome is judged, so a file in which no cue can be placed still has
        // its JSON object.
        if (options_.dryRun.json && !PrintJson(RenderSilenceJson(file, search, typeCode_))) return false;
        auto cues = ProposedCues(search.Proposal, typeCode_);
        // Must stay ahead of the moves below: it returns false when `cues` is empty, and they
        // dereference it.
        if (!ReportNoCue(search, *options, rate, cues.has_value())) return false;
        const std::string placed = Placed(search.Proposal, rate);
        if (options_.dryRun.enabled) return ShowPlan(session, file, std::move(*cues), placed);
        return Write(session, file, std::move(*cues), placed);
    }

    std::optional<SilenceOptions> OptionsAt(int32_t rate)
    {
        const auto startNumber = ParseWholeNumber(options_.startNumber);
        if (!startNumber) {
            context_.ui.ReportError("--start is not a whole number: " + options_.startNumber);
            return std::nullopt;
        }
        SilenceOptions options;
        options.ThresholdDb = *ParseLevelArgument(silence_.threshold);
        // At least one frame: a minimum silence of 0 is searched as 1.
        options.MinSilenceFrames = std::max<uint64_t>(1, FramesOf(silence_.minSilence, rate));
        options.MinTrackFrames = FramesOf(silence_.minTrack, rate);
        options.PreRollFrames = FramesOf(silence_.preRoll, rate);
        // Any value other than "middle" places the cue where the sound starts.
        options.Placement = silence_.cueAt == "middle" ? CuePlacement::MiddleOfGap : CuePlacement::SoundStart;
        options.Ranges = options_.ranges;
        options.LabelTemplate = options_.label.value_or(kDefaultTrackLabel);
        options.StartNumber = *startNumber;
        return options;
    }

    // False, after saying why, when no cue can be placed.
    bool ReportNoCue(const SilenceSearch& search, const SilenceOptions& options, int32_t rate, bool cuesFit)
    {
        switch (search.Proposal.Outcome) {
        case SilenceOutcome::AllSilent:
            context_.ui.ReportError(StrPrintf("the file is silent throughout (below %g dBFS); no cue was placed",
                                              options.ThresholdDb));
            return false;
        case SilenceOutcome::NoTrackLongEnough:
            context_.ui.ReportError("no sound between the silences lasts the minimum track of " +
                                    Seconds(options.MinTrackFrames, rate) + " s; no cue was placed");
            return false;
        case SilenceOutcome::Tracks:
        // Finding no silence is no failure; the status line mentions it through Placed.
        case SilenceOutcome::NoSilence: break;
        }
        if (!cuesFit) context_.ui.ReportError("a cue would lie beyond the 32-bit range of positions; no cue was placed");
        return cuesFit;
    }

    // "3 Cues ... in 'file'" goes between the two halves of this.
    std::string Placed(const SilenceProposal& proposal, int32_t rate) const
    {
        if (proposal.Outcome == SilenceOutcome::NoSilence) return "; no silence was found";
        if (!proposal.ShortestGapFrames) return "";
        return "; the shortest gap is " + Seconds(*proposal.ShortestGapFrames, rate) + " s";
    }

    bool ShowPlan(WavSession& session, const std::string& file, std::vector<CUEARRAY> cues, const std::string& placed)
    {
        // Counted before the list is moved away.
        const size_t count = cues.size();
        // With JSON the object printed earlier stands for the plan, so the list is not filled.
        if (!options_.dryRun.json) {
            TakeIntoList(session, std::move(cues));
            if (!PrintPlannedWrite(context_, session, file, WrittenFileCues(), false)) return false;
        }
        context_.ui.ReportOutcome(StrPrintf("Would place %zu Cues at silences in '%s'%s (dry run: the file is unchanged)",
                                            count, file.c_str(), placed.c_str()));
        return true;
    }

    static void TakeIntoList(WavSession& session, std::vector<CUEARRAY> cues)
    {
        session.ws.ReplaceCueList(std::move(cues));
        // The cues were placed in frames of this file, so the list takes the file's rate and a
        // write need not convert positions.
        session.ws.SetListSampleRate(session.state().AudioFileRate);
        session.ws.SortCueList();
    }

    FileCues WrittenFileCues() const { return options_.append ? FileCues::Keep : FileCues::Drop; }

    bool Write(WavSession& session, const std::string& file, std::vector<CUEARRAY> cues, const std::string& placed)
    {
        const size_t count = cues.size();
        TakeIntoList(session, std::move(cues));
        if (!WriteList(context_, session, file, WrittenFileCues())) return false;
        // Counts the cues placed here, not those of the file kept behind them when appending.
        context_.ui.ReportOutcome(
            StrPrintf("%zu Cues have been placed at silences in '%s'%s", count, file.c_str(), placed.c_str()));
        return true;
    }

    // One object a line, or for several files the elements of the array Run opens and closes.
    bool PrintJson(const std::string& object)
    {
        if (options_.files.size() < 2) return Print(object + "\n");
        // The separator goes before each element, so none trails the last. Two files print "[", a
        // line break and the first object, then a comma, a line break and the second, then Run's
        // closing bracket.
        return Print((filesPrinted_++ > 0 ? ",\n" : "\n") + object);
    }

    bool Print(std::string_view text)
    {
        const std::string error = WriteOutput(kStandardStream, text);
        if (!error.empty()) context_.ui.ReportError(error);
        return error.empty();
    }

    CliContext& context_;
    const GenerateOptions& options_;
    const AtSilenceOptions& silence_;
    const std::string typeCode_;
    size_t filesPrinted_ = 0;
};

}  // namespace

int RunGenerateAtSilences(CliContext& context, const GenerateOptions& options)
{
    return AtSilenceRun(context, options).Run();
}

}  // namespace ms::cli
