// The four pages of the settings dialog and what their buttons do.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/external_program_commands.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/window/widget_names.h"

namespace ms {
namespace {

// The times agree with each other: 7:42.004 less 3:05.120 is the 4:36.884 in brackets. Change one
// and the others need adjusting.
constexpr const char* kSampleCueWindow = "12) Track: 3:05.120 - 7:42.004 Performer - Song title (4:36.884)";
constexpr const char* kSampleCuePlayer = "File: -0123456789><";

// Only the width is limited. No validator is attached, so the field accepts any text and Values
// passes it on as a string.
QLineEdit* NumberField(const char* name)
{
    auto* edit = Named(new QLineEdit, name);
    edit->setFixedWidth(72);
    return edit;
}

// The trailing stretch takes the spare width and keeps the widgets together on the left. The row
// has no parent yet, and its widgets get theirs only when it is put into a widget's layout, so
// every caller must install the result or nothing will own it.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch();
    return row;
}

// Stacks the groups from the top, with the stretch absorbing spare height when another page is
// taller. The groups become children of the page here; the page itself has no parent until addTab
// takes it.
QWidget* Page(std::initializer_list<QWidget*> groups)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (QWidget* group : groups) column->addWidget(group);
    column->addStretch();
    return page;
}

}  // namespace

QWidget* TFormSettings::BuildOptionsPage()
{
    auto* prefix = new QGroupBox(QStringLiteral("Prefix"));
    auto* prefixColumn = new QVBoxLayout(prefix);
    QLabel* explanation = Caption("Cue labels can automatically be preceded with prefixes, e.g. the initials of your "
                                  "name, to indicate different users.");
    // The dialog's size follows its contents, so this long sentence on one line would widen the
    // whole window.
    explanation->setWordWrap(true);
    CheckBoxEnablePrefixes = Named(new QCheckBox(QStringLiteral("Enable prefixes")), "CheckBoxEnablePrefixes");
    EditPrefix = Named(new QLineEdit, "EditPrefix");
    prefixColumn->addWidget(explanation);
    prefixColumn->addLayout(Row({CheckBoxEnablePrefixes, Caption("Enter prefix:"), EditPrefix}));

    auto* cueList = new QGroupBox(QStringLiteral("Cue List"));
    auto* cueListColumn = new QVBoxLayout(cueList);
    CheckBoxEliminateDuplicateCues =
        Named(new QCheckBox(QStringLiteral("Eliminate duplicate cues")), "CheckBoxEliminateDuplicateCues");
    EditMaxCues = NumberField("EditMaxCues");
    cueListColumn->addWidget(CheckBoxEliminateDuplicateCues);
    cueListColumn->addLayout(Row({Caption("Maximum number of cues:"), EditMaxCues}));

    auto* program = new QGroupBox(QStringLiteral("Program"));
    CheckBoxRestoreWindow = Named(new QCheckBox(QStringLiteral("Restore window")), "CheckBoxRestoreWindow");
    CheckBoxAutosave = Named(new QCheckBox(QStringLiteral("Autosave settings")), "CheckBoxAutosave");
    ButtonSaveSettings = Named(new QPushButton(QStringLiteral("Save settings now")), "ButtonSaveSettings");
    program->setLayout(Row({CheckBoxRestoreWindow, CheckBoxAutosave, ButtonSaveSettings}));
    connect(ButtonSaveSettings, &QPushButton::clicked, this, [this] {
        // saveNow_ is looked up at the click, so SetSaveNow may be called after construction. With
        // no callback set the button does nothing, where calling an empty std::function would
        // throw. The dialog stays open, and a later Cancel does not take back what was handed
        // over.
        if (saveNow_) saveNow_(Values());
    });

    QWidget* page = Page({prefix, cueList, program});
    page->setObjectName(QStringLiteral("TabSheetOptions"));
    return page;
}

// Creates the fields empty. The device list and the visibility of the no-device label are settled
// later by SetValues.
QWidget* TFormSettings::BuildPlayerPage()
{
    auto* extend = new QGroupBox(QStringLiteral("Extend cue playing time"));
    auto* extendGrid = new QGridLayout(extend);
    EditExtendCuePlayTimeBegin = NumberField("EditExtendCuePlayTimeBegin");
    EditExtendCuePlayTimeEnd = NumberField("EditExtendCuePlayTimeEnd");
    extendGrid->addWidget(Caption("at the beginning by"), 0, 0);
    extendGrid->addWidget(EditExtendCuePlayTimeBegin, 0, 1);
    extendGrid->addWidget(Caption("sec"), 0, 2);
    extendGrid->addWidget(Caption("at the end by"), 1, 0);
    extendGrid->addWidget(EditExtendCuePlayTimeEnd, 1, 1);
    extendGrid->addWidget(Caption("sec"), 1, 2);

    auto* rollBack = new QGroupBox(QStringLiteral("Roll back"));
    auto* rollBackColumn = new QVBoxLayout(rollBack);
    EditRollBackTime = NumberField("EditRollBackTime");
    rollBackColumn->addWidget(Caption("when releasing \"Pause\" by"));
    rollBackColumn->addLayout(Row({EditRollBackTime, Caption("sec")}));

    auto* device = new QGroupBox(QStringLiteral("Device"));
    auto* deviceColumn = new QVBoxLayout(device);
    ComboBoxWaveMapper = Named(new QComboBox, "ComboBoxWaveMapper");
    EditWaveBuffers = NumberField("EditWaveBuffers");
    EditWaveBufferSize = NumberField("EditWaveBufferSize");
    deviceColumn->addLayout(Row({Caption("Wave output:"), ComboBoxWaveMapper}));
    // Said only when the list is empty, so the person knows where to look.
    LabelNoWaveDevices = Caption(kNoOutputDeviceText);
    LabelNoWaveDevices->setObjectName(QStringLiteral("LabelNoWaveDevices"));
    LabelNoWaveDevices->setWordWrap(true);
    // An explicitly hidden widget stays hidden when its parent is shown, so the message does not
    // appear before SetValues has found the device list empty.
    LabelNoWaveDevices->hide();
    deviceColumn->addWidget(LabelNoWaveDevices);
    deviceColumn->addLayout(Row({Caption("Wave buffers:"), EditWaveBuffers, Caption("x"), EditWaveBufferSize,
                                 Caption("bytes")}));

    QWidget* page = Page({extend, rollBack, device});
    page->setObjectName(QStringLiteral("TabSheetPlayer"));
    return page;
}

// Builds one font-and-colour group and hands its sample field back through the reference. The
// prefix gives the buttons their object names, such as "ButtonCueWindowFGColor", and must begin
// with the six letters of "Button", because mid(6) drops six characters whatever they are:
// "CuePlayer" would end as "EditSampleyer".
QWidget* TFormSettings::BuildAppearanceGroup(const char* title, const char* prefix, QLineEdit*& sample,
                                             FontSetting& setting)
{
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* column = new QVBoxLayout(group);
    const QString name = QString::fromLatin1(prefix);
    auto* font = new QPushButton(QStringLiteral("Font..."));
    font->setObjectName(name + QStringLiteral("Font"));
    auto* foreground = new QPushButton(QStringLiteral("FG Color..."));
    foreground->setObjectName(name + QStringLiteral("FGColor"));
    auto* background = new QPushButton(QStringLiteral("BG Color..."));
    background->setObjectName(name + QStringLiteral("BGColor"));
    sample = new QLineEdit;
    sample->setObjectName(QStringLiteral("EditSample") + name.mid(6));  // "ButtonCueWindow" -> "EditSampleCueWindow"
    sample->setReadOnly(true);
    sample->setMinimumWidth(300);
    column->addLayout(Row({font, foreground, background}));
    column->addLayout(Row({Caption("Sample:"), sample}));

    // The handlers copy the field pointer but hold setting by reference, so a choice is written
    // straight into the object passed in. That object must live as long as the dialog, as the two
    // FontSetting members do; a local variable would be left dangling.
    QLineEdit* shown = sample;
    connect(font, &QPushButton::clicked, this, [this, &setting, shown] { ChooseFont(setting, shown); });
    connect(foreground, &QPushButton::clicked, this, [this, &setting, shown] { ChooseColor(setting, shown, false); });
    connect(background, &QPushButton::clicked, this, [this, &setting, shown] { ChooseColor(setting, shown, true); });
    return group;
}

QWidget* TFormSettings::BuildAppearancePage()
{
    QWidget* cueWindow = BuildAppearanceGroup("Cue Window", "ButtonCueWindow", EditSampleCueWindow, cueWindowFont_);
    // The field exists only once BuildAppearanceGroup has returned, so its text is set afterwards.
    // Its font and colours are applied later, by ShowSamples or after a choice.
    EditSampleCueWindow->setText(QString::fromLatin1(kSampleCueWindow));
    QWidget* cuePlayer = BuildAppearanceGroup("Cue Player", "ButtonCuePlayer", EditSampleCuePlayer, cuePlayerFont_);
    EditSampleCuePlayer->setText(QString::fromLatin1(kSampleCuePlayer));
    QWidget* page = Page({cueWindow, cuePlayer});
    page->setObjectName(QStringLiteral("TabSheetAppearance"));
    return page;
}

QWidget* TFormSettings::BuildExtAppPage()
{
    auto* choice = Named(new QGroupBox(QStringLiteral("Please select the application to configure")), "RadioGroupExtApp");
    auto* grid = new QGridLayout(choice);
    // The group draws nothing and only ties the buttons together so that one is checked at a time;
    // the grid places them. Giving it choice as parent ties its lifetime to the box.
    RadioGroupExtApp = new QButtonGroup(choice);
    for (int slot = 0; slot < kExternalApplicationSlots; ++slot) {
        // The ampersand makes the digit a keyboard shortcut for its button.
        auto* item = new QRadioButton(QStringLiteral("&") + QChar::fromLatin1(SlotDigit(slot)));
        // The id is the slot's index in slots_, which SelectedSlot relies on. Without an explicit
        // id the group would assign negative ones, and every button would then lead to slot 0.
        RadioGroupExtApp->addButton(item, slot);
        // Five buttons to a row: slot 7 lands in row 1, column 2, counting from 0.
        grid->addWidget(item, slot / 5, slot % 5);
    }
    // One button is checked from the start, so checkedId() names a real slot even before SetValues
    // runs.
    RadioGroupExtApp->button(0)->setChecked(true);

    auto* details = new QGroupBox(QStringLiteral("Application details"));
    auto* detailGrid = new QGridLayout(details);
    EditExtAppPath = Named(new QLineEdit, "EditExtAppPath");
    EditExtAppArgs = Named(new QLineEdit, "EditExtAppArgs");
    EditExtAppArgs->setToolTip(QStringLiteral("%s = name of audio file"));
    ButtonExtAppBrowse = Named(new QPushButton(QStringLiteral("Browse")), "ButtonExtAppBrowse");
    EditExtAppName = Named(new QLineEdit, "EditExtAppName");
    detailGrid->addWidget(Caption("Path:"), 0, 0);
    detailGrid->addWidget(EditExtAppPath, 0, 1);
    detailGrid->addWidget(ButtonExtAppBrowse, 0, 2);
    detailGrid->addWidget(Caption("Arguments:"), 1, 0);
    detailGrid->addWidget(EditExtAppArgs, 1, 1);
    detailGrid->addWidget(Caption("Name:"), 2, 0);
    detailGrid->addWidget(EditExtAppName, 2, 1);

    // Switching slots needs no save step, since each edit has already been stored in the slot it
    // belongs to. By the time idClicked arrives the new button is checked, so SelectedSlot already
    // returns the slot to load.
    connect(RadioGroupExtApp, &QButtonGroup::idClicked, this, &TFormSettings::LoadExternalApplication);
    // textChanged also fires for text set by the program, which is why the three handlers check
    // loadingSlot_.
    connect(EditExtAppPath, &QLineEdit::textChanged, this, &TFormSettings::EditExtAppPathChange);
    connect(EditExtAppArgs, &QLineEdit::textChanged, this, &TFormSettings::EditExtAppArgsChange);
    connect(EditExtAppName, &QLineEdit::textChanged, this, &TFormSettings::EditExtAppNameChange);
    connect(ButtonExtAppBrowse, &QPushButton::clicked, this, &TFormSettings::ButtonExtAppBrowseClick);
    QWidget* page = Page({choice, details});
    page->setObjectName(QStringLiteral("TabSheetExtApp"));
    return page;
}

}  // namespace ms
