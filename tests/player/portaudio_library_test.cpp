// PortAudio is opened on first use; a library that cannot be opened or lacks
// an entry says so in the program's own words and leaves nothing half-found.
#include <gtest/gtest.h>

#include <string>

#include "player/portaudio_library.h"

namespace ms {
namespace {

// Needs PortAudio installed on the machine. A successful open leaves the error text empty and
// fills every function pointer of the struct.
TEST(PortAudioLibrary, OpensTheInstalledLibraryWithEveryEntry)
{
    PortAudioLibrary library;
    std::string error;
    ASSERT_TRUE(OpenPortAudioLibrary(kPortAudioLibraryName, library, error)) << error;
    EXPECT_EQ(error, "");
    // The entries have different signatures, so they are cast to one pointer type to be checked in
    // a single loop.
    const void* entries[] = {
        reinterpret_cast<const void*>(library.Initialize),       reinterpret_cast<const void*>(library.Terminate),
        reinterpret_cast<const void*>(library.GetErrorText),     reinterpret_cast<const void*>(library.GetDeviceCount),
        reinterpret_cast<const void*>(library.GetDeviceInfo),    reinterpret_cast<const void*>(library.GetDefaultOutputDevice),
        reinterpret_cast<const void*>(library.IsFormatSupported), reinterpret_cast<const void*>(library.OpenStream),
        reinterpret_cast<const void*>(library.StartStream),      reinterpret_cast<const void*>(library.AbortStream),
        reinterpret_cast<const void*>(library.CloseStream),
    };
    for (const void* entry : entries) EXPECT_NE(entry, nullptr);
    // The entries are PortAudio's: its own text for one of its codes.
    EXPECT_STREQ(library.GetErrorText(paInvalidDevice), "Invalid device");
}

// Covers two different failures: a file the loader cannot find, and a real library that loads but
// lacks the first function looked up.
TEST(PortAudioLibrary, RefusesWhatIsNotPortAudioAndSaysWhy)
{
    struct Case {
        const char* fileName;
        std::string errorStart;
    };
    const Case cases[] = {
        {"libportaudio-missing.so.2", "The sound library 'libportaudio-missing.so.2' could not be loaded: "},
        {"libm.so.6", "The sound library 'libm.so.6' has no function Pa_Initialize."},
    };
    for (const Case& c : cases) {
        PortAudioLibrary library;
        std::string error;
        EXPECT_FALSE(OpenPortAudioLibrary(c.fileName, library, error)) << c.fileName;
        // Only the beginning is compared, because the system loader's own wording follows the
        // colon in the first case.
        EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << error;
        // After a failure the struct must still be empty, so a caller cannot mistake it for an
        // opened library.
        EXPECT_EQ(library.Initialize, nullptr) << c.fileName;
        EXPECT_EQ(library.Terminate, nullptr) << c.fileName;
    }
}

// Both calls must return the same pointer, which shows that the second reuses the library opened
// by the first. On failure the pointer is null and the text gives the reason.
TEST(PortAudioLibrary, TheProgramsCopyIsOpenedOnceAndShared)
{
    std::string first;
    std::string second;
    const PortAudioLibrary* a = SharedPortAudioLibrary(first);
    const PortAudioLibrary* b = SharedPortAudioLibrary(second);
    ASSERT_NE(a, nullptr) << first;
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, "");
}

}  // namespace
}  // namespace ms
