#pragma once
// The cue table's rows, formatted when the view asks for them: a list may
// hold a million cues, and a view only ever shows a screenful. The model
// follows the list by its change records: an edit of one cue repaints that
// row, an insertion or removal moves the rows after it, and only a list
// replaced as a whole resets the model.

#include <QAbstractTableModel>
#include <vector>

#include "app/cue_list.h"
#include "core/cue.h"
#include "core/cue_sequence.h"
#include "core/cue_formatter.h"

namespace ms {

class CueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `cues` is the working list; it must outlive the model.
    explicit CueTableModel(CueSequence cues, QObject* parent = nullptr);

    // The list has just changed as `change` records.
    void ApplyChange(const CueChange& change);
    // The times, types and texts are shown with `context`; rows repaint
    // only when it differs from the one in use.
    void SetContext(const RenderContext& context);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The seven cells of a table row as shown (row 0 is the first cue; an
    // empty list shows one row of empty cells).
    CueTableRow RowCells(int row) const;

private:
    const CueTableRow& Row(int row) const;
    void RowsChanged(int first, int last, CueColumn firstColumn = CueColumn::Number,
                     CueColumn lastColumn = CueColumn::Note);
    void CueInserted(int row);
    void CueRemoved(int row);

    CueSequence cues_;
    CueFormatter formatter_;
    // An empty list still shows one row of empty cells.
    int rowCount_ = 1;
    // A view asks for a row cell by cell; the row is formatted once.
    mutable int cachedRow_ = -1;
    mutable CueTableRow cached_;
};

}  // namespace ms
