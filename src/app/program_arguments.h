#pragma once
// The text of another program's command line: the program path as the
// person typed it and the file placeholder inside each argument.

#include <string>

namespace ms {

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
