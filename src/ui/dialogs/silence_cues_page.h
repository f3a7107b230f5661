#pragma once
// The generate dialog's "At silences" page: the options of the search for the tracks of a
// recording, and under them how many cues they would place. The count follows the options a
// moment after the person stops changing them; the proposed cues go out with previewChanged.

#include <QWidget>

#include "app/cue_generation_values.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace ms {

class SilenceCuesPage : public QWidget {
    Q_OBJECT
public:
    explicit SilenceCuesPage(QWidget* parent = nullptr);

    void SetValues(const SilenceCuesValues& values);
    SilenceCuesValues Values() const;
    void SetPreview(PreviewSilenceCues preview) { preview_ = std::move(preview); }
    // Every field the search reads holds some text.
    bool Filled() const;
    // Asks for a new preview once the options rest for a moment.
    void SchedulePreview();
    // Stops a scheduled preview and tells that none is shown.
    void DropPreview();

signals:
    // Any field changed.
    void changed();
    // The cues the options would place (at the audio file's rate); none when the page is left.
    void previewChanged(const std::vector<ms::CUEARRAY>& cues);

private:
    QWidget* BuildLevelGroup();
    QWidget* BuildPlacementGroup();
    QWidget* BuildLabelGroup();
    void ConnectHandlers();
    void RunPreview();

    QLineEdit* EditSilenceThreshold = nullptr;
    QLineEdit* EditMinSilence = nullptr;
    QLineEdit* EditMinTrack = nullptr;
    QRadioButton* RadioButtonCueAtSound = nullptr;
    QRadioButton* RadioButtonCueInGap = nullptr;
    QLineEdit* EditPreRoll = nullptr;
    QRadioButton* RadioButtonSilencePoints = nullptr;
    QRadioButton* RadioButtonSilenceRanges = nullptr;
    QComboBox* ComboBoxSilenceCueType = nullptr;
    QLineEdit* EditSilenceLabels = nullptr;
    QCheckBox* CheckBoxAddToList = nullptr;
    QLabel* LabelSilenceCount = nullptr;

    PreviewSilenceCues preview_;
    QTimer* previewTimer_ = nullptr;
};

}  // namespace ms
