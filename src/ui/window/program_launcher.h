#pragma once
// Starting another program on a file without a shell: the argument template
// is split into words first, as a shell splits them (double and single
// quotes group, a backslash escapes; nothing else of a shell), and only then does "%s" in each word become the file's path. So
// whatever the path holds (blanks, quotes, ";", "$(...)", backticks) it
// reaches the program as part of one argument and is never interpreted.

#include <QStringList>
#include <optional>
#include <string>

namespace ms {

// The program's arguments for `file`.
QStringList ProgramArguments(const std::string& argumentTemplate, const std::string& file);

// Starts `program` (its enclosing double quotes removed) detached, without
// waiting for it. Nothing when it started, else why it did not.
std::optional<std::string> StartDetachedProgram(const std::string& program, const std::string& argumentTemplate,
                                                const std::string& file);

}  // namespace ms
