/*
 * Turns a command-line level such as "-50dB" into a number by cutting off the unit, if there is
 * one, and parsing the rest as seconds text, then refusing what is above zero or not finite.
 */
#include "cli/level_argument.h"

#include <cctype>
#include <cmath>

#include "files/seconds_text.h"

namespace ms::cli {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // Text no longer than the suffix is no match, so a bare "db" is kept whole instead of becoming
    // empty.
    if (text.size() <= suffix.size()) return false;
    const std::string_view end = text.substr(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != suffix[i]) return false;
    return true;
}

std::string_view WithoutUnit(std::string_view text)
{
    // Units must be in lower case here, because the comparison lowers only the text.
    for (std::string_view unit : {"dbfs", "db"})
        if (EndsWithIgnoringCase(text, unit)) return text.substr(0, text.size() - unit.size());
    return text;
}

}  // namespace

std::optional<double> ParseLevelArgument(std::string_view text)
{
    const auto level = ParseSecondsText(WithoutUnit(text));
    if (!level || !std::isfinite(static_cast<double>(*level)) || *level > 0) return std::nullopt;
    return static_cast<double>(*level);
}

}  // namespace ms::cli
