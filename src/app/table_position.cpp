/*
 * Clamps the table's old selected and first visible rows into the new row count, giving row 0 for
 * both when no rows remain.
 */
#include "app/table_position.h"

#include <algorithm>

namespace ms {

TablePosition PositionAfterRender(TablePosition before, int32_t rowCount, bool keepSelection)
{
    if (rowCount < 1) return {};
    TablePosition after;
    after.selectedRow = std::clamp(before.selectedRow, 0, rowCount - 1);
    after.firstVisibleRow = std::clamp(before.firstVisibleRow, 0, keepSelection ? after.selectedRow : rowCount - 1);
    return after;
}

}  // namespace ms
