#pragma once
// The printing module, found and opened when Print is first used: beside the
// program (the build folder), else in the folder the install rules give it.

#include <string>

#include "ui/print/print_entry.h"

namespace ms {

struct PrintLibrary {
    PrintTextEntry printText = nullptr;  // null when the module could not be opened
    std::string error;                   // then: every file tried and why it failed
};

// The module for a program in `programFolder`.
PrintLibrary OpenPrintLibrary(const std::string& programFolder);

// The module for this program, opened on the first call and kept for the rest
// of the run; the same answer on every call.
const PrintLibrary& SharedPrintLibrary();

}  // namespace ms
