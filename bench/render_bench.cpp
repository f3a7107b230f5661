// Rendering the whole cue list, which runs after every edit: the text view's
// content in one pass, plus a screenful of table rows served on demand.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cue_render.h"
#include "core/cue_text_lines.h"

namespace {

std::vector<ms::CUEARRAY> MakeCues(int64_t count)
{
    std::vector<ms::CUEARRAY> cues(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        ms::CUEARRAY& cue = cues[static_cast<size_t>(i)];
        cue.Begin = static_cast<int32_t>(i * 1000);
        // Every other cue is a range, so both templates and all three times run.
        cue.Length = (i % 2 == 0) ? 0 : 44100;
        cue.Label = "Marker " + std::to_string(i);
        cue.Note = (i % 3 == 0) ? "" : "Performer";
        cue.Type = (i % 4 == 0) ? "trak" : "rgn";
    }
    return cues;
}

ms::RenderContext DefaultContext()
{
    ms::RenderContext context;
    context.ListSampleRate = 44100;
    context.SampleRateR = 44100;
    context.CueSheetAudioFile = "Artist - Album Name.wav";
    context.CdPerformer = "Artist";
    context.CdTitle = "Album Name";
    return context;
}

void BM_RenderCueList(benchmark::State& state)
{
    const std::vector<ms::CUEARRAY> cues = MakeCues(state.range(0));
    const ms::RenderContext context = DefaultContext();
    for (auto _ : state) {
        ms::CueListRendering rendering = ms::RenderCueList(cues, context);
        benchmark::DoNotOptimize(rendering.Text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderCueList)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// What a table view asks for after a rendering: one screen of rows.
void BM_TableScreenful(benchmark::State& state)
{
    const std::vector<ms::CUEARRAY> cues = MakeCues(state.range(0));
    const ms::CueFormatter formatter(DefaultContext());
    const int32_t first = static_cast<int32_t>(state.range(0) / 2);
    for (auto _ : state) {
        for (int32_t row = first; row < first + 40; ++row)
            benchmark::DoNotOptimize(formatter.TableRow(cues[static_cast<size_t>(row)], row));
    }
}
BENCHMARK(BM_TableScreenful)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Counting where every entry's lines are, as a new list shown in the text
// view needs, without building its text.
void BM_CountTextLines(benchmark::State& state)
{
    const std::vector<ms::CUEARRAY> cues = MakeCues(state.range(0));
    for (auto _ : state) {
        ms::CueTextLines lines;
        lines.Reset(cues, DefaultContext());
        benchmark::DoNotOptimize(lines.LineCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountTextLines)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One screenful of the text view near the end of a long list, after an
// edit made it render those entries again.
void BM_TextScreenful(benchmark::State& state)
{
    std::vector<ms::CUEARRAY> cues = MakeCues(state.range(0));
    ms::CueTextLines lines;
    lines.Reset(cues, DefaultContext());
    const int64_t first = lines.LineCount() - 50;
    int step = 0;
    for (auto _ : state) {
        const ms::CUEARRAY before = cues.front();
        cues.front().Label = (step++ % 2 == 0) ? "Renamed" : "Marker";
        lines.Changed(0, before);
        for (int64_t line = first; line < first + 40; ++line) benchmark::DoNotOptimize(lines.Line(line));
        // The caret's line mapped back to its cue.
        benchmark::DoNotOptimize(lines.CueAtLine(first));
    }
}
BENCHMARK(BM_TextScreenful)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
