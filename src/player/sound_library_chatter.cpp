/*
 * Points the standard error descriptor at /dev/null for a guard's lifetime and puts it back
 * afterwards; savedStderr_ staying at -1 marks a guard that changed nothing.
 */
#include "player/sound_library_chatter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace ms {
namespace {

bool ChatterWanted()
{
    const char* debug = std::getenv("MARKSMITH_DEBUG_AUDIO");
    return debug != nullptr && *debug != '\0';
}

}  // namespace

SoundLibraryChatterGuard::SoundLibraryChatterGuard()
{
    if (ChatterWanted()) return;
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    // Text still buffered in stderr belongs to the real stream, so it is flushed before the
    // descriptor changes underneath it.
    std::fflush(stderr);
    savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderr_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(savedStderr_);
        savedStderr_ = -1;
    }
    ::close(nowhere);
}

SoundLibraryChatterGuard::~SoundLibraryChatterGuard()
{
    if (savedStderr_ < 0) return;
    std::fflush(stderr);
    ::dup2(savedStderr_, STDERR_FILENO);
    ::close(savedStderr_);
}

}  // namespace ms
