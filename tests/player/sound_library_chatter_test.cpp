// What the sound libraries print while devices are probed stays off the
// terminal, unless the person asks to see it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "player/sound_library_chatter.h"
#include "temp_folder.h"

namespace ms {
namespace {

// Sends the standard error stream into `path` for the life of the object.
class StderrIntoFile {
public:
    explicit StderrIntoFile(const std::string& path)
    {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StderrIntoFile()
    {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

void Say(const char* text)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::char_traits<char>::length(text));
}

TEST(SoundLibraryChatterGuard, KeepsProbingOffTheTerminalUnlessDebuggingAudio)
{
    struct Case {
        const char* debug;  // MARKSMITH_DEBUG_AUDIO, nullptr: not set
        std::string seen;
    };
    test::TempFolder folder;
    for (const Case& c : {Case{nullptr, "before after "}, Case{"", "before after "},
                          Case{"1", "before ALSA lib: cannot find card after "}}) {
        if (c.debug)
            ::setenv("MARKSMITH_DEBUG_AUDIO", c.debug, 1);
        else
            ::unsetenv("MARKSMITH_DEBUG_AUDIO");
        const std::string path = folder.File("stderr.txt");
        {
            StderrIntoFile capture(path);
            Say("before ");
            {
                SoundLibraryChatterGuard quiet;
                Say("ALSA lib: cannot find card ");
            }
            Say("after ");
        }
        EXPECT_EQ(test::ReadFileBytes(path), c.seen) << (c.debug ? c.debug : "not set");
    }
    ::unsetenv("MARKSMITH_DEBUG_AUDIO");
}

}  // namespace
}  // namespace ms
