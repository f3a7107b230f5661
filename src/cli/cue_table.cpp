/*
 * Builds the whole table as text: headings and cues become rows of cells, the widest cell of each
 * column is measured, then the rows are padded and joined. The headings are the first row, so they
 * count towards the widths like a cue.
 */
#include "cli/cue_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ms::cli {

std::string RenderCueTable(const ListedFile& file, const RenderContext& context)
{
    const CueFormatter formatter(context);
    std::vector<CueTableRow> rows;
    rows.reserve(file.Cues.size() + 1);
    CueTableRow& heading = rows.emplace_back();
    std::copy(kCueTableHeadings.begin(), kCueTableHeadings.end(), heading.begin());
    for (size_t i = 0; i < file.Cues.size(); ++i)
        rows.push_back(formatter.TableRow(file.Cues[i], static_cast<int32_t>(i)));

    std::array<size_t, kCueTableColumns> widths{};
    for (const CueTableRow& row : rows)
        for (int c = 0; c < kCueTableColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
    std::string out;
    for (const CueTableRow& row : rows) {
        std::string line;
        for (int c = 0; c < kCueTableColumns; ++c) {
            line += row[c];
            // Two blanks part the columns: in a column 8 wide, a cell of 3 gets 8 - 3 + 2 = 7.
            if (c + 1 < kCueTableColumns) line.append(widths[c] - row[c].size() + 2, ' ');
        }
        // The last columns are often empty; trailing blanks only disturb diffs.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

}  // namespace ms::cli
