#pragma once
// A text field whose value cannot be taken shows it at once: its background turns light red
// until the value is one the field accepts again.

class QLineEdit;

namespace ms {

void MarkFieldInvalid(QLineEdit& field, bool invalid);
bool FieldMarkedInvalid(const QLineEdit& field);

}  // namespace ms
