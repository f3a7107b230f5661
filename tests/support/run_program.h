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

}  // namespace ms::test
