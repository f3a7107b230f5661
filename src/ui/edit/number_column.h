#pragma once
// The table's "#" column grows with the list, so the largest number shows
// whole ("10000", not "9…"); a column the person made wider stays so.

class QTableView;

namespace ms {

void FitNumberColumn(QTableView& table);

}  // namespace ms
