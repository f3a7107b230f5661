#pragma once
// Where the settings file lives: beside the executable, as the program has
// always kept it, unless that folder cannot be written (an installed copy
// under /usr); then in the user's configuration folder.

#include <string>

namespace ms {

// `executableFolder` is the folder of the running program. Where it cannot
// be written, the file is $XDG_CONFIG_HOME/marksmith/marksmith.ini (or
// ~/.config/marksmith/marksmith.ini when that variable is unset or not an
// absolute path); that folder is created when missing. If there is no usable
// configuration folder either, the path beside the executable is returned,
// so the settings still load and a save reports why it failed.
std::string SettingsFilePath(const std::string& executableFolder);

}  // namespace ms
