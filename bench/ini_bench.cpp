// The settings document as the settings store uses it: parsed, every key
// read, every key written back, serialised. Sections of 100 to 10,000 keys
// (the display-format presets make sections of their own), so a lookup that
// scans its section shows as time that grows with the square of the keys.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text_util.h"
#include "settings/ini_file.h"

namespace ms {
namespace {

std::string KeyName(int64_t k) { return StrPrintf("CuePlayerSettingNumber%lld", static_cast<long long>(k)); }

std::string Document(int64_t keysPerSection, int sections)
{
    std::string text;
    for (int s = 0; s < sections; ++s) {
        text += StrPrintf("[SECTION%d]\r\n", s);
        for (int64_t k = 0; k < keysPerSection; ++k) text += KeyName(k) + "=" + std::to_string(k) + "\r\n";
        text += "\r\n";
    }
    return text;
}

void BM_IniLoadReadWriteSave(benchmark::State& state)
{
    const int64_t keys = state.range(0);
    constexpr int kSections = 4;
    const std::string bytes = Document(keys, kSections);
    for (auto _ : state) {
        IniFile ini = IniFile::Parse(bytes);
        int64_t sum = 0;
        for (int s = 0; s < kSections; ++s) {
            const std::string section = StrPrintf("section%d", s);
            for (int64_t k = 0; k < keys; ++k) sum += ini.ReadInteger(section, KeyName(k), 0);
            for (int64_t k = 0; k < keys; ++k) ini.WriteInteger(section, KeyName(k), static_cast<int32_t>(k + 1));
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(ini.Serialize());
    }
    state.SetItemsProcessed(state.iterations() * keys * kSections);
}

BENCHMARK(BM_IniLoadReadWriteSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms

BENCHMARK_MAIN();
