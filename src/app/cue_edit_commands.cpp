/*
 * Carries out the edits of single cues: adding, moving, resizing, stepping, duplicating, deleting
 * and retyping their texts. An edit checks the index, works on a copy of the cue, hands the copy
 * to the workspace and then closes a named step, so a change that is refused or changes nothing
 * can return before the list is touched. Most edits end in FinishEdit; the small steps end in
 * StoreStep and the texts in StoreCueField. Positions are frames at the list's rate, and sums of
 * them are taken in 64 bits before they are clamped back to 32.
 */
#include "app/cue_edit_commands.h"

#include <algorithm>

#include "core/cd_time.h"
#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"

namespace ms {
namespace {

// The rate a list gets when it has none and no playback rate is known.
constexpr int32_t kDefaultListRate = 44100;

// The playback position counted at the list's rate (0 when none is shown).
int32_t PlaybackInListRate(const WorkingState& state)
{
    const int32_t position = std::max(state.PlaybackPosition, 0);
    const int32_t listRate = state.ListSampleRate();
    // Without both rates there is nothing to convert between, so the position is taken as it is.
    // Otherwise 48000 frames played at 48000 Hz become 44100 in a 44100 Hz list.
    if (state.PlaybackRate <= 0 || listRate <= 0) return position;
    return ConvertFrames(position, state.PlaybackRate, listRate);
}

CUEARRAY NewCue(int32_t begin)
{
    CUEARRAY cue;
    cue.Begin = begin;
    cue.Label = "New Cue";
    cue.Type = "rgn";
    return cue;
}

// Puts `typed` into the cue's field; false when the cue holds it already.
bool PutText(CUEARRAY& cue, CueField field, TypedText typed)
{
    // A type is compared by its bytes alone. For a label or note the UTF-8 flag counts too,
    // because the same bytes under another encoding are another text.
    if (field == CueField::Type) {
        if (cue.Type == typed.Bytes) return false;
        cue.Type = std::move(typed.Bytes);
        return true;
    }
    CueText& text = field == CueField::Label ? cue.Label : cue.Note;
    bool& inUtf8 = field == CueField::Label ? cue.LabelInUtf8 : cue.NoteInUtf8;
    if (text == typed.Bytes && inUtf8 == typed.InUtf8) return false;
    text = std::move(typed.Bytes);
    inUtf8 = typed.InUtf8;
    return true;
}

}  // namespace

// Multiplies before dividing, so only the last fraction of a frame is cut off: at 44100 Hz, 10
// milliseconds give 441 and 1 millisecond gives 44. An increment in any other unit is taken as
// list frames already.
int32_t CueTimeStep(int32_t increment, const std::string& unit, int32_t listSampleRate)
{
    if (unit == "Milliseconds") return increment * listSampleRate / 1000;
    if (unit == "Frames") return increment * listSampleRate / kCdFramesPerSecond;
    return increment;
}

// Call this once the change is in the list: it closes the step, then shows the status and redraws.
// `edited` is false when a deletion leaves the list empty.
void CueEditCommands::FinishEdit(const std::string& stepName, const std::string& status, bool edited)
{
    if (edited)
        ws_.FinishStep(stepName);
    else
        ws_.FinishUneditedStep(stepName);
    ws_.ShowStatus(status);
    ws_.RenderCueList(true);
}

int32_t CueEditCommands::AddCueAtPlayback()
{
    const WorkingState& state = ws_.state();
    return AddCueAt(std::max(state.PlaybackPosition, 0), state.PlaybackRate);
}

// Returns the new cue's index, or -1 when the list has no room for another.
int32_t CueEditCommands::AddCueAt(int32_t position, int32_t rate)
{
    const WorkingState& state = ws_.state();
    if (!ws_.CheckCueCapacity(state.CueCount())) return -1;
    // A list without cues (or without a rate) takes the rate the position
    // is counted at; a list with cues keeps its rate, so its cues keep their
    // times. Without a known position the cue goes to 0.
    int32_t begin = 0;
    int32_t listRate = state.ListSampleRate() > 0 ? state.ListSampleRate() : kDefaultListRate;
    // For position 48000 at 48000 Hz, an empty list becomes a 48000 Hz list with the cue at 48000,
    // while a 44100 Hz list with cues keeps its rate and gets the cue at 44100.
    if (rate > 0) {
        const bool adoptRate = state.CueCount() == 0 || state.ListSampleRate() <= 0;
        if (adoptRate) listRate = rate;
        begin = ConvertFrames(std::max(position, 0), rate, listRate);
    }
    // Looked up with the converted position, so the cue goes in ahead of the first one that begins
    // at the same frame or later.
    const int32_t index = state.List.FirstCueAtOrAfter(begin);
    ws_.SetListSampleRate(listRate);
    ws_.InsertCue(index, NewCue(begin));
    ws_.ui().SelectCue(index);
    const std::string number = std::to_string(index + 1);
    FinishEdit("Add Cue " + number, "Cue " + number + " has been added.");
    return index;
}

// Keeps a range at least one frame long and its other edge in place. For a cue at 1000 of length
// 500, moving the begin to 1600 gives 1499 with length 1, and moving the end to 900 gives length
// 1. A point has no separate edges, so either one moves the cue itself.
CUEARRAY CueWithEdgeMoved(const CUEARRAY& cue, CueBoundary edge, int32_t position)
{
    CUEARRAY moved = cue;
    const int64_t end = int64_t{cue.Begin} + cue.Length;
    if (cue.Length < 1) {
        moved.Begin = std::max(position, 0);
    } else if (edge == CueBoundary::Begin) {
        moved.Begin = ClampToFrames(std::clamp<int64_t>(position, 0, end - 1));
        moved.Length = ClampToFrames(end - moved.Begin);
    } else {
        moved.Length = ClampToFrames(std::max<int64_t>(int64_t{position} - cue.Begin, 1));
    }
    return moved;
}

bool CueEditCommands::MoveCueEdge(int32_t index, CueBoundary edge, int32_t position)
{
    if (!HasCue(index)) return false;
    const CUEARRAY& before = ws_.state().CueArray()[static_cast<size_t>(index)];
    CUEARRAY moved = CueWithEdgeMoved(before, edge, position);
    if (moved.Begin == before.Begin && moved.Length == before.Length) return false;
    // Decided before ChangeCue, because `before` refers into the list. A point's move is reported
    // as its begin, whichever edge was named.
    const bool endMoved = before.Length >= 1 && edge == CueBoundary::End;
    ws_.ChangeCue(index, std::move(moved));
    FinishEdit(StrPrintf("Move %s of Cue %d", endMoved ? "End" : "Begin", index + 1),
               StrPrintf("Cue %s has been set.", endMoved ? "end" : "begin"));
    return true;
}

bool CueEditCommands::MoveCue(int32_t index, int32_t begin)
{
    if (!HasCue(index)) return false;
    CUEARRAY moved = ws_.state().CueArray()[static_cast<size_t>(index)];
    // Compared after the limit at 0, so moving a cue at 0 further left records no step.
    if (moved.Begin == std::max(begin, 0)) return false;
    moved.Begin = std::max(begin, 0);
    ws_.ChangeCue(index, std::move(moved));
    FinishEdit(StrPrintf("Move Cue %d", index + 1), StrPrintf("Cue %d has been moved.", index + 1));
    return true;
}

void CueEditCommands::SetCueBoundary(int32_t index, CueBoundary boundary)
{
    if (!HasCue(index) || ws_.state().PlaybackRate == -1) return;
    const int32_t position = PlaybackInListRate(ws_.state());
    CUEARRAY cue = ws_.state().CueArray()[static_cast<size_t>(index)];
    // An end set before the begin turns the cue into a point there. For a cue at 1000, position
    // 1800 gives length 800, while 700 gives a point at 700.
    if (boundary == CueBoundary::End) {
        cue.Length = ClampToFrames(int64_t{position} - cue.Begin);
        if (cue.Length < 0) {
            cue.Begin = position;
            cue.Length = 0;
        }
    } else {
        // The end stays where it was, unless the new begin passes it.
        cue.Length = std::max(ClampToFrames(int64_t{cue.Length} + cue.Begin - position), 0);
        // Must follow the length, which is worked out from the old begin.
        cue.Begin = position;
    }
    ws_.ChangeCue(index, std::move(cue));
    const char* which = boundary == CueBoundary::Begin ? "begin" : "end";
    const char* field = boundary == CueBoundary::Begin ? "Begin" : "End";
    FinishEdit(StrPrintf("Set %s of Cue %d", field, index + 1), StrPrintf("Cue %s has been set.", which));
}

void CueEditCommands::DuplicateCue(int32_t index)
{
    const int32_t count = ws_.state().CueCount();
    // An index equal to the count is allowed: it stands for the place after the last cue and adds
    // a new cue at 0 instead of a copy.
    if (index < 0 || index > count || !ws_.CheckCueCapacity(count)) return;
    if (index < count) {
        // The copy takes the original's place and stays selected; the
        // original moves one down.
        CUEARRAY copy = ws_.state().CueArray()[static_cast<size_t>(index)];
        copy.Label = "Copy of " + copy.Label;
        ws_.InsertCue(index, std::move(copy));
    } else {
        if (ws_.state().ListSampleRate() == 0) ws_.SetListSampleRate(kDefaultListRate);
        ws_.InsertCue(index, NewCue(0));
    }
    ws_.ui().SelectCue(index);
    const std::string number = std::to_string(index + 1);
    FinishEdit("Duplicate Cue " + number, "Cue " + number + " has been added.");
}

void CueEditCommands::DeleteCue(int32_t index)
{
    if (!HasCue(index)) return;
    // After this the count is one lower, which the selection relies on: deleting the last of five
    // cues selects index 3, and deleting the only cue selects -1.
    ws_.RemoveCue(index);
    // The row stays where it was (the next cue moves up into it).
    ws_.ui().SelectCue(std::min(index, ws_.state().CueCount() - 1));
    const std::string number = std::to_string(index + 1);
    FinishEdit("Delete Cue " + number, "Cue " + number + " has been deleted.", ws_.state().CueCount() > 0);
}

bool CueEditCommands::StepCueBegin(int32_t index, StepDirection direction, int32_t step)
{
    if (!HasCue(index)) return false;
    CUEARRAY cue = ws_.state().CueArray()[static_cast<size_t>(index)];
    // Stepping up takes the step off the length, so the end stays put until the length reaches 0.
    // A cue at 1000 of length 500 stepped by 100 becomes 1100 and 400; stepped by 600 it becomes a
    // point at 1600.
    if (direction == StepDirection::Up) {
        cue.Begin = ClampToFrames(int64_t{cue.Begin} + step);
        cue.Length = std::max(ClampToFrames(int64_t{cue.Length} - step), 0);
    } else {
        // Limited to 0 first, so the length grows only by the distance really moved: a cue at 1000
        // of length 500 stepped down by 1200 gets begin 0 and length 1500.
        const int32_t begin = std::max(ClampToFrames(int64_t{cue.Begin} - step), 0);
        // The end stays where it was.
        cue.Length = std::max(ClampToFrames(int64_t{cue.Length} + cue.Begin - begin), 0);
        cue.Begin = begin;
    }
    return StoreStep(index, cue, StepMerge::Field::Begin, "Begin");
}

bool CueEditCommands::StepCueEnd(int32_t index, StepDirection direction, int32_t step)
{
    if (!HasCue(index)) return false;
    CUEARRAY cue = ws_.state().CueArray()[static_cast<size_t>(index)];
    // The step is widened before it is negated, so even the lowest 32-bit value has a negative.
    // Length 500 stepped down by 700 gives -200, which moves a cue at 1000 back to a point at 800.
    const int64_t length = int64_t{cue.Length} + (direction == StepDirection::Up ? step : -int64_t{step});
    if (length >= 0) {
        cue.Length = ClampToFrames(length);
    } else {
        // Stepped below its begin: a point, moved back by the shortfall.
        cue.Begin = std::max(ClampToFrames(cue.Begin + length), 0);
        cue.Length = 0;
    }
    return StoreStep(index, cue, StepMerge::Field::EndOrLength, "End");
}

// Stores a stepped cue, or returns false without a step when the limits left it unchanged. The
// StepMerge carries the field and cue the step belongs to. Status and redraw are not done here,
// unlike in FinishEdit.
bool CueEditCommands::StoreStep(int32_t index, const CUEARRAY& stepped, StepMerge::Field field, const char* fieldName)
{
    const CUEARRAY& before = ws_.state().CueArray()[static_cast<size_t>(index)];
    if (stepped.Begin == before.Begin && stepped.Length == before.Length) return false;
    ws_.ChangeCue(index, stepped);
    ws_.FinishStep(StrPrintf("Step %s of Cue %d", fieldName, index + 1), StepMerge{field, index});
    return true;
}

// A file's labels are all in one code page; a label in another would read
// garbled in every program, ours included.
bool CueEditCommands::FitsCodePage(int32_t index, CueField field, const std::string& text, uint16_t codePage)
{
    // Only single-byte code pages are checked; text for any other is let through.
    if (!IsSingleByteCodePage(codePage)) return true;
    const std::vector<std::string> outside = CharactersOutside(text, codePage);
    if (outside.empty()) return true;
    std::string characters;
    for (const std::string& character : outside) characters += (characters.empty() ? "\"" : ", \"") + character + "\"";
    ws_.Show(ErrorMessage(StrPrintf("The %s of Cue %d has not been changed: %s, the code page of this file's texts, "
                                    "has no character for %s.",
                                    field == CueField::Label ? "label" : "note", index + 1,
                                    CodePageName(codePage).c_str(), characters.c_str())));
    return false;
}

// False means the list is unchanged: there is no such cue, the code page lacks a character, or the
// cue holds the text already.
bool CueEditCommands::StoreCueField(int32_t index, CueField field, const std::string& text)
{
    if (!HasCue(index)) return false;
    CUEARRAY cue = ws_.state().CueArray()[static_cast<size_t>(index)];
    // Type names become codes; labels and notes go in the code page of the file they were read from.
    const uint16_t codePage = ws_.state().ListCodePage();
    // Holds the type's code at first; a label or note replaces it below once its characters are
    // known to fit.
    TypedText typed{TypeNameToCode(text), false};
    if (field != CueField::Type) {
        if (!FitsCodePage(index, field, text, codePage)) return false;
        typed = StoreTypedText(text, codePage);
    }
    if (!PutText(cue, field, std::move(typed))) return false;
    ws_.ChangeCue(index, std::move(cue));
    const char* name = field == CueField::Type ? "Type" : field == CueField::Label ? "Label" : "Note";
    ws_.FinishStep(StrPrintf("Change %s of Cue %d", name, index + 1));
    ws_.RenderCueList(true);
    return true;
}

}  // namespace ms
