#include "cli/cue_table.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/text_util.h"

namespace ms::cli {
namespace {

// A label is one cell of one row: a tab or a line break in it would start another, and a control
// byte would reach the terminal as a command. Each is written as its escape, and a backslash as
// two, so every text can still be told apart. C1 controls (U+0080..U+009F) count too: some
// terminals act on them.
std::string EscapedCell(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == '\\') out += "\\\\";
        else if (byte == '\t') out += "\\t";
        else if (byte == '\n') out += "\\n";
        else if (byte == '\r') out += "\\r";
        else if (byte < 0x20 || byte == 0x7f) out += StrPrintf("\\x%02x", byte);
        else if (byte != 0xc2 || next < 0x80 || next > 0x9f) out += text[i];
        else out += StrPrintf("\\u%04x", static_cast<unsigned char>(text[++i]));
    }
    return out;
}

}  // namespace

std::string RenderCueTable(const ListedFile& file, const RenderContext& context)
{
    const CueFormatter formatter(context);
    std::vector<CueTableRow> rows;
    rows.reserve(file.Cues.size() + 1);
    CueTableRow& heading = rows.emplace_back();
    std::copy(kCueTableHeadings.begin(), kCueTableHeadings.end(), heading.begin());
    for (size_t i = 0; i < file.Cues.size(); ++i) {
        CueTableRow& row = rows.emplace_back(formatter.TableRow(file.Cues[i], static_cast<int32_t>(i)));
        for (std::string& cell : row) cell = EscapedCell(cell);
    }

    std::array<size_t, kCueTableColumns> widths{};
    for (const CueTableRow& row : rows)
        for (int c = 0; c < kCueTableColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
    std::string out;
    for (const CueTableRow& row : rows) {
        std::string line;
        for (int c = 0; c < kCueTableColumns; ++c) {
            line += row[c];
            if (c + 1 < kCueTableColumns) line.append(widths[c] - row[c].size() + 2, ' ');
        }
        // The last columns are often empty; trailing blanks only disturb diffs.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

}  // namespace ms::cli
