/*
 * Starts a program with its three standard streams tied to files in the scratch folder, waits for
 * it, then reads the two output files back. Input is written before the start, so no pipe can fill
 * up and block either side.
 */
#include "captured_run.h"

#include <fcntl.h>
#include <spawn.h>

#include "run_program.h"
#include "temp_folder.h"

namespace ms::test {

CapturedRun RunCaptured(const std::vector<std::string>& arguments, const std::string& scratchFolder,
                        const std::string& input)
{
    CapturedRun run;
    const std::string inPath = scratchFolder + "/.stdin", outPath = scratchFolder + "/.stdout",
                      errPath = scratchFolder + "/.stderr";
    WriteFileBytes(inPath, input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    // Truncating keeps output of an earlier run in the same folder out of this result.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int child = SpawnProgram(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Leaves exitCode at -1 and both texts empty.
    if (child < 0) return run;
    run.exitCode = WaitForExitStatus(child);
    run.out = ReadFileBytes(outPath);
    run.err = ReadFileBytes(errPath);
    return run;
}

}  // namespace ms::test
