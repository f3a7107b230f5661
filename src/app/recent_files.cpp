/*
 * Keeps a list of paths without repeats, newest first and no longer than kRecentFilesMax.
 */
#include "app/recent_files.h"

#include <algorithm>

#include "settings/settings.h"

namespace ms {

void AddRecentFile(std::vector<std::string>& files, const std::string& path)
{
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentFilesMax) files.resize(kRecentFilesMax);
}

}  // namespace ms
