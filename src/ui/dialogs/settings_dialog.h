#pragma once
// The settings dialog: options, cue player, appearance and the ten external
// applications on four pages. OK hands back what it shows; Cancel, Escape
// and the close box give the changes up. "Save settings now" hands what it
// shows at that moment to its owner.

#include <QDialog>
#include <functional>

#include "app/settings_dialog_values.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace ms {

inline constexpr const char* kNoOutputDeviceText = "No output device found: is PulseAudio/PipeWire or ALSA running?";

class TFormSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFormSettings(QWidget* parent = nullptr);

    void SetValues(const SettingsDialogValues& values);
    SettingsDialogValues Values() const;
    using SaveNow = std::function<void(const SettingsDialogValues&)>;
    void SetSaveNow(SaveNow saveNow) { saveNow_ = std::move(saveNow); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildOptionsPage();
    QWidget* BuildPlayerPage();
    QWidget* BuildAppearancePage();
    QWidget* BuildExtAppPage();
    QWidget* BuildAppearanceGroup(const char* title, const char* prefix, QLineEdit*& sample, FontSetting& setting);

    void ChooseFont(FontSetting& font, QLineEdit* sample);
    void ChooseColor(FontSetting& font, QLineEdit* sample, bool background);
    void ShowSamples();

    // The selected slot into the three fields, which then store nothing.
    void LoadExternalApplication();
    void EditExtAppPathChange();
    void EditExtAppArgsChange();
    void EditExtAppNameChange();
    void ButtonExtAppBrowseClick();
    ExternalApplication& SelectedSlot();

    QTabWidget* PageControlSettings = nullptr;
    QCheckBox* CheckBoxEnablePrefixes = nullptr;
    QLineEdit* EditPrefix = nullptr;
    QCheckBox* CheckBoxEliminateDuplicateCues = nullptr;
    QLineEdit* EditMaxCues = nullptr;
    QCheckBox* CheckBoxRestoreWindow = nullptr;
    QCheckBox* CheckBoxAutosave = nullptr;
    QPushButton* ButtonSaveSettings = nullptr;
    QLineEdit* EditExtendCuePlayTimeBegin = nullptr;
    QLineEdit* EditExtendCuePlayTimeEnd = nullptr;
    QLineEdit* EditRollBackTime = nullptr;
    QComboBox* ComboBoxWaveMapper = nullptr;
    QLabel* LabelNoWaveDevices = nullptr;
    QLineEdit* EditWaveBuffers = nullptr;
    QLineEdit* EditWaveBufferSize = nullptr;
    QLineEdit* EditSampleCueWindow = nullptr;
    QLineEdit* EditSampleCuePlayer = nullptr;
    QButtonGroup* RadioGroupExtApp = nullptr;
    QLineEdit* EditExtAppPath = nullptr;
    QLineEdit* EditExtAppArgs = nullptr;
    QPushButton* ButtonExtAppBrowse = nullptr;
    QLineEdit* EditExtAppName = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    FontSetting cueWindowFont_;
    FontSetting cuePlayerFont_;
    std::array<ExternalApplication, kExternalApplicationSlots> slots_{};
    std::vector<std::string> devices_;
    bool loadingSlot_ = false;
    SaveNow saveNow_;
};

}  // namespace ms
