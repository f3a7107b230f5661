/*
 * Turns the fields of the "At silences" page into detector options, runs the search on the
 * selected audio file and either previews the proposed cues or stores them in the list. Preview
 * and PlaceCues share Search, so both judge the same input by the same rules. Its Outcome must be
 * read in order: Problem first, then NoCue; with both empty, Search and Cues hold values. The
 * proposal counts frames at the file's rate, and StoreCues converts them to the list's rate as it
 * inserts.
 */
#include "app/silence_cue_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/cue_generation.h"
#include "core/frame_count.h"
#include "core/text_util.h"
#include "files/seconds_text.h"
#include "riff/wav_cue_reader.h"

namespace ms {
namespace {

// Seconds at `sampleRate` as frames; nothing for text that is no number or a negative time.
std::optional<uint64_t> FramesOf(const std::string& seconds, int32_t sampleRate)
{
    const std::optional<long double> value = ParseSecondsText(seconds);
    // The sign is tested before the cast below: a negative count turned into uint64_t would become
    // an enormous one.
    if (!value || *value < 0) return std::nullopt;
    return static_cast<uint64_t>(SecondsToFrames(*value, sampleRate));
}

std::string SecondsText(uint64_t frames, int32_t sampleRate)
{
    return StrPrintf("%.3f", static_cast<double>(FramesToSeconds(static_cast<long long>(frames), sampleRate)));
}

// "12 cues" and what follows it: where the lone cue of a file without silence lies, or the
// shortest gap between the tracks.
struct CueCountWords {
    std::string Count;
    std::string After;
};

CueCountWords CountWords(const SilenceSearch& search, size_t placed)
{
    // `placed` is passed in rather than taken from the proposal, because storing can stop early
    // when the list is full. Twelve cues with a shortest gap of 66150 frames at 44100 Hz read "12
    // cues, shortest gap 1.500 s".
    CueCountWords words{placed == 1 ? std::string("1 cue") : StrPrintf("%zu cues", placed), ""};
    const SilenceProposal& proposal = search.Proposal;
    if (proposal.Outcome == SilenceOutcome::NoSilence)
        words.After = " at 0: no silence found";
    else if (proposal.ShortestGapFrames)
        words.After = ", shortest gap " + SecondsText(*proposal.ShortestGapFrames, search.SampleRate) + " s";
    return words;
}

// Why a search that ran proposes no cue; empty when it proposes some.
std::string NoCueReason(const SilenceSearch& search, const SilenceOptions& options)
{
    switch (search.Proposal.Outcome) {
    case SilenceOutcome::AllSilent:
        return StrPrintf("the file is silent throughout (below %g dBFS)", options.ThresholdDb);
    case SilenceOutcome::NoTrackLongEnough:
        return "no sound between the silences lasts the minimum track of " +
               SecondsText(options.MinTrackFrames, search.SampleRate) + " s";
    case SilenceOutcome::Tracks:
    case SilenceOutcome::NoSilence: break;
    }
    return {};
}

}  // namespace

std::optional<SilenceOptions> SilenceOptionsFrom(const SilenceCuesValues& values, int32_t sampleRate)
{
    const std::optional<long double> threshold = ParseSecondsText(values.ThresholdDb);
    const auto minSilence = FramesOf(values.MinSilence, sampleRate);
    const auto minTrack = FramesOf(values.MinTrack, sampleRate);
    const auto preRoll = FramesOf(values.PreRoll, sampleRate);
    // Finiteness is tested after narrowing to double, since a long double can be finite and still
    // overflow there. A threshold of 0 is accepted, anything above is not.
    if (!threshold || !std::isfinite(static_cast<double>(*threshold)) || *threshold > 0) return std::nullopt;
    if (!minSilence || !minTrack || !preRoll) return std::nullopt;
    SilenceOptions options;
    options.ThresholdDb = static_cast<double>(*threshold);
    // A typed "0" becomes one frame, so a silence has a length; the minimum track and the pre-roll
    // may stay 0.
    options.MinSilenceFrames = std::max<uint64_t>(1, *minSilence);
    options.MinTrackFrames = *minTrack;
    options.PreRollFrames = *preRoll;
    options.Placement = values.CueInMiddleOfGap ? CuePlacement::MiddleOfGap : CuePlacement::SoundStart;
    options.Ranges = values.Ranges;
    options.LabelTemplate = values.CueLabels;
    return options;
}

SilenceCueCommands::Outcome SilenceCueCommands::Search(const SilenceCuesValues& values) const
{
    const WorkingState& state = ws_.state();
    Outcome outcome;
    if (!state.AudioPlayable || state.AudioFileRate <= 0) {
        const std::string problem = state.AudioFileName.empty() ? "" : SilenceSearchProblem(state.AudioFileName);
        outcome.Problem = problem.empty() ? kNoAudioForSilences : problem;
        return outcome;
    }
    const std::optional<SilenceOptions> options = SilenceOptionsFrom(values, state.AudioFileRate);
    if (!options) {
        outcome.Problem = kInvalidNumbersMessage;
        return outcome;
    }
    // Holding the shared pointer keeps this summary alive for the whole search, even if the window
    // lets go of its own.
    const std::shared_ptr<const PeakSummary> summary = ws_.ui().WaveformSummary();
    outcome.Search = summary ? FindTracksAtSilences(state.AudioFileName, *summary, *options)
                             : FindTracksAtSilences(state.AudioFileName, *options);
    if (!outcome.Search->Error.empty()) {
        outcome.Problem = outcome.Search->Error;
        return outcome;
    }
    outcome.NoCue = NoCueReason(*outcome.Search, *options);
    outcome.Cues = ProposedCues(outcome.Search->Proposal, TypeNameToCode(values.CueTypeName));
    // No value here means that a position does not fit into int32_t. It is told as a Problem, so
    // neither caller goes on to use the cues.
    if (!outcome.Cues)
        outcome.Problem = StrPrintf("A cue at a silence would lie past frame %d, the last position a Cue can have; "
                                    "no Cue has been placed.",
                                    std::numeric_limits<int32_t>::max());
    return outcome;
}

SilenceCuesPreview SilenceCueCommands::Preview(const SilenceCuesValues& values) const
{
    Outcome outcome = Search(values);
    if (!outcome.Problem.empty()) return {{}, outcome.Problem};
    if (!outcome.NoCue.empty()) return {{}, "No cue: " + outcome.NoCue};
    // The count is taken before the next line moves the cues away.
    const CueCountWords words = CountWords(*outcome.Search, outcome.Cues->size());
    return {std::move(*outcome.Cues), words.Count + words.After};
}

void SilenceCueCommands::PlaceCues(const SilenceCuesValues& values)
{
    Outcome outcome = Search(values);
    if (!outcome.Problem.empty()) {
        ws_.Show(ErrorMessage(outcome.Problem));
        return;
    }
    if (!outcome.NoCue.empty()) {
        ws_.ShowStatus("No cue placed: " + outcome.NoCue);
        return;
    }
    // Asked after the search, so a search that fails or finds nothing leaves the list alone
    // without a question.
    if (!values.AddToList && !ws_.ConfirmDiscardChanges()) return;
    const StoredCues stored = StoreCues(std::move(*outcome.Cues), values.AddToList);
    const CueCountWords words = CountWords(*outcome.Search, stored.Count);
    ws_.ShowStatus(words.Count + (values.AddToList ? " added to the list" : " placed") + words.After +
                   stored.LabelsNote);
    ws_.RenderCueList();
}

SilenceCueCommands::StoredCues SilenceCueCommands::StoreCues(std::vector<CUEARRAY> cues, bool add)
{
    const WorkingState& state = ws_.state();
    const int32_t fileRate = state.AudioFileRate;
    // Adding to an empty list counts as starting a new one.
    const bool joins = add && state.CueCount() > 0;
    // Cues joining a list keep its rate and code page; a new list takes the file's.
    const int32_t listRate = joins && state.ListSampleRate() > 0 ? state.ListSampleRate() : fileRate;
    const uint16_t codePage = joins ? state.ListCodePage() : ReadWavCodePage(state.AudioFileName);
    if (!joins) ws_.ReplaceCueList({}, codePage);
    ws_.SetListSampleRate(listRate);
    bool labelsInUtf8 = false;
    StoredCues stored;
    for (CUEARRAY& cue : cues) {
        // A full list ends the loop but keeps the cues already inserted; Count tells how many.
        if (!ws_.CheckCueCapacity(state.CueCount())) break;
        // With a list at 48000 Hz, a cue at frame 44100 of a 44100 Hz file moves to frame 48000:
        // one second in both.
        cue.Begin = ConvertFrames(cue.Begin, fileRate, listRate);
        cue.Length = ConvertFrames(cue.Length, fileRate, listRate);
        // The call stands left of || so that it runs for each cue; the other way round, labels
        // after the first UTF-8 one would not be stored.
        labelsInUtf8 = StoreTypedLabel(cue, codePage) || labelsInUtf8;
        ws_.InsertCue(state.CueCount(), std::move(cue));
        ++stored.Count;
    }
    ws_.SortCueList();
    ws_.FinishStep(add ? "Add Cues at Silences" : "Place Cues at Silences");
    if (labelsInUtf8) stored.LabelsNote = LabelsInUtf8Note(codePage);
    return stored;
}

}  // namespace ms
