// Planning split's pieces over lists of 1,000 to 1,000,000 cues: one track per cue, with an index
// cue before every tenth track, so the sheet's tracks, the pieces' cues and their names are all
// worked out.
#include <benchmark/benchmark.h>

#include <vector>

#include "cli/split_plan.h"

namespace {

std::vector<ms::CUEARRAY> SheetList(int64_t count)
{
    std::vector<ms::CUEARRAY> cues;
    cues.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        cues.push_back({static_cast<int32_t>(i * 600), 0, 0, "Track", "", i % 10 == 9 ? "indx" : "trak"});
    return cues;
}

void PlanTracks(benchmark::State& state)
{
    const std::vector<ms::CUEARRAY> cues = SheetList(state.range(0));
    ms::cli::SplitRules rules;
    rules.SampleRate = 44100;
    rules.OnCdFrames = true;
    for (auto _ : state) {
        const auto pieces = ms::cli::PlanTrackPieces(cues, state.range(0) * 600, "album", rules);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlanTracks)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
