/*
 * Works in two steps: ParseFileDialogFilter cuts a filter string into pairs of description and
 * patterns, and ToQtNameFilters writes each pair in Qt's form, while DefaultSuffixOf reads the
 * patterns of one parsed entry.
 */
#include "ui/dialogs/file_dialog_filter.h"

#include "ui/common/text_codec.h"

namespace ms {
namespace {

// "Rich Text (*.rtf)" -> "Rich Text"; a description without a pattern list
// stays as it is.
QString DescriptionWithoutPatterns(const QString& description)
{
    const QString trimmed = description.trimmed();
    const qsizetype open = trimmed.lastIndexOf(QLatin1Char('('));
    // Only a list closed at the very end is cut off, so "Audio (old) (*.wav)" gives "Audio (old)";
    // a bare "(*.wav)" stays whole, as cutting it would leave no description.
    if (open <= 0 || !trimmed.endsWith(QLatin1Char(')'))) return trimmed;
    return trimmed.left(open).trimmed();
}

QStringList SplitPatterns(const QString& patterns)
{
    QStringList out;
    for (const QString& pattern : patterns.split(QLatin1Char(';'))) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty()) out << trimmed;
    }
    return out;
}

}  // namespace

std::vector<NameFilter> ParseFileDialogFilter(const std::string& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    std::vector<NameFilter> filters;
    // A last part without a partner is dropped: "Text|*.txt|Odd" gives one filter, for "Text".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back({DescriptionWithoutPatterns(parts[i]), SplitPatterns(parts[i + 1])});
    return filters;
}

QString ToQtNameFilter(const NameFilter& filter)
{
    return filter.description + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString ToQtNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const NameFilter& entry : ParseFileDialogFilter(filter)) filters << ToQtNameFilter(entry);
    return filters.join(QStringLiteral(";;"));
}

QString DefaultSuffixOf(const NameFilter& filter, const QString& fallback)
{
    if (filter.patterns.isEmpty()) return fallback;
    const QString& first = filter.patterns.front();
    if (!first.startsWith(QStringLiteral("*."))) return fallback;
    const QString suffix = first.mid(2);
    // "*.wav" gives "wav", but "*.*" leaves "*", which cannot be appended to a name, so the
    // fallback is used.
    const bool plain = !suffix.isEmpty() && !suffix.contains(QLatin1Char('*')) && !suffix.contains(QLatin1Char('?')) &&
                       !suffix.contains(QLatin1Char('['));
    return plain ? suffix : fallback;
}

}  // namespace ms
