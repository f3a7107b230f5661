#pragma once
// The one pair of conversions between the program's byte strings and Qt's strings: bytes are
// decoded by the rule of core/text_decoding.h (UTF-8 when valid, else Windows-1252); what the
// person types comes back as UTF-8, which the app layer stores in the list's code page.

#include <QString>
#include <string>

namespace ms {

QString ToQString(const std::string& bytes);
std::string FromQString(const QString& text);

}  // namespace ms
