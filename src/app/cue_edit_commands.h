#pragma once
// The edits of single cues from the table's edit panel: adding a cue at the
// playback position, duplicating and deleting, setting a boundary to the
// playback position, stepping begin and end, and storing a changed type,
// label or note. Edits never re-sort the list; only adding inserts by
// begin. Cue indices are 0-based (the table's row).

#include <cstdint>
#include <string>

#include "app/workspace.h"

namespace ms {

enum class CueBoundary { Begin, End };
enum class StepDirection { Up, Down };
enum class CueField { Type, Label, Note };
enum class CueTimeField { Begin, End, Length };
enum class TypedTimeResult { Stored, Unchanged, NotATime };

// The step of the time fields in sample frames: `increment` (1, 10, 100 or
// 1000; 0 when none is chosen) counted in `unit` ("Samples",
// "Milliseconds" or "Frames" of a CD, 75 a second) at `listSampleRate`.
int32_t CueTimeStep(int32_t increment, const std::string& unit, int32_t listSampleRate);

// `cue` with one edge at `position` by the rules of MoveCueEdge, so that a
// drag can show what its drop will store.
CUEARRAY CueWithEdgeMoved(const CUEARRAY& cue, CueBoundary edge, int32_t position);

class CueEditCommands {
public:
    explicit CueEditCommands(Workspace& workspace) : ws_(workspace) {}

    // Returns the new cue's index, or -1 when the list is full.
    int32_t AddCueAtPlayback();
    // The same add at `position` counted at `rate` (a place in the audio
    // file, such as where the person points in the waveform); a rate of 0
    // or less means no place is known and the cue goes to 0.
    int32_t AddCueAt(int32_t position, int32_t rate);
    // Moves one edge of the cue at `index` to `position` (list frames) as
    // one edit: the begin of a point moves the point, the begin of a range
    // keeps its end, the end of a range keeps its begin. A range stays a
    // range. False when there is no such cue or nothing moved.
    bool MoveCueEdge(int32_t index, CueBoundary edge, int32_t position);
    // Moves the whole cue at `index` to begin at `begin` (list frames, at
    // least 0), its length kept, as one edit. False when there is no such
    // cue or nothing moved.
    bool MoveCue(int32_t index, int32_t begin);
    // Does nothing without a cue at `index` or while no playback position
    // is known.
    void SetCueBoundary(int32_t index, CueBoundary boundary);
    void DuplicateCue(int32_t index);
    void DeleteCue(int32_t index);
    // Store the stepped times at once, without rebuilding the views (that
    // waits until the field is left). True when the cue changed.
    bool StepCueBegin(int32_t index, StepDirection direction, int32_t step);
    bool StepCueEnd(int32_t index, StepDirection direction, int32_t step);
    // A committed type name, label or note; nothing happens (and false
    // comes back) when it is what the cue holds already.
    bool StoreCueField(int32_t index, CueField field, const std::string& text);
    // A time typed into the begin, end or length field, read in the active
    // display format and stored as one edit: a point moves to a typed
    // begin, a range keeps its end (and becomes a point at the begin when
    // the begin passes it); an end before the begin makes the cue a point
    // there. Text that is no time in that format changes nothing and the
    // status line says how to type one.
    TypedTimeResult StoreTypedCueTime(int32_t index, CueTimeField field, const std::string& text);

private:
    // False, after telling the person, when `text` has characters the list's code page lacks.
    bool FitsCodePage(int32_t index, CueField field, const std::string& text, uint16_t codePage);
    bool HasCue(int32_t index) const { return index >= 0 && index < ws_.state().CueCount(); }
    void FinishEdit(const std::string& stepName, const std::string& status, bool edited = true);
    // The cue at `index` with `field` set to `frames`.
    CUEARRAY CueWithTime(int32_t index, CueTimeField field, int32_t frames) const;
    bool StoreStep(int32_t index, const CUEARRAY& stepped, StepMerge::Field field, const char* fieldName);

    Workspace& ws_;
};

}  // namespace ms
