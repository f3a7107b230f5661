#pragma once
// The one pair of conversions between the program's byte strings (the
// locale's 8-bit encoding) and Qt's strings.

#include <QString>
#include <string>

namespace ms {

QString ToQString(const std::string& bytes);
std::string FromQString(const QString& text);

}  // namespace ms
