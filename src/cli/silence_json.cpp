/*
 * Writes the result of a silence search as one JSON object: the file's path and size, the outcome,
 * the shortest gap, then the silences and the proposed cues as arrays. All parts append to one
 * string. JsonObject adds the braces, commas and keys, while arrays and nulls are appended by hand
 * right after a Key call, so the order of calls is the order of the output.
 */
#include "cli/silence_json.h"

#include "core/cue_time.h"
#include "files/json_text.h"

namespace ms::cli {
namespace {

using namespace std::string_view_literals;

const char* OutcomeName(SilenceOutcome outcome)
{
    switch (outcome) {
    case SilenceOutcome::Tracks: return "tracks";
    case SilenceOutcome::NoSilence: return "no_silence";
    case SilenceOutcome::AllSilent: return "all_silent";
    case SilenceOutcome::NoTrackLongEnough: return "no_track_long_enough";
    }
    return "";
}

// Streams one object into out without holding it: the first Key opens the brace, later ones put a
// comma first, and Close must come last. Objects can nest in the same string, as each has its own
// first_.
class JsonObject {
public:
    JsonObject(std::string& out, int32_t rate) : out_(out), rate_(rate) {}

    void Frames(std::string_view key, uint64_t frames)
    {
        Key(key);
        AppendJsonInteger(out_, static_cast<int64_t>(frames));
    }
    // The frames, and beside them "<key>_seconds".
    void Time(std::string_view key, uint64_t frames)
    {
        Frames(key, frames);
        Key(std::string(key) + "_seconds");
        // 66150 frames at 44100 become 1.5 seconds. Without a positive rate the number written is
        // 0.0, whatever the conversion gave.
        const auto seconds = FramesToSeconds(static_cast<long long>(frames), rate_);
        AppendJsonNumber(out_, rate_ > 0 ? static_cast<double>(seconds) : 0.0);
    }
    void Text(std::string_view key, std::string_view text)
    {
        Key(key);
        AppendJsonString(out_, text);
    }
    void Key(std::string_view key)
    {
        out_ += first_ ? '{' : ',';
        first_ = false;
        AppendJsonString(out_, key);
        out_ += ':';
    }
    // Without a Key call no brace was opened, so both are written here.
    void Close() { out_ += first_ ? "{}"sv : "}"sv; }

private:
    std::string& out_;
    int32_t rate_;
    bool first_ = true;
};

void AppendSilences(std::string& out, const SilenceProposal& proposal, int32_t rate)
{
    out += '[';
    for (size_t i = 0; i < proposal.Silences.size(); ++i) {
        if (i > 0) out += ',';
        JsonObject silence(out, rate);
        silence.Time("begin", proposal.Silences[i].Begin);
        silence.Time("end", proposal.Silences[i].End);
        silence.Close();
    }
    out += ']';
}

void AppendCues(std::string& out, const SilenceProposal& proposal, int32_t rate, const std::string& typeCode)
{
    out += '[';
    for (size_t i = 0; i < proposal.Tracks.size(); ++i) {
        const TrackProposal& track = proposal.Tracks[i];
        if (i > 0) out += ',';
        JsonObject cue(out, rate);
        // Frames serves for plain integers too, here the cue number, which counts from 1.
        cue.Frames("number", i + 1);
        cue.Time("begin", track.Begin);
        cue.Time("length", track.Length);
        cue.Text("label", track.Label);
        cue.Text("note", "");
        cue.Text("type", typeCode);
        // The bounds of the sound are given in frames alone, without the seconds that begin and
        // length carry.
        cue.Frames("sound_begin", track.Sound.Begin);
        cue.Frames("sound_end", track.Sound.End);
        cue.Close();
    }
    out += ']';
}

}  // namespace

std::string RenderSilenceJson(const std::string& path, const SilenceSearch& search, const std::string& typeCode)
{
    const auto rate = static_cast<int32_t>(search.SampleRate);
    const SilenceProposal& proposal = search.Proposal;
    std::string out;
    JsonObject file(out, rate);
    file.Text("path", path);
    file.Frames("sample_rate", search.SampleRate);
    file.Frames("frame_count", search.FrameCount);
    file.Text("outcome", OutcomeName(proposal.Outcome));
    if (proposal.ShortestGapFrames) {
        file.Time("shortest_gap", *proposal.ShortestGapFrames);
    } else {
        // Both keys are written as null when there is no gap, so a reader finds the same keys in
        // each result.
        file.Key("shortest_gap");
        out += "null"sv;
        file.Key("shortest_gap_seconds");
        out += "null"sv;
    }
    // Key leaves the value open; the array appended next fills it before another Key adds its
    // comma.
    file.Key("silences");
    AppendSilences(out, proposal, rate);
    file.Key("cues");
    AppendCues(out, proposal, rate, typeCode);
    file.Close();
    return out;
}

}  // namespace ms::cli
