/*
 * Collects what a cue sheet is to contain and lets the dialog close for saving only when the
 * entries pass a check. SetValues loads the controls, the person edits them, and Values reads them
 * back, times still as text. A change of the audio file field sets off handlers that derive the
 * album texts and the file tag, so filling order matters. FullAudioPath remembers the whole path
 * while the field may show only the name, and ResolveDialogAudioFile joins the two. Every way of
 * closing runs through done, where FormCloseQuery checks the entries if SaveRequested is set.
 */
#include "ui/dialogs/save_cue_sheet_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/album_texts.h"
#include "core/text_util.h"
#include "files/path_text.h"
#include "files/seconds_text.h"
#include "ui/dialogs/dialog_centre.h"
#include "ui/dialogs/file_dialog_filter.h"
#include "ui/common/invalid_field.h"
#include "ui/common/setting_colors.h"
#include "ui/common/text_codec.h"
#include "ui/window/widget_names.h"

namespace ms {
namespace {

// Text and pattern alternate between the bars, so an entry is added or removed as a pair;
// ToQtNameFilters turns the string into Qt's form.
constexpr const char* kAudioFileFilter =
    "Windows PCM (*.wav)|*.wav|MPEG Layer-3 (*.mp3)|*.mp3|All files (*.*)|*.*";

// Radio buttons that share a parent and have no group exclude one another. All six on the time
// page share one group box, so without these groups choosing "before" would clear "Only" and
// "first". The group belongs to `owner`, so the returned pointer need not be kept.
QButtonGroup* Pair(QWidget* owner, QRadioButton* first, QRadioButton* second)
{
    auto* group = new QButtonGroup(owner);
    group->addButton(first);
    group->addButton(second);
    return group;
}

bool IsNumber(const QLineEdit* edit)
{
    return ParseSecondsText(FromQString(edit->text())).has_value();
}

// A gap before or after a track lasts 0 seconds or more; a burner refuses a pregap of less.
bool IsGapBelowZero(const QLineEdit* edit)
{
    return ParseSecondsText(FromQString(edit->text())).value_or(0) < 0;
}

}  // namespace

// `ask` is kept for the close check, which puts its question and error messages through it. The
// groups are built before ConnectHandlers because that method uses the widgets they create.
TFormSaveCueSheet::TFormSaveCueSheet(MessageAsker ask, QWidget* parent) : QDialog(parent), ask_(std::move(ask))
{
    setObjectName(QStringLiteral("FormSaveCueSheet"));
    setWindowTitle(QStringLiteral("Save Cue Sheet"));
    // No close box: the dialog closes only through its buttons (or Escape).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildAudioFileGroup());
    layout->addWidget(BuildCdTextGroup());
    layout->addWidget(BuildTimeGroup());
    layout->addLayout(BuildButtons());
    // What a CD writer will refuse, said under the buttons before saving.
    LabelCueSheetWarning = Caption("");
    LabelCueSheetWarning->setObjectName(QStringLiteral("LabelCueSheetWarning"));
    LabelCueSheetWarning->setWordWrap(true);
    LabelCueSheetWarning->hide();
    layout->addWidget(LabelCueSheetWarning);
    // The window takes the size its layout asks for and cannot be resized by hand. It also follows
    // when the warning label appears or disappears.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectHandlers();
    // These defaults hold until SetValues replaces them. They are set after the handlers are
    // connected, so ticking the CD-Text box already runs its handler.
    for (QCheckBox* on : {CheckBoxIncludeCDText, CheckBoxUseCueNotesAsTrackPerformer,
                          CheckBoxIfCueNoteEmptyUseAlbumPerformer, CheckBoxIndex0})
        on->setChecked(true);
    for (QRadioButton* on : {RadioButtonPreGap, RadioButtonGapOnly, RadioButtonGapFirst}) on->setChecked(true);
    CheckBoxIncludeCDTextClick();
}

QGroupBox* TFormSaveCueSheet::BuildAudioFileGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Audio file"));
    auto* grid = new QGridLayout(group);
    EditAudioFileName = Named(new QLineEdit, "EditAudioFileName");
    EditAudioFileName->setMinimumWidth(320);
    ButtonBrowse = Named(new QPushButton(QStringLiteral("Browse")), "ButtonBrowse");
    CheckBoxAbsolutePath = Named(new QCheckBox(QStringLiteral("Use absolute path")), "CheckBoxAbsolutePath");
    ComboBoxFileTag = Named(new QComboBox, "ComboBoxFileTag");
    ComboBoxFileTag->setEditable(true);
    ComboBoxFileTag->addItems({QStringLiteral("WAVE"), QStringLiteral("MP3")});
    // Adding items to an empty combo box selects the first, "WAVE". Clearing the text leaves the
    // tag empty until a file name arrives and ChooseFileTag sets one.
    ComboBoxFileTag->setCurrentText(QString());
    grid->addWidget(EditAudioFileName, 0, 0, 1, 3);
    grid->addWidget(ButtonBrowse, 0, 3);
    grid->addWidget(CheckBoxAbsolutePath, 1, 0);
    grid->addWidget(Caption("File tag:"), 1, 1, Qt::AlignRight);
    grid->addWidget(ComboBoxFileTag, 1, 2);
    return group;
}

QGroupBox* TFormSaveCueSheet::BuildCdTextGroup()
{
    auto* group = new QGroupBox(QStringLiteral("CD Text"));
    auto* grid = new QGridLayout(group);
    CheckBoxIncludeCDText = Named(new QCheckBox(QStringLiteral("Include CD Text in Cue Sheet")), "CheckBoxIncludeCDText");
    EditTitle = Named(new QLineEdit, "EditTitle");
    EditPerformer = Named(new QLineEdit, "EditPerformer");
    CheckBoxUseCueNotesAsTrackPerformer = Named(
        new QCheckBox(QStringLiteral("Use Cue Notes (Description) as the track performers")),
        "CheckBoxUseCueNotesAsTrackPerformer");
    CheckBoxIfCueNoteEmptyUseAlbumPerformer =
        Named(new QCheckBox(QStringLiteral("If empty, use CD performer instead")),
              "CheckBoxIfCueNoteEmptyUseAlbumPerformer");
    QLabel* titleLabel = Caption("CD title:");
    QLabel* performerLabel = Caption("CD performer:");
    QLabel* minusHint = Caption("(Use a \"minus\" sign in the filename to separate performer from title!)");
    QLabel* labelsHint = Caption("Cue Labels will be used as track titles.");
    QLabel* performerHint = Caption("(otherwise the CD performer will be used)");
    grid->addWidget(CheckBoxIncludeCDText, 0, 0, 1, 2);
    grid->addWidget(titleLabel, 1, 0);
    grid->addWidget(EditTitle, 1, 1);
    grid->addWidget(performerLabel, 2, 0);
    grid->addWidget(EditPerformer, 2, 1);
    grid->addWidget(minusHint, 3, 0, 1, 2);
    grid->addWidget(labelsHint, 4, 0, 1, 2);
    grid->addWidget(CheckBoxUseCueNotesAsTrackPerformer, 5, 0, 1, 2);
    grid->addWidget(performerHint, 6, 0, 1, 2);
    grid->addWidget(CheckBoxIfCueNoteEmptyUseAlbumPerformer, 7, 0, 1, 2);
    // CD-Text on a disc is Latin-1; programs that read the sheet take UTF-8.
    QLabel* encodingLabel = Caption("Text encoding:");
    ComboBoxTextEncoding = Named(new QComboBox, "ComboBoxTextEncoding");
    // The second argument is the value that SetValues searches for and Values returns; the caption
    // can change without touching stored options.
    ComboBoxTextEncoding->addItem(QStringLiteral("UTF-8"), QString::fromLatin1(kCueSheetEncodingUtf8));
    ComboBoxTextEncoding->addItem(QStringLiteral("Latin-1 (for burning CD-Text)"),
                                  QString::fromLatin1(kCueSheetEncodingLatin1));
    grid->addWidget(encodingLabel, 8, 0);
    grid->addWidget(ComboBoxTextEncoding, 8, 1);
    // Everything that is greyed out with CD-Text off, captions included. CheckBoxIncludeCDText
    // itself stays out of the list, since disabled it could not be ticked again.
    cdTextControls_ = {titleLabel,   EditTitle,     performerLabel, EditPerformer,
                       minusHint,    labelsHint,    performerHint,  CheckBoxUseCueNotesAsTrackPerformer,
                       CheckBoxIfCueNoteEmptyUseAlbumPerformer, encodingLabel, ComboBoxTextEncoding};
    return group;
}

QGroupBox* TFormSaveCueSheet::BuildTimeGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Time options"));
    auto* grid = new QGridLayout(group);
    CheckBoxInsertGaps = Named(new QCheckBox(QStringLiteral("Insert a gap of")), "CheckBoxInsertGaps");
    EditGapTime = Named(new QLineEdit, "EditGapTime");
    RadioButtonPreGap = Named(new QRadioButton(QStringLiteral("before")), "RadioButtonPreGap");
    RadioButtonPostGap = Named(new QRadioButton(QStringLiteral("after")), "RadioButtonPostGap");
    CheckBoxGapOnlyExceptForFirstLastTrack = Named(new QCheckBox, "CheckBoxGapOnlyExceptForFirstLastTrack");
    RadioButtonGapOnly = Named(new QRadioButton(QStringLiteral("Only")), "RadioButtonGapOnly");
    RadioButtonGapExcept = Named(new QRadioButton(QStringLiteral("except")), "RadioButtonGapExcept");
    RadioButtonGapFirst = Named(new QRadioButton(QStringLiteral("first")), "RadioButtonGapFirst");
    RadioButtonGapLast = Named(new QRadioButton(QStringLiteral("last")), "RadioButtonGapLast");
    // The edit stands where the caption once left blanks for it.
    CheckBoxIndex0 = Named(new QCheckBox(QStringLiteral("Consider last index cue that is max.")), "CheckBoxIndex0");
    EditIndex0Time = Named(new QLineEdit, "EditIndex0Time");
    CheckBoxAddOffset = Named(new QCheckBox(QStringLiteral("Add a time offset of")), "CheckBoxAddOffset");
    EditOffsetTime = Named(new QLineEdit, "EditOffsetTime");
    for (QLineEdit* edit : {EditGapTime, EditIndex0Time, EditOffsetTime}) edit->setFixedWidth(48);
    Pair(this, RadioButtonPreGap, RadioButtonPostGap);
    Pair(this, RadioButtonGapOnly, RadioButtonGapExcept);
    Pair(this, RadioButtonGapFirst, RadioButtonGapLast);

    // Puts the widgets side by side in one grid row, with the stretch taking the spare width at
    // the right. The widgets get the group box as parent when the line is added to the grid.
    const auto row = [grid](int at, std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets) line->addWidget(widget);
        line->addStretch();
        grid->addLayout(line, at, 0);
    };
    row(0, {CheckBoxInsertGaps, EditGapTime, Caption("sec"), RadioButtonPreGap, RadioButtonPostGap,
            Caption("each track")});
    row(1, {CheckBoxGapOnlyExceptForFirstLastTrack, RadioButtonGapOnly, RadioButtonGapExcept, Caption("for"),
            RadioButtonGapFirst, RadioButtonGapLast, Caption("track")});
    row(2, {CheckBoxIndex0, EditIndex0Time, Caption("sec before a track")});
    row(3, {Caption("      as INDEX 00 of that track (for \"countdown\")")});
    row(4, {CheckBoxAddOffset, EditOffsetTime, Caption("sec to all track and index markers")});
    return group;
}

// The row has no parent yet; the constructor's addLayout call takes it over.
QLayout* TFormSaveCueSheet::BuildButtons()
{
    auto* row = new QHBoxLayout;
    ButtonSave = Named(new QPushButton(QStringLiteral("&Save")), "ButtonSave");
    ButtonSave->setDefault(true);
    // The doubled "&" shows as a single one, and the "&" before "B" makes that letter the
    // shortcut.
    ButtonSaveAndBurn = Named(new QPushButton(QStringLiteral("Save && &Burn")), "ButtonSaveAndBurn");
    ButtonSaveAndBurn->setIcon(style()->standardIcon(QStyle::SP_DriveCDIcon));
    ButtonCancel = Named(new QPushButton(QStringLiteral("&Cancel")), "ButtonCancel");
    row->addStretch();
    row->addWidget(ButtonSave);
    row->addWidget(ButtonSaveAndBurn);
    row->addWidget(ButtonCancel);
    return row;
}

void TFormSaveCueSheet::ConnectHandlers()
{
    // Toggled and textChanged fire for changes made by the program as well
    // as by the person, and only for real changes: the filling order counts
    // on both.
    connect(EditAudioFileName, &QLineEdit::textChanged, this, &TFormSaveCueSheet::EditAudioFileNameChange);
    connect(CheckBoxAbsolutePath, &QCheckBox::toggled, this, &TFormSaveCueSheet::ShowDialogAudioFile);
    connect(CheckBoxIncludeCDText, &QCheckBox::toggled, this, &TFormSaveCueSheet::CheckBoxIncludeCDTextClick);
    connect(ButtonBrowse, &QPushButton::clicked, this, &TFormSaveCueSheet::ButtonBrowseClick);
    // Marks the field while typing, whether or not the gap box is ticked. The mark blocks nothing;
    // FormCloseQuery decides about saving.
    connect(EditGapTime, &QLineEdit::textChanged, this,
            [this] { MarkFieldInvalid(*EditGapTime, !IsNumber(EditGapTime) || IsGapBelowZero(EditGapTime)); });
    // The flag has to be set before accept, because accept calls done at once and the close check
    // reads it there.
    connect(ButtonSave, &QPushButton::clicked, this, [this] {
        SaveRequested = true;
        accept();
    });
    connect(ButtonSaveAndBurn, &QPushButton::clicked, this, [this] {
        SaveRequested = true;
        BurnRequested = true;
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSaveCueSheet::SetValues(const CueSheetDialogValues& v)
{
    // Kept only so that Values can hand the warning back unchanged.
    warning_ = v.Warning;
    LabelCueSheetWarning->setText(ToQString(v.Warning));
    LabelCueSheetWarning->setVisible(!v.Warning.empty());
    CheckBoxAbsolutePath->setChecked(v.Options.AbsolutePath);
    CheckBoxIncludeCDText->setChecked(v.Options.IncludeCDText);
    CheckBoxUseCueNotesAsTrackPerformer->setChecked(v.Options.UseCueNotesAsTrackPerformer);
    CheckBoxIfCueNoteEmptyUseAlbumPerformer->setChecked(v.Options.IfCueNoteEmptyUseAlbumPerformer);
    // For each radio pair below, the wanted button is checked and its group clears the other.
    // Unchecking would not work, as Qt ignores setChecked(false) on the checked button of an
    // exclusive group.
    CheckBoxInsertGaps->setChecked(v.Options.InsertGaps);
    (v.Options.GapIsPreGap ? RadioButtonPreGap : RadioButtonPostGap)->setChecked(true);
    EditGapTime->setText(ToQString(v.Options.GapTime));
    CheckBoxGapOnlyExceptForFirstLastTrack->setChecked(v.Options.GapOnlyExceptForFirstLastTrack);
    (v.Options.GapOnly ? RadioButtonGapOnly : RadioButtonGapExcept)->setChecked(true);
    (v.Options.GapFirst ? RadioButtonGapFirst : RadioButtonGapLast)->setChecked(true);
    CheckBoxAddOffset->setChecked(v.Options.AddOffset);
    EditOffsetTime->setText(ToQString(v.Options.OffsetTime));
    EditIndex0Time->setText(ToQString(v.Options.Index0Time));
    CheckBoxIndex0->setChecked(v.Options.Index0);
    // findData gives -1 for an encoding that is not in the list, and max turns that into 0, the
    // UTF-8 entry. Index -1 would leave nothing selected, and Values would then return an empty
    // encoding.
    ComboBoxTextEncoding->setCurrentIndex(
        std::max(0, ComboBoxTextEncoding->findData(QString::fromStdString(v.Options.TextEncoding))));
    // With "/music/a.mp3" and the absolute path off, the field becomes "a.mp3" and its handler
    // sets the tag to "MP3" and derives the album texts. The next two lines then overwrite
    // performer and title, while the tag stays derived: the FileTag in `v` is not read here.
    SetDialogAudioFile(ToQString(v.AudioFile));
    EditPerformer->setText(ToQString(v.CdPerformer));
    EditTitle->setText(ToQString(v.CdTitle));
    // Empty times get a usable starting number: no gap, no offset, and 10 seconds for the index.
    if (EditGapTime->text().isEmpty()) EditGapTime->setText(QStringLiteral("0"));
    if (EditOffsetTime->text().isEmpty()) EditOffsetTime->setText(QStringLiteral("0"));
    if (EditIndex0Time->text().isEmpty()) EditIndex0Time->setText(QStringLiteral("10"));
}

CueSheetDialogValues TFormSaveCueSheet::Values() const
{
    CueSheetDialogValues v;
    v.Warning = warning_;
    v.Options.AbsolutePath = CheckBoxAbsolutePath->isChecked();
    v.Options.IncludeCDText = CheckBoxIncludeCDText->isChecked();
    v.Options.UseCueNotesAsTrackPerformer = CheckBoxUseCueNotesAsTrackPerformer->isChecked();
    v.Options.IfCueNoteEmptyUseAlbumPerformer = CheckBoxIfCueNoteEmptyUseAlbumPerformer->isChecked();
    v.Options.InsertGaps = CheckBoxInsertGaps->isChecked();
    v.Options.GapIsPreGap = RadioButtonPreGap->isChecked();
    v.Options.GapTime = FromQString(EditGapTime->text());
    v.Options.GapOnlyExceptForFirstLastTrack = CheckBoxGapOnlyExceptForFirstLastTrack->isChecked();
    v.Options.GapOnly = RadioButtonGapOnly->isChecked();
    v.Options.GapFirst = RadioButtonGapFirst->isChecked();
    v.Options.AddOffset = CheckBoxAddOffset->isChecked();
    v.Options.OffsetTime = FromQString(EditOffsetTime->text());
    v.Options.Index0Time = FromQString(EditIndex0Time->text());
    v.Options.Index0 = CheckBoxIndex0->isChecked();
    v.Options.TextEncoding = ComboBoxTextEncoding->currentData().toString().toStdString();
    // Takes the completed path rather than the field's text, so the folder is kept even when only
    // the name is shown. Whether the sheet should use it is told separately by AbsolutePath.
    v.AudioFile = FromQString(ResolveDialogAudioFile());
    v.FileTag = FromQString(ComboBoxFileTag->currentText());
    v.CdPerformer = FromQString(EditPerformer->text());
    v.CdTitle = FromQString(EditTitle->text());
    v.BurnRequested = BurnRequested;
    return v;
}

// The one place that changes FullAudioPath. Typing in the field leaves it alone, which is why
// ResolveDialogAudioFile reads both.
void TFormSaveCueSheet::SetDialogAudioFile(const QString& fullPath)
{
    FullAudioPath = fullPath;
    ShowDialogAudioFile();
}

// Also runs when the absolute path box is toggled. If the shown text changes, the album texts and
// the tag are derived again.
void TFormSaveCueSheet::ShowDialogAudioFile()
{
    EditAudioFileName->setText(CheckBoxAbsolutePath->isChecked() ? FullAudioPath
                                                                 : ToQString(FileNameOnly(FromQString(FullAudioPath))));
}

// A folder typed in the field wins; otherwise the remembered one is used. With "/music/a.wav"
// remembered, "b.wav" gives "/music/b.wav", while "/other/b.wav" stays as typed. No separator is
// added in the join, so the folder must come with its closing one.
QString TFormSaveCueSheet::ResolveDialogAudioFile() const
{
    const std::string field = FromQString(EditAudioFileName->text());
    std::string folder = FolderOf(field);
    if (folder.empty()) folder = FolderOf(FromQString(FullAudioPath));
    return ToQString(folder + FileNameOnly(field));
}

// Runs on each change of the file name, keystrokes included. The present texts go into the
// derivation, and whatever it leaves in the two variables is written back.
void TFormSaveCueSheet::FillCdTextFromFileName()
{
    std::string performer = FromQString(EditPerformer->text());
    std::string title = FromQString(EditTitle->text());
    DerivePerformerAndTitle(FromQString(EditAudioFileName->text()), performer, title);
    EditPerformer->setText(ToQString(performer));
    EditTitle->setText(ToQString(title));
}

// The extension is compared in lower case and with its dot, so "A.MP3" gives "MP3". Anything else,
// even no extension, gives "WAVE". A tag typed by hand is replaced at the next change of the name.
void TFormSaveCueSheet::ChooseFileTag()
{
    const bool mp3 = ToQString(ExtensionOf(FromQString(EditAudioFileName->text()))).toLower() == QStringLiteral(".mp3");
    ComboBoxFileTag->setCurrentText(mp3 ? QStringLiteral("MP3") : QStringLiteral("WAVE"));
}

void TFormSaveCueSheet::EditAudioFileNameChange()
{
    FillCdTextFromFileName();
    ChooseFileTag();
}

void TFormSaveCueSheet::ButtonBrowseClick()
{
    QFileDialog chooser(this, QStringLiteral("Select an audio file:"));
    chooser.setObjectName(QStringLiteral("OpenDialogAudiofile"));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setNameFilter(ToQtNameFilters(kAudioFileFilter));
    chooser.setDefaultSuffix(QStringLiteral("wav"));
    // A bare name stands in the folder of the remembered path, where the
    // chooser opens.
    chooser.selectFile(ResolveDialogAudioFile());
    // Cancelling leaves the field and the remembered path as they were.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    SetDialogAudioFile(chooser.selectedFiles().first());
}

// Only the enabled state and look change. The contents stay, and Values still returns them with
// CD-Text off.
void TFormSaveCueSheet::CheckBoxIncludeCDTextClick()
{
    const bool on = CheckBoxIncludeCDText->isChecked();
    for (QWidget* control : cdTextControls_) control->setEnabled(on);
    // A disabled field looks like the dialog around it, not like a field.
    for (QLineEdit* edit : {EditTitle, EditPerformer}) ShowFieldBackground(*edit, on);
}

// Tests one thing at a time: at the first failure it shows a message, puts the focus on the field
// concerned and keeps the dialog open.
bool TFormSaveCueSheet::FormCloseQuery()
{
    // Cancel and Escape close without any check. The flag is cleared before the checks so that,
    // after a save refused for a gap of "abc", Cancel still closes instead of running into the
    // same check.
    if (!SaveRequested) return true;
    SaveRequested = false;
    if (EditAudioFileName->text().isEmpty()) {
        const UserMessage question{
            "You didn't enter a name for an audio file!\nDo you really want to save the Cue Sheet without a filename?",
            "Warning", MessageIcon::Warning};
        // Any answer but Yes keeps the dialog open. After Yes the number checks below still apply.
        if (ask_(question, MessageButtons::YesNo) != MessageAnswer::Yes) {
            EditAudioFileName->setFocus();
            return false;
        }
    }
    const UserMessage notANumber{"Please enter a valid number!\n", "Error", MessageIcon::Warning};
    for (const auto& [check, edit] : {std::pair{CheckBoxInsertGaps, EditGapTime}, std::pair{CheckBoxAddOffset, EditOffsetTime}}) {
        // Only fields whose box is ticked are tested. With the gap box off, "abc" passes and
        // Values returns it as it stands.
        if (check->isChecked() && !IsNumber(edit)) {
            ask_(notANumber, MessageButtons::Ok);
            edit->setFocus();
            return false;
        }
    }
    // Follows the number test because IsGapBelowZero takes unreadable text for 0. Only the gap has
    // this limit; an offset may be negative.
    if (CheckBoxInsertGaps->isChecked() && IsGapBelowZero(EditGapTime)) {
        ask_({"Please enter a gap of 0 seconds or more!\n", "Error", MessageIcon::Warning}, MessageButtons::Ok);
        EditGapTime->setFocus();
        return false;
    }
    return true;
}

// Both accept and reject end here, so one override covers all the buttons and Escape. Returning
// early keeps the dialog open and a running exec waiting.
void TFormSaveCueSheet::done(int result)
{
    if (!FormCloseQuery()) return;
    QDialog::done(result);
}

void TFormSaveCueSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared on showing rather than on closing, so the caller can still read BurnRequested
    // through Values once the dialog has closed.
    SaveRequested = false;
    BurnRequested = false;
    CentreOverParent(*this);
    ButtonSave->setFocus();
}

}  // namespace ms
