#pragma once
// Turns the program's "Text|pattern;pattern|Text|pattern" filters into Qt's
// ";;"-separated name filters, and tells which extension a chosen filter
// stands for.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace ms {

struct NameFilter {
    QString description;  // without a pattern list of its own
    QStringList patterns;
};

// Patterns are split at ';' with the blanks around them dropped. Qt takes
// the patterns from the parentheses at the end of each entry and splits
// them at blanks only, so the entry's own "(*.wav; *.wv)" is replaced by
// the patterns as Qt needs them.
std::vector<NameFilter> ParseFileDialogFilter(const std::string& filter);
QString ToQtNameFilters(const std::string& filter);
QString ToQtNameFilter(const NameFilter& filter);

// The extension (without dot) a name typed without one gets when `filter`
// is chosen: its first pattern's, when that is a plain "*.ext"; otherwise
// `fallback`.
QString DefaultSuffixOf(const NameFilter& filter, const QString& fallback);

}  // namespace ms
