#pragma once
// Turns the program's "Text|pattern|Text|pattern" filters into Qt's
// ";;"-separated name filters.

#include <QString>
#include <string>

namespace ms {

QString ToQtNameFilters(const std::string& filter);

}  // namespace ms
