#pragma once
// The add-offset dialog: an offset, positive or negative, in seconds or in
// sample frames. Values in, values out: the command converts the text.

#include <QDialog>

#include "app/cue_generation_values.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace ms {

class TFormOffset : public QDialog {
    Q_OBJECT
public:
    explicit TFormOffset(QWidget* parent = nullptr);

    void SetValues(const OffsetValues& values);
    OffsetValues Values() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* EditOffset = nullptr;
    // Items "seconds" (index 0) and "samples" (index 1).
    QGroupBox* RadioGroupOffset = nullptr;
    QButtonGroup* offsetUnits_ = nullptr;
};

}  // namespace ms
