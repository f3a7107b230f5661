#pragma once
// Runs a program with given standard input and keeps its standard output and standard error
// apart, as a script calling a command line tool sees them. No shell: arguments pass as they are.

#include <string>
#include <vector>

namespace ms::test {

struct CapturedRun {
    int exitCode = -1;  // -1 when the program could not be started or did not exit normally
    std::string out;
    std::string err;
};

// `scratchFolder` holds the files the streams pass through; `arguments[0]` is looked up in PATH.
CapturedRun RunCaptured(const std::vector<std::string>& arguments, const std::string& scratchFolder,
                        const std::string& input = {});

}  // namespace ms::test
