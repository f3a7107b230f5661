/*
 * Decides whether planned writes may go ahead, before any of them happens. A command hands its
 * whole plan to RefuseRepeatedOutput, which compares files rather than spellings, so two names of
 * one file collide. An export asks ExportReplacementRefusal about its path instead, and that looks
 * into an existing file through HoldsRiffWave before it considers `force`. Nothing here writes or
 * creates a file.
 */
#include "cli/output_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace ms::cli {
namespace {

// One key for every name of one file: its device and inode while it exists, else its path with
// links and "." and ".." resolved.
std::string FileIdentity(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return "inode " + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    std::error_code error;
    // An output often does not exist yet, and weakly_canonical accepts that: "out/./a.wav" and
    // "out/a.wav" give one key. If resolving fails, the path as typed is the key.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    return "path " + (error ? path : resolved.string());
}

}  // namespace

bool HoldsRiffWave(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    // A file shorter than 12 bytes fails this read and counts as no WAV file.
    if (!in.read(head, sizeof head)) return false;
    const std::string id(head, 4), form(head + 8, 4);
    return (id == "RIFF" || id == "RF64" || id == "BW64" || id == "RIFX") && form == "WAVE";
}

std::vector<PlannedOutput> InPlaceOutputs(const std::vector<std::string>& files)
{
    std::vector<PlannedOutput> outputs;
    for (const std::string& file : files) outputs.push_back({file, file});
    return outputs;
}

bool RefuseRepeatedOutput(CliContext& context, const std::vector<PlannedOutput>& outputs)
{
    std::map<std::string, const PlannedOutput*> written;
    for (const PlannedOutput& output : outputs) {
        // emplace keeps an entry that is already there, so `earlier` is the first output with this
        // key and the message can name both inputs.
        const auto [earlier, isNew] = written.emplace(FileIdentity(output.Path), &output);
        if (isNew) continue;
        context.ui.ReportError("'" + earlier->second->Path + "' would be written twice, for '" +
                               earlier->second->Input + "' and for '" + output.Input + "'; nothing was written");
        return true;
    }
    return false;
}

std::string ExportReplacementRefusal(const std::string& path, bool force)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    // Tested before `force`, so that --force cannot get past it.
    if (HoldsRiffWave(path))
        return "'" + path + "' holds RIFF/WAVE audio, which an export never replaces, not even with --force; nothing "
               "was written";
    if (!force) return "'" + path + "' already exists; nothing was written (--force replaces it)";
    return {};
}

}  // namespace ms::cli
