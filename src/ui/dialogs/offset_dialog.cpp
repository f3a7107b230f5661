/*
 * Asks for an offset text and its unit and carries both in and out as OffsetValues. The unit lives
 * in the button group, where the ids kSecondsItem and kSamplesItem connect the radio buttons with
 * OffsetUnit in SetValues and Values.
 */
#include "ui/dialogs/offset_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_centre.h"
#include "ui/common/text_codec.h"

namespace ms {
namespace {

// Ids in the button group. SetValues calls button() with them and uses the result at once, so each
// must belong to a button added in the constructor.
constexpr int kSecondsItem = 0;
constexpr int kSamplesItem = 1;

QPushButton* AddButton(QBoxLayout* row, const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

}  // namespace

TFormOffset::TFormOffset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOffset"));
    setWindowTitle(QStringLiteral("Add offset to Cue markers"));
    auto* layout = new QVBoxLayout(this);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(new QLabel(QStringLiteral("Offset:")));
    EditOffset = new QLineEdit;
    EditOffset->setObjectName(QStringLiteral("EditOffset"));
    offsetRow->addWidget(EditOffset);
    layout->addLayout(offsetRow);

    RadioGroupOffset = new QGroupBox;
    RadioGroupOffset->setObjectName(QStringLiteral("RadioGroupOffset"));
    auto* items = new QVBoxLayout(RadioGroupOffset);
    // The group keeps ids and exclusivity only. It neither places nor owns the radio buttons, so
    // they also go into the layout of the group box, which becomes their parent.
    offsetUnits_ = new QButtonGroup(this);
    offsetUnits_->addButton(new QRadioButton(QStringLiteral("seconds")), kSecondsItem);
    offsetUnits_->addButton(new QRadioButton(QStringLiteral("samples")), kSamplesItem);
    for (QAbstractButton* item : offsetUnits_->buttons()) items->addWidget(item);
    layout->addWidget(RadioGroupOffset);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = AddButton(buttons, "ButtonOK", QStringLiteral("&OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(buttons, "ButtonCancel", QStringLiteral("&Cancel")), &QPushButton::clicked, this,
            &QDialog::reject);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Checks a unit from the start, so the dialog never opens with neither button chosen.
    SetValues(OffsetValues{});
}

void TFormOffset::SetValues(const OffsetValues& values)
{
    EditOffset->setText(ToQString(values.Offset));
    offsetUnits_->button(values.Unit == OffsetUnit::Samples ? kSamplesItem : kSecondsItem)->setChecked(true);
}

OffsetValues TFormOffset::Values() const
{
    // The text goes out as typed, without a check. Any id other than kSamplesItem, even the -1 of
    // an empty selection, reads as seconds.
    return {FromQString(EditOffset->text()),
            offsetUnits_->checkedId() == kSamplesItem ? OffsetUnit::Samples : OffsetUnit::Seconds};
}

void TFormOffset::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOverParent(*this);
    EditOffset->setFocus();
}

}  // namespace ms
