#include "core/cue_label_template.h"

#include <algorithm>
#include <string>

#include "core/text_util.h"

namespace ms {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads digits from `pos` on, saturating at the largest field width.
int ReadFieldSize(std::string_view text, size_t& pos)
{
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = std::min(value * 10 + (text[pos] - '0'), kMaxLabelFieldWidth);
        ++pos;
    }
    return value;
}

// The printf conversion for the "%...d" starting at `percent`, with `end`
// set behind its "d"; empty when the sequence is no such conversion.
std::string IntConversionAt(std::string_view text, size_t percent, size_t& end)
{
    size_t pos = percent + 1;
    std::string conversion = "%";
    while (pos < text.size() && std::string_view("-+ 0#").find(text[pos]) != std::string_view::npos) {
        // "#" has no meaning for integers and is left out of the printf call.
        if (text[pos] != '#') conversion += text[pos];
        ++pos;
    }
    if (pos < text.size() && IsDigit(text[pos])) conversion += std::to_string(ReadFieldSize(text, pos));
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        conversion += "." + std::to_string(ReadFieldSize(text, pos));
    }
    if (pos >= text.size() || text[pos] != 'd') return {};
    end = pos + 1;
    return conversion + "lld";
}

}  // namespace

std::string ExpandLabelTemplate(std::string_view labelTemplate, int64_t number)
{
    std::string label;
    size_t pos = 0;
    while (pos < labelTemplate.size()) {
        const size_t percent = labelTemplate.find('%', pos);
        label.append(labelTemplate.substr(pos, percent - pos));
        if (percent == std::string_view::npos) break;
        if (percent + 1 < labelTemplate.size() && labelTemplate[percent + 1] == '%') {
            label += '%';
            pos = percent + 2;
            continue;
        }
        size_t end = 0;
        const std::string conversion = IntConversionAt(labelTemplate, percent, end);
        if (conversion.empty()) {
            label += '%';
            pos = percent + 1;
            continue;
        }
        label += StrPrintf(conversion.c_str(), static_cast<long long>(number));
        pos = end;
    }
    return label;
}

}  // namespace ms
