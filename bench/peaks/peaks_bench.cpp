// The waveform of a 1 GiB 16-bit stereo WAV: the whole summary from a file in
// the page cache, the time until the first blocks can be drawn, the summary's
// peak memory, and Range() over a 1920-column strip at several zooms; beside
// them ffmpeg's waveform picture of the same file, when ffmpeg is installed.
//
// The file is written to the temporary folder and removed afterwards, unless
// MARKSMITH_PEAKS_BENCH_WAV names one to use (and keep) instead.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "peaks/peak_job.h"

extern char** environ;

namespace ms {
namespace {

constexpr uint32_t kRate = 44100;
constexpr uint64_t kFrames = (uint64_t{1} << 30) / 4;
constexpr uint32_t kColumns = 1920;

std::string& BenchFile()
{
    static std::string path;
    return path;
}

void AppendLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A tone whose loudness swells and fades, with a little noise, so that no
// block of the summary is like its neighbour.
void WriteBenchFile(const std::string& path)
{
    std::string head = "RIFF";
    AppendLe(head, static_cast<uint32_t>(36 + kFrames * 4), 4);
    head += "WAVEfmt ";
    for (uint32_t v : {16u, 0x00020001u, kRate, kRate * 4, 0x00100004u}) AppendLe(head, v, 4);
    head += "data";
    AppendLe(head, static_cast<uint32_t>(kFrames * 4), 4);
    std::ofstream out(path, std::ios::binary);
    out << head;
    std::vector<int16_t> chunk;
    uint32_t noise = 1;
    for (uint64_t frame = 0; frame < kFrames;) {
        chunk.clear();
        for (uint64_t end = std::min(kFrames, frame + 65536); frame < end; ++frame) {
            const double t = static_cast<double>(frame) / kRate;
            const double level = 0.5 + 0.45 * std::sin(t * 0.3);
            noise = noise * 1664525u + 1013904223u;
            const double value = level * std::sin(t * 2 * M_PI * 440) + (static_cast<int32_t>(noise) >> 20) / 32768.0;
            chunk.push_back(static_cast<int16_t>(std::clamp(value, -1.0, 1.0) * 32767));
            chunk.push_back(static_cast<int16_t>(std::clamp(-value * 0.8, -1.0, 1.0) * 32767));
        }
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size() * 2));
    }
}

// Reads the file once so that every run finds it in the page cache.
void WarmPageCache(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(4 << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {}
}

double PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// User and system time of the whole process, all threads.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The counter cpu_s is what one summary costs the processor, reading included:
// on a busy machine it says more than the wall time.
void BM_WholeSummary(benchmark::State& state)
{
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        PeakJob job(BenchFile());
        while (!job.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!job.Error().empty() || !job.Summary()->Complete()) state.SkipWithError(job.Error().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrames * 4));
    state.counters["cpu_s"] = (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_WholeSummary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// From selecting the file to the first blocks a strip can draw.
void BM_FirstBlocks(benchmark::State& state)
{
    for (auto _ : state) {
        PeakJob job(BenchFile());
        while (job.Summary() && job.Summary()->FramesDone() == 0 && !job.Finished()) std::this_thread::yield();
    }
}
BENCHMARK(BM_FirstBlocks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

std::shared_ptr<const PeakSummary> CompleteSummary()
{
    static std::unique_ptr<PeakJob> job;
    if (!job) {
        job = std::make_unique<PeakJob>(BenchFile());
        while (!job->Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return job->Summary();
}

// One strip's worth of Range() calls: every column of every channel, the
// view starting a third of the way into the file.
void BM_StripRanges(benchmark::State& state)
{
    const auto summary = CompleteSummary();
    const uint64_t span = static_cast<uint64_t>(state.range(0));
    const uint64_t start = span >= kFrames ? 0 : kFrames / 3;
    const double perColumn = static_cast<double>(std::min(span, kFrames)) / kColumns;
    for (auto _ : state) {
        for (uint32_t channel = 0; channel < summary->Channels(); ++channel) {
            for (uint32_t column = 0; column < kColumns; ++column) {
                const auto first = start + static_cast<uint64_t>(column * perColumn);
                const auto end = start + static_cast<uint64_t>((column + 1) * perColumn);
                benchmark::DoNotOptimize(summary->Range(channel, first, std::max<uint64_t>(1, end - first)));
            }
        }
    }
}
BENCHMARK(BM_StripRanges)->Unit(benchmark::kMicrosecond)->ArgName("frames")
    ->Arg(static_cast<int64_t>(kFrames))   // the whole file
    ->Arg(kRate)                           // one second
    ->Arg(kRate / 100);                    // ten milliseconds

// ffmpeg's waveform picture of the same file, for comparison.
void BM_FfmpegShowwavespic(benchmark::State& state)
{
    const std::string picture = (std::filesystem::temp_directory_path() / "marksmith-peaks-bench.png").string();
    std::vector<std::string> args = {"ffmpeg", "-v", "error", "-y", "-i", BenchFile(), "-filter_complex",
                                     "showwavespic=s=1920x240", "-frames:v", "1", picture};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawnp(&child, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("ffmpeg is not installed");
            break;
        }
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("ffmpeg failed");
    }
    std::filesystem::remove(picture);
}
BENCHMARK(BM_FfmpegShowwavespic)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace ms

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const char* given = std::getenv("MARKSMITH_PEAKS_BENCH_WAV");
    ms::BenchFile() = given ? given : (std::filesystem::temp_directory_path() / "marksmith-peaks-bench.wav").string();
    const bool made = !given || !std::filesystem::exists(given);
    if (made) ms::WriteBenchFile(ms::BenchFile());
    ms::WarmPageCache(ms::BenchFile());
    std::printf("peak memory before any summary: %.1f MiB\n", ms::PeakRssMiB());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!given) std::filesystem::remove(ms::BenchFile());
    return 0;
}
