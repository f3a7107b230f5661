// The window showing long lists: a new list handed to the views (the text
// view's lines counted, the table model reset), and scrolling through the
// table and the text, each followed by a repaint of what is visible.

#include <QApplication>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_window.h"
#include "ui/text_view/text_lines_view.h"

namespace {

using bench::BenchWindow;
using bench::WaitUntilTextShown;

void FillList(ms::MainWindow& window, int64_t count)
{
    window.workspace().state().MaxCues = static_cast<int32_t>(count);
    window.workspace().ReplaceCueList(bench::BenchCues(count));
    window.workspace().SetListSampleRate(44100);
    window.workspace().FinishUneditedStep("Load");
}

// A list rendered again without a change is the same text, so each round
// gives the window a new list (as a load does), outside the measured time.
void NewList(benchmark::State& state, ms::MainWindow& window)
{
    state.PauseTiming();
    FillList(window, state.range(0));
    state.ResumeTiming();
}

// The time the window does not answer: rendering and what the UI thread
// does to show it. A large text is then still being prepared elsewhere.
void BM_ShowRenderedList(benchmark::State& state)
{
    ms::MainWindow& window = BenchWindow();
    for (auto _ : state) {
        NewList(state, window);
        window.workspace().RenderCueList();
        window.textView()->viewport()->repaint();
        window.cueTable()->viewport()->repaint();
        state.PauseTiming();
        WaitUntilTextShown(window);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShowRenderedList)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// From the rendering until the whole text is in the view and painted.
void BM_TextShownAfterRender(benchmark::State& state)
{
    ms::MainWindow& window = BenchWindow();
    for (auto _ : state) {
        NewList(state, window);
        window.workspace().RenderCueList();
        WaitUntilTextShown(window);
        window.textView()->viewport()->repaint();
    }
}
BENCHMARK(BM_TextShownAfterRender)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Jumps across the whole list, so no step reuses the rows of the last.
void ScrollAndPaint(benchmark::State& state, QAbstractScrollArea& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(static_cast<int>((int64_t{bar->maximum()} * (step * 7919 % 1000)) / 1000));
        view.viewport()->repaint();
        ++step;
    }
}

void BM_ScrollTable(benchmark::State& state)
{
    ms::MainWindow& window = BenchWindow();
    FillList(window, state.range(0));
    window.workspace().RenderCueList();
    window.pages()->setCurrentWidget(window.editPage());
    ScrollAndPaint(state, *window.cueTable());
}
BENCHMARK(BM_ScrollTable)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_ScrollText(benchmark::State& state)
{
    ms::MainWindow& window = BenchWindow();
    FillList(window, state.range(0));
    window.workspace().RenderCueList();
    WaitUntilTextShown(window);
    window.pages()->setCurrentWidget(window.textView());
    ScrollAndPaint(state, *window.textView());
}
BENCHMARK(BM_ScrollText)->Arg(1000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWindowBenchmarks(argc, argv);
}
