// Arbitrary bytes as a settings file: reading never fails, and what the
// writer produces reads back exactly as the document it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ms::IniFile ini = ms::IniFile::Parse(bytes);
    ms::Settings fromInput;
    ms::LoadSettings(ini, fromInput);

    ms::SaveSettings(ini, fromInput);
    const std::string written = ini.Serialize();
    const ms::IniFile reread = ms::IniFile::Parse(written);
    if (reread.Serialize() != written) std::abort();

    ms::Settings fromMemory;
    ms::Settings fromFile;
    ms::LoadSettings(ini, fromMemory);
    ms::LoadSettings(reread, fromFile);
    if (!(fromMemory == fromFile)) std::abort();
    return 0;
}
