#pragma once
// A pair of small up and down buttons that step a value, held down to
// repeat; the pair's context menu is its owner's business.

#include <QWidget>

class QToolButton;

namespace ms {

class StepButtons : public QWidget {
    Q_OBJECT
public:
    // The buttons are named `objectName` + "_Up" and + "_Down".
    StepButtons(const QString& objectName, QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void stepped(bool up);

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace ms
