/*
 * Collects the settings for generated cues on two tabs and hands them over as one
 * GenerateCuesValues. SetValues fills the fields, showEvent makes the first proposal for the
 * count, and Values reads the fields back, for the caller as well as for the proposals. Text
 * changes re-check the OK button, and a new distance, first cue or choice of points or ranges also
 * asks for a new proposal. HowManyCuesTyped and LastCueAtTyped protect what the person typed,
 * while FollowEdits tells the person's changes from the dialog's own. The silences page keeps its
 * own fields; this class only starts and drops its preview.
 */
#include "ui/dialogs/gen_cues_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/cue_generation.h"
#include "ui/dialogs/dialog_centre.h"
#include "ui/dialogs/silence_cues_page.h"
#include "ui/common/text_codec.h"
#include "ui/window/widget_names.h"

namespace ms {
namespace {

// Gives one of two characters: ',' when the locale's decimal point is exactly a comma, as in
// German, and '.' for every other locale, even one whose separator is neither of the two.
char LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point == QStringLiteral(",") ? ',' : '.';
}

// Sets the text without a textChanged signal. SetValues loads the fields one by one, and with
// signals on, a new distance would ask for a proposal while the other fields still held their old
// texts. The price is that SetValues has to refresh the OK button itself.
void SetText(QLineEdit* edit, const std::string& text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(ToQString(text));
}

}  // namespace

TFormGenCues::TFormGenCues(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGenCues"));
    setWindowTitle(QStringLiteral("Generate Cues"));
    auto* layout = new QVBoxLayout(this);
    TabControlGenerate = Named(new QTabWidget, "TabControlGenerate");
    PageAtSilences = new SilenceCuesPage;
    TabControlGenerate->addTab(BuildEvenlySpacedPage(), QStringLiteral("&Evenly spaced"));
    TabControlGenerate->addTab(PageAtSilences, QStringLiteral("At &silences"));
    layout->addWidget(TabControlGenerate);
    layout->addWidget(BuildButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The handlers are connected to the widgets themselves, so both pages and the button row must
    // exist by now. SetValues comes after that because it writes to all of them and ends by
    // setting the state of ButtonOK.
    ConnectHandlers();
    SetValues(GenerateCuesValues{});
}

QWidget* TFormGenCues::BuildEvenlySpacedPage()
{
    auto* page = Named(new QWidget, "PageEvenlySpaced");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BuildTimeGroup());
    layout->addWidget(BuildCountGroup());
    layout->addWidget(BuildLabelGroup());
    layout->addWidget(BuildGenerateGroup());
    return page;
}

QWidget* TFormGenCues::BuildButtonRow()
{
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    ButtonOK = Named(new QPushButton(QStringLiteral("&OK")), "ButtonOK");
    ButtonOK->setDefault(true);
    ButtonCancel = Named(new QPushButton(QStringLiteral("&Cancel")), "ButtonCancel");
    row->addStretch();
    row->addWidget(ButtonOK);
    row->addWidget(ButtonCancel);
    return buttons;
}

QGroupBox* TFormGenCues::BuildTimeGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Time"));
    auto* grid = new QGridLayout(group);
    EditDistance = Named(new QLineEdit, "EditDistance");
    EditFirstCue = Named(new QLineEdit, "EditFirstCue");
    grid->addWidget(Caption("Distance:"), 0, 0);
    grid->addWidget(EditDistance, 0, 1);
    grid->addWidget(Caption("sec"), 0, 2);
    grid->addWidget(Caption("First cue at:"), 1, 0);
    grid->addWidget(EditFirstCue, 1, 1);
    grid->addWidget(Caption("sec"), 1, 2);
    return group;
}

QGroupBox* TFormGenCues::BuildCountGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Number of cues"));
    auto* grid = new QGridLayout(group);
    // Qt makes radio buttons with the same parent exclusive, and this group box becomes the parent
    // of both, so they need no button group. Placed in different boxes, both modes could be
    // checked at once.
    RadioButtonHowManyCues = Named(new QRadioButton(QStringLiteral("How many cues:")), "RadioButtonHowManyCues");
    EditHowManyCues = Named(new QLineEdit, "EditHowManyCues");
    RadioButtonLastCueAt = Named(new QRadioButton(QStringLiteral("Last cue at:")), "RadioButtonLastCueAt");
    EditLastCueAt = Named(new QLineEdit, "EditLastCueAt");
    grid->addWidget(RadioButtonHowManyCues, 0, 0);
    grid->addWidget(EditHowManyCues, 0, 1);
    grid->addWidget(RadioButtonLastCueAt, 1, 0);
    grid->addWidget(EditLastCueAt, 1, 1);
    grid->addWidget(Caption("sec"), 1, 2);
    return group;
}

QGroupBox* TFormGenCues::BuildLabelGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Cue type and label"));
    auto* grid = new QGridLayout(group);
    ComboBoxCueType = Named(new QComboBox, "ComboBoxCueType");
    // These texts are data too: Values returns the current one as CueTypeName and SetValues looks
    // it up again with findText. The first item is also what an unknown name falls back to.
    ComboBoxCueType->addItems({QStringLiteral("Basic"), QStringLiteral("Beat"), QStringLiteral("Track"),
                               QStringLiteral("Index")});
    EditCueLabels = Named(new QLineEdit, "EditCueLabels");
    EditStartNumber = Named(new QLineEdit, "EditStartNumber");
    grid->addWidget(Caption("Cue type:"), 0, 0);
    grid->addWidget(ComboBoxCueType, 0, 1);
    grid->addWidget(Caption("Cue labels:"), 1, 0);
    grid->addWidget(EditCueLabels, 1, 1);
    grid->addWidget(Caption("%d = seq. number, stating at:"), 2, 0);
    grid->addWidget(EditStartNumber, 2, 1);
    return group;
}

QGroupBox* TFormGenCues::BuildGenerateGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Generate"));
    auto* row = new QHBoxLayout(group);
    RadioButtonPoints = Named(new QRadioButton(QStringLiteral("Points")), "RadioButtonPoints");
    RadioButtonRanges = Named(new QRadioButton(QStringLiteral("Ranges")), "RadioButtonRanges");
    row->addWidget(RadioButtonPoints);
    row->addWidget(RadioButtonRanges);
    row->addStretch();
    return group;
}

void TFormGenCues::ConnectHandlers()
{
    // Toggled, not clicked: a count field that selects its mode while the
    // person types must re-check the OK button for that mode too.
    connect(RadioButtonHowManyCues, &QRadioButton::toggled, this, &TFormGenCues::OnControlChange);
    connect(RadioButtonLastCueAt, &QRadioButton::toggled, this, &TFormGenCues::OnControlChange);
    connect(EditCueLabels, &QLineEdit::textChanged, this, &TFormGenCues::OnControlChange);
    connect(EditStartNumber, &QLineEdit::textChanged, this, &TFormGenCues::OnControlChange);
    connect(EditDistance, &QLineEdit::textChanged, this, &TFormGenCues::EditDistanceChange);
    connect(EditFirstCue, &QLineEdit::textChanged, this, &TFormGenCues::EditFirstCueChange);
    connect(EditHowManyCues, &QLineEdit::textChanged, this, &TFormGenCues::EditHowManyCuesChange);
    connect(EditLastCueAt, &QLineEdit::textChanged, this, &TFormGenCues::EditLastCueAtChange);
    // Typing into a count field makes it the person's own, until it is
    // emptied; the other field follows it. An emptied field is being typed
    // into: it is filled again only by the next change elsewhere.
    connect(EditHowManyCues, &QLineEdit::textEdited, this, [this](const QString& text) {
        HowManyCuesTyped = !text.isEmpty();
        if (HowManyCuesTyped) SuggestCueCount();
    });
    connect(EditLastCueAt, &QLineEdit::textEdited, this, [this](const QString& text) {
        LastCueAtTyped = !text.isEmpty();
        if (LastCueAtTyped) SuggestCueCount();
    });
    // A change of tab re-checks ButtonOK against the fields of the page now showing and starts or
    // drops the silence preview.
    connect(TabControlGenerate, &QTabWidget::currentChanged, this, &TFormGenCues::PageChanged);
    connect(PageAtSilences, &SilenceCuesPage::changed, this, &TFormGenCues::UpdateGenerateButton);
    connect(PageAtSilences, &SilenceCuesPage::previewChanged, this, &TFormGenCues::silencePreviewChanged);
    // Clicked, not toggled: setChecked emits no clicked signal, so SetValues can choose points or
    // ranges without asking for a proposal. Only the person's own click does that.
    connect(RadioButtonPoints, &QRadioButton::clicked, this, &TFormGenCues::RadioButtonPointsClick);
    connect(RadioButtonRanges, &QRadioButton::clicked, this, &TFormGenCues::RadioButtonRangesClick);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads a whole set of values, replacing texts and typed flags together, so that a typed count
// stays protected when the dialog is filled again with what Values returned. The audio length and
// rate have no field; they are kept for the proposals and handed back by Values.
void TFormGenCues::SetValues(const GenerateCuesValues& values)
{
    AudioLengthFrames = values.AudioLengthFrames;
    AudioSampleRate = values.AudioSampleRate;
    SetText(EditDistance, values.Distance);
    SetText(EditFirstCue, values.FirstCue);
    SetText(EditHowManyCues, values.HowManyCues);
    SetText(EditLastCueAt, values.LastCueAt);
    HowManyCuesTyped = values.HowManyCuesTyped;
    LastCueAtTyped = values.LastCueAtTyped;
    SetText(EditCueLabels, values.CueLabels);
    SetText(EditStartNumber, values.StartNumber);
    // findText gives -1 for a name that is not in the list, and the first type is taken then.
    const int type = ComboBoxCueType->findText(ToQString(values.CueTypeName));
    ComboBoxCueType->setCurrentIndex(type >= 0 ? type : 0);
    (values.CountMode == CueCountMode::LastCueAt ? RadioButtonLastCueAt : RadioButtonHowManyCues)->setChecked(true);
    (values.Ranges ? RadioButtonRanges : RadioButtonPoints)->setChecked(true);
    PageAtSilences->SetValues(values.AtSilences);
    {
        // Without the blocker a switch to the silences page would run PageChanged and schedule a
        // preview while the values are still being loaded. showEvent schedules it when the dialog
        // appears.
        const QSignalBlocker quiet(TabControlGenerate);
        TabControlGenerate->setCurrentWidget(values.Page == GeneratePage::AtSilences ? PageAtSilences
                                                                                     : TabControlGenerate->widget(0));
    }
    // The texts were set silently and a radio button signals only a real change, so nothing before
    // this line is sure to have refreshed ButtonOK.
    UpdateGenerateButton();
}

// Reads the texts unconverted. SuggestCueCount passes the result on as its input, so the mode, the
// typed flags and the audio figures must be in it as well as the visible fields.
GenerateCuesValues TFormGenCues::Values() const
{
    GenerateCuesValues values;
    values.Distance = FromQString(EditDistance->text());
    values.FirstCue = FromQString(EditFirstCue->text());
    values.CountMode = RadioButtonLastCueAt->isChecked() ? CueCountMode::LastCueAt : CueCountMode::HowManyCues;
    values.HowManyCues = FromQString(EditHowManyCues->text());
    values.LastCueAt = FromQString(EditLastCueAt->text());
    values.HowManyCuesTyped = HowManyCuesTyped;
    values.LastCueAtTyped = LastCueAtTyped;
    values.CueTypeName = FromQString(ComboBoxCueType->currentText());
    values.CueLabels = FromQString(EditCueLabels->text());
    values.StartNumber = FromQString(EditStartNumber->text());
    values.Ranges = RadioButtonRanges->isChecked();
    values.Page = OnSilencesPage() ? GeneratePage::AtSilences : GeneratePage::EvenlySpaced;
    values.AtSilences = PageAtSilences->Values();
    values.AudioLengthFrames = AudioLengthFrames;
    values.AudioSampleRate = AudioSampleRate;
    return values;
}

void TFormGenCues::SetSilencePreview(PreviewSilenceCues preview)
{
    PageAtSilences->SetPreview(std::move(preview));
}

void TFormGenCues::UpdateGenerateButton()
{
    if (OnSilencesPage()) {
        ButtonOK->setEnabled(PageAtSilences->Filled());
        return;
    }
    // Only the count field of the chosen mode matters: with "Last cue at" checked, an empty "How
    // many cues" does not disable OK. The check is for presence alone, so "abc" counts as filled.
    const QLineEdit* count = RadioButtonLastCueAt->isChecked() ? EditLastCueAt : EditHowManyCues;
    const bool filled = !EditDistance->text().isEmpty() && !EditFirstCue->text().isEmpty() &&
                        !count->text().isEmpty() && !EditCueLabels->text().isEmpty() &&
                        !EditStartNumber->text().isEmpty();
    ButtonOK->setEnabled(filled);
}

void TFormGenCues::SuggestCueCount()
{
    // The ms:: prefix is needed, as the plain name would find this member function, which takes no
    // arguments. No suggestion means both count fields stay as they are.
    const std::optional<CueCountSuggestion> suggestion = ms::SuggestCueCount(Values(), LocaleDecimalSeparator());
    if (!suggestion) return;
    const bool following = FollowEdits;
    // The setText calls below emit textChanged, and with FollowEdits on, EditHowManyCuesChange
    // would select its mode. If "Last cue at" is chosen and the distance changes, the proposed
    // number must not move the choice to "How many cues". The old value is put back, not true,
    // because showEvent calls this method before it turns following on.
    FollowEdits = false;
    if (!HowManyCuesTyped) EditHowManyCues->setText(ToQString(suggestion->HowManyCues));
    if (!LastCueAtTyped) EditLastCueAt->setText(ToQString(suggestion->LastCueAt));
    FollowEdits = following;
}

void TFormGenCues::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus follows the fields as given, before the count is proposed:
    // a first opening, with no count yet, waits on Cancel.
    UpdateGenerateButton();
    (ButtonOK->isEnabled() ? ButtonOK : ButtonCancel)->setFocus();
    CentreOverParent(*this);
    SuggestCueCount();
    // From here on a change to a count field is taken for the person's and selects its mode. Set
    // any earlier, it would gain nothing, since the proposal above switches it off for itself.
    FollowEdits = true;
    if (OnSilencesPage()) PageAtSilences->SchedulePreview();
}

void TFormGenCues::hideEvent(QHideEvent* event)
{
    // Hiding the dialog by any way ends the preview, whichever button or key closed it.
    PageAtSilences->DropPreview();
    QDialog::hideEvent(event);
}

bool TFormGenCues::OnSilencesPage() const
{
    return TabControlGenerate->currentWidget() == PageAtSilences;
}

void TFormGenCues::PageChanged()
{
    UpdateGenerateButton();
    if (OnSilencesPage())
        PageAtSilences->SchedulePreview();
    else
        PageAtSilences->DropPreview();
}

void TFormGenCues::OnControlChange()
{
    UpdateGenerateButton();
}

void TFormGenCues::EditDistanceChange()
{
    // This first check sees the count fields as they are. If the proposal then fills an empty one,
    // that field's own change handler checks again, so OK can become enabled in the same step.
    UpdateGenerateButton();
    SuggestCueCount();
}

void TFormGenCues::EditFirstCueChange()
{
    UpdateGenerateButton();
    SuggestCueCount();
}

void TFormGenCues::EditHowManyCuesChange()
{
    UpdateGenerateButton();
    // Checking the button fires toggled when the mode really changes, and OnControlChange then
    // checks OK for the new mode. Emptying the field selects its mode too, which leaves OK
    // disabled until something is typed or proposed.
    if (FollowEdits) RadioButtonHowManyCues->setChecked(true);
}

void TFormGenCues::EditLastCueAtChange()
{
    UpdateGenerateButton();
    if (FollowEdits) RadioButtonLastCueAt->setChecked(true);
}

void TFormGenCues::RadioButtonPointsClick()
{
    // Points or ranges is part of what Values passes to the proposal, so a click on either asks
    // for a new one.
    SuggestCueCount();
}

void TFormGenCues::RadioButtonRangesClick()
{
    SuggestCueCount();
}

}  // namespace ms
