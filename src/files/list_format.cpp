/*
 * Ties each list format to its option name and file ending, and finds the format from a file's
 * name. The name table also drives that recognition, so a name added there becomes a known
 * extension too. The remaining functions gather the distinct paths a list names and word the
 * message for several.
 */
#include "files/list_format.h"

#include <algorithm>
#include <cctype>

#include "files/path_text.h"

namespace ms {

const std::map<std::string, ListFormat>& ListFormatNames()
{
    static const std::map<std::string, ListFormat> names{
        {"clt", ListFormat::Clt},   {"cue", ListFormat::Cue},       {"json", ListFormat::Json},
        {"csv", ListFormat::Csv},   {"labels", ListFormat::Labels}, {"chapters", ListFormat::Chapters}};
    return names;
}

std::string ListFormatExtension(ListFormat format)
{
    switch (format) {
    case ListFormat::Clt: return ".clt";
    case ListFormat::Cue: return ".cue";
    case ListFormat::Json: return ".json";
    case ListFormat::Csv: return ".csv";
    case ListFormat::Labels: return ".labels.txt";
    case ListFormat::Chapters: return ".chapters.txt";
    }
    return {};
}

std::optional<ListFormat> ListFormatOfPath(const std::string& path)
{
    std::string extension = ExtensionOf(path);
    // tolower is undefined for negative values other than EOF, hence the unsigned parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the part from the last dot arrives here, so "a.labels.txt" is seen as ".txt", which the
    // table would not match.
    if (extension == ".txt") return ListFormat::Labels;
    if (extension == ".jsonl") return ListFormat::Json;
    for (const auto& [name, format] : ListFormatNames())
        if (extension == "." + name) return format;
    return std::nullopt;
}

void NoteListedPath(const std::string& path, std::vector<std::string>& paths)
{
    // Compared byte for byte, so two spellings of one path count as two files.
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

std::string SeveralFilesText(const std::vector<std::string>& paths)
{
    std::string names;
    for (const std::string& path : paths) names += (names.empty() ? "'" : ", '") + path + "'";
    return "the list holds the cues of " + std::to_string(paths.size()) + " files (" + names + ")";
}

}  // namespace ms
