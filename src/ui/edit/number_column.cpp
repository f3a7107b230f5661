#include "ui/edit/number_column.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "core/cue_formatter.h"

namespace ms {

// Only the last row is measured, as the view would measure it to fit the
// column to its contents: numbers grow down the list, and measuring every
// row of a long list would freeze the window.
void FitNumberColumn(QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    const int column = static_cast<int>(CueColumn::Number);
    if (!model || model->rowCount() == 0) return;
    const QModelIndex last = model->index(model->rowCount() - 1, column);
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.font = table.font();
    option.fontMetrics = table.fontMetrics();
    option.widget = &table;
    const int grid = table.showGrid() ? 1 : 0;
    const int needed = table.itemDelegateForIndex(last)->sizeHint(option, last).width() + grid;
    if (table.columnWidth(column) < needed) table.horizontalHeader()->resizeSection(column, needed);
}

}  // namespace ms
