// The waveform strip's speed. "Redraw": one picture of a 1920x240 strip into
// an image, at zooms from the whole of a 1 GiB file down to single samples,
// with 100,000 cues on the file (target: under 8 ms). "FirstScreenful":
// from selecting a 1 GiB 16-bit stereo WAV in the window until the strip
// has drawn what is summarised by then (target: under 100 ms).
// "WholeOverview": the same until the whole file is summarised and drawn.
// The file is written once into a temporary folder and read from the page
// cache, as a file just worked on would be.

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_window.h"
#include "ui/waveform/waveform_painter.h"
#include "ui/waveform/waveform_strip.h"

namespace {

constexpr int32_t kRate = 44100;
constexpr uint64_t kGiBFrames = (uint64_t{1} << 30) / 4;  // 16-bit stereo
constexpr int kCueCount = 100000;

// A summary of a 1 GiB stereo file of a swelling tone, built once.
const ms::PeakSummary& GiBSummary()
{
    static const std::unique_ptr<ms::PeakSummary> summary = [] {
        auto built = std::make_unique<ms::PeakSummary>(2, kGiBFrames);
        std::vector<float> block(size_t{1} << 20);
        for (uint64_t done = 0; done < kGiBFrames;) {
            const size_t frames = static_cast<size_t>(std::min<uint64_t>(block.size() / 2, kGiBFrames - done));
            for (size_t i = 0; i < frames * 2; ++i)
                block[i] = static_cast<float>(((done * 2 + i) % 200) / 100.0 - 1.0) * 0.7f;
            built->AddFrames(block.data(), frames);
            done += frames;
        }
        return built;
    }();
    return *summary;
}

// 100,000 cues spread over the file, every other one a range.
const std::vector<ms::CUEARRAY>& SpreadCues()
{
    static const std::vector<ms::CUEARRAY> cues = [] {
        std::vector<ms::CUEARRAY> built(kCueCount);
        const int64_t spacing = static_cast<int64_t>(kGiBFrames / kCueCount);
        for (int i = 0; i < kCueCount; ++i) {
            built[static_cast<size_t>(i)].Begin = static_cast<int32_t>(i * spacing);
            built[static_cast<size_t>(i)].Length = i % 2 ? static_cast<int32_t>(spacing / 2) : 0;
            built[static_cast<size_t>(i)].Label = "Marker " + std::to_string(i + 1);
        }
        return built;
    }();
    return cues;
}

// range(0): frames per pixel (0: the whole file); range(1) != 0: the list is
// out of order, so the cues are found through the sorted index.
void BM_Redraw(benchmark::State& state)
{
    const int width = 1920;
    std::vector<ms::CUEARRAY> cues = SpreadCues();
    if (state.range(1)) std::swap(cues.front(), cues.back());
    ms::CuePositionIndex positions;
    ms::WaveformScene scene;
    scene.Summary = &GiBSummary();
    scene.FileRate = kRate;
    scene.ListRate = kRate;
    scene.Cues = ms::CueSequence(cues);
    scene.Positions = &positions;
    scene.SelectedCue = kCueCount / 2;
    scene.Time = ms::TimeFormat::From(ms::DISPLAYFORMAT{});
    scene.Viewport.Reset(kGiBFrames, width);
    const double framesPerPixel = state.range(0) > 0 ? static_cast<double>(state.range(0)) : 0;
    if (framesPerPixel > 0) scene.Viewport.ShowSpan(kGiBFrames / 2.0, framesPerPixel * width);
    // Below the summary's finest blocks the strip reads the frames in view.
    ms::SampleWindow samples;
    if (framesPerPixel > 0 && framesPerPixel < ms::PeakSummary::kFineBlockFrames) {
        samples.First = static_cast<uint64_t>(scene.Viewport.FirstFrame());
        samples.Frames = static_cast<size_t>(scene.Viewport.VisibleFrames()) + 2;
        samples.Channels = 2;
        samples.Values.resize(samples.Frames * 2);
        for (size_t i = 0; i < samples.Values.size(); ++i) samples.Values[i] = static_cast<float>(i % 50) / 50.0f - 0.5f;
        scene.Samples = &samples;
    }
    QImage image(width, 240, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        ms::PaintWaveform(painter, scene, ms::LayOutWaveform(image.rect(), painter.fontMetrics()));
    }
    state.counters["frames_per_pixel"] = scene.Viewport.FramesPerPixel();
}
BENCHMARK(BM_Redraw)
    ->ArgsProduct({{0, 10000, 1000, 256, 16}, {0, 1}})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// Two names of one 1 GiB file, so that each selection is a new file to the
// strip while the page cache holds the bytes.
const std::vector<std::string>& GiBFileNames()
{
    static QTemporaryDir folder;
    static const std::vector<std::string> names = [] {
        const std::string first = folder.filePath(QStringLiteral("one.wav")).toStdString();
        const std::string second = folder.filePath(QStringLiteral("two.wav")).toStdString();
        std::FILE* file = std::fopen(first.c_str(), "wb");
        const auto le = [file](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
        };
        const uint32_t dataBytes = static_cast<uint32_t>(kGiBFrames * 4);
        std::fputs("RIFF", file), le(36 + dataBytes, 4), std::fputs("WAVEfmt ", file), le(16, 4);
        le(1, 2), le(2, 2), le(kRate, 4), le(kRate * 4, 4), le(4, 2), le(16, 2);
        std::fputs("data", file), le(dataBytes, 4);
        std::vector<int16_t> block(size_t{1} << 20);
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<int16_t>((i * 7919) % 40000 - 20000);
        for (uint64_t written = 0; written < dataBytes; written += block.size() * 2)
            std::fwrite(block.data(), 2, block.size(), file);
        std::fclose(file);
        std::filesystem::create_hard_link(first, second);
        return std::vector<std::string>{first, second};
    }();
    return names;
}

// Waits until `done` says so; the strip's timers and repaints run meanwhile.
template <class Done>
void RunUntil(Done done)
{
    while (!done()) QApplication::processEvents(QEventLoop::AllEvents, 1);
}

void SelectAndDraw(benchmark::State& state, bool whole)
{
    const std::vector<std::string>& names = GiBFileNames();
    ms::MainWindow& window = bench::BenchWindow();
    window.resize(1920, 700);
    ms::WaveformStrip& strip = *window.waveform();
    size_t next = 0;
    for (auto _ : state) {
        window.program().dispatch.OpenFileByExtension(names[next++ % names.size()]);
        RunUntil([&strip, whole] {
            const auto summary = strip.summary();
            return summary && (whole ? summary->Complete() : summary->FramesDone() > 0);
        });
        strip.repaint();
    }
}

void BM_FirstScreenful(benchmark::State& state) { SelectAndDraw(state, false); }
void BM_WholeOverview(benchmark::State& state) { SelectAndDraw(state, true); }
BENCHMARK(BM_FirstScreenful)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeOverview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::RunWindowBenchmarks(argc, argv); }
