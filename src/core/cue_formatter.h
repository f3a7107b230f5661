#pragma once
// One cue as the person sees it: its entry in the text view (the cue point or
// cue range template expanded) and its row in the table. Header and footer
// entries are expanded here too, so every template shares one set of rules.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cue.h"
#include "core/cue_time.h"
#include "core/display_format.h"
#include "core/template_text.h"

namespace ms {

// What a rendering needs besides the cues.
struct RenderContext {
    int32_t ListSampleRate = 0;
    // The rate that "%p" counts sample frames at: the played file's rate when
    // it can be played, otherwise the list's.
    int32_t SampleRateR = 0;
    DISPLAYFORMAT Format;
    // The header and footer show this file's name without its folder.
    std::string CueSheetAudioFile;
    std::string CdPerformer;
    std::string CdTitle;
    // The code page the list's texts were written in, from the `CSET` chunk of the WAV file they
    // were read from (kNoCodePage: the bytes decide).
    uint16_t CodePage = 0;

    bool operator==(const RenderContext&) const = default;
};

// Counts over the whole list, shown by the header and footer.
struct CueTotals {
    int32_t Cues = 0;
    int32_t Ranges = 0;
    int32_t Points = 0;
    // Sum of all range lengths in sample frames. Kept in 64 bits: a long list
    // of ranges passes 2^31 frames (13.5 hours at 44.1 kHz) easily.
    int64_t RangeFrames = 0;
};

// The table's columns, in their order.
enum class CueColumn : int { Number, Type, Begin, End, Length, Label, Note };
inline constexpr int kCueTableColumns = 7;
inline constexpr std::array<const char*, kCueTableColumns> kCueTableHeadings{"#",      "Type",  "Begin", "End",
                                                                            "Length", "Label", "Note"};
using CueTableRow = std::array<std::string, kCueTableColumns>;

inline std::string& Cell(CueTableRow& row, CueColumn column) { return row[static_cast<size_t>(column)]; }
inline const std::string& Cell(const CueTableRow& row, CueColumn column) { return row[static_cast<size_t>(column)]; }

// The type's display name, or "unknown: " and the code for codes without one.
std::string CueTypeText(std::string_view typeCode, uint16_t codePage = 0);

class CueFormatter {
public:
    explicit CueFormatter(RenderContext context);

    const RenderContext& context() const { return context_; }

    // A position or length in sample frames at the list's rate, as a time.
    std::string Time(int64_t frames) const;
    // The cue's entry of the text view; `number` is 1-based. Line feeds from
    // "%nl" are part of it, the entry's own line end is not.
    std::string CueEntry(const CUEARRAY& cue, int32_t number) const;
    // The same entry appended to `out`, which spares a string per cue.
    void AppendCueEntry(std::string& out, const CUEARRAY& cue, int32_t number) const;
    // How many line feeds the cue's entry holds, the same for every number. Only the template, the
    // label, the note, the type and the separator can bring one in, so the times (the costly part of
    // an entry) are composed only where the entry would be expanded step by step.
    int64_t EntryLineFeeds(const CUEARRAY& cue) const;
    // Whether an entry shows its cue's number: then the entries after an
    // inserted or removed cue read differently too.
    bool NumbersCues() const;
    // The header or footer template expanded with the list's totals.
    std::string SummaryEntry(const std::string& summaryTemplate, const CueTotals& totals) const;
    // The seven cells of the table row of the cue at 0-based `index`; a cue
    // point leaves End and Length empty.
    CueTableRow TableRow(const CUEARRAY& cue, int32_t index) const;

private:
    // The text placeholder `placeholder` stands for in the cue's entry; `scratch` may hold it.
    std::string_view CueValue(size_t placeholder, const CUEARRAY& cue, int32_t number, std::string& scratch) const;

    RenderContext context_;
    TimeFormat time_;
    // No time holds a line feed or a "%": its template's own text has none, digits and signs neither.
    bool plainTimes_ = true;
    PlaceholderTemplate points_;
    PlaceholderTemplate ranges_;
};

}  // namespace ms
