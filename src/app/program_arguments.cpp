/*
 * Prepares the words of another program's command line from text a person typed. Splitting and
 * expansion are separate passes: a file name put in after the split cannot break its argument
 * apart, whatever blanks or quotes it holds.
 */
#include "app/program_arguments.h"

#include "files/text_lines.h"

namespace ms {
namespace {

bool IsWordBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EscapableInDoubleQuotes(char c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

}  // namespace

std::vector<std::string> SplitArgumentTemplate(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // Tells an open word from none even when it has no characters, which is how a pair of quotes
    // yields an empty word.
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsWordBreak(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word.
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
        } else if (c == '\'') {
            const size_t close = text.find('\'', i + 1);
            const size_t end = close == std::string::npos ? text.size() : close;
            word.append(text, i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skips the backslash so that only the escaped character is added; before any
                // other character the backslash is added itself.
                if (text[i] == '\\' && i + 1 < text.size() && EscapableInDoubleQuotes(text[i + 1])) ++i;
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string ExpandFilePlaceholder(const std::string& argument, const std::string& file)
{
    std::string expanded;
    expanded.reserve(argument.size() + file.size());
    for (size_t i = 0; i < argument.size(); ++i) {
        // The zero stands for the end of the text, so a final "%" is copied. "%%s" gives "%s", as
        // the second "%" is already used up.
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
    // Tested for empty again, because a lone quote is gone by now and back() needs a character.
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
