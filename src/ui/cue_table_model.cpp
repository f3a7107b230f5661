#include "ui/cue_table_model.h"

#include <algorithm>

#include "ui/text_codec.h"

namespace ms {

CueTableModel::CueTableModel(const std::vector<CUEARRAY>& cues, QObject* parent)
    : QAbstractTableModel(parent), cues_(cues), formatter_(RenderContext{})
{
}

void CueTableModel::Reset(const RenderContext& context)
{
    beginResetModel();
    formatter_ = CueFormatter(context);
    // An empty list still shows one row of empty cells.
    rowCount_ = std::max(1, static_cast<int>(cues_.size()));
    cachedRow_ = -1;
    endResetModel();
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
    // A row the list no longer holds (it shrank and awaits its rendering)
    // shows empty cells rather than stale or invalid ones.
    static const CueTableRow kEmptyRow;
    if (static_cast<size_t>(row) >= cues_.size()) return kEmptyRow;
    if (row != cachedRow_) {
        cached_ = formatter_.TableRow(cues_[static_cast<size_t>(row)], row);
        cachedRow_ = row;
    }
    return cached_;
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
