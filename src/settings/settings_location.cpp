/*
 * Picks the settings path by testing folders in order of preference and falling back to the path
 * beside the executable. Choosing the path can create the folder in the user's configuration area.
 */
#include "settings/settings_location.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "settings/settings_store.h"

namespace ms {
namespace {

bool IsWritableFolder(const std::string& folder)
{
    std::error_code error;
    // Creating a file in a folder needs search permission as well as write permission.
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The user's configuration folder; empty when neither variable helps.
std::string UserConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config";
    return {};
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder gives a bare name, which is relative to the current directory; the
    // writability test uses "." for the same case.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string SettingsFilePath(const std::string& executableFolder)
{
    const std::string besideExecutable = JoinPath(executableFolder, kSettingsFileName);
    if (IsWritableFolder(executableFolder.empty() ? "." : executableFolder)) return besideExecutable;

    const std::string configFolder = UserConfigFolder();
    if (configFolder.empty()) return besideExecutable;
    const std::string ownFolder = JoinPath(configFolder, "marksmith");
    std::error_code error;
    std::filesystem::create_directories(ownFolder, error);
    // This test alone decides, so the error from creating the folder needs no check.
    if (!IsWritableFolder(ownFolder)) return besideExecutable;
    return JoinPath(ownFolder, kSettingsFileName);
}

}  // namespace ms
