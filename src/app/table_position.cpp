#include "app/table_position.h"

#include <algorithm>

namespace ms {

TablePosition PositionAfterRender(TablePosition before, int32_t rowCount, bool keepSelection)
{
    if (!keepSelection || rowCount < 1) return {};
    TablePosition after;
    after.selectedRow = std::clamp(before.selectedRow, 0, rowCount - 1);
    after.firstVisibleRow = std::clamp(before.firstVisibleRow, 0, after.selectedRow);
    return after;
}

}  // namespace ms
