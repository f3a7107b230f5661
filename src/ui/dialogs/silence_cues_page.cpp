/*
 * Builds a page of option fields and turns them to and from a SilenceCuesValues, with each text
 * kept as typed. An edit restarts a single-shot timer, and when the timer runs out the page hands
 * its current values to the function given to SetPreview(), shows the returned text and sends the
 * returned cues on. Until that function is set no preview is scheduled, so the page can be filled
 * and read without one. The builders have to run before the handlers are connected and the first
 * values are set, because both use the widgets the builders create.
 */
#include "ui/dialogs/silence_cues_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/text_codec.h"
#include "ui/window/widget_names.h"

namespace ms {
namespace {

// Long enough to let a person finish typing a number, short enough to feel live.
constexpr int kPreviewDelayMs = 150;

void SetText(QLineEdit* edit, const std::string& text)
{
    // Without the blocker a fill would emit textChanged, and so changed() and a new preview, as if
    // the person had typed.
    const QSignalBlocker quiet(edit);
    edit->setText(ToQString(text));
}

void AddField(QGridLayout* grid, int row, const char* caption, QLineEdit* edit, const char* unit)
{
    grid->addWidget(Caption(caption), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(Caption(unit), row, 2);
}

}  // namespace

// SetValues() comes last and may toggle radio buttons that are already connected. That starts no
// timer, since preview_ is still empty here.
SilenceCuesPage::SilenceCuesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageAtSilences"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildLevelGroup());
    layout->addWidget(BuildPlacementGroup());
    layout->addWidget(BuildLabelGroup());
    LabelSilenceCount = Named(new QLabel, "LabelSilenceCount");
    LabelSilenceCount->setWordWrap(true);
    layout->addWidget(LabelSilenceCount);
    CheckBoxAddToList = Named(new QCheckBox(QStringLiteral("&Add to the list (keep the cues it holds)")),
                              "CheckBoxAddToList");
    layout->addWidget(CheckBoxAddToList);
    layout->addStretch();
    previewTimer_ = new QTimer(this);
    // Starting a running timer begins its wait again, so three keys typed 100 ms apart give one
    // preview, 150 ms after the third.
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kPreviewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, &SilenceCuesPage::RunPreview);
    ConnectHandlers();
    SetValues(SilenceCuesValues{});
}

QWidget* SilenceCuesPage::BuildLevelGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Silence"));
    auto* grid = new QGridLayout(group);
    EditSilenceThreshold = Named(new QLineEdit, "EditSilenceThreshold");
    EditMinSilence = Named(new QLineEdit, "EditMinSilence");
    EditMinTrack = Named(new QLineEdit, "EditMinTrack");
    AddField(grid, 0, "Threshold:", EditSilenceThreshold, "dBFS");
    AddField(grid, 1, "Minimum silence:", EditMinSilence, "sec");
    AddField(grid, 2, "Minimum track:", EditMinTrack, "sec");
    return group;
}

// Both radio buttons end up as children of the group box, which makes them exclude each other.
QWidget* SilenceCuesPage::BuildPlacementGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Cue position"));
    auto* grid = new QGridLayout(group);
    RadioButtonCueAtSound = Named(new QRadioButton(QStringLiteral("At the start of the sound after the gap")),
                                  "RadioButtonCueAtSound");
    RadioButtonCueInGap = Named(new QRadioButton(QStringLiteral("In the middle of the gap")), "RadioButtonCueInGap");
    EditPreRoll = Named(new QLineEdit, "EditPreRoll");
    grid->addWidget(RadioButtonCueAtSound, 0, 0, 1, 3);
    grid->addWidget(RadioButtonCueInGap, 1, 0, 1, 3);
    AddField(grid, 2, "Pre-roll:", EditPreRoll, "sec");
    return group;
}

QWidget* SilenceCuesPage::BuildLabelGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Cue type and label"));
    auto* grid = new QGridLayout(group);
    ComboBoxSilenceCueType = Named(new QComboBox, "ComboBoxSilenceCueType");
    // These texts are also the stored type names: SetValues() looks a name up among them and
    // Values() returns the chosen one, so rewording an entry changes the data.
    ComboBoxSilenceCueType->addItems({QStringLiteral("Basic"), QStringLiteral("Beat"), QStringLiteral("Track"),
                                      QStringLiteral("Index")});
    EditSilenceLabels = Named(new QLineEdit, "EditSilenceLabels");
    // Radio buttons with one parent exclude each other: Points and Ranges get their own.
    auto* shapes = new QWidget;
    auto* row = new QHBoxLayout(shapes);
    row->setContentsMargins(0, 0, 0, 0);
    RadioButtonSilencePoints = Named(new QRadioButton(QStringLiteral("Points")), "RadioButtonSilencePoints");
    RadioButtonSilenceRanges = Named(new QRadioButton(QStringLiteral("Ranges")), "RadioButtonSilenceRanges");
    row->addWidget(RadioButtonSilencePoints);
    row->addWidget(RadioButtonSilenceRanges);
    row->addStretch();
    grid->addWidget(Caption("Cue type:"), 0, 0);
    grid->addWidget(ComboBoxSilenceCueType, 0, 1);
    grid->addWidget(Caption("Cue labels (%d = track number):"), 1, 0);
    grid->addWidget(EditSilenceLabels, 1, 1);
    grid->addWidget(shapes, 2, 0, 1, 2);
    return group;
}

// The "Add to the list" box is not connected: ticking it starts no new preview, though Values()
// reports it.
void SilenceCuesPage::ConnectHandlers()
{
    for (QLineEdit* edit : {EditSilenceThreshold, EditMinSilence, EditMinTrack, EditPreRoll, EditSilenceLabels})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            // Goes out with each change of the text, while the preview waits for the timer.
            emit changed();
            SchedulePreview();
        });
    for (QRadioButton* radio : {RadioButtonCueAtSound, RadioButtonCueInGap, RadioButtonSilencePoints,
                                RadioButtonSilenceRanges})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, one off and one on; only the one turned on asks for a
            // preview.
            if (on) SchedulePreview();
        });
    connect(ComboBoxSilenceCueType, &QComboBox::currentIndexChanged, this, &SilenceCuesPage::SchedulePreview);
}

// Text fields are filled silently, but the radio buttons and the type box still signal, so a fill
// that changes one of them schedules a preview once a preview function is set. Checking one button
// of a pair unchecks the other, so only the chosen one is set.
void SilenceCuesPage::SetValues(const SilenceCuesValues& values)
{
    SetText(EditSilenceThreshold, values.ThresholdDb);
    SetText(EditMinSilence, values.MinSilence);
    SetText(EditMinTrack, values.MinTrack);
    SetText(EditPreRoll, values.PreRoll);
    SetText(EditSilenceLabels, values.CueLabels);
    (values.CueInMiddleOfGap ? RadioButtonCueInGap : RadioButtonCueAtSound)->setChecked(true);
    (values.Ranges ? RadioButtonSilenceRanges : RadioButtonSilencePoints)->setChecked(true);
    const int type = ComboBoxSilenceCueType->findText(ToQString(values.CueTypeName));
    // findText() gives -1 for a name that is not in the list, and the box then falls back to entry
    // 0, "Basic"; "Track" gives 2.
    ComboBoxSilenceCueType->setCurrentIndex(type >= 0 ? type : 0);
    CheckBoxAddToList->setChecked(values.AddToList);
}

// Nothing is parsed or checked here: an empty or half-typed number is passed on as it stands.
SilenceCuesValues SilenceCuesPage::Values() const
{
    SilenceCuesValues values;
    values.ThresholdDb = FromQString(EditSilenceThreshold->text());
    values.MinSilence = FromQString(EditMinSilence->text());
    values.MinTrack = FromQString(EditMinTrack->text());
    values.PreRoll = FromQString(EditPreRoll->text());
    values.CueInMiddleOfGap = RadioButtonCueInGap->isChecked();
    values.Ranges = RadioButtonSilenceRanges->isChecked();
    values.CueLabels = FromQString(EditSilenceLabels->text());
    values.CueTypeName = FromQString(ComboBoxSilenceCueType->currentText());
    values.AddToList = CheckBoxAddToList->isChecked();
    return values;
}

bool SilenceCuesPage::Filled() const
{
    // Only an empty text fails: a single blank counts as filled, and the labels are required like
    // the numbers.
    for (const QLineEdit* edit : {EditSilenceThreshold, EditMinSilence, EditMinTrack, EditPreRoll, EditSilenceLabels})
        if (edit->text().isEmpty()) return false;
    return true;
}

void SilenceCuesPage::SchedulePreview()
{
    // This test is what lets RunPreview() call preview_ unchecked, since the timer is started
    // nowhere else.
    if (preview_) previewTimer_->start();
}

void SilenceCuesPage::DropPreview()
{
    // Stopped first, so that a waiting preview cannot send its cues after the empty list below.
    // The count label keeps its last text.
    previewTimer_->stop();
    emit previewChanged({});
}

void SilenceCuesPage::RunPreview()
{
    // The text and the cues come from one call, so the count shown and the cues sent belong to the
    // same options. The call runs inside the timer's handler, and the window does not respond
    // until it returns.
    const SilenceCuesPreview shown = preview_(Values());
    LabelSilenceCount->setText(ToQString(shown.Text));
    emit previewChanged(shown.Cues);
}

}  // namespace ms
