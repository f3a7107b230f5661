#include "core/text_util.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace ms {

std::string StrPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        out.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(needed));
    }
    va_end(args);
    return out;
}

std::string DecimalText(long double value, char decimalSeparator)
{
    // to_chars, unlike printf, ignores the process locale the toolkit sets.
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, printed.ptr);
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return text;
}

std::string FileNameOnly(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// memchr skips a whole vector of bytes at a time; counting byte by byte
// costs as much as a tenth of the rendering of a long list.
int64_t CountLineFeeds(std::string_view text)
{
    int64_t count = 0;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
         ++count)
        at = static_cast<const char*>(found) + 1;
    return count;
}

}  // namespace ms
