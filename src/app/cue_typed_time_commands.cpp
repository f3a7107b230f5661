// Times typed into the edit panel's begin, end and length fields.

#include <algorithm>
#include <limits>

#include "app/cue_edit_commands.h"
#include "core/frame_count.h"
#include "core/text_util.h"
#include "core/typed_time.h"

namespace ms {
namespace {

// Lower case, for use inside status sentences; StepName gives the capitalised form for step names
// such as "Change Begin of Cue 3".
const char* FieldName(CueTimeField field)
{
    return field == CueTimeField::Begin ? "begin" : field == CueTimeField::End ? "end" : "length";
}

const char* StepName(CueTimeField field)
{
    return field == CueTimeField::Begin ? "Begin" : field == CueTimeField::End ? "End" : "Length";
}

}  // namespace

// Changes only a copy, so the caller can compare it with the stored cue before storing it; `index`
// must be valid. A new begin keeps the end: a range at 1000 with length 500 becomes 1200 with
// length 300, or 1600 with length 0.
CUEARRAY CueEditCommands::CueWithTime(int32_t index, CueTimeField field, int32_t frames) const
{
    CUEARRAY cue = ws_.state().CueArray()[static_cast<size_t>(index)];
    // Summed in 64 bits because begin plus length can exceed int32_t; a negative length counts as
    // 0.
    const int64_t end = int64_t{cue.Begin} + std::max(cue.Length, 0);
    switch (field) {
    case CueTimeField::Begin:
        cue.Length = cue.IsRange() ? ClampToFrames(std::max<int64_t>(end - frames, 0)) : 0;
        cue.Begin = frames;
        break;
    case CueTimeField::End:
        // An end typed before the begin pulls the begin back to it, so the length never turns
        // negative.
        if (frames < cue.Begin) {
            cue.Begin = frames;
            cue.Length = 0;
        } else {
            cue.Length = ClampToFrames(int64_t{frames} - cue.Begin);
        }
        break;
    case CueTimeField::Length: cue.Length = frames; break;
    }
    return cue;
}

TypedTimeResult CueEditCommands::StoreTypedCueTime(int32_t index, CueTimeField field, const std::string& text)
{
    if (!HasCue(index)) return TypedTimeResult::Unchanged;
    const RenderContext context = ws_.CurrentRenderContext();
    const TimeFormat format = TimeFormat::From(context.Format);
    const int32_t rate = context.ListSampleRate;
    const std::optional<long double> seconds = ParseCueTime(text, format, context.SampleRateR);
    // The nearest frame: the time shown for it is the one typed.
    const int64_t frames = seconds && rate > 0 ? SecondsToFrames(*seconds + 0.5L / rate, rate) : -1;
    if (frames < 0 || frames > std::numeric_limits<int32_t>::max()) {
        ws_.ShowStatus(StrPrintf("\"%s\" is not a time: type the %s as %s.", text.c_str(), FieldName(field),
                                 TypedTimeHint(format).c_str()));
        return TypedTimeResult::NotATime;
    }
    const CUEARRAY& before = ws_.state().CueArray()[static_cast<size_t>(index)];
    CUEARRAY typed = CueWithTime(index, field, static_cast<int32_t>(frames));
    // Typing the time the cue already has changes nothing and makes no step, but the list is still
    // rendered.
    if (typed.Begin == before.Begin && typed.Length == before.Length) {
        ws_.RenderCueList(true);
        return TypedTimeResult::Unchanged;
    }
    ws_.ChangeCue(index, std::move(typed));
    FinishEdit(StrPrintf("Change %s of Cue %d", StepName(field), index + 1),
               StrPrintf("Cue %s has been set.", FieldName(field)));
    return TypedTimeResult::Stored;
}

}  // namespace ms
