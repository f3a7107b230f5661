/*
 * Turns a WAV file into a proposal of tracks. Both searches run through Search, which opens the
 * file, takes its layout from the header, calls the silence finder it was given and hands the
 * spans to PlaceTracks. The finder works from the waveform summary, by probing or by a full scan,
 * depending on the file and the minimum silence. Failures to open, read or get memory come back as
 * text in the result's Error. ProposedCues is a separate later step that narrows the placed tracks
 * to 32-bit cues.
 */
#include "analysis/silence_tracks.h"

#include <limits>
#include <new>

#include "analysis/probed_silences.h"
#include "analysis/summary_silences.h"
#include "peaks/decoded_frames.h"
#include "peaks/sample_reader.h"

namespace ms {
namespace {

std::string CannotSearch(const std::string& fileName, const std::string& why)
{
    return "Can't find the silences in '" + fileName + "': " + why;
}

std::string CannotRead(const std::string& fileName)
{
    return "Can't read the samples of WAV file '" + fileName + "'.";
}

// The file's layout, or the error that says why there is none.
std::optional<SampleLayout> OpenLayout(const FileByteSource& source, const std::string& fileName,
                                       SilenceSearch& search)
{
    if (!source.IsOpen()) {
        search.Error = CannotOpenWavText(fileName, source.OpenError());
        return std::nullopt;
    }
    SampleLayoutProblem problem = SampleLayoutProblem::None;
    const auto layout = ReadSampleLayout(source, &problem);
    if (!layout) {
        search.Error = CannotSearch(fileName, SampleLayoutProblemText(problem));
        return std::nullopt;
    }
    // Stored before any samples are read, so a search that fails on a read still reports the
    // file's rate and length.
    search.SampleRate = layout->SampleRate;
    search.FrameCount = layout->FrameCount;
    return layout;
}

// Every frame of the file in order, or where the minimum silence is long, one frame in each
// stretch that long and the runs around the quiet ones.
std::optional<std::vector<FrameSpan>> SilencesFromSamples(const std::string& fileName, const FileByteSource& source,
                                                          const SampleLayout& layout, const SilenceOptions& options)
{
    const float threshold = SilenceThresholdAmplitude(options.ThresholdDb);
    // Probing opens its own reader by file name; `source` serves only the scan below.
    if (ProbingFindsSilencesFaster(layout, options.MinSilenceFrames))
        return FindSilencesByProbing(SampleReader(fileName), threshold, options.MinSilenceFrames);
    SilenceScanner scanner(layout, threshold, options.MinSilenceFrames);
    const bool read = ReadAllFrames(source, layout, [&](const char* bytes, size_t frames) {
        scanner.Add(bytes, frames);
        return true;
    });
    // A scan cut short is dropped whole, since spans from part of the file would pass for the
    // silences of all of it.
    if (!read) return std::nullopt;
    return scanner.Finish();
}

// Runs `findSilences` on the open file and places the tracks; every failure becomes the
// search's error.
template <typename FindSilences>
SilenceSearch Search(const std::string& fileName, const SilenceOptions& options, FindSilences findSilences)
{
    SilenceSearch search;
    try {
        const FileByteSource source(fileName);
        const auto layout = OpenLayout(source, fileName, search);
        if (!layout) return search;
        auto silences = findSilences(source, *layout);
        // Only a missing value means a failed read. An empty list is a valid result, a file
        // without silence, and goes on to PlaceTracks.
        if (!silences) {
            search.Error = CannotRead(fileName);
            return search;
        }
        search.Proposal = PlaceTracks(std::move(*silences), layout->FrameCount, options);
    } catch (const std::bad_alloc&) {
        // Starts from a fresh result so that a rate and frame count already stored don't stand
        // beside this error.
        search = SilenceSearch{};
        search.Error = CannotSearch(fileName, "not enough memory.");
    }
    return search;
}

}  // namespace

std::string SilenceSearchProblem(const std::string& fileName)
{
    SilenceSearch search;
    OpenLayout(FileByteSource(fileName), fileName, search);
    return search.Error;
}

SilenceSearch FindTracksAtSilences(const std::string& fileName, const SilenceOptions& options)
{
    return Search(fileName, options, [&](const FileByteSource& source, const SampleLayout& layout) {
        return SilencesFromSamples(fileName, source, layout, options);
    });
}

SilenceSearch FindTracksAtSilences(const std::string& fileName, const PeakSummary& summary,
                                   const SilenceOptions& options)
{
    return Search(fileName, options, [&](const FileByteSource& source, const SampleLayout& layout) {
        // Equal channel and frame counts are what ties the summary to this file. When either
        // differs, the samples are read instead.
        const bool sameFile = summary.Channels() == layout.Channels && summary.TotalFrames() == layout.FrameCount;
        if (!sameFile || !SummaryFindsSilences(summary, options.MinSilenceFrames))
            return SilencesFromSamples(fileName, source, layout, options);
        const SampleReader samples(fileName);
        return FindSilencesInSummary(summary, samples, SilenceThresholdAmplitude(options.ThresholdDb),
                                     options.MinSilenceFrames);
    });
}

std::optional<std::vector<CUEARRAY>> ProposedCues(const SilenceProposal& proposal, const std::string& typeCode)
{
    constexpr uint64_t kLargestPosition = std::numeric_limits<int32_t>::max();
    std::vector<CUEARRAY> cues;
    cues.reserve(proposal.Tracks.size());
    for (const TrackProposal& track : proposal.Tracks) {
        // One track out of range refuses the whole list. The first test keeps the subtraction from
        // wrapping below zero. With Begin 2147483000, 647 frames are left up to the limit, so a
        // Length of 647 passes and 700 does not.
        if (track.Begin > kLargestPosition || track.Length > kLargestPosition - track.Begin) return std::nullopt;
        CUEARRAY cue;
        cue.Begin = static_cast<int32_t>(track.Begin);
        cue.Length = static_cast<int32_t>(track.Length);
        cue.Label = track.Label;
        cue.Type = typeCode;
        cues.push_back(std::move(cue));
    }
    return cues;
}

}  // namespace ms
