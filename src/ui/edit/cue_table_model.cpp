/*
 * Serves the cue list to a table view, which pulls cells through data while changes come in
 * through ApplyChange and SetContext. The list itself is read live, but rowCount_ is kept apart so
 * that it changes only between the begin and end calls Qt demands. ApplyChange must therefore
 * follow a list change at once, before the view asks again. Both entry points drop the one-row
 * cache, or old text would be shown.
 */
#include "ui/edit/cue_table_model.h"

#include <algorithm>

#include "ui/common/text_codec.h"

namespace ms {

CueTableModel::CueTableModel(CueSequence cues, QObject* parent)
    : QAbstractTableModel(parent),
      cues_(cues),
      formatter_(RenderContext{}),
      rowCount_(std::max(1, static_cast<int>(cues.size())))
{
}

void CueTableModel::ApplyChange(const CueChange& change)
{
    cachedRow_ = -1;
    // The list has already changed when this runs, so last belongs to the new list and is -1 when
    // that is empty.
    const int last = static_cast<int>(cues_.size()) - 1;
    switch (change.kind) {
    case CueChange::Kind::Insert: CueInserted(change.index); break;
    case CueChange::Kind::Remove: CueRemoved(change.index); break;
    case CueChange::Kind::Update: RowsChanged(change.index, change.index); break;
    case CueChange::Kind::Replace:
        beginResetModel();
        rowCount_ = std::max(1, last + 1);
        endResetModel();
        break;
    case CueChange::Kind::Reorder:
    case CueChange::Kind::Shift:
    case CueChange::Kind::Rate:
    case CueChange::Kind::CodePage:
        if (last >= 0) RowsChanged(0, last);
        break;
    }
}

void CueTableModel::CueInserted(int row)
{
    const int count = static_cast<int>(cues_.size());
    // The first cue takes the place of the empty row.
    if (count == 1) return RowsChanged(0, 0);
    beginInsertRows(QModelIndex(), row, row);
    rowCount_ = count;
    endInsertRows();
    // Inserting at row 2 of five cues gives a count of 6: rows 3 to 5 keep their text but need a
    // new number.
    if (row + 1 < count) RowsChanged(row + 1, count - 1, CueColumn::Number, CueColumn::Number);
}

void CueTableModel::CueRemoved(int row)
{
    const int count = static_cast<int>(cues_.size());
    // The last cue leaves the empty row behind.
    if (count == 0) return RowsChanged(0, 0);
    beginRemoveRows(QModelIndex(), row, row);
    rowCount_ = count;
    endRemoveRows();
    // Removing the bottom row leaves no row after it to renumber.
    if (row < count) RowsChanged(row, count - 1, CueColumn::Number, CueColumn::Number);
}

void CueTableModel::RowsChanged(int first, int last, CueColumn firstColumn, CueColumn lastColumn)
{
    emit dataChanged(index(first, static_cast<int>(firstColumn)), index(last, static_cast<int>(lastColumn)),
                     {Qt::DisplayRole});
}

void CueTableModel::SetContext(const RenderContext& context)
{
    if (context == formatter_.context()) return;
    formatter_ = CueFormatter(context);
    cachedRow_ = -1;
    RowsChanged(0, rowCount_ - 1);
}

int CueTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rowCount_;
}

int CueTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kCueTableColumns;
}

const CueTableRow& CueTableModel::Row(int row) const
{
    static const CueTableRow kEmptyRow;
    // The one row of an empty list has no cue behind it and ends up here.
    if (row < 0 || static_cast<size_t>(row) >= cues_.size()) return kEmptyRow;
    if (row != cachedRow_) {
        cached_ = formatter_.TableRow(cues_[static_cast<size_t>(row)], row);
        cachedRow_ = row;
    }
    // The reference holds only until another row is asked for, which overwrites cached_; RowCells
    // hands out a copy instead.
    return cached_;
}

CueTableRow CueTableModel::RowCells(int row) const
{
    return Row(row);
}

QVariant CueTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount_ || index.column() >= kCueTableColumns)
        return {};
    return ToQString(Row(index.row())[static_cast<size_t>(index.column())]);
}

QVariant CueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kCueTableColumns)
        return {};
    return QString::fromLatin1(kCueTableHeadings[static_cast<size_t>(section)]);
}

}  // namespace ms
