#include "app/program_arguments.h"

#include "files/text_lines.h"

namespace ms {

std::string ExpandFilePlaceholder(const std::string& argument, const std::string& file)
{
    std::string expanded;
    expanded.reserve(argument.size() + file.size());
    for (size_t i = 0; i < argument.size(); ++i) {
        const char next = i + 1 < argument.size() ? argument[i + 1] : '\0';
        if (argument[i] == '%' && next == 's') {
            expanded += file;
            ++i;
        } else if (argument[i] == '%' && next == '%') {
            expanded += '%';
            ++i;
        } else {
            expanded += argument[i];
        }
    }
    return expanded;
}

std::string UnquotedProgramPath(const std::string& path)
{
    std::string unquoted(TrimBlanks(path));
    if (!unquoted.empty() && unquoted.front() == '"') unquoted.erase(0, 1);
    if (!unquoted.empty() && unquoted.back() == '"') unquoted.pop_back();
    return unquoted;
}

std::string ProgramNotStartedStatus(const std::string& program, const std::string& reason)
{
    std::string status = "Could not start '" + program + "'";
    if (!reason.empty()) status += ": " + reason;
    return status;
}

}  // namespace ms
