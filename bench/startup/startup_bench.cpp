// Start-up of the whole process: `marksmith -x` opens its window, runs the
// (empty) command line and closes, against a bare Qt window that does the
// same. Both run on the offscreen platform, with their output discarded. The
// goal: marksmith within a few milliseconds of the bare window.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `program` with `arguments` to its end; false when it could not be
// started or did not end with status 0.
bool RunToEnd(const char* program, std::vector<std::string> arguments)
{
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartAndClose(benchmark::State& state, const char* program, std::vector<std::string> arguments)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (auto _ : state) {
        if (!RunToEnd(program, arguments)) {
            state.SkipWithError((std::string(program) + " did not start and end cleanly").c_str());
            return;
        }
    }
}

// The milliseconds one whole run of `program` took; negative when it failed.
double RunMilliseconds(const char* program, std::vector<std::string> arguments)
{
    const auto start = std::chrono::steady_clock::now();
    if (!RunToEnd(program, std::move(arguments))) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The two programs in turn, so that a change of the machine's load meets
// both alike; the counters give the medians and their ratio.
void BM_MarksmithOverBareWindow(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::vector<double> marksmith;
    std::vector<double> bare;
    for (auto _ : state) {
        marksmith.push_back(RunMilliseconds(MARKSMITH_PROGRAM, {"-x"}));
        bare.push_back(RunMilliseconds(BARE_WINDOW_PROGRAM, {}));
        if (marksmith.back() < 0 || bare.back() < 0) {
            state.SkipWithError("a program did not start and end cleanly");
            return;
        }
    }
    state.counters["marksmith_ms"] = Median(marksmith);
    state.counters["bare_window_ms"] = Median(bare);
    state.counters["ratio"] = Median(marksmith) / Median(bare);
}

void BM_MarksmithBatchExit(benchmark::State& state) { StartAndClose(state, MARKSMITH_PROGRAM, {"-x"}); }
void BM_BareQtWindow(benchmark::State& state) { StartAndClose(state, BARE_WINDOW_PROGRAM, {}); }

// The machine's load changes the figures from run to run: compare the two
// from the same run, by the medians of their repetitions.
BENCHMARK(BM_MarksmithBatchExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);
BENCHMARK(BM_MarksmithOverBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
