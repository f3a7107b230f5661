#include "cli/cue_table.h"

#include <algorithm>
#include <array>
#include <string_view>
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

namespace {

// Row 0 is the heading; row n the cue at index n - 1, each cell escaped.
CueTableRow RowAt(const ListedFile& file, const CueFormatter& formatter, size_t row)
{
    CueTableRow cells;
    if (row == 0) {
        std::copy(kCueTableHeadings.begin(), kCueTableHeadings.end(), cells.begin());
        return cells;
    }
    cells = formatter.TableRow(file.Cues[row - 1], static_cast<int32_t>(row - 1));
    for (std::string& cell : cells) cell = EscapedCell(cell);
    return cells;
}

// The widest cell of each column. The rows are made here only to be measured and again when they
// are printed: a million rows of seven cells are never held at once.
std::array<size_t, kCueTableColumns> ColumnWidths(const ListedFile& file, const CueFormatter& formatter)
{
    std::array<size_t, kCueTableColumns> widths{};
    for (size_t row = 0; row <= file.Cues.size(); ++row) {
        const CueTableRow cells = RowAt(file, formatter, row);
        for (int c = 0; c < kCueTableColumns; ++c) widths[c] = std::max(widths[c], cells[c].size());
    }
    return widths;
}

// Lines are handed on in pieces of about this size.
constexpr size_t kPieceBytes = size_t{1} << 20;

}  // namespace

void WriteCueTable(const ListedFile& file, const RenderContext& context,
                   const std::function<void(std::string_view)>& write)
{
    const CueFormatter formatter(context);
    const std::array<size_t, kCueTableColumns> widths = ColumnWidths(file, formatter);
    std::string piece;
    piece.reserve(kPieceBytes + 4096);
    for (size_t row = 0; row <= file.Cues.size(); ++row) {
        const CueTableRow cells = RowAt(file, formatter, row);
        const size_t lineStart = piece.size();
        for (int c = 0; c < kCueTableColumns; ++c) {
            const std::string& cell = cells[c];
            piece += cell;
            if (c + 1 < kCueTableColumns) piece.append(widths[c] - cell.size() + 2, ' ');
        }
        // The last columns are often empty; trailing blanks only disturb diffs.
        piece.erase(std::max(lineStart, piece.find_last_not_of(' ') + 1));
        piece += '\n';
        if (piece.size() < kPieceBytes) continue;
        write(piece);
        piece.clear();
    }
    if (!piece.empty()) write(piece);
}

std::string RenderCueTable(const ListedFile& file, const RenderContext& context)
{
    std::string whole;
    WriteCueTable(file, context, [&](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace ms::cli
