/*
 * Asks for one line of text in a small window of fixed size. A caller puts a starting text in with
 * SetPrefix, runs the dialog and reads Prefix afterwards. OK and Cancel differ only in the
 * dialog's result, so the caller has to look at that result before using the text.
 */
#include "ui/dialogs/prefix_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/dialogs/dialog_centre.h"
#include "ui/common/font_scale.h"

namespace ms {
namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ScaledRect({16, top, 177, 17}, parent->font()));
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Before scaling, the two buttons span 24 to 99 and 110 to 185, which leaves 11 units between
    // them.
    button->setGeometry(ScaledRect({left, 116, 75, 25}, parent->font()));
    return button;
}

}  // namespace

// CustomizeWindowHint with only a title asked for leaves out the close box; Escape still rejects.
TFormPrefix::TFormPrefix(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormPrefix"));
    setWindowTitle(QStringLiteral("MarkerSmith"));
    // Laid out by hand as designed, every place grown with the font.
    setFixedSize(ScaledSize({209, 153}, font()));

    // Created before the labels and the field, because later siblings are drawn over earlier ones.
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(ScaledRect({8, 8, 193, 97}, font()));
    AddLabel(this, "Label1", QStringLiteral("Please enter a prefix"), 20);
    AddLabel(this, "Label3", QStringLiteral("(e.g. the initials of your name):"), 40);
    EditPrefix = new QLineEdit(this);
    EditPrefix->setObjectName(QStringLiteral("EditPrefix"));
    EditPrefix->setGeometry(ScaledRect({16, 68, 177, 23}, font()));

    QPushButton* ok = AddButton(this, "ButtonOK", QStringLiteral("&OK"), 24);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = AddButton(this, "ButtonCancel", QStringLiteral("&Cancel"), 110);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPrefix::SetPrefix(const QString& prefix)
{
    EditPrefix->setText(prefix);
}

// Cancelling does not restore the text given to SetPrefix.
QString TFormPrefix::Prefix() const
{
    return EditPrefix->text();
}

void TFormPrefix::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOverParent(*this);
    EditPrefix->setFocus();
}

}  // namespace ms
