// Editing one cue of a long list in the window: a label change, a step of
// the begin, adding and deleting a cue, and undoing and redoing an edit.
// "Answer" is the time until the window takes input again (the edit, the
// table's update and the rendering on the UI thread); "Shown" runs on until
// both views painted the change (the text view renders the lines it shows
// as it paints).

#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/edit/cue_edit_panel.h"
#include "bench_window.h"
#include "ui/text_view/text_lines_view.h"

namespace {

// A list of `count` cues shown on the Edit tab, with its row in the middle
// selected, as a freshly loaded list.
ms::MainWindow& WindowWithList(int64_t count)
{
    ms::MainWindow& window = bench::BenchWindow();
    ms::Workspace& workspace = window.workspace();
    if (workspace.state().CueCount() != count) {
        workspace.state().MaxCues = static_cast<int32_t>(count + 1000);
        workspace.ReplaceCueList(bench::BenchCues(count));
        workspace.SetListSampleRate(44100);
        workspace.FinishUneditedStep("Load");
        workspace.RenderCueList();
    }
    window.pages()->setCurrentWidget(window.editPage());
    window.cueTable()->selectRow(static_cast<int>(count / 2));
    bench::WaitUntilTextShown(window);
    return window;
}

void WaitUntilShown(ms::MainWindow& window)
{
    bench::WaitUntilTextShown(window);
    window.cueTable()->viewport()->repaint();
}

// Runs `edit` per iteration; with `shown` the time runs until both views
// show it, otherwise only until the window answers (the wait for the text
// view is then left out).
template <class Edit>
void MeasureEdit(benchmark::State& state, bool shown, Edit edit)
{
    ms::MainWindow& window = WindowWithList(state.range(0));
    int step = 0;
    for (auto _ : state) {
        edit(window, step++);
        window.cueTable()->viewport()->repaint();
        if (shown) {
            WaitUntilShown(window);
        } else {
            state.PauseTiming();
            WaitUntilShown(window);
            state.ResumeTiming();
        }
    }
}

void LabelEdit(ms::MainWindow& window, int step)
{
    const int32_t cue = window.editPanel()->selectedCue();
    window.program().editing.StoreCueField(cue, ms::CueField::Label, "Renamed " + std::to_string(step));
}

void AddThenDelete(ms::MainWindow& window, int step)
{
    ms::WorkingState& state = window.workspace().state();
    if (step % 2 == 0) {
        state.PlaybackRate = 44100;
        state.PlaybackPosition = state.CueArray()[state.CueArray().size() / 2].Begin + 1;
        window.editPanel()->AddCue();
    } else {
        window.editPanel()->DeleteCue();
    }
}

void UndoOrRedo(ms::MainWindow& window, int step)
{
    ms::Workspace& workspace = window.workspace();
    if (step == 0) LabelEdit(window, 0);
    if (workspace.history().CanUndo() && step % 2 == 1) workspace.Undo();
    else if (workspace.history().CanRedo()) workspace.Redo();
    else LabelEdit(window, step);
}

// Undoing and redoing an added cue: every entry behind it moves.
void UndoOrRedoAdd(ms::MainWindow& window, int step)
{
    ms::Workspace& workspace = window.workspace();
    if (step == 0) AddThenDelete(window, 0);
    if (workspace.history().CanUndo() && step % 2 == 1) workspace.Undo();
    else if (workspace.history().CanRedo()) workspace.Redo();
    else AddThenDelete(window, 0);
}

void BM_LabelEditAnswer(benchmark::State& state) { MeasureEdit(state, false, LabelEdit); }
void BM_LabelEditShown(benchmark::State& state) { MeasureEdit(state, true, LabelEdit); }
void BM_AddOrDeleteAnswer(benchmark::State& state) { MeasureEdit(state, false, AddThenDelete); }
void BM_AddOrDeleteShown(benchmark::State& state) { MeasureEdit(state, true, AddThenDelete); }
void BM_UndoOrRedoAnswer(benchmark::State& state) { MeasureEdit(state, false, UndoOrRedo); }
void BM_UndoOrRedoShown(benchmark::State& state) { MeasureEdit(state, true, UndoOrRedo); }
void BM_UndoOrRedoAddAnswer(benchmark::State& state) { MeasureEdit(state, false, UndoOrRedoAdd); }
void BM_UndoOrRedoAddShown(benchmark::State& state) { MeasureEdit(state, true, UndoOrRedoAdd); }

// One step of the begin as a held Up key makes it: stored, the table's row
// and the panel's times refreshed, no rendering until the field is left.
void BM_StepBegin(benchmark::State& state)
{
    ms::MainWindow& window = WindowWithList(state.range(0));
    const int32_t cue = window.editPanel()->selectedCue();
    for (auto _ : state) {
        window.program().editing.StepCueBegin(cue, ms::StepDirection::Up, 441);
        window.editPanel()->ShowCueTimes(cue);
        window.cueTable()->viewport()->repaint();
    }
}

#define EDIT_SIZES ->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(1.0)
BENCHMARK(BM_LabelEditAnswer) EDIT_SIZES;
BENCHMARK(BM_LabelEditShown) EDIT_SIZES;
BENCHMARK(BM_AddOrDeleteAnswer) EDIT_SIZES;
BENCHMARK(BM_AddOrDeleteShown) EDIT_SIZES;
BENCHMARK(BM_UndoOrRedoAnswer) EDIT_SIZES;
BENCHMARK(BM_UndoOrRedoShown) EDIT_SIZES;
BENCHMARK(BM_UndoOrRedoAddAnswer) EDIT_SIZES;
BENCHMARK(BM_UndoOrRedoAddShown) EDIT_SIZES;
BENCHMARK(BM_StepBegin)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWindowBenchmarks(argc, argv);
}
