// The tracks of an hour-long recording (16-bit stereo, 44,100 Hz: 16 tracks of tone and
// noise between gaps of 2.2 to 4 s over a floor at -70 dBFS): the search from the samples beside
// ffmpeg's silencedetect on the same file in the same run (goal: at most a tenth of its time),
// the same search reading every frame (a minimum silence of 1 s, too short for probing), and the
// cues placed from the waveform summary the window has already made (goal: under 50 ms).
// Each figure is the median of several runs, wall and processor time, the file in the page cache;
// at the end the two tools' silences are compared.
//
// The file is written to the temporary folder and removed afterwards, unless
// MARKSMITH_SILENCES_BENCH_WAV names one to use (and keep) instead.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/silence_tracks.h"
#include "peaks/peak_job.h"

extern char** environ;

namespace ms {
namespace {

constexpr uint32_t kRate = 44100;
constexpr uint64_t kFrames = uint64_t{kRate} * 3600;

std::string& BenchFile()
{
    static std::string path;
    return path;
}

void AppendLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Tracks of 150 to 310 s, gaps of 2.2 to 4 s; a tone (one period of 441 Hz held in a table)
// with noise, its loudness set per track.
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
    const double trackSeconds[] = {200, 245, 180, 310, 150, 275, 220, 190};
    const double gapSeconds[] = {2.2, 3.5, 2.8, 4.0, 2.5, 3.1};
    int16_t period[100];
    for (int i = 0; i < 100; ++i) period[i] = static_cast<int16_t>(std::lround(20000 * std::sin(2 * M_PI * i / 100)));
    std::vector<int16_t> samples;
    uint32_t noise = 1;
    uint64_t frame = 0;
    for (size_t part = 0; frame < kFrames; ++part) {
        const bool track = part % 2 == 1;
        const double seconds = track ? trackSeconds[part / 2 % 8] : gapSeconds[part / 2 % 6];
        const uint64_t end = std::min(kFrames, frame + static_cast<uint64_t>(seconds * kRate));
        const int scale = track ? 4 + static_cast<int>(part % 5) : 0;
        samples.clear();
        for (; frame < end; ++frame) {
            noise = noise * 1664525u + 1013904223u;
            const int floor = static_cast<int>(noise >> 28) - 8;  // about -70 dBFS
            const int tone = period[frame % 100] * scale / 8 + static_cast<int>(noise >> 20) % 2000 * scale / 8;
            samples.push_back(static_cast<int16_t>(tone + floor));
            samples.push_back(static_cast<int16_t>(tone * 3 / 4 - floor));
        }
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    }
}

void WarmPageCache(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(4 << 20);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {}
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall and processor seconds of each run of a benchmark, for the medians at the end.
struct Runs {
    std::vector<double> wall, cpu;
};
Runs gDetector, gEveryFrame, gFfmpeg, gFromSummary;

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
void Timed(benchmark::State& state, Runs& runs, int cpuOf, Work work)
{
    for (auto _ : state) {
        const double cpuBefore = CpuSeconds(cpuOf);
        const auto start = std::chrono::steady_clock::now();
        if (!work()) state.SkipWithError("the run failed");
        runs.wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        runs.cpu.push_back(CpuSeconds(cpuOf) - cpuBefore);
        state.SetIterationTime(runs.wall.back());
    }
    state.counters["cpu_s"] = Median(runs.cpu);
}

SilenceOptions Defaults()
{
    return DefaultSilenceOptions(kRate);
}

// ffmpeg's silencedetect over the file, its log in `log`; false when it could not run.
bool RunSilencedetect(const std::string& log)
{
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-nostats", "-i", BenchFile(), "-af",
                                     "silencedetect=noise=-50dB:d=2", "-f", "null", "-"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    int status = 0;
    const bool started = posix_spawnp(&child, "ffmpeg", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FfmpegLog()
{
    return (std::filesystem::temp_directory_path() / "marksmith-silences-bench.log").string();
}

void BM_DetectorFromTheSamples(benchmark::State& state)
{
    Timed(state, gDetector, RUSAGE_SELF, [] { return FindTracksAtSilences(BenchFile(), Defaults()).Error.empty(); });
}
BENCHMARK(BM_DetectorFromTheSamples)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_DetectorReadingEveryFrame(benchmark::State& state)
{
    SilenceOptions options = Defaults();
    options.MinSilenceFrames = kRate;
    Timed(state, gEveryFrame, RUSAGE_SELF, [&] { return FindTracksAtSilences(BenchFile(), options).Error.empty(); });
}
BENCHMARK(BM_DetectorReadingEveryFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_FfmpegSilencedetect(benchmark::State& state)
{
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    Timed(state, gFfmpeg, RUSAGE_CHILDREN, [] { return RunSilencedetect(FfmpegLog()); });
}
BENCHMARK(BM_FfmpegSilencedetect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

std::shared_ptr<const PeakSummary> CompleteSummary()
{
    static std::unique_ptr<PeakJob> job;
    if (!job) {
        job = std::make_unique<PeakJob>(BenchFile());
        while (!job->Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return job->Summary();
}

void BM_PlaceCuesFromTheSummary(benchmark::State& state)
{
    const auto summary = CompleteSummary();
    Timed(state, gFromSummary, RUSAGE_SELF,
          [&] { return FindTracksAtSilences(BenchFile(), *summary, Defaults()).Error.empty(); });
}
BENCHMARK(BM_PlaceCuesFromTheSummary)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// The silences silencedetect logged, and the largest distance of ours from them.
void CompareWithSilencedetect()
{
    std::ifstream in(FfmpegLog());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> theirs;
    const std::regex edge("silence_(start|end): ([0-9.]+)");
    for (std::sregex_iterator i(log.begin(), log.end(), edge), end; i != end; ++i) theirs.push_back(std::stod((*i)[2]));
    const SilenceSearch search = FindTracksAtSilences(BenchFile(), Defaults());
    std::vector<double> ours;
    for (const FrameSpan& silence : search.Proposal.Silences) {
        ours.push_back(static_cast<double>(silence.Begin) / kRate);
        ours.push_back(static_cast<double>(silence.End) / kRate);
    }
    double largest = 0;
    for (size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i)
        largest = std::max(largest, std::fabs(ours[i] - theirs[i]));
    std::printf("silences: %zu ours, %zu silencedetect's; largest difference %.1f ms; %zu cues\n", ours.size() / 2,
                theirs.size() / 2, largest * 1000, search.Proposal.Tracks.size());
}

void PrintMedians()
{
    const double ours = Median(gDetector.wall), theirs = Median(gFfmpeg.wall);
    std::printf("detector from the samples:  median %.0f ms wall, %.0f ms processor\n", ours * 1000,
                Median(gDetector.cpu) * 1000);
    std::printf("... reading every frame:    median %.0f ms wall, %.0f ms processor\n", Median(gEveryFrame.wall) * 1000,
                Median(gEveryFrame.cpu) * 1000);
    if (!gFfmpeg.wall.empty()) {
        std::printf("ffmpeg silencedetect:       median %.0f ms wall, %.0f ms processor\n", theirs * 1000,
                    Median(gFfmpeg.cpu) * 1000);
        std::printf("ffmpeg / detector: %.1fx wall, %.1fx processor (goal: at least 10x)\n", theirs / ours,
                    Median(gFfmpeg.cpu) / Median(gDetector.cpu));
        CompareWithSilencedetect();
    }
    std::printf("cues placed from the summary: median %.2f ms wall (goal: under 50 ms)\n",
                Median(gFromSummary.wall) * 1000);
}

}  // namespace
}  // namespace ms

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const char* given = std::getenv("MARKSMITH_SILENCES_BENCH_WAV");
    ms::BenchFile() = given ? given : (std::filesystem::temp_directory_path() / "marksmith-silences-bench.wav").string();
    if (!given || !std::filesystem::exists(given)) ms::WriteBenchFile(ms::BenchFile());
    ms::WarmPageCache(ms::BenchFile());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ms::PrintMedians();
    if (!given) std::filesystem::remove(ms::BenchFile());
    std::filesystem::remove(ms::FfmpegLog());
    return 0;
}
