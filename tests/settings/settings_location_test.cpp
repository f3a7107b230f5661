/*
 * Checks which path SettingsFilePath picks for marksmith.ini: beside the executable if that folder
 * is writable, else in a per-user config folder, else beside the executable after all. Real
 * temporary folders and changed environment variables steer the choice.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/settings_location.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::TempFolder;
using test::WriteFileBytes;

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
public:
    // An empty optional unsets the variable. The name pointer is kept without a copy, so it must
    // outlive the object; the tests pass string literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        // The old value is copied into a string because a later setenv or unsetenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsLocation, BesideAWritableExecutable)
{
    TempFolder folder;
    EXPECT_EQ(SettingsFilePath(folder.path()), folder.path() + "/marksmith.ini");
    EXPECT_EQ(SettingsFilePath(folder.path() + "/"), folder.path() + "/marksmith.ini");
}

TEST(SettingsLocation, InTheConfigFolderWhereTheExecutableFolderCannotBeWritten)
{
    TempFolder folder;
    // A regular file used as a folder refuses new files even for root, which permission bits would
    // not ensure.
    const std::string notAFolder = folder.File("plain-file");
    WriteFileBytes(notAFolder, "x");
    const std::string missing = folder.File("gone");
    const std::string xdg = folder.File("xdg");
    const std::string home = folder.File("home");

    struct Case {
        const char* name;
        std::optional<std::string> xdgValue;
        std::string expectedFolder;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME set", xdg, xdg + "/marksmith"},
        {"XDG_CONFIG_HOME unset", std::nullopt, home + "/.config/marksmith"},
        {"XDG_CONFIG_HOME relative", std::string("relative/config"), home + "/.config/marksmith"},
    };
    for (const auto& c : cases) {
        ScopedEnv setXdg("XDG_CONFIG_HOME", c.xdgValue);
        ScopedEnv setHome("HOME", home);
        for (const std::string& executableFolder : {notAFolder, missing}) {
            EXPECT_EQ(SettingsFilePath(executableFolder), c.expectedFolder + "/marksmith.ini") << c.name;
            // Asking for the path also creates the config folder, parents included.
            EXPECT_TRUE(std::filesystem::is_directory(c.expectedFolder)) << c.name;
        }
    }
}

TEST(SettingsLocation, BesideTheExecutableWhenNoConfigFolderIsUsable)
{
    TempFolder folder;
    const std::string missing = folder.File("gone");
    ScopedEnv setXdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv setHome("HOME", std::nullopt);
    // With neither variable set there is nowhere else to go, so the unusable folder is still
    // returned.
    EXPECT_EQ(SettingsFilePath(missing), missing + "/marksmith.ini");
}

}  // namespace
}  // namespace ms
