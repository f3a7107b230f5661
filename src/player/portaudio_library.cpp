/*
 * Loads PortAudio at run time and fills a table of function pointers, all of them or none.
 * SharedPortAudioLibrary makes the single shared attempt and keeps its outcome, so a failure is
 * remembered and not retried. Callers must check for null before using the table.
 */
#include "player/portaudio_library.h"

#include <dlfcn.h>

namespace ms {
namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& missing)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    // Keeps only the first name not found: with Pa_AbortStream and Pa_CloseStream both absent, the
    // message names Pa_AbortStream.
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

bool FindAll(void* handle, PortAudioLibrary& library, std::string& missing)
{
    bool found = Find(handle, "Pa_Initialize", library.Initialize, missing);
    found &= Find(handle, "Pa_Terminate", library.Terminate, missing);
    found &= Find(handle, "Pa_GetErrorText", library.GetErrorText, missing);
    found &= Find(handle, "Pa_GetDeviceCount", library.GetDeviceCount, missing);
    found &= Find(handle, "Pa_GetDeviceInfo", library.GetDeviceInfo, missing);
    found &= Find(handle, "Pa_GetDefaultOutputDevice", library.GetDefaultOutputDevice, missing);
    found &= Find(handle, "Pa_GetHostApiInfo", library.GetHostApiInfo, missing);
    found &= Find(handle, "Pa_IsFormatSupported", library.IsFormatSupported, missing);
    found &= Find(handle, "Pa_OpenStream", library.OpenStream, missing);
    found &= Find(handle, "Pa_StartStream", library.StartStream, missing);
    found &= Find(handle, "Pa_AbortStream", library.AbortStream, missing);
    found &= Find(handle, "Pa_CloseStream", library.CloseStream, missing);
    return found;
}

}  // namespace

bool OpenPortAudioLibrary(const char* fileName, PortAudioLibrary& library, std::string& error)
{
    // RTLD_NOW makes unresolved functions fail here instead of at a first call during playback.
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = ::dlerror();
        error = std::string("The sound library '") + fileName + "' could not be loaded: " + (why ? why : "unknown error");
        return false;
    }
    std::string missing;
    if (!FindAll(handle, library, missing)) {
        ::dlclose(handle);
        // Pointers found before the failure may refer to unmapped code after dlclose, so the whole
        // table goes back to null.
        library = {};
        error = std::string("The sound library '") + fileName + "' has no function " + missing + ".";
        return false;
    }
    // The handle is dropped without dlclose, which keeps the library mapped and the pointers
    // valid.
    return true;
}

const PortAudioLibrary* SharedPortAudioLibrary(std::string& error)
{
    struct Loaded {
        PortAudioLibrary library;
        std::string error;
        bool ok = false;
    };
    // Opened once, from whichever thread asks first; never closed, since
    // PortAudio's own threads may outlive any owner we could give it.
    static const Loaded loaded = [] {
        Loaded result;
        result.ok = OpenPortAudioLibrary(kPortAudioLibraryName, result.library, result.error);
        return result;
    }();
    // Assigned on success too, which empties whatever text the caller passed in.
    error = loaded.error;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace ms
