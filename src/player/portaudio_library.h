#pragma once
// PortAudio, opened when the sound system is first used rather than when the
// program starts: loading it brings ALSA, JACK and Berkeley DB along, a
// sizeable part of the start-up of a run that never plays.

#include <portaudio.h>

#include <string>

namespace ms {

struct PortAudioLibrary {
    decltype(&Pa_Initialize) Initialize = nullptr;
    decltype(&Pa_Terminate) Terminate = nullptr;
    decltype(&Pa_GetErrorText) GetErrorText = nullptr;
    decltype(&Pa_GetDeviceCount) GetDeviceCount = nullptr;
    decltype(&Pa_GetDeviceInfo) GetDeviceInfo = nullptr;
    decltype(&Pa_GetDefaultOutputDevice) GetDefaultOutputDevice = nullptr;
    decltype(&Pa_GetHostApiInfo) GetHostApiInfo = nullptr;
    decltype(&Pa_IsFormatSupported) IsFormatSupported = nullptr;
    decltype(&Pa_OpenStream) OpenStream = nullptr;
    decltype(&Pa_StartStream) StartStream = nullptr;
    decltype(&Pa_AbortStream) AbortStream = nullptr;
    decltype(&Pa_CloseStream) CloseStream = nullptr;
};

// The shared object of PortAudio v19's interface.
inline constexpr const char* kPortAudioLibraryName = "libportaudio.so.2";

// Opens `fileName` and finds every entry of PortAudioLibrary in it. On
// failure returns false and says why in `error`; nothing stays loaded.
bool OpenPortAudioLibrary(const char* fileName, PortAudioLibrary& library, std::string& error);

// PortAudio for the program, opened on the first call and kept for the rest
// of its life. Null when it cannot be opened; `error` then says why (the same
// text on every call).
const PortAudioLibrary* SharedPortAudioLibrary(std::string& error);

}  // namespace ms
