#pragma once
// Where the cue table stands after the list was shown anew.

#include <cstdint>

namespace ms {

struct TablePosition {
    int32_t selectedRow = 0;
    int32_t firstVisibleRow = 0;

    bool operator==(const TablePosition&) const = default;
};

// `before` is where the table stood, `rowCount` the rows it has now (at
// least 1: an empty list shows one empty row). The selected row stays,
// limited to the last row. An edit also keeps the first visible row, unless
// that would hide the selected row above the view; any other rendering
// leaves the view where it is, within the rows there are.
TablePosition PositionAfterRender(TablePosition before, int32_t rowCount, bool keepSelection);

}  // namespace ms
