#pragma once
// The display format dialog: the templates, switches and digit counts of a
// display format, and the named presets it can be stored as and recalled
// from. Values in, values out; preset changes count however it closes.

#include <QDialog>
#include <array>
#include <functional>

#include "app/display_format_dialog_values.h"
#include "ui/window/message_asker.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ms {

class TFormDisplayFormat : public QDialog {
    Q_OBJECT
public:
    explicit TFormDisplayFormat(MessageAsker ask, QWidget* parent = nullptr);

    void SetValues(const DisplayFormatDialogValues& values);
    // The controls as a format, the presets, and whether OK closed it.
    DisplayFormatDialogValues Values() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* BuildPresetRow();
    QLayout* BuildTemplates();
    void AddCueTemplateRows(QGridLayout* grid);
    void AddFrameAndTimeRows(QGridLayout* grid);
    void AddDefaultButton(QGridLayout* grid, int row, const char* name, std::function<void()> reset);
    QLayout* BuildDigits();
    QLayout* BuildButtons();

    DISPLAYFORMAT ControlsFormat() const;
    void ShowFormat(const DISPLAYFORMAT& format);
    void FormActivate();
    void ComboBoxPresetsSelect();
    void ButtonAddClick();
    void CommitPresetName();
    // The preset record a committed name goes to (a new one when the name
    // is new), after the questions; -1 when the person refuses or the
    // presets are full.
    int PresetRecordFor(const QString& typed);
    void DeletePreset();
    void EndNameEntry(bool restoreText);
    void ColourPresetBox(bool asTextField);
    void InsertPresetName(const QString& name);

    MessageAsker ask_;
    std::vector<DISPLAYFORMAT> presets_;
    DISPLAYFORMAT shown_;
    // Busy while the dialog fills the preset box, and during name entry:
    // one flag, so an activation ends a pending name entry.
    bool Busy = false;
    bool committing_ = false;
    QString rememberedText_;

    QComboBox* ComboBoxPresets = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QLineEdit* EditFormatRanges = nullptr;
    QLineEdit* EditFormatPoints = nullptr;
    QLineEdit* EditSeparator = nullptr;
    QCheckBox* CheckBoxHeader = nullptr;
    QLineEdit* EditFormatHeader = nullptr;
    QCheckBox* CheckBoxSummary = nullptr;
    QLineEdit* EditFormatSummary = nullptr;
    QLineEdit* EditFormatTime = nullptr;
    // Hours, minutes, seconds, frames, samples.
    std::array<QSpinBox*, 5> leadingDigits_{};
    std::array<QSpinBox*, 5> fractionalDigits_{};
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

}  // namespace ms
