#pragma once
// The burn dialog: the burning program and its argument template, confirmed
// before a saved cue sheet is handed to it.

#include <QDialog>

#include "app/external_program_values.h"

class QLineEdit;
class QPushButton;

namespace ms {

class TFormBurn : public QDialog {
    Q_OBJECT
public:
    explicit TFormBurn(QWidget* parent = nullptr);

    void SetValues(const BurnValues& values);
    BurnValues Values() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EditPathChange();
    void DefaultClick();
    void ButtonBrowseClick();

    QLineEdit* EditPath = nullptr;
    QPushButton* ButtonBrowse = nullptr;
    QLineEdit* EditArguments = nullptr;
    QPushButton* Default = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

}  // namespace ms
