// Start-up of the whole process: `marksmith -x` opens its window, runs the
// (empty) command line and closes, against a bare Qt window that does the
// same. Both run on the offscreen platform, with their output discarded. The
// goal: marksmith within a few milliseconds of the bare window.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

void BM_MarksmithBatchExit(benchmark::State& state) { StartAndClose(state, MARKSMITH_PROGRAM, {"-x"}); }
void BM_BareQtWindow(benchmark::State& state) { StartAndClose(state, BARE_WINDOW_PROGRAM, {}); }

// The machine's load changes the figures from run to run: compare the two
// from the same run, by the medians of their repetitions.
BENCHMARK(BM_MarksmithBatchExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
