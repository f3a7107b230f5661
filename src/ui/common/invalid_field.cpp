/*
 * Turns a text field's background light red while its value is refused, keeping that state in a
 * dynamic property that reads as false until first set.
 */
#include "ui/common/invalid_field.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace ms {
namespace {

const QColor kInvalidFieldColor(0xff, 0xb4, 0xb4);
constexpr const char* kInvalidProperty = "invalidValue";

}  // namespace

void MarkFieldInvalid(QLineEdit& field, bool invalid)
{
    if (FieldMarkedInvalid(field) == invalid) return;
    field.setProperty(kInvalidProperty, invalid);
    QPalette palette = field.palette();
    // An accepted field returns to the application's base colour, not to one set on it earlier.
    palette.setColor(QPalette::Base, invalid ? kInvalidFieldColor : QApplication::palette().color(QPalette::Base));
    field.setPalette(palette);
}

bool FieldMarkedInvalid(const QLineEdit& field)
{
    return field.property(kInvalidProperty).toBool();
}

}  // namespace ms
