#pragma once
// Runs another program as a peer of a test: no shell, arguments passed as
// they are, standard output captured.

#include <string>
#include <vector>

namespace ms::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program could not be started or did not exit normally
    std::string output;
};

// `arguments[0]` is looked up in PATH.
ProgramRun RunProgram(const std::vector<std::string>& arguments);

// Starts `arguments[0]` (looked up in PATH) with the file actions `actions` (a
// posix_spawn_file_actions_t*); the child's process id, or -1 when it could not be started.
int SpawnProgram(const std::vector<std::string>& arguments, const void* actions);
// Waits for the child; its exit status, or -1 when it did not exit normally.
int WaitForExitStatus(int child);

}  // namespace ms::test
