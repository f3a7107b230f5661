#pragma once
// The generate-cues dialog. Its first page makes evenly spaced cues:
// distance, first cue, how many cues or the time of the last, type, label
// template and start number, points or ranges; when the selected audio file
// is known it proposes the count that fills the file, never over a count or
// time the person typed. Its second page places cues at the silences of the
// recording (silence_cues_page.h). Values in, values out: the command
// converts and checks them.

#include <QDialog>
#include <vector>

#include "app/cue_generation_values.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ms {

class SilenceCuesPage;

class TFormGenCues : public QDialog {
    Q_OBJECT
public:
    explicit TFormGenCues(QWidget* parent = nullptr);

    void SetValues(const GenerateCuesValues& values);
    // The fields as the person left them (the audio file's figures as set).
    GenerateCuesValues Values() const;

    // The "At silences" page asks `preview` what its options would place.
    void SetSilencePreview(PreviewSilenceCues preview);

    // OK only when every field the selected page and mode read holds some text.
    void UpdateGenerateButton();
    // Fills the count fields the person did not type, both describing the
    // same cues, when the audio file is known.
    void SuggestCueCount();

signals:
    // The cues the "At silences" page proposes (at the audio file's rate);
    // none while the other page is shown and once the dialog closes.
    void silencePreviewChanged(const std::vector<ms::CUEARRAY>& cues);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* BuildEvenlySpacedPage();
    QWidget* BuildButtonRow();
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
    void PageChanged();
    bool OnSilencesPage() const;
    void RadioButtonPointsClick();
    void RadioButtonRangesClick();

    QTabWidget* TabControlGenerate = nullptr;
    SilenceCuesPage* PageAtSilences = nullptr;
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
    // The person typed the count field: no proposal replaces it.
    bool HowManyCuesTyped = false;
    bool LastCueAtTyped = false;
};

}  // namespace ms
