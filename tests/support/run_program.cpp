/*
 * Starts a child process, collects its output through a pipe and waits for its exit status.
 * RunProgram does all three, while SpawnProgram and WaitForExitStatus can be used alone when a
 * test must act while the child runs. Every started child needs one wait, or it remains as a
 * zombie.
 */
#include "run_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// POSIX has the program declare this itself; passing it on gives the child the test's own
// environment.
extern char** environ;

namespace ms::test {

ProgramRun RunProgram(const std::vector<std::string>& arguments)
{
    ProgramRun run;
    int pipeEnds[2];
    if (arguments.empty() || ::pipe(pipeEnds) != 0) return run;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const int child = SpawnProgram(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char buffer[4096];
    // Reading ends when no write end is open, which is why the parent closes its own first;
    // otherwise this would wait forever. Reading to the end before waiting also keeps a child from
    // blocking on a full pipe.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        run.output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (child < 0) return run;
    run.exitCode = WaitForExitStatus(child);
    return run;
}

int SpawnProgram(const std::vector<std::string>& arguments, const void* actions)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto* fileActions = static_cast<const posix_spawn_file_actions_t*>(actions);
    // Failure comes back as a nonzero error number, not as -1 with `errno`.
    if (::posix_spawnp(&child, argv[0], fileActions, nullptr, argv.data(), environ) != 0) return -1;
    return child;
}

int WaitForExitStatus(int child)
{
    int status = 0;
    // A signal can interrupt the wait, which must then be repeated to collect the child.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ms::test
