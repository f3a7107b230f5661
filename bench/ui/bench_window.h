#pragma once
// What the window benchmarks share: one window for the whole program (the
// views keep their state between iterations as they would while the person
// works), long lists to show in it, and the program's start on the
// offscreen platform unless told otherwise.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/window/main_window.h"
#include "ui/text_view/text_lines_view.h"

namespace bench {

inline ms::MainWindow& BenchWindow()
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

// `count` cues a little apart, every other one a range, every fourth a track.
inline std::vector<ms::CUEARRAY> BenchCues(int64_t count)
{
    std::vector<ms::CUEARRAY> cues(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        ms::CUEARRAY& cue = cues[static_cast<size_t>(i)];
        cue.Begin = static_cast<int32_t>(i * 1000);
        cue.Length = (i % 2 == 0) ? 0 : 44100;
        cue.Label = "Marker " + std::to_string(i);
        cue.Type = (i % 4 == 0) ? "trak" : "rgn";
    }
    return cues;
}

// The text view renders the lines it shows when it paints: a change is
// shown once the view painted after it. It paints here even while another
// tab hides it, as it would the moment it is shown.
inline void WaitUntilTextShown(ms::MainWindow& window)
{
    QApplication::processEvents();
    QWidget& viewport = *window.textView()->viewport();
    QImage image(viewport.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    viewport.render(&painter);
}

inline int RunWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
