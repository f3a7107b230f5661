// Saving and loading cue list files of 1,000 to 1,000,000 cues: the codec
// alone, and the whole commands (file written whole and flushed; loaded,
// checked for duplicates and sorted).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cue_list_file_commands.h"
#include "core/text_util.h"
#include "files/cue_list_file.h"
#include "files/path_text.h"

#include "quiet_ui.h"

namespace ms {
namespace {

using bench::QuietUi;

// Builds the cues in ascending order with no repeated position, since each begins 441 after the
// one before. The last of 1,000,000 begins at 440,999,559, which still fits an int32_t; about five
// times as many cues would overflow it.
std::vector<CUEARRAY> MakeCues(int64_t count)
{
    std::vector<CUEARRAY> cues;
    cues.reserve(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k) {
        const auto n = static_cast<int32_t>(k);
        // Length, note and type vary with different divisors, so their combinations mix: cue 4
        // begins at 1764 with length 4410, no note and type "trak", while cue 3 has length 0, a
        // note and type "rgn".
        cues.push_back(CUEARRAY{n * 441, n % 3 == 0 ? 0 : 4410, 0, StrPrintf("<AB> Cue label %d", n),
                                k % 2 ? "A longer note about this cue" : "", k % 4 ? "rgn" : "trak"});
    }
    return cues;
}

// The audio file the quiet save names its list file after; it need not exist.
std::string BenchAudioFile()
{
    // The process id keeps two runs at the same time from sharing a file, and within one run the
    // name stays the same.
    return (std::filesystem::temp_directory_path() / StrPrintf("marksmith-clt-bench-%d.wav", int(::getpid())))
        .string();
}

void BM_RenderCueListFile(benchmark::State& state)
{
    const auto cues = MakeCues(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(RenderCueListFile("AB", 44100, cues));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ParseCueListFile(benchmark::State& state)
{
    // Rendered once before the loop, so only parsing is timed; its size also gives the bytes per
    // second.
    const std::string bytes = RenderCueListFile("AB", 44100, MakeCues(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ParseCueListFile(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_SaveCueListFileCommand(benchmark::State& state)
{
    QuietUi ui;
    Workspace ws(ui);
    ws.ReplaceCueList(MakeCues(state.range(0)));
    ws.SetListSampleRate(44100);
    ws.state().AudioFileName = BenchAudioFile();
    CueListFileCommands commands(ws);
    for (auto _ : state) commands.SaveCueListFile(true);
    // Removed after the loop, so iterations after the first save over the file left by the one
    // before.
    std::filesystem::remove(ReplaceExtension(ws.state().AudioFileName, ".clt"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadCueListFileCommand(benchmark::State& state)
{
    QuietUi ui;
    Workspace ws(ui);
    // Set well above the largest list measured here, 1,000,000 cues.
    ws.state().MaxCues = 10'000'000;
    const std::string path = ReplaceExtension(BenchAudioFile(), ".clt");
    {
        // A separate workspace writes the file, so the one being timed has not been given these
        // cues before its first load. The load path matches because both names come from
        // BenchAudioFile().
        Workspace writer(ui);
        writer.ReplaceCueList(MakeCues(state.range(0)));
        writer.SetListSampleRate(44100);
        writer.state().AudioFileName = BenchAudioFile();
        CueListFileCommands(writer).SaveCueListFile(true);
    }
    CueListFileCommands commands(ws);
    for (auto _ : state) {
        commands.LoadCueListFile(path);
        benchmark::DoNotOptimize(ws.state().CueArray().size());
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RenderCueListFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCueListFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCueListFileCommand)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCueListFileCommand)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms

BENCHMARK_MAIN();
