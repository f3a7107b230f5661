// Editing one cue of a long list in the window: a label change, a step of
// the begin, adding and deleting a cue, and undoing and redoing an edit.
// "Answer" is the time until the window takes input again (the edit, the
// table's update and the rendering on the UI thread); "Shown" runs on until
// both views show the change (a large text is laid out on a worker).

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/cue_edit_panel.h"
#include "ui/list_history.h"
#include "ui/main_window.h"
#include "ui/text_view_filler.h"

namespace {

ms::MainWindow& Window()
{
    static std::unique_ptr<ms::MainWindow> window = [] {
        auto w = std::make_unique<ms::MainWindow>();
        w->resize(900, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

// A list of `count` cues shown on the Edit tab, with its row in the middle
// selected, as a freshly loaded list.
ms::MainWindow& WindowWithList(int64_t count)
{
    ms::MainWindow& window = Window();
    ms::Workspace& workspace = window.workspace();
    if (workspace.state().CueCount() != count) {
        workspace.state().MaxCues = static_cast<int32_t>(count + 1000);
        std::vector<ms::CUEARRAY> cues(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            ms::CUEARRAY& cue = cues[static_cast<size_t>(i)];
            cue.Begin = static_cast<int32_t>(i * 1000);
            cue.Length = (i % 2 == 0) ? 0 : 44100;
            cue.Label = "Marker " + std::to_string(i);
            cue.Type = (i % 4 == 0) ? "trak" : "rgn";
        }
        workspace.ReplaceCueList(std::move(cues));
        workspace.SetListSampleRate(44100);
        workspace.FinishUneditedStep("Load");
        workspace.RenderCueList();
    }
    window.pages()->setCurrentWidget(window.editPage());
    window.cueTable()->selectRow(static_cast<int>(count / 2));
    while (window.textFiller()->Pending()) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return window;
}

void WaitUntilShown(ms::MainWindow& window)
{
    while (window.textFiller()->Pending()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    window.textView()->viewport()->repaint();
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
    QUndoStack& stack = *window.history()->stack();
    if (step == 0) LabelEdit(window, 0);
    if (stack.canUndo() && step % 2 == 1) stack.undo();
    else if (stack.canRedo()) stack.redo();
    else LabelEdit(window, step);
}

void BM_LabelEditAnswer(benchmark::State& state) { MeasureEdit(state, false, LabelEdit); }
void BM_LabelEditShown(benchmark::State& state) { MeasureEdit(state, true, LabelEdit); }
void BM_AddOrDeleteAnswer(benchmark::State& state) { MeasureEdit(state, false, AddThenDelete); }
void BM_AddOrDeleteShown(benchmark::State& state) { MeasureEdit(state, true, AddThenDelete); }
void BM_UndoOrRedoAnswer(benchmark::State& state) { MeasureEdit(state, false, UndoOrRedo); }
void BM_UndoOrRedoShown(benchmark::State& state) { MeasureEdit(state, true, UndoOrRedo); }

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
BENCHMARK(BM_StepBegin)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
