#pragma once
// The save-cue-sheet dialog: the audio file the sheet names with its file
// tag, the CD-Text, and the time options, checked before it closes with
// "&Save" or "Save && &Burn".

#include <QDialog>

#include "app/cue_sheet_dialog_values.h"
#include "ui/window/message_asker.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ms {

class TFormSaveCueSheet : public QDialog {
    Q_OBJECT
public:
    explicit TFormSaveCueSheet(MessageAsker ask, QWidget* parent = nullptr);

    // Fills the controls in the order that lets the change handlers derive
    // the CD-Text and tag first and the given album texts win.
    void SetValues(const CueSheetDialogValues& values);
    // The options, the file as entered (completed with a folder), the tag,
    // the album texts untrimmed, and whether "Save && Burn" was chosen.
    CueSheetDialogValues Values() const;

    void SetDialogAudioFile(const QString& fullPath);
    void ShowDialogAudioFile();
    QString ResolveDialogAudioFile() const;
    void FillCdTextFromFileName();
    void ChooseFileTag();

    bool BurnRequested = false;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* BuildAudioFileGroup();
    QGroupBox* BuildCdTextGroup();
    QGroupBox* BuildTimeGroup();
    QLayout* BuildButtons();
    void ConnectHandlers();

    void EditAudioFileNameChange();
    void ButtonBrowseClick();
    void CheckBoxIncludeCDTextClick();
    // The close check: true when the dialog may close.
    bool FormCloseQuery();

    MessageAsker ask_;
    QString FullAudioPath;
    bool SaveRequested = false;

    QLineEdit* EditAudioFileName = nullptr;
    QPushButton* ButtonBrowse = nullptr;
    QCheckBox* CheckBoxAbsolutePath = nullptr;
    QComboBox* ComboBoxFileTag = nullptr;
    QComboBox* ComboBoxTextEncoding = nullptr;
    QCheckBox* CheckBoxIncludeCDText = nullptr;
    QLineEdit* EditTitle = nullptr;
    QLineEdit* EditPerformer = nullptr;
    QCheckBox* CheckBoxUseCueNotesAsTrackPerformer = nullptr;
    QCheckBox* CheckBoxIfCueNoteEmptyUseAlbumPerformer = nullptr;
    QList<QWidget*> cdTextControls_;
    QCheckBox* CheckBoxInsertGaps = nullptr;
    QLineEdit* EditGapTime = nullptr;
    QRadioButton* RadioButtonPreGap = nullptr;
    QRadioButton* RadioButtonPostGap = nullptr;
    QCheckBox* CheckBoxGapOnlyExceptForFirstLastTrack = nullptr;
    QRadioButton* RadioButtonGapOnly = nullptr;
    QRadioButton* RadioButtonGapExcept = nullptr;
    QRadioButton* RadioButtonGapFirst = nullptr;
    QRadioButton* RadioButtonGapLast = nullptr;
    QCheckBox* CheckBoxIndex0 = nullptr;
    QLineEdit* EditIndex0Time = nullptr;
    QCheckBox* CheckBoxAddOffset = nullptr;
    QLineEdit* EditOffsetTime = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonSaveAndBurn = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QLabel* LabelCueSheetWarning = nullptr;
    std::string warning_;
};

}  // namespace ms
