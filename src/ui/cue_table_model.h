#pragma once
// The cue table's rows, formatted when the view asks for them: a list may
// hold a million cues, and a view only ever shows a screenful. The model is
// reset once per rendering of the list and never in between.

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "core/cue.h"
#include "core/cue_formatter.h"

namespace ms {

class CueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `cues` is the working list; it must outlive the model.
    explicit CueTableModel(const std::vector<CUEARRAY>& cues, QObject* parent = nullptr);

    // The list was rendered anew with `context`: every row may have changed.
    void Reset(const RenderContext& context);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CueTableRow& Row(int row) const;

    const std::vector<CUEARRAY>& cues_;
    CueFormatter formatter_;
    // Rows shown since the last reset. Commands change the list before they
    // render it, so the view's rows are counted here, not in the list.
    int rowCount_ = 1;
    // A view asks for a row cell by cell; the row is formatted once.
    mutable int cachedRow_ = -1;
    mutable CueTableRow cached_;
};

}  // namespace ms
