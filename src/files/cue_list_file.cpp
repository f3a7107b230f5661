#include "files/cue_list_file.h"

#include <algorithm>

#include "core/text_util.h"
#include "files/text_lines.h"

namespace ms {
namespace {

constexpr std::string_view kHeaderText = " MarkerSmith 1.3 file - do not edit unless you know exactly what you do!";
constexpr std::string_view kLineEnd = "\r\n";

void AppendField(std::string& out, std::string_view field)
{
    const size_t start = out.size();
    out += field;
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), [](char c) { return c == '\n' || c == '\r'; },
        ' ');
    out += kLineEnd;
}

void AppendNumber(std::string& out, int32_t value)
{
    out += std::to_string(value);
    out += kLineEnd;
}

// The next line as a text field, cut to its longest length (the cut is
// noted by line number).
bool NextField(LineReader& lines, CueText& field, std::vector<int>& cutLines)
{
    std::string_view line;
    if (!lines.Next(line)) return false;
    if (line.size() > kMaxCueListFieldBytes) {
        line = line.substr(0, kMaxCueListFieldBytes);
        cutLines.push_back(lines.LineNumber());
    }
    field = line;
    return true;
}

// Reads one record's lines; false when the text ends before the record does.
bool ReadRecord(LineReader& lines, bool withType, CUEARRAY& cue, std::vector<int>& cutLines)
{
    std::string_view begin, length;
    if (!lines.Next(begin) || !lines.Next(length)) return false;
    if (!NextField(lines, cue.Label, cutLines) || !NextField(lines, cue.Note, cutLines)) return false;
    if (withType && !NextField(lines, cue.Type, cutLines)) return false;
    int32_t number = 0;
    cue.Begin = ParseLeadingInt(begin, number) ? number : 0;
    cue.Length = ParseLeadingInt(length, number) ? number : 0;
    if (cue.Type.empty()) cue.Type = "rgn";
    return true;
}

// The form named by the first line, judged from its second byte on (the
// first byte is a marker whose value was never fixed).
std::optional<bool> OlderFormFromHeader(std::string_view first)
{
    if (first.empty()) return std::nullopt;
    first.remove_prefix(1);
    if (first.starts_with(kOldCueListFileMagic)) return true;
    if (first.starts_with(kCueListFileMagic)) return false;
    return std::nullopt;
}

CueListFileContent Invalid()
{
    CueListFileContent content;
    content.Error = InvalidCueListFileMessage();
    return content;
}

}  // namespace

UserMessage InvalidCueListFileMessage()
{
    return ErrorMessage("Invalid Cue List file.");
}

std::string RenderCueListFile(const std::string& prefix, int32_t sampleRate, CueSequence cues)
{
    std::string out;
    out.reserve(128 + cues.size() * 48);
    out += '\x03';
    out += kHeaderText;
    out += kLineEnd;
    AppendField(out, "Prefix=" + prefix);
    AppendNumber(out, sampleRate);
    for (const CUEARRAY& cue : cues) {
        AppendNumber(out, cue.Begin);
        AppendNumber(out, cue.Length);
        AppendField(out, cue.Label);
        AppendField(out, cue.Note);
        AppendField(out, cue.Type);
    }
    return out;
}

CueListFileContent ParseCueListFile(std::string_view bytes)
{
    LineReader lines(SkipByteOrderMark(bytes));
    std::string_view line;
    const auto olderForm = lines.Next(line) ? OlderFormFromHeader(line) : std::nullopt;
    if (!olderForm) return Invalid();

    CueListFileContent content;
    content.OlderForm = *olderForm;
    if (!lines.Next(line)) return Invalid();
    if (line.starts_with("Prefix=")) {
        content.Prefix.assign(line.substr(7));
        if (!lines.Next(line)) return Invalid();
    }
    if (!ParseLeadingInt(line, content.SampleRate) || content.SampleRate <= 0) return Invalid();

    // A record takes four or five lines: counting the line ends first spares a million cues the
    // copies of a vector that grows by doubling.
    const size_t recordLines = content.OlderForm ? 4 : 5;
    content.Cues.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) / recordLines + 1);
    CUEARRAY cue;
    while (!lines.AtEnd()) {
        if (!ReadRecord(lines, !content.OlderForm, cue, content.CutLines)) {
            content.EndsInsideRecord = true;
            break;
        }
        content.Cues.push_back(std::move(cue));
        cue = CUEARRAY{};
    }
    return content;
}

std::string CutLinesNote(const std::string& fileName, const std::vector<int>& cutLines)
{
    constexpr size_t kNamedLines = 5;
    std::string numbers;
    for (size_t k = 0; k < std::min(cutLines.size(), kNamedLines); ++k)
        numbers += (k > 0 ? ", " : "") + std::to_string(cutLines[k]);
    if (cutLines.size() > kNamedLines) numbers += StrPrintf(" and %zu more", cutLines.size() - kNamedLines);
    const bool one = cutLines.size() == 1;
    return StrPrintf("%s %s of Cue List file '%s' %s longer than %zu characters and %s been cut to that length.",
                     one ? "Line" : "Lines", numbers.c_str(), fileName.c_str(), one ? "is" : "are",
                     kMaxCueListFieldBytes, one ? "has" : "have");
}

}  // namespace ms
