#include "core/player_range.h"

#include "core/frame_count.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms {
namespace {

// The cue's own range in the list's rate: a range keeps its length, a point
// gets the distance to the next cue in that mode, otherwise nothing yet.
void TakeCueRange(const PlayRangeRequest& request, int64_t& start, int64_t& length)
{
    const CUEARRAY& cue = request.Cues[static_cast<size_t>(request.CueIndex)];
    start = cue.Begin;
    length = cue.IsRange() ? cue.Length : 0;
    const size_t next = static_cast<size_t>(request.CueIndex) + 1;
    if (!cue.IsRange() && request.Mode == CuePointPlayMode::ToNextCue && next < request.Cues.size())
        length = int64_t{request.Cues[next].Begin} - cue.Begin;
}

// The span's frames in the file's rate; an end at or before the begin
// leaves one frame, so that something audible answers the request.
void TakeSpan(const PlayRangeRequest& request, int64_t& start, int64_t& length)
{
    const ListFrameSpan& span = *request.Span;
    start = std::max(0, ConvertFrames(span.Begin, request.ListSampleRate, request.FileRate));
    const int64_t end =
        span.End ? ConvertFrames(*span.End, request.ListSampleRate, request.FileRate) : int64_t{request.FileFrames};
    length = std::max<int64_t>(1, end - start);
}

}  // namespace

PlayRangeResult ComputePlayRange(const PlayRangeRequest& request)
{
    PlayRangeResult result;
    PlayRange& range = result.Range;
    range.ExtendFlags = request.ExtendFlags;
    int64_t start = 0;
    int64_t length = request.FileFrames;
    if (request.CueIndex >= 0) {
        if (static_cast<size_t>(request.CueIndex) >= request.Cues.size()) {
            result.Problem = PlayRangeProblem::CueMissing;
            return result;
        }
        TakeCueRange(request, start, length);
        start = ConvertFrames(ClampToFrames(start), request.ListSampleRate, request.FileRate);
        length = ConvertFrames(ClampToFrames(length), request.ListSampleRate, request.FileRate);
        if (length == 0 && request.Mode != CuePointPlayMode::NotAtAll) length = int64_t{request.FileFrames} - start;
    } else if (request.Span) {
        TakeSpan(request, start, length);
    }
    range.CueStart = ClampToFrames(start);
    range.CueLength = ClampToFrames(length);
    if (request.CueIndex >= 0 && request.Extend && length > 0) {
        if (request.ExtendFlags & kExtendLeadIn) {
            const int64_t leadIn = std::min<int64_t>(SecondsToFrames(request.LeadInSeconds, request.FileRate), start);
            start -= leadIn;
            length += leadIn;
        }
        if (request.ExtendFlags & kExtendLeadOut) length += SecondsToFrames(request.LeadOutSeconds, request.FileRate);
        range.ExtendFlags = 0;
    }
    int64_t offset = length * request.BarPosition / kPositionBarMax;
    if (start >= request.FileFrames) {
        result.Problem = PlayRangeProblem::BeyondData;
        return result;
    }
    if (start + length >= request.FileFrames) length = int64_t{request.FileFrames} - start;
    int64_t toQueue = length - offset;
    if (toQueue <= 0) {
        offset = length - 1;
        toQueue = 1;
    }
    // A point at the first frame played "not at all" would begin one frame
    // before the sample data; nothing before frame 0 is audio.
    if (start + offset < 0) {
        toQueue = std::max<int64_t>(1, toQueue - (-start - offset));
        offset = -start;
    }
    range.PlayStart = ClampToFrames(start);
    range.PlayLength = ClampToFrames(length);
    range.StartOffset = ClampToFrames(offset);
    range.FramesToQueue = ClampToFrames(toQueue);
    return result;
}

}  // namespace ms
