#include "ui/file_dialog_filter.h"

#include <QStringList>

#include "ui/text_codec.h"

namespace ms {

QString ToQtNameFilters(const std::string& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description already names the patterns; Qt wants them in
        // parentheses at the end, so keep the description as it is.
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace ms
