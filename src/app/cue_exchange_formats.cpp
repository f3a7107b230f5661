/*
 * Ties the file dialogs' filters to list formats in both directions. kFormats is the one source:
 * ExchangeFilter builds the dialog's filter text from it, and ExchangeFormatOf uses the same order
 * to turn the chosen filter's index back into a format.
 */
#include "app/cue_exchange_formats.h"

#include <array>

namespace ms {
namespace {

struct ExchangeFormat {
    const char* name;
    const char* pattern;
    ListFormat format;
};

constexpr std::array kFormats{
    ExchangeFormat{"Cue List files", "*.clt", ListFormat::Clt},
    ExchangeFormat{"Cue Sheets", "*.cue", ListFormat::Cue},
    ExchangeFormat{"Audacity label tracks", "*.txt", ListFormat::Labels},
    ExchangeFormat{"CSV", "*.csv", ListFormat::Csv},
    ExchangeFormat{"JSON", "*.json", ListFormat::Json},
    ExchangeFormat{"ffmetadata chapters", "*.txt", ListFormat::Chapters},
};

// The formats in the order the dialog lists them, one filter each; an import dialog opens with
// a filter for all of them, which names no single format.
std::optional<ListFormat> FormatOfFilter(int index, ExchangeDirection direction)
{
    // Import counts from 1 because its filter 0 covers all formats, so index 2 is Cue there but
    // Labels on export. "All files" lies past the table and yields nothing.
    int position = direction == ExchangeDirection::Import ? 1 : 0;
    for (const ExchangeFormat& format : kFormats)
        if (position++ == index) return format.format;
    return std::nullopt;
}

}  // namespace

std::string ExchangeFilter(ExchangeDirection direction)
{
    std::string filter;
    if (direction == ExchangeDirection::Import) {
        std::string all;
        // A pattern already in the list is skipped, so "*.txt", which two formats share, appears
        // once.
        for (const ExchangeFormat& format : kFormats)
            if (all.find(format.pattern) == std::string::npos)
                all += (all.empty() ? "" : ";") + std::string(format.pattern);
        filter = "All cue lists (" + all + ")|" + all + "|";
    }
    for (const ExchangeFormat& format : kFormats)
        filter += std::string(format.name) + " (" + format.pattern + ")|" + format.pattern + "|";
    return filter + "All files (*.*)|*.*";
}

std::optional<ListFormat> ExchangeFormatOf(const FileChoice& choice, ExchangeDirection direction)
{
    std::optional<ListFormat> format = ListFormatOfPath(choice.path);
    const std::optional<ListFormat> filtered = FormatOfFilter(choice.filterIndex, direction);
    // A recognised extension outranks the filter, except that Labels gives way when the Chapters
    // filter was chosen.
    if (!format || (format == ListFormat::Labels && filtered == ListFormat::Chapters)) format = filtered;
    return format;
}

}  // namespace ms
