#pragma once
// The sound libraries under PortAudio (ALSA, JACK) print their device
// probing straight to the standard error stream: dozens of lines that say
// nothing to a person and bury the program's own output. While a guard
// lives, that stream goes to /dev/null, unless MARKSMITH_DEBUG_AUDIO is set
// (to anything but empty) for looking into a sound problem.
//
// The standard error stream is the process's: whatever another thread
// writes there meanwhile is lost too. Guards are held only around the calls
// into PortAudio that open, probe or close devices, on the UI thread.

namespace ms {

class SoundLibraryChatterGuard {
public:
    SoundLibraryChatterGuard();
    ~SoundLibraryChatterGuard();
    SoundLibraryChatterGuard(const SoundLibraryChatterGuard&) = delete;
    SoundLibraryChatterGuard& operator=(const SoundLibraryChatterGuard&) = delete;

private:
    int savedStderr_ = -1;
};

}  // namespace ms
