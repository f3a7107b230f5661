#pragma once
// The generate-cues dialog: distance, first cue, how many cues or the time
// of the last, type, label template and start number, points or ranges.
// When the selected audio file is known it proposes the count that fills
// the file. Values in, values out: the command converts and checks them.

#include <QDialog>

#include "app/cue_generation_values.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ms {

class TFormGenCues : public QDialog {
    Q_OBJECT
public:
    explicit TFormGenCues(QWidget* parent = nullptr);

    void SetValues(const GenerateCuesValues& values);
    // The fields as the person left them (the audio file's figures as set).
    GenerateCuesValues Values() const;

    // OK only when every field the selected mode reads holds some text.
    void UpdateGenerateButton();
    // Fills both count fields from the audio file's length, when known.
    void SuggestCueCount();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* BuildTimeGroup();
    QGroupBox* BuildCountGroup();
    QGroupBox* BuildLabelGroup();
    QGroupBox* BuildGenerateGroup();
    void ConnectHandlers();

    void OnControlChange();
    void EditDistanceChange();
    void EditFirstCueChange();
    void EditHowManyCuesChange();
    void EditLastCueAtChange();
    void RadioButtonPointsClick();
    void RadioButtonRangesClick();

    QLineEdit* EditDistance = nullptr;
    QLineEdit* EditFirstCue = nullptr;
    QRadioButton* RadioButtonHowManyCues = nullptr;
    QLineEdit* EditHowManyCues = nullptr;
    QRadioButton* RadioButtonLastCueAt = nullptr;
    QLineEdit* EditLastCueAt = nullptr;
    QComboBox* ComboBoxCueType = nullptr;
    QLineEdit* EditCueLabels = nullptr;
    QLineEdit* EditStartNumber = nullptr;
    QRadioButton* RadioButtonPoints = nullptr;
    QRadioButton* RadioButtonRanges = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    int64_t AudioLengthFrames = 0;
    int32_t AudioSampleRate = 0;
    // While set, typing into a count field selects that field's mode; off
    // while the dialog fills those fields itself.
    bool FollowEdits = false;
};

}  // namespace ms
