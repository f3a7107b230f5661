/*
 * Edits the command line of a burning program as two texts, the program path and its argument
 * template. A caller fills the fields with SetValues, runs the dialog and reads them back with
 * Values. Values returns the current texts however the dialog was closed, so the caller has to
 * look at the dialog's result as well. OK is enabled only while the path is not empty.
 */
#include "ui/dialogs/burn_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/program_arguments.h"
#include "ui/dialogs/dialog_centre.h"
#include "ui/dialogs/program_file_dialog.h"
#include "ui/common/text_codec.h"
#include "ui/window/widget_names.h"

namespace ms {

TFormBurn::TFormBurn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBurn"));
    setWindowTitle(QStringLiteral("Burn CD"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EditPath = Named(new QLineEdit, "EditPath");
    EditPath->setMinimumWidth(320);
    ButtonBrowse = Named(new QPushButton(QStringLiteral("Browse")), "ButtonBrowse");
    EditArguments = Named(new QLineEdit, "EditArguments");
    Default = Named(new QPushButton(QStringLiteral("Default")), "Default");
    ButtonOK = Named(new QPushButton(QStringLiteral("&OK")), "ButtonOK");
    ButtonOK->setDefault(true);
    ButtonCancel = Named(new QPushButton(QStringLiteral("&Cancel")), "ButtonCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(Caption("Path to burning software:"), 0, 0, 1, 2);
    grid->addWidget(EditPath, 1, 0);
    grid->addWidget(ButtonBrowse, 1, 1);
    grid->addWidget(Caption("Program arguments:"), 2, 0, 1, 2);
    grid->addWidget(EditArguments, 3, 0);
    grid->addWidget(Default, 3, 1);
    grid->addWidget(Caption("%s = Name of Cue Sheet file"), 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(EditPath, &QLineEdit::textChanged, this, &TFormBurn::EditPathChange);
    connect(Default, &QPushButton::clicked, this, &TFormBurn::DefaultClick);
    connect(ButtonBrowse, &QPushButton::clicked, this, &TFormBurn::ButtonBrowseClick);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A field that starts empty has sent no change signal, so OK is disabled by this direct call.
    EditPathChange();
}

void TFormBurn::SetValues(const BurnValues& values)
{
    EditPath->setText(ToQString(values.ApplPath));
    EditArguments->setText(ToQString(values.ApplArguments));
    EditPathChange();
}

BurnValues TFormBurn::Values() const
{
    return {FromQString(EditPath->text()), FromQString(EditArguments->text())};
}

void TFormBurn::EditPathChange()
{
    ButtonOK->setEnabled(!EditPath->text().isEmpty());
}

void TFormBurn::DefaultClick()
{
    // Replaces the whole argument text, whatever was typed before.
    EditArguments->setText(QString::fromLatin1(kQuotedFilePlaceholder));
}

void TFormBurn::ButtonBrowseClick()
{
    // The field may hold a quoted path, as the last line here writes it; the file dialog is given
    // the path without quotes.
    const QString proposed = ToQString(UnquotedProgramPath(FromQString(EditPath->text())));
    const auto chosen = ChooseProgramFile(this, "OpenDialogExe", QStringLiteral("Select executable file of burning software..."), proposed);
    // The quotes keep a path with spaces together: C:\My Tools\burn.exe is entered as "C:\My
    // Tools\burn.exe". Without a choice the field stays as it was. Setting the text also runs
    // EditPathChange.
    if (chosen) EditPath->setText(QLatin1Char('"') + *chosen + QLatin1Char('"'));
}

void TFormBurn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Settles the state of OK before the focus is set below, because a disabled button takes no
    // focus.
    EditPathChange();
    CentreOverParent(*this);
    ButtonOK->setFocus();
}

}  // namespace ms
