#pragma once
// The text of another program's command line: the program path as the
// person typed it and the file placeholder inside each argument.

#include <string>
#include <vector>

namespace ms {

// Splits an argument template into words as a POSIX shell splits a command
// line, and does nothing else a shell does (no variables, no commands, no
// patterns): blanks separate words; single quotes keep everything up to the
// next single quote; double quotes keep everything up to the next double
// quote, where a backslash escapes only '"', '\\', '$' and '`'; outside
// quotes a backslash keeps the next character. A quote left open runs to the
// end of the text. "" and '' make an empty word.
std::vector<std::string> SplitArgumentTemplate(const std::string& argumentTemplate);

// "%s" in a template argument stands for the file handed to the program.
inline constexpr const char* kQuotedFilePlaceholder = "\"%s\"";

// One left-to-right pass: every "%s" becomes `file`, "%%" becomes "%", any
// other "%" is copied. Nothing inserted is looked at again, so a file name
// holding "%s" or "%%" arrives unchanged.
std::string ExpandFilePlaceholder(const std::string& argument, const std::string& file);

// The program path without the double quotes that may enclose it: a leading
// quote goes, then a trailing one. Blanks around the path go first.
std::string UnquotedProgramPath(const std::string& path);

// The status line's note that `program` (as configured) could not be started.
std::string ProgramNotStartedStatus(const std::string& program, const std::string& reason);

}  // namespace ms
