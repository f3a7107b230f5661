/*
 * Turns the cues of a listed file into CSV rows and reads such tables back into a list. Writing
 * goes cue by cue through one buffer that is handed on in pieces. Reading splits the whole text
 * into records first, maps the header names to places, settles which paths occur, and then builds
 * one cue per row. The first row taken fixes the list's rate, and one bad row refuses the whole
 * table. Both directions share the column order of kColumns.
 */
#include "files/cue_csv.h"

#include <functional>

#include <array>
#include <optional>
#include <vector>

#include "core/cue.h"
#include "core/frame_count.h"
#include "core/text_decoding.h"
#include "core/text_util.h"
#include "files/list_format.h"
#include "files/seconds_text.h"
#include "files/text_lines.h"

namespace ms {
namespace {

// The order is a contract: the reader addresses columns by their index here (2 is "begin", 4
// "begin_seconds", 9 "sample_rate"), and the row writer puts out its fields in the same order.
// Moving an entry means changing both.
constexpr std::array<const char*, 10> kColumns{"path",  "number", "begin", "length", "begin_seconds", "length_seconds",
                                               "label", "note",   "type",  "sample_rate"};

void AppendField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        // Quotes inside a quoted field are doubled, so say "hi" is written as "say ""hi""".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Splits RFC 4180 text into records of fields; a quoted field may hold line ends.
std::vector<std::vector<std::string>> SplitRecords(std::string_view text)
{
    // Starting with one record of one empty field means back().back() exists from the first
    // character on.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Fetched anew for each character, because adding a field or record can move the strings
        // in memory.
        std::string& field = records.back().back();
        if (quoted) {
            // Inside quotes, commas and line ends are plain text. A doubled quote yields one quote
            // and skips its second half; a single one ends the quoted part.
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end; a lone CR or LF ends the record as well.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            records.emplace_back(1);
        } else {
            field += c;
        }
    }
    // Blank lines (and the one after the last line end) hold no record.
    std::erase_if(records, [](const std::vector<std::string>& r) { return r.size() == 1 && r[0].empty(); });
    return records;
}

// For each entry of kColumns, its place in the header row, empty when the header lacks it. Field
// gives null for such a column and also for a row too short to reach it; the pointer it returns
// lives only as long as the record.
struct ColumnIndex {
    std::array<std::optional<size_t>, kColumns.size()> at;

    const std::string* Field(const std::vector<std::string>& record, size_t column) const
    {
        if (!at[column] || *at[column] >= record.size()) return nullptr;
        return &record[*at[column]];
    }
};

ColumnIndex IndexColumns(const std::vector<std::string>& header)
{
    ColumnIndex index;
    // Blanks around a header name are ignored but letter case counts. Of two columns with the same
    // name the first wins, and unknown names are passed over.
    for (size_t i = 0; i < header.size(); ++i)
        for (size_t c = 0; c < kColumns.size(); ++c)
            if (TrimBlanks(header[i]) == kColumns[c] && !index.at[c]) index.at[c] = i;
    return index;
}

// Frames from a frame column, else from a seconds column, else `fallback`.
std::optional<int64_t> Position(const ColumnIndex& columns, const std::vector<std::string>& record, size_t frames,
                                size_t seconds, int32_t rate, std::optional<int64_t> fallback)
{
    const std::string* framesText = columns.Field(record, frames);
    // A filled frame cell decides alone: when it is not a number, the seconds column is not tried
    // in its place.
    if (framesText && !TrimBlanks(*framesText).empty()) return ParseWholeNumber(*framesText);
    const std::string* secondsText = columns.Field(record, seconds);
    if (secondsText && !TrimBlanks(*secondsText).empty()) {
        const auto value = ParseSecondsText(*secondsText);
        if (!value) return std::nullopt;
        return SecondsToNearestFrame(*value, rate);
    }
    return fallback;
}

std::string Text(const ColumnIndex& columns, const std::vector<std::string>& record, size_t column,
                 const char* fallback)
{
    const std::string* field = columns.Field(record, column);
    return field ? *field : fallback;
}

std::optional<CUEARRAY> CueOfRecord(const ColumnIndex& columns, const std::vector<std::string>& record, int32_t rate)
{
    // A begin is required, so its fallback is empty and the row fails without one. A missing
    // length falls back to 0, which makes the row a cue point.
    const auto begin = Position(columns, record, 2, 4, rate, std::nullopt);
    const auto length = Position(columns, record, 3, 5, rate, 0);
    if (!begin || !length || !FitsFramePosition(*begin) || !FitsFramePosition(*length)) return std::nullopt;
    CUEARRAY cue;
    cue.Begin = static_cast<int32_t>(*begin);
    cue.Length = static_cast<int32_t>(*length);
    cue.Label = Text(columns, record, 6, "");
    cue.Note = Text(columns, record, 7, "");
    // A type word of ours, in any case, is stored as its code; another code is kept as written.
    const std::string type = Text(columns, record, 8, "rgn");
    // A text without a known code is kept unchanged; a table without a type column gets the code
    // of "rgn".
    cue.Type = TypeCodeOfWord(type).value_or(type);
    return cue;
}

}  // namespace

std::string CueCsvHeader()
{
    std::string header;
    for (const char* column : kColumns) header += std::string(header.empty() ? "" : ",") + column;
    return header + "\r\n";
}

void WriteCueCsvRows(const ListedFile& file, const std::function<void(std::string_view)>& write)
{
    // Rows are handed on in pieces of about this size.
    constexpr size_t kPieceBytes = size_t{1} << 20;
    std::string out;
    // The extra room lets the row that crosses the limit usually fit without the buffer growing.
    out.reserve(kPieceBytes + 4096);
    // DisplayText may return a view into this string, so each result is appended before the next
    // call reuses it.
    std::string scratch;
    for (size_t i = 0; i < file.Cues.size(); ++i) {
        const CUEARRAY& cue = file.Cues[i];
        AppendField(out, file.Path);
        out += StrPrintf(",%zu,%d,%d,", i + 1, cue.Begin, cue.Length);
        out += SecondsText(cue.Begin, file.SampleRate) + "," + SecondsText(cue.Length, file.SampleRate) + ",";
        // CSV is read as UTF-8 by every spreadsheet and script: texts in the file's code page are decoded.
        AppendField(out, DisplayText(cue.Label, LabelCodePage(cue, file.CodePage), scratch));
        out += ',';
        AppendField(out, DisplayText(cue.Note, NoteCodePage(cue, file.CodePage), scratch));
        out += ',';
        AppendField(out, cue.Type);
        out += StrPrintf(",%d\r\n", file.SampleRate);
        // Tested only after a complete row, so a piece ends at a row's end and may run somewhat
        // over the limit.
        if (out.size() < kPieceBytes) continue;
        write(out);
        out.clear();
    }
    if (!out.empty()) write(out);
}

std::string RenderCueCsvRows(const ListedFile& file)
{
    std::string whole;
    WriteCueCsvRows(file, [&](std::string_view piece) { whole += piece; });
    return whole;
}

ImportedList ParseCueCsv(std::string_view text, int32_t targetRate, const std::optional<std::string>& onlyPath)
{
    const auto records = SplitRecords(SkipByteOrderMark(text));
    if (records.empty()) return {{}, 0, "CSV without a header row"};
    const ColumnIndex columns = IndexColumns(records[0]);
    if (!columns.at[2] && !columns.at[4]) return {{}, 0, "CSV without a \"begin\" or \"begin_seconds\" column"};

    ImportedList list;
    // Paths are gathered from all rows before any cue is built, so a table of several files is
    // refused with its full list of paths to choose from.
    for (size_t r = 1; r < records.size(); ++r) NoteListedPath(Text(columns, records[r], 0, ""), list.Paths);
    if (!onlyPath && list.Paths.size() > 1) return {{}, 0, SeveralFilesText(list.Paths), 0, {}, list.Paths};
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& record = records[r];
        if (onlyPath && Text(columns, record, 0, "") != *onlyPath) continue;
        const std::string* rateText = columns.Field(record, 9);
        // A row without a rate counts at targetRate, and that must still match the rows before it:
        // after a row at 44100, one that falls back to 48000 is refused.
        const std::optional<int64_t> rate = rateText && !TrimBlanks(*rateText).empty() ? ParseWholeNumber(*rateText)
                                                                                        : std::optional<int64_t>(targetRate);
        // A SampleRate of 0 means no row has been taken yet. Row numbers in the messages count the
        // header as row 1, so the first cue row is row 2.
        if (!rate || *rate <= 0 || !FitsFramePosition(*rate) || (list.SampleRate != 0 && *rate != list.SampleRate))
            return {{}, 0, StrPrintf("row %zu has a missing or different sample rate", r + 1)};
        list.SampleRate = static_cast<int32_t>(*rate);
        auto cue = CueOfRecord(columns, record, list.SampleRate);
        if (!cue) return {{}, 0, StrPrintf("row %zu has no valid begin or length", r + 1)};
        list.Cues.push_back(std::move(*cue));
    }
    // No row was taken, so the empty list still gets a usable rate.
    if (list.SampleRate == 0) list.SampleRate = targetRate;
    return list;
}

}  // namespace ms
