#pragma once
// One cue marker and the small rules that belong to a single cue.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cue_text.h"

namespace ms {

// Begin and Length count sample frames at the list's sample rate. A Length
// below 1 makes the cue a point, 1 or more a range. Id only joins a WAV
// file's labels to its points while that file is read.
// The record is 40 bytes: a list holds a million of them, so its texts are CueTexts of one word
// each (see cue_text.h) and not std::strings of four.
struct CUEARRAY {
    int32_t Begin = 0;
    int32_t Length = 0;
    uint32_t Id = 0;
    CueText Label;
    CueText Note;
    CueText Type;
    // The person typed this label (note) in a list whose single-byte code page lacks one of its
    // characters: it is held as UTF-8, whatever the list's code page says.
    bool LabelInUtf8 = false;
    bool NoteInUtf8 = false;

    bool IsRange() const { return Length >= 1; }
};
static_assert(sizeof(CUEARRAY) == 40);

// The code page that reads the cue's label (note) in a list whose texts are in `listCodePage`.
uint16_t LabelCodePage(const CUEARRAY& cue, uint16_t listCodePage);
uint16_t NoteCodePage(const CUEARRAY& cue, uint16_t listCodePage);

// What a cue's texts keep in memory beside its record, counted whole when copies share them.
size_t CueTextBytes(const CUEARRAY& cue);

// Same position, length and byte-identical texts; Id does not count.
bool SameCueContent(const CUEARRAY& a, const CUEARRAY& b);

// "rgn" -> "Basic", "beat" -> "Beat", "trak" -> "Track", "indx" -> "Index";
// any other code gives an empty name.
std::string TypeCodeToName(std::string_view code);
// The inverse, for a name or a code in any case ("track", "TRAK"); any other
// word gives "rgn".
std::string TypeNameToCode(const std::string& name);
// The code of a type given by its name or its code in any case ("Track",
// "track", "trak" -> "trak"); nothing for another word. Every reader of typed
// or imported type words goes through here, so one vocabulary holds for all.
std::optional<std::string> TypeCodeOfWord(std::string_view word);
// The type names, in the order every type selector offers them.
std::vector<std::string> TypeNames();

// Marks a label with its owner: "<" + prefix + "> " + label, unless the
// prefix is empty or the label already carries a mark.
std::string ApplyOwnerPrefix(const std::string& label, const std::string& prefix);
// The same for the label of a cue in a list whose texts are in `listCodePage`; the prefix is
// what the person typed (UTF-8) and goes in the code page that reads the label.
void ApplyOwnerPrefix(CUEARRAY& cue, const std::string& prefix, uint16_t listCodePage);
// Whether the cue's label carries the mark of an owner other than the one whose prefix is `prefix`
// (UTF-8). Without a prefix of one's own there is no other owner.
bool CarriesOtherOwnersMark(const CUEARRAY& cue, const std::string& prefix, uint16_t listCodePage);

}  // namespace ms
