/*
 * Runs PositionAfterRender over a table of positions: both rows are limited to 0 through rows - 1,
 * and when keep is set the first visible row is also held at or before the selected one.
 */
#include <gtest/gtest.h>

#include "app/table_position.h"

namespace ms {
namespace {

TEST(TablePosition, EditsKeepTheRowsOtherRenderingsKeepTheSelectedRow)
{
    struct Case {
        const char* name;
        TablePosition before;
        int32_t rows;
        bool keep;
        TablePosition after;
    };
    // Each pair is the selected row, then the first visible row; {10, 12} becomes {10, 10} only
    // with keep.
    const Case cases[] = {
        {"kept as it was", {40, 30}, 100, true, {40, 30}},
        {"selected row limited to the last row", {99, 90}, 50, true, {49, 49}},
        {"first visible row never past the selected row", {10, 12}, 100, true, {10, 10}},
        {"list emptied: the one empty row", {7, 3}, 1, true, {0, 0}},
        {"new list keeps the row", {40, 30}, 100, false, {40, 30}},
        {"shorter new list: its last row", {40, 45}, 20, false, {19, 19}},
        {"new list may show the selected row anywhere", {10, 12}, 100, false, {10, 12}},
        {"negative rows from a view without selection", {-1, -1}, 5, true, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PositionAfterRender(c.before, c.rows, c.keep), c.after);
    }
}

}  // namespace
}  // namespace ms
